/*
 * Presents one jack as a focusable, accessible button and passes what the user does with it to the
 * callbacks in `act`. It stores no routing: the spoken value is built from a freshly fetched patch
 * whenever it is asked for, so it follows changes made elsewhere.
 */
#include "JackControl.h"

#include "ModuleTable.h"
#include "PanelTargets.h"

namespace
{
juce::Rectangle<float> jackArea (int port, bool output)
{
    const juce::Point<float> centre { panel::jackX (port), output ? panel::outputJackY : panel::inputJackY };
    // Snug around the jack, so that its ring stays clear of the "OUT" and "IN" printed above it.
    constexpr float ringRadius = 19.0f;
    return juce::Rectangle<float> (2.0f * ringRadius, 2.0f * ringRadius).withCentre (centre);
}
} // namespace

// The base class is built before `port` and `output` are set, so the name and area come from the
// parameters through functions that need no finished object.
JackControl::JackControl (int p, bool out, Actions actions)
    : PanelControl (jackName (p, out), jackArea (p, out), juce::AccessibilityRole::button), port (p), output (out), act (std::move (actions))
{
}

// The pointer's reach comes from jackRadius, not from jackArea(), so resizing the ring leaves it
// as it is.
bool JackControl::hits (juce::Point<float> point) const { return panel::hitPort (point, output, panel::jackRadius) == port; }

juce::String JackControl::jackName (int port, bool output)
{
    return juce::String (velmorafx::portName (std::clamp (port, 0, 7))) + (output ? " out" : " in");
}

juce::String JackControl::valueText() const
{
    const auto patch = act.patch();
    juce::StringArray ends;
    // An output looks for itself as the source, an input as the destination; the far ends are
    // therefore named with the opposite direction.
    for (int other = 0; other <= velmorafx::outputPort; ++other)
        if (output ? patch.connects (port, other) : patch.connects (other, port))
            ends.add (jackName (other, ! output));
    const auto arrow = juce::String::fromUTF8 (output ? "\xe2\x86\x92 " : "\xe2\x86\x90 ");
    return ends.isEmpty() ? juce::String ("no cable") : arrow + ends.joinIntoString (", ");
}

std::unique_ptr<juce::AccessibilityValueInterface> JackControl::valueInterface()
{
    // What the jack connects, read-only: cables change through Return and Delete.
    struct Connections : juce::AccessibilityTextValueInterface
    {
        explicit Connections (const JackControl& j) : jack (j) {}
        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return jack.valueText(); }
        void setValueAsString (const juce::String&) override {}
        const JackControl& jack;
    };
    // The interface keeps a reference to this jack, so it must not outlive it.
    return std::make_unique<Connections> (*this);
}

void JackControl::focusGained (FocusChangeType cause)
{
    PanelControl::focusGained (cause);
    act.focused (port, output);
}
