#pragma once

#include <optional>

#include "PanelDrag.h"
#include "ParameterControl.h"

// A rotary knob. The keyboard steps it as any value. The pointer, passed on by the editor in image
// pixels with the window's scale, turns it by its travel since the press (150 window pixels for the
// whole range, a tenth as fast with Shift), in one gesture from the press to the release; every move
// counts as taking hold of it.
class KnobControl : public ValueControl
{
public:
    using ValueControl::ValueControl;

    void press (juce::Point<float> point);
    void drag (juce::Point<float> point, float windowScale, const juce::ModifierKeys& mods);
    // Ends the drag's gesture; nothing when no drag is open.
    void release();

    // Set by the editor: what the knob's edits bring with them (the panel shows them at once).
    std::function<void()> onEdit;

private:
    std::optional<KnobDrag> held;
    juce::Point<float> pressPoint;
};
