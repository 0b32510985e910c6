/*
 * Holds a section's controls as one focus container: add() takes ownership of each, and resized()
 * stretches them all over the whole group.
 */
#include "ControlGroup.h"

#include <algorithm>

#include "ParameterControl.h"

ControlGroup::ControlGroup (panel::Section section)
    : PanelControl (panel::sectionName (section), panel::sectionBox (section), juce::AccessibilityRole::group)
{
    setWantsKeyboardFocus (false);
    setFocusContainerType (FocusContainerType::focusContainer);
}

void ControlGroup::add (std::unique_ptr<PanelControl> control)
{
    control->setWantsKeyboardFocus (false);
    // The parent only refers to the control, so this must come before the move below empties the
    // pointer.
    addAndMakeVisible (*control);
    members.push_back (std::move (control));
}

void ControlGroup::resized()
{
    for (auto& member : members)
        member->setBounds (getLocalBounds());
}

bool ControlGroup::hasControlFor (const juce::RangedAudioParameter& p) const
{
    return std::any_of (members.begin(), members.end(), [&p] (const auto& member) {
        // A member of another type gives null here and is passed over.
        auto* control = dynamic_cast<const ParameterControl*> (member.get());
        return control != nullptr && control->isFor (p);
    });
}
