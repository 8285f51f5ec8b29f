// An editable impurity selector that reports only the user's own changes.
#pragma once

#include <QComboBox>

namespace orvessa::ui {

// Qt's editable combo box also emits `activated` when its line edit finishes
// editing (focus lost, Return) with a text that matches an item, for example
// when a message box takes the focus. Such a signal is not a user's change.
// `userPicked` fires exactly once for each pick from the list (mouse, keys or
// wheel) and `userTyped` once for each keystroke that changes the text; neither
// fires for a focus change, the list opening, or a text written by code.
class SelectorBox : public QComboBox {
    Q_OBJECT
  public:
    explicit SelectorBox(QWidget* parent = nullptr);

    // Renames the items (a change of language), one text per item. An edit
    // text that read as an item reads as its new text; typed text stays. No
    // change is reported.
    void setItemTexts(const QStringList& texts);
    // Offers other items (another crystal's impurities). The edit text stays
    // as it is; no change is reported.
    void replaceItems(const QStringList& texts);

  signals:
    void userPicked(int item);
    void userTyped(const QString& text);

  private:
    bool FinishingEdit = false;
};

}  // namespace orvessa::ui
