/*
 * Sends a press down one of three paths: Alt resets the parameter, a switch set apart is flipped
 * through the editor, and any other key is found by its box and pressed.
 */
#include "KeyRowControl.h"

#include <algorithm>

KeyRowControl::KeyRowControl (PanelEdits& e, juce::RangedAudioParameter& p, juce::Rectangle<float> imageArea, Kind press,
                              std::vector<float> keyValues, std::vector<juce::Rectangle<float>> keyBoxes, Place where)
    : SelectorControl (p, imageArea, press, std::move (keyValues)), edits (e), boxes (std::move (keyBoxes)), place (where)
{
}

bool KeyRowControl::hits (juce::Point<float> point) const
{
    return std::any_of (boxes.begin(), boxes.end(), [point] (const auto& box) { return box.contains (point); });
}

void KeyRowControl::pointerDown (const PanelPointer& pointer)
{
    const auto index = (velmorafx::param::Index) parameter().getParameterIndex();
    if (pointer.mods.isAltDown())
    {
        edits.reset (index);
        return;
    }
    if (place == Place::apart)
    {
        // A stored 1 becomes 1 - 1 = 0, and a 0 becomes 1.
        edits.set (index, 1.0f - edits.value (index));
        return;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].contains (pointer.point))
        {
            // The box's position picks the value, so both lists must match in length and order.
            pressKey (values[i]);
            break;
        }
    if (onEdit)
        onEdit();
}
