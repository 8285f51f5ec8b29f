// Shows the input model on the first tab's controls: the crystal buttons,
// the temperature fields and the four dopant rows with their selectors.
// It only writes to controls, and the controls report only the user's own
// actions, so drawing never feeds back into the model.
#pragma once

#include <array>

#include "application/input_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvessa::ui {

class SelectorBox;

struct InputControls {
    std::array<QRadioButton*, 3> CrystalButtons;  // RadioButton1..RadioButton3
    std::array<QLineEdit*, 14> Fields;            // by Edit number: 1..8 and 11..13
    std::array<QCheckBox*, 4> CheckBoxes;         // donor 1, donor 2, acceptor 1, acceptor 2
    std::array<SelectorBox*, 9> Selectors;        // by ComboBox number, 1..8
    std::array<QLabel*, 4> Donor2Labels;          // enabled with the donor 2 box
    std::array<QLabel*, 4> Acceptor2Labels;       // enabled with the acceptor 2 box
};

class InputView {
  public:
    InputView(InputControls controls, const InputModel& model);

    // Shows what a transition changed (the status text and a duplicate box
    // are the window's business).
    void draw(const InputChanges& changes);
    // Shows the whole model.
    void drawAll();

  private:
    void drawRow(DopantRow row);

    InputControls C;
    const InputModel& Model;
};

}  // namespace orvessa::ui
