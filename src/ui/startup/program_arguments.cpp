#include "ui/startup/program_arguments.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace orvessa::ui {

ProgramArguments ParseProgramArguments(const QStringList& arguments) {
    ProgramArguments parsed;
    bool optionsEnded = false;
    for (const QString& a : arguments) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const bool option = !optionsEnded && a.startsWith(QLatin1Char('-'));
        if (option || a.isEmpty() || parsed.File) {
            parsed.Ignored << a;
            continue;
        }
        parsed.File = QFileInfo(a).absoluteFilePath();
    }
    return parsed;
}

QString IgnoredArgumentNote(const QString& argument) {
    return QStringLiteral("orvessa: ignoring argument \"%1\"").arg(argument);
}

void ApplyProgramArguments(const ProgramArguments& arguments, QObject* context,
                           const std::function<void(const QString&)>& open,
                           const std::function<void(const QString&)>& note) {
    for (const QString& a : arguments.Ignored) note(IgnoredArgumentNote(a));
    if (arguments.File)
        QTimer::singleShot(0, context, [open, file = *arguments.File] { open(file); });
}

std::optional<QString> DraggedConditionFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (!path.endsWith(QLatin1String(".np"), Qt::CaseInsensitive)) return std::nullopt;
    return path;
}

namespace {

// Whether the event is a drag or drop that carries a condition file.
bool DraggedFileEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return DraggedConditionFile(static_cast<QDropEvent*>(event)->mimeData()).has_value();
        default:
            return false;
    }
}

}  // namespace

ConditionFileDrop::ConditionFileDrop(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), Window(window), Open(std::move(open)) {
    Window->setAcceptDrops(true);
    Window->installEventFilter(this);
    // Fields take drops of their own (text); a condition file dropped on one
    // is opened all the same, any other drag is left to the field.
    for (QWidget* child : Window->findChildren<QWidget*>())
        if (child->acceptDrops()) child->installEventFilter(this);
}

bool ConditionFileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Window && !DraggedFileEvent(event)) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (DraggedConditionFile(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> file = DraggedConditionFile(drop->mimeData());
            if (!file) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            QTimer::singleShot(0, this, [this, path = *file] { Open(path); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace orvessa::ui
