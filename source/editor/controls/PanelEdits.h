#pragma once

#include <functional>

#include "Parameters.h"
#include "WheelState.h"

// What the panel's controls ask of the editor for the pointer's edits that are not drags: its plain
// values, its writes that send their own gesture even when they change nothing, its one reset (the
// processor's, which hands a delay or the filter to its current controls), and the wheel's runs,
// each one step of the edit history that goes on while the same control turns.
struct PanelEdits
{
    std::function<float (velmorafx::param::Index)> value;
    std::function<void (velmorafx::param::Index, float plain)> set;
    std::function<void (velmorafx::param::Index)> reset;
    std::function<void (int run, const std::function<void()>& edit)> asStep;
    WheelState& wheel;

    // The wheel's runs: each mix strip's, then each knob's in the knob table's order.
    static constexpr int mixWheelRun = 1, knobWheelRun = 3;
};
