#pragma once

#include "DraggedValueControl.h"
#include "PanelDrag.h"

// A rotary knob, number `index` of the knob table. The keyboard steps it as any value. The pointer
// (in image pixels) takes it within 120 % of its drawn radius and turns it by the travel since the
// press (150 window pixels for the whole range, a tenth as fast with Shift), every move counting as
// taking hold of it; the wheel turns it a hundredth of its range per step.
class KnobControl : public DraggedValueControl
{
public:
    KnobControl (PanelEdits& edits, int index, std::vector<juce::RangedAudioParameter*> parameters, juce::Point<float> centre,
                 float radius, Steps keySteps, std::function<int()> mode = {});

    bool hits (juce::Point<float> point) const override;
    void pointerDrag (const PanelPointer& pointer) override;
    bool wheel (const PanelPointer& pointer, float step) override;
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::UpDownResizeCursor; }

private:
    void grab (const PanelPointer&) override { drag = KnobDrag { parameter().getValue() }; }

    int index;
    juce::Point<float> centre;
    float radius; // image pixels
    KnobDrag drag {};
};
