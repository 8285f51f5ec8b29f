#include "ui/export/export_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include "results/number_text.h"
#include "ui/startup/user_interaction.h"

namespace orvessa::ui {

WriteOutcome WriteFileAtomically(const QString& path,
                                 const std::function<bool(QIODevice&)>& write) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir() || (info.exists() && !info.isWritable()))
        return WriteOutcome::CannotCreate;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteOutcome::CannotCreate;
    if (!write(file) || !file.commit()) {
        file.cancelWriting();
        return WriteOutcome::WriteFailed;
    }
    return WriteOutcome::Written;
}

void ReportWriteOutcome(UserInteraction& interaction, QWidget* owner, const QString& path,
                        WriteOutcome outcome) {
    switch (outcome) {
        case WriteOutcome::Written:
            return;
        case WriteOutcome::CannotCreate:
            interaction.showError(
                owner, QString::fromStdString(
                           FormatMessage(QCoreApplication::translate("orvessa::ui::TForm1",
                                                                     "ファイル %s を作成できません")
                                             .toStdString(),
                                         path.toStdString())) +
                           QLatin1Char('.'));
            return;
        case WriteOutcome::WriteFailed:
            interaction.showError(
                owner, QCoreApplication::translate("orvessa::ui::TForm1",
                                                   "ストリームへの書き込みに失敗しました."));
            return;
    }
}

}  // namespace orvessa::ui
