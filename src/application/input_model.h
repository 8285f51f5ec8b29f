// The inputs of the first tab without any widget: the host crystal, the three
// temperature texts and the four dopant rows with their fields and impurity
// selectors. Every change is a transition that returns what the window has to
// show afresh; the window draws the model and feeds the user's actions in.
// Nothing here runs on its own: a transition's own writes never start another
// transition, so no order of signals can change a result.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "application/run_procedure.h"
#include "inputs/impurity_catalogue.h"
#include "simulation/material.h"
#include "simulation/run.h"

namespace orvessa {

// The state of one dopant row. A first row (donor 1, acceptor 1) is only ever
// Free (off) or On; a second row can be in any of the four.
enum class DopantRowState {
    Locked,    // check box disabled and unchecked; fields read-only; selectors hidden
    Free,      // check box enabled and unchecked; fields read-only; selectors hidden
    On,        // check box enabled and checked; fields editable; one selector shown
    Stranded,  // check box disabled but checked (its first row went off, or a file
               // ticked it); fields editable; one selector shown
};

// The duplicate-impurity message box. After the box returns OK the window
// calls AcknowledgeDuplicate(Selector); after anything else, nothing.
struct DuplicateImpurity {
    const char* Caption;  // UTF-8
    const char* Text;     // UTF-8, "\n" for line breaks
    MessageIcon Icon;
    int Selector;  // the selector whose change found the duplicate, 1..8
};

// What a transition changed, for the window to show. A text the user has just
// typed is not reported: the control shows it already.
struct InputChanges {
    bool Crystal = false;      // the selected crystal button, the MaterialId or the constants
    std::bitset<4> Rows;       // by DopantRow: check mark, enabled state (and for a
                               // second row its labels), read-only fields, shown selector
    std::bitset<14> Fields;    // by Edit number (1..8, 11..13): the field's text
    std::bitset<9> Selectors;  // by ComboBox number (1..8): the selector's text
    std::optional<std::string> Status;           // new text of the first status panel
    std::optional<DuplicateImpurity> Duplicate;  // to show once the rest is shown

    bool Empty() const;
    // Adds the changes of a later transition.
    InputChanges& operator|=(const InputChanges& later);
};

// The outcome of applying a result file's values.
struct FileApplication {
    InputChanges Changes;  // what the values applied before any failure changed
    // The first line that did not convert: its conversion message, without a
    // period. The values before it stay applied.
    std::optional<std::string> Failure;
    std::string FailureText;  // the line text that did not convert
};

inline constexpr const char* kInitialisedStatus =
    "　設定を初期化しました。試料選択、温度設定、ドーパント条件の入力をやり直して下さい。";

class InputModel {
  public:
    // As the window opens: silicon, "10", "700", "1", every field "0" and
    // read-only, the first rows Free, the second rows Locked, every selector
    // "指定なし" and hidden.
    InputModel();

    // ---- What the window shows ----
    MaterialId Crystal() const { return CrystalValue; }  // the selected crystal button, 1..3
    // The MaterialId: the crystal's, or whatever number an opened file held.
    MaterialId Material() const { return MaterialValue; }
    // The constants of Crystal(), the ones a run uses.
    const MaterialParameters& Parameters() const { return ParametersValue; }
    const std::string& FieldText(int edit) const;  // Edit1..Edit8, Edit11..Edit13
    DopantRowState RowState(DopantRow row) const;
    bool IsChecked(DopantRow row) const;          // On or Stranded
    bool IsEnabled(DopantRow row) const;          // Free or On (a second row's labels too)
    bool AreFieldsEditable(DopantRow row) const;  // On or Stranded
    // The selector shown in a row, 1..8, or 0 when both are hidden.
    int ShownSelector(DopantRow row) const;
    const std::string& SelectorText(int selector) const;  // 1..8

    // ---- Transitions ----
    // A crystal button (1..3) becomes selected, by the user or by code. The
    // crystal already selected changes nothing, not even the MaterialId.
    InputChanges SelectCrystal(MaterialId crystal);
    // A check box becomes checked or unchecked, by the user or by code. A box
    // already in that state changes nothing.
    InputChanges Tick(DopantRow row);
    InputChanges Untick(DopantRow row);
    InputChanges SetChecked(DopantRow row, bool checked);
    // The user picks item `item` (0-based, as Selector(selector).Items) from a
    // selector's list.
    InputChanges PickSelectorItem(int selector, int item);
    // The user edits a selector's text; `text` is the whole text after the
    // keystroke. Runs the same lookup as a pick, for every keystroke.
    InputChanges TypeSelectorText(int selector, std::string text);
    // The duplicate message box returned OK: the row's fields become "0".
    InputChanges AcknowledgeDuplicate(int selector);
    // The user typed into a field (Edit1..Edit8, Edit11..Edit13).
    InputChanges EditFieldText(int edit, std::string text);
    // A prepared set (1..4): Si, the set's boxes ticked, then its field and
    // selector texts written. Rows the set does not name stay as they are.
    InputChanges LoadDefaultSet(int set);
    // The initialise button: Si, the initial temperatures, the status text,
    // then every box unticked, CheckBox1 to CheckBox4.
    InputChanges Initialise();

    // One value of a result file, applied right after its conversion. An
    // energy above zero ticks its row and is written again after the tick.
    InputChanges ApplyFileValue(int line, double value);  // lines 1..11
    // Line 12: stored as the MaterialId, then its crystal button (if 1..3)
    // is selected. The boxes a file ticks have already seen the old crystal.
    InputChanges ApplyFileMaterial(std::int32_t material);
    // Reads a result file's bytes and applies every value in file order.
    FileApplication ApplyConditionFile(std::string_view bytes);

    // What a run of this kind reads from the inputs.
    RunInputs RunInputsFor(RunKind kind) const;

  private:
    struct Row {
        DopantRowState State;
        SelectorFamily Family = SelectorFamily::SiGe;  // of the shown selector while checked
    };
    InputChanges selectorChanged(int selector, std::string text);
    InputChanges writeField(int edit, std::string text);
    InputChanges writeSelector(int selector, std::string text);
    Row& row(DopantRow r) { return Rows[static_cast<std::size_t>(r)]; }
    const Row& row(DopantRow r) const { return Rows[static_cast<std::size_t>(r)]; }

    MaterialId CrystalValue = kSilicon;
    MaterialId MaterialValue = kSilicon;
    MaterialParameters ParametersValue;
    std::array<std::string, 14> Texts;         // by Edit number; 0, 9 and 10 unused
    std::array<std::string, 9> SelectorTexts;  // by ComboBox number; 0 unused
    std::array<Row, 4> Rows;
};

}  // namespace orvessa
