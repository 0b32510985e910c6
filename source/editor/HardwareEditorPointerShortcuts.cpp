#include "HardwareEditor.h"

#include <algorithm>
#include <cmath>

#include "PanelSections.h"

// Double-click resets a knob or a mix strip and opens typed entry on a number field (the one box
// over it, see ValueEntry.h); the wheel turns knobs and mix strips. Successive wheel turns on one
// control are one step of the edit history (see VelmoraFXProcessor::EditScope).

namespace
{
constexpr int wheelRun = 1; // merge keys: the two mix strips, then the knobs
}

void HardwareEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.mods.isAltDown())
        return;
    const VelmoraFXProcessor::EditScope step { fx };
    const auto point = toImage (event);
    if (const int strip = panel::mixStripAt (point); strip >= 0)
    {
        resetParameter (panel::moduleAmount (strip));
    }
    else if (const int field = hitField (point); field >= 0)
    {
        finishDrag();
        editField (field);
    }
    else if (const int knob = panel::knobAt (knobs, point); knob >= 0)
    {
        resetParameter (knobParameter (knob));
    }
}

void HardwareEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& details)
{
    const float step = WheelState::step (details, event.mods.isShiftDown());
    if (step == 0.0f)
        return;
    const auto point = toImage (event);

    if (const int strip = panel::mixStripAt (point); strip >= 0)
    {
        if (const int n = wheel.takeMixSteps (strip, step); n != 0)
        {
            const VelmoraFXProcessor::EditScope turn { fx, wheelRun + strip };
            const auto amount = panel::moduleAmount (strip);
            set (amount, std::clamp (value (amount) + (float) n, 0.0f, 100.0f));
        }
        showReadout (point, false);
        return;
    }

    const int knob = panel::knobAt (knobs, point);
    if (knob < 0)
        return;
    const auto parameter = knobParameter (knob);
    // A wheel step moves a hundredth of the range, and at least a quarter of a unit, so that
    // small ranges (a choice of seven divisions) still move every few steps.
    const auto range = param (parameter).getNormalisableRange().getRange();
    const float perStep = std::max (range.getLength() / 100.0f, 0.25f);
    if (const int n = wheel.takeKnobSteps (knob, step, perStep, juce::Time::getMillisecondCounterHiRes()); n != 0)
    {
        const VelmoraFXProcessor::EditScope turn { fx, wheelRun + 2 + knob };
        set (parameter, std::round (value (parameter) + (float) n));
    }
    showReadout (point, false);
}

int HardwareEditor::hitField (juce::Point<float> point) const { return panel::numberFieldAt (numberFields, point); }

void HardwareEditor::editField (int index)
{
    if (index < 0 || index >= (int) numberFields.size())
        return;
    const auto& field = numberFields[(size_t) index];
    // The delay mixes' displays leave the keyboard to their mix strips.
    PanelControl* control = displays[(size_t) index];
    for (auto* strip : mixStrips)
        if (! control->getWantsKeyboardFocus() && strip->isFor (param (field.parameter)))
            control = strip;
    entry.open (field, panel::ViewTransform::forWindow (getWidth(), getHeight()), panelFont (1.0f), value (field.parameter), control);
}
