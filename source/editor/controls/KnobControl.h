#pragma once

#include <optional>

#include "PanelDrag.h"
#include "PanelEdits.h"
#include "ParameterControl.h"

// A rotary knob, number `index` of the knob table. The keyboard steps it as any value. The pointer
// (in image pixels) takes it within 120 % of its drawn radius: a press turns it by the travel since
// the press (150 window pixels for the whole range, a tenth as fast with Shift), in one gesture from
// the press to the release, every move counting as taking hold of it; Alt-click and double-click set
// it back to its default; the wheel turns it a hundredth of its range per step.
class KnobControl : public ValueControl
{
public:
    KnobControl (PanelEdits& edits, int index, std::vector<juce::RangedAudioParameter*> parameters, juce::Point<float> centre,
                 float radius, Steps keySteps, std::function<int()> mode = {});

    bool hits (juce::Point<float> point) const override;
    void pointerDown (const PanelPointer& pointer) override;
    void pointerDrag (const PanelPointer& pointer) override;
    // Ends the drag's gesture; nothing when no drag is open.
    void pointerUp (const PanelPointer&) override { pointerAbandon(); }
    void pointerAbandon() override;
    bool doubleClick (const PanelPointer&) override;
    bool wheel (const PanelPointer& pointer, float step) override;
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::UpDownResizeCursor; }
    std::optional<ValueReadout::Subject> readoutSubject (juce::Point<float>) const override;

    // Set by the editor: what the knob's edits bring with them (the panel shows them at once).
    std::function<void()> onEdit;

private:
    velmorafx::param::Index driven() const { return (velmorafx::param::Index) parameter().getParameterIndex(); }

    PanelEdits& edits;
    int index;
    juce::Point<float> centre;
    float radius; // image pixels
    std::optional<KnobDrag> held;
    juce::Point<float> pressPoint;
};
