#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "PanelGeometry.h"
#include "PanelTables.h"

// Typed entry over a number field: which parameter the one text box writes, and how typed text
// becomes a value.
struct ValueEntry
{
    velmorafx::param::Index parameter = velmorafx::param::decay;
    float editScale = 1;

    // Digits, a decimal point, an exponent and k for thousands, at most ten characters, in the
    // panel's colours.
    static void configure (juce::TextEditor& box);

    // Over the field, in window pixels, never shorter than 22 pixels.
    static juce::Rectangle<int> boxFor (const panel::NumberField& field, const panel::ViewTransform& view);

    // The display value typed, spaces ignored: the leading decimal number with its exponent, if
    // any (0 when there is none), times 1000 when the text ends in k or K, rounded. Nothing for text
    // that is empty or only white space.
    static std::optional<double> displayValue (const juce::String& text);
};
