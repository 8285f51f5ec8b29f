// The four dopant rows: switching rows on and off, the impurity selectors
// with their catalogue lookup, silicon coupling and duplicate check, and the
// prepared condition sets.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "inputs/default_sets.h"
#include "simulation/material.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvessa::ui {

class UserInteraction;

struct DopantPanelControls {
    std::array<QCheckBox*, 4> CheckBoxes;    // donor 1, donor 2, acceptor 1, acceptor 2
    std::array<QComboBox*, 8> Selectors;     // ComboBox1..ComboBox8
    std::array<QLineEdit*, 8> Edits;         // Edit1..Edit8
    std::array<QLabel*, 4> Donor2Labels;     // enabled with donor 1
    std::array<QLabel*, 4> Acceptor2Labels;  // enabled with acceptor 1
};

class DopantPanel {
  public:
    DopantPanel(DopantPanelControls controls, std::function<MaterialId()> material,
                std::function<UserInteraction&()> interaction, QWidget* messageOwner);

    // Runs after check box `row` (0..3) changed state, by the user or by code.
    void checkBoxChanged(int row);
    // Runs after the user picked an item of selector `index` (1..8) or edited its text.
    void selectorChanged(int index);
    // Checks the set's rows, then writes its field and selector texts.
    void applyDefaultSet(const DefaultParameterSet& set);
    // Unchecks the four rows, first rows first.
    void switchAllOff();

  private:
    void switchOn(int row);
    void switchOff(int row);
    QLineEdit* edit(int n) const { return C.Edits[static_cast<std::size_t>(n - 1)]; }
    QComboBox* selector(int n) const { return C.Selectors[static_cast<std::size_t>(n - 1)]; }
    QCheckBox* checkBox(int n) const { return C.CheckBoxes[static_cast<std::size_t>(n - 1)]; }

    DopantPanelControls C;
    std::function<MaterialId()> Material;
    std::function<UserInteraction&()> Interaction;
    QWidget* Owner;
};

}  // namespace orvessa::ui
