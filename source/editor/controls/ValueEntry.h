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
    // Return and Escape give the keyboard back to `control`, the panel's control of that display, so
    // the keyboard goes on from where the value was typed.
    void open (const panel::NumberField& field, const panel::ViewTransform& view, const juce::Font& font, float current,
               juce::Component* control);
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
    // Hides the box; with `giveBack` the keyboard goes to the control the box was opened for (not
    // when the box lost it to a click elsewhere, which took it on purpose).
    void close (bool giveBack);

    Write write;
    // Digits, a decimal point, an exponent and k for thousands, at most ten characters, in the
    // panel's colours.
    juce::TextEditor box;
    velmorafx::param::Index target = velmorafx::param::decay;
    float editScale = 1;
    juce::Component::SafePointer<juce::Component> returnTo;
};
