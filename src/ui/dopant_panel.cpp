#include "dopant_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core_texts.h"
#include "inputs/impurity_catalogue.h"
#include "user_interaction.h"

namespace orvessa::ui {

DopantPanel::DopantPanel(DopantPanelControls controls, std::function<MaterialId()> material,
                         std::function<UserInteraction&()> interaction, QWidget* messageOwner)
    : C(controls),
      Material(std::move(material)),
      Interaction(std::move(interaction)),
      Owner(messageOwner) {}

void DopantPanel::checkBoxChanged(int row) {
    if (C.CheckBoxes[static_cast<std::size_t>(row)]->isChecked())
        switchOn(row);
    else
        switchOff(row);
}

void DopantPanel::switchOn(int row) {
    QLineEdit* energy = edit(row + 1);
    QLineEdit* density = edit(row + 5);
    energy->setText(QString());
    density->setText(QString());
    energy->setReadOnly(false);
    density->setReadOnly(false);
    if (row == 0 || row == 2) {
        checkBox(row + 2)->setEnabled(true);
        for (QLabel* l : row == 0 ? C.Donor2Labels : C.Acceptor2Labels) l->setEnabled(true);
    }
    // The selector family follows the crystal in force when the row goes on.
    const MaterialId m = Material();
    const bool siGe = m == kSilicon || m == kGermanium;
    selector(row + 1)->setVisible(siGe);
    selector(row + 5)->setVisible(!siGe);
}

void DopantPanel::switchOff(int row) {
    QLineEdit* energy = edit(row + 1);
    QLineEdit* density = edit(row + 5);
    energy->setText(QStringLiteral("0"));
    density->setText(QStringLiteral("0"));
    energy->setReadOnly(true);
    density->setReadOnly(true);
    if (row == 0 || row == 2) {
        // The second row keeps its check mark and editability ("stranded")
        // but its values are zeroed.
        checkBox(row + 2)->setEnabled(false);
        for (QLabel* l : row == 0 ? C.Donor2Labels : C.Acceptor2Labels) l->setEnabled(false);
        edit(row + 2)->setText(QStringLiteral("0"));
        edit(row + 6)->setText(QStringLiteral("0"));
    }
    selector(row + 1)->setVisible(false);
    selector(row + 5)->setVisible(false);
}

void DopantPanel::selectorChanged(int index) {
    const SelectorInfo& info = Selector(index);
    const std::string text = SelectorCoreText(selector(index)->currentText());
    const std::string partner = SelectorCoreText(selector(info.Partner)->currentText());
    const SelectorChange change = EvaluateSelectorChange(index, text, partner, Material());
    if (change.Energy) edit(info.EnergyEdit)->setText(QString::fromStdString(*change.Energy));
    if (change.SiliconCoupling) {
        // Silicon sits on both sublattices: entering it for one first row
        // enters it for the other as well.
        const bool fromDonor = info.Row == DopantRow::Donor1;
        const int otherCheck = fromDonor ? 3 : 1;
        const int otherSelector = fromDonor ? 7 : 5;
        const int otherEdit = fromDonor ? 3 : 1;
        const std::string own = *LookupImpurityEnergy(
            kGalliumArsenide, fromDonor ? DopantRole::Donor : DopantRole::Acceptor, "Si");
        const std::string other = *LookupImpurityEnergy(
            kGalliumArsenide, fromDonor ? DopantRole::Acceptor : DopantRole::Donor, "Si");
        edit(info.EnergyEdit)->setText(QString::fromStdString(own));
        checkBox(otherCheck)->setChecked(true);
        selector(otherSelector)->setEditText(QStringLiteral("Si"));
        edit(otherEdit)->setText(QString::fromStdString(other));
    }
    if (change.Duplicate) {
        const MessageResult r = Interaction().showMessage(
            Owner, CoreText(kDuplicateCaption), CoreText(info.DuplicateMessage), MessageIcon::Stop);
        if (r == MessageResult::Ok) {
            edit(info.EnergyEdit)->setText(QStringLiteral("0"));
            edit(info.DensityEdit)->setText(QStringLiteral("0"));
        }
    }
}

void DopantPanel::applyDefaultSet(const DefaultParameterSet& set) {
    for (int box : set.CheckBoxes) checkBox(box)->setChecked(true);
    for (const auto& [n, text] : set.Fields) edit(n)->setText(QString::fromUtf8(text));
    for (const auto& [n, text] : set.Selectors) selector(n)->setEditText(SelectorShownText(text));
}

void DopantPanel::switchAllOff() {
    for (int box = 1; box <= 4; ++box) checkBox(box)->setChecked(false);
}

}  // namespace orvessa::ui
