// What the program does with its command line and with files dropped on its
// window: a condition file is opened as File > Open would open it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace orvessa::ui {

struct ProgramArguments {
    std::optional<QString> File;  // absolute path of the file to open at start-up
    QStringList Ignored;          // every other argument, in order
};

// `arguments` without the program's name, after Qt has taken its own
// options. The first argument that is not an option names the file; after
// "--" every argument counts as a name.
ProgramArguments ParseProgramArguments(const QStringList& arguments);

// The line standard error gets for an argument that is ignored.
QString IgnoredArgumentNote(const QString& argument);

// Writes the notes for the ignored arguments to `note`, and has `open` open
// the file as soon as the event loop runs (the window is on screen then).
void ApplyProgramArguments(const ProgramArguments& arguments, QObject* context,
                           const std::function<void(const QString&)>& open,
                           const std::function<void(const QString&)>& note);

// The one local file a drag carries, if its name ends in .np (any case).
std::optional<QString> DraggedConditionFile(const QMimeData* data);

// Lets a window take a condition file dropped anywhere on it, fields
// included: the drag is accepted only for one local *.np file, and the file
// is opened right after the drop has finished, so that a message about it
// does not hold up the program the file came from.
class ConditionFileDrop : public QObject {
    Q_OBJECT
  public:
    ConditionFileDrop(QWidget* window, std::function<void(const QString&)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* Window;
    std::function<void(const QString&)> Open;
};

}  // namespace orvessa::ui
