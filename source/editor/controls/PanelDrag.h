#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "Parameters.h"

// The rules that turn the pointer's travel since a press into the dragged value, with what each drag
// keeps from the moment of the press. The controls hold their own drags by these rules (MixStripControl,
// NumberDisplayControl, KnobControl, FilterScreenControl).

// A delay's mix strip: its amount at the press.
struct MixDrag
{
    float start;

    // Moved `right` image pixels with Shift: ten points per track length, 0 … 100.
    float fineValue (float right) const noexcept;
};

// A number display's value × scale at the press (display units), and −1 or +1 when pressed above it
// for a one-unit step, else 0.
struct FieldDrag
{
    float start;
    float step;

    // The display value after the pointer rose `up` image pixels: an octave per 140 pixels for the
    // filter edges, a fixed rate per pixel for the others. Not rounded.
    float value (velmorafx::param::Index parameter, float up, bool fine) const;
};

// A knob's normalised value at the press.
struct KnobDrag
{
    float start;

    // Normalised position after the pointer moved `right` and `up` window pixels: the larger of the
    // two directions counts, 150 pixels for the whole range, a tenth of that with `fine`.
    float position (float right, float up, bool fine) const noexcept;
};

// A filter handle with its frequency, resonance and slope at the press; `slopeDrag` when Alt was
// held at the press, so that the drag moves the slope.
struct HandleDrag
{
    bool lowPass;
    float frequencyStart, resonanceStart, slopeStart;
    bool slopeDrag;

    // Its edge's frequency, resonance and slope.
    velmorafx::param::Index edge() const noexcept { return lowPass ? velmorafx::param::filterLP : velmorafx::param::filterHP; }
    velmorafx::param::Index resonanceParameter() const noexcept
    {
        return lowPass ? velmorafx::param::filterLPRes : velmorafx::param::filterHPRes;
    }
    velmorafx::param::Index slopeParameter() const noexcept
    {
        return lowPass ? velmorafx::param::filterLPSlope : velmorafx::param::filterHPSlope;
    }
    std::array<velmorafx::param::Index, 3> parts() const noexcept { return { edge(), resonanceParameter(), slopeParameter() }; }
    // The frequency following the pointer `right` image pixels along the log axis, the resonance
    // after rising `up` pixels, and the slope index (one step per 44 pixels).
    float frequency (float right) const noexcept;
    float resonance (float up) const noexcept;
    float slope (float up) const noexcept;
};
