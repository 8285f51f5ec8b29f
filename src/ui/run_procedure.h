// The body of a run, shared by the run button and by opening a file.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "simulation/material.h"

class QLineEdit;
class QWidget;

namespace orvessa::ui {

class ResultViews;
class UserInteraction;

enum class RunKind { Run, Open };

struct RunEnvironment {
    // Edit1..Edit8 then Edit11..Edit13: the reading order of a run.
    std::array<QLineEdit*, 11> Fields;
    std::function<MaterialId()> Material;
    std::function<MaterialParameters()> Parameters;
    std::function<UserInteraction&()> Interaction;
    QWidget* Window;  // owner of the message boxes, repainted around the sweep
    ResultViews* Views;
};

// Everything after the dopant check: reset, read, validate, compensation
// check, sweep and output. Returns true when the sweep ran.
bool RunBody(const RunEnvironment& env, RunKind kind);

}  // namespace orvessa::ui
