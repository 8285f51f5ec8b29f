// Writing an exported file: whole or not at all, with failures reported as
// the save of a result file reports them.
#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

namespace orvessa::ui {

class UserInteraction;

enum class WriteOutcome { Written, CannotCreate, WriteFailed };

// Writes through QSaveFile: `write` fills the device and says whether it
// succeeded; the file is renamed over the target only then, so a failed
// write leaves an existing file as it was. A directory or a read-only file
// cannot be created anew.
WriteOutcome WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

// Shows a failed outcome in the application's error box ("ファイル %s を作成
// できません." or "ストリームへの書き込みに失敗しました."); nothing for Written.
void ReportWriteOutcome(UserInteraction& interaction, QWidget* owner, const QString& path,
                        WriteOutcome outcome);

}  // namespace orvessa::ui
