// Shows a run on the window: the refusal or conversion failure that ends it,
// or the sweep of its plan with status texts, save buffer, header row,
// progress bar and result views. Shared by the run button and opening a file.
#pragma once

#include "application/run_procedure.h"

class QWidget;

namespace orvessa::ui {

class ResultViews;
class UserInteraction;

struct RunEnvironment {
    UserInteraction& Interaction;
    QWidget* Window;  // owner of the message boxes, repainted around the sweep
    ResultViews& Views;
};

// Plans the run from the inputs and shows how it ends. Returns true when the
// sweep ran.
bool ShowRun(const RunEnvironment& env, const RunInputs& inputs);

}  // namespace orvessa::ui
