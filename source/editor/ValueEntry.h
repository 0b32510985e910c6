#pragma once

#include <functional>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "PanelGeometry.h"
#include "PanelTables.h"

// Typed entry over a number field: one text box serves every field. It opens over the field with the
// value shown there; Return writes what was typed, Escape or a click elsewhere leaves the value alone.
class ValueEntry
{
public:
    // Writes a typed plain value (the writer keeps it inside the range).
    using Write = std::function<void (velmorafx::param::Index parameter, float plainValue)>;

    explicit ValueEntry (Write writer);

    // Adds the box, hidden until used, to the editor.
    void placeIn (juce::Component& editor);
    // Opens the box over `field` (its parameter's plain value `current`), in the displays' typeface.
    void open (const panel::NumberField& field, const panel::ViewTransform& view, const juce::Font& font, float current);
    // The parameter the box writes, the last it was opened for.
    velmorafx::param::Index parameter() const noexcept { return target; }

    // Over the field, in window pixels, never shorter than 22 pixels.
    static juce::Rectangle<int> boxFor (const panel::NumberField& field, const panel::ViewTransform& view);

    // The display value typed, spaces ignored: the leading decimal number with its exponent, if
    // any (0 when there is none), times 1000 when the text ends in k or K, rounded. Nothing for text
    // that is empty or only white space.
    static std::optional<double> displayValue (const juce::String& text);

private:
    void commit();
    void close();

    Write write;
    // Digits, a decimal point, an exponent and k for thousands, at most ten characters, in the
    // panel's colours.
    juce::TextEditor box;
    velmorafx::param::Index target = velmorafx::param::decay;
    float editScale = 1;
};
