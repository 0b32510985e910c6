#pragma once

#include <juce_core/juce_core.h>

// The texts hosts show for parameter values, and the values they read back from typed texts.
namespace velmorafx::param
{
// How a continuous parameter shows its plain value: in the unit its name ends with ("%", "ms",
// "Hz", "dB"), `decay` in milliseconds although it holds seconds; dB with one decimal, the others
// as whole numbers (halves to the even neighbour).
struct Unit
{
    const char* suffix; // with its leading space, or empty
    double scale;       // shown value per plain value
    int decimals;
};
Unit unitOf (const juce::String& parameterId, const juce::String& name);

// "4000 ms", "-3.0 dB", "50 %"; a text reads as its leading number in the shown unit, so "450",
// "450 ms" and "450ms" are the same, and a text without a number reads as 0.
juce::String valueToText (const Unit& unit, float value);
float textToValue (const Unit& unit, const juce::String& text);

// A cable mask as the jacks its cables lead to, "Reverb + Output", or "None"; read back from those
// names or from the mask's number.
juce::String cablesToText (int mask);
int textToCables (const juce::String& text);

// The decimal number a text starts with (leading spaces skipped, a sign allowed, anything after the
// number ignored); 0 when it starts with none.
double leadingNumber (const juce::String& text);
} // namespace velmorafx::param
