#include "ui/inputs/selector_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace orvessa::ui {

SelectorBox::SelectorBox(QWidget* parent) : QComboBox(parent) {
    // The combo box connects its own end-of-editing handling when it receives
    // the line edit; the connections made before and after it bracket that
    // handling, so an `activated` emitted from inside it is recognised.
    auto* edit = new QLineEdit(this);
    connect(edit, &QLineEdit::editingFinished, this, [this] { FinishingEdit = true; });
    setEditable(true);
    setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] { FinishingEdit = false; });
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // typed text must stay exactly as typed

    connect(this, &QComboBox::activated, this, [this](int item) {
        if (!FinishingEdit) emit userPicked(item);
    });
    connect(edit, &QLineEdit::textEdited, this, &SelectorBox::userTyped);
}

void SelectorBox::setItemTexts(const QStringList& texts) {
    const QString shown = currentText();
    const int cursor = lineEdit()->cursorPosition();
    QString renamed = shown;
    for (int i = 0; i < count() && i < texts.size(); ++i) {
        if (itemText(i) == shown) renamed = texts[i];
        setItemText(i, texts[i]);
    }
    // Renaming the current item rewrites the edit text; put back what the
    // box is to show, from its start when it is a new text.
    if (currentText() != renamed) setEditText(renamed);
    lineEdit()->setCursorPosition(renamed == shown ? cursor : 0);
}

void SelectorBox::replaceItems(const QStringList& texts) {
    QStringList current;
    for (int i = 0; i < count(); ++i) current << itemText(i);
    if (current == texts) return;
    const QString shown = currentText();
    const QSignalBlocker quiet(this);
    clear();
    addItems(texts);
    setCurrentIndex(static_cast<int>(texts.indexOf(shown)));
    setEditText(shown);
}

}  // namespace orvessa::ui
