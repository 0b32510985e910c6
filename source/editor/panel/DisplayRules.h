#pragma once

#include <juce_core/juce_core.h>

#include <functional>

#include "Parameters.h"
#include "Patch.h"

// What the panel's displays print for a parameter value. Values shown on the panel are truncated
// toward zero ("whole numbers") unless a display says otherwise.
namespace panel
{
int wholeNumber (float value) noexcept;

// Nearest integer, halves away from zero.
long roundedNumber (double value) noexcept;

// "1/8" style division names in sync mode (mode above 0.5), otherwise "250 ms".
juce::String delayTimeText (float mode, float division, float milliseconds);

// "12 dB", "24 dB" or "48 dB" for a slope index.
juce::String slopeText (float slope);

// "VELMORA ROOM", "VELMORA HALL" or "VELMORA PLATE".
juce::String reverbName (float verbMode);

// The decay in whole milliseconds, as the reverb time field prints it.
juce::String decayText (float seconds);

// The four characters of the seven-segment reverb time display, or an empty string when the
// photographed 2.3 s is showing.
juce::String reverbDigits (float seconds);

// "NO CABLES", "PARALLEL ROUTING", "SERIAL ROUTING" or "CUSTOM ROUTING".
juce::String routingLabel (const velmorafx::Patch& patch);

// The value read-out's text for a parameter, with its unit, more exactly than its display prints it:
// "132 %", "−3 dB", "1/8 dotted", "4.40 s", "250 Hz". `value` gives the plain value of any
// parameter (a division's feel).
juce::String readoutText (velmorafx::param::Index index, const std::function<float (velmorafx::param::Index)>& value);

// The parameter a knob placed for `placed` turns and shows: a delay's Time knob follows its timing
// mode (its division when synced, its milliseconds when free).
velmorafx::param::Index knobParameter (velmorafx::param::Index placed, const std::function<float (velmorafx::param::Index)>& value);
} // namespace panel
