/*
 * Turns text typed into one shared box into a plain parameter value. Opening stores the target,
 * the scale and the control to return to, and the entry ends with Return, Escape or lost focus, of
 * which only Return writes. The field's scale multiplies the value on its way into the box and
 * divides it on the way out.
 */
#include "ValueEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DisplayRules.h"

ValueEntry::ValueEntry (Write writer) : write (std::move (writer))
{
    box.setMultiLine (false);
    box.setInputRestrictions (10, "0123456789.eEkK");
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff18201f));
    box.setColour (juce::TextEditor::textColourId, juce::Colour (0xfff0e6cf));
    box.setJustification (juce::Justification::centred);
    box.onReturnKey = [this] { commit(); };
    box.onEscapeKey = [this] { close (true); };
    box.onFocusLost = [this] { close (false); };
}

void ValueEntry::placeIn (juce::Component& editor) { editor.addChildComponent (box); }

void ValueEntry::open (const panel::NumberField& field, const panel::ViewTransform& view, const juce::Font& font, float current,
                       juce::Component* control)
{
    target = field.parameter;
    returnTo = control;
    editScale = field.scale;
    const auto bounds = boxFor (field, view);
    box.setBounds (bounds);
    box.setFont (font.withHeight ((float) bounds.getHeight() * 0.62f));
    box.setText (juce::String (panel::roundedNumber ((double) current * field.scale)), false);
    box.setVisible (true);
    box.toFront (true);
    box.grabKeyboardFocus();
    box.selectAll();
}

void ValueEntry::commit()
{
    // With a scale of 100, a typed 50 is written as 0.5. Empty text yields no value, so Return
    // then closes the box without a write.
    if (const auto typed = displayValue (box.getText()))
        write (target, (float) (*typed / editScale));
    close (true);
}

void ValueEntry::close (bool giveBack)
{
    // Hiding the focused box can report lost focus and so call this again; the test makes that
    // second call do nothing.
    if (! box.isVisible())
        return;
    box.setVisible (false);
    if (giveBack && returnTo != nullptr && returnTo->isShowing())
        returnTo->grabKeyboardFocus();
}

juce::Rectangle<int> ValueEntry::boxFor (const panel::NumberField& field, const panel::ViewTransform& view)
{
    // The offsets are half the width and height below, which centres the box on the field. At a
    // scale of 0.5 the height truncates to 15 and is raised to 22, growing downwards only.
    const auto topLeft = view.toWindow ({ panel::toImageX (field.x) - 54.367817f, panel::toImageY (field.y) - 15.804598f });
    const int width = (int) (108.73563f * view.scale), height = (int) (31.609196f * view.scale);
    return { (int) topLeft.x, (int) topLeft.y, width, std::max (height, 22) };
}

std::optional<double> ValueEntry::displayValue (const juce::String& text)
{
    const auto typed = text.removeCharacters (" \t");
    if (typed.isEmpty())
        return std::nullopt;

    // The leading number, with its exponent when one is typed ("1.2e4"); none reads as 0.
    double number = std::strtod (typed.initialSectionContainingOnly ("0123456789.eE").toRawUTF8(), nullptr);
    // The k is not among the characters given to strtod: "1.5k" reads as 1.5 and becomes 1500.
    if (typed.endsWithIgnoreCase ("k"))
        number *= 1000.0;
    return std::round (number);
}
