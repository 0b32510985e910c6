#pragma once

#include <juce_graphics/juce_graphics.h>

// The drag a press opened: at most one of a delay mix strip, a number field, a knob or a filter
// handle, with what each needs from the moment of the press. The rules turn the pointer's travel
// since the press into the dragged value; the editor writes it.
struct PanelDrag
{
    int activeMix = -1;   // delay mix strip, 0 or 1
    float mixStart = 0;   // its amount at the press

    int activeField = -1; // index into the number-field table
    float fieldStart = 0; // its value × scale at the press (display units)
    float fieldStep = 0;  // −1 or +1 when pressed above the field for a one-unit step, else 0

    int activeKnob = -1;  // index into the knob table
    juce::String activeKnobId;
    float dragStart = 0;  // knob: normalised value at the press; filter handle: its frequency

    int filterHandle = -1; // 0 high-pass, 1 low-pass
    float resonanceStart = 0, slopeStart = 0;
    bool slopeDrag = false; // Alt was held at the press: the handle's drag moves its slope

    bool isActive() const noexcept { return activeMix >= 0 || activeField >= 0 || activeKnob >= 0 || filterHandle >= 0; }

    // Normalised knob position after the pointer moved `right` and `up` window pixels: the larger
    // of the two directions counts, 150 pixels for the whole range, a tenth of that with `fine`.
    float knobPosition (float right, float up, bool fine) const noexcept;

    // The display value of the dragged field after the pointer rose `up` image pixels: an octave
    // per 140 pixels for the filter edges, a fixed rate per pixel for the others. Not rounded.
    float fieldValue (const juce::String& id, float up, bool fine) const;

    // A mix strip moved `right` image pixels with Shift: ten points per track length, 0 … 100.
    float fineMixValue (float right) const noexcept;

    // A filter handle: the frequency following the pointer `right` image pixels along the log
    // axis, the resonance after rising `up` pixels, and the slope index (one step per 44 pixels).
    float handleFrequency (float right) const noexcept;
    float handleResonance (float up) const noexcept;
    float handleSlope (float up) const noexcept;
};
