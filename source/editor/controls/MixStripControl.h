#pragma once

#include <functional>
#include <optional>

#include "PanelDrag.h"
#include "ParameterControl.h"

// A delay's mix strip. The keyboard steps it as any value. The pointer, passed on by the editor in
// image pixels, jumps it to the press (with Shift it stays, and the drag moves it ten points per
// track length from where it was) and drags it, in one gesture from the press to the release.
class MixStripControl : public ValueControl
{
public:
    MixStripControl (juce::RangedAudioParameter& amount, int strip);

    void press (juce::Point<float> point, const juce::ModifierKeys& mods);
    void drag (juce::Point<float> point, const juce::ModifierKeys& mods);
    // Ends the drag's gesture; nothing when no drag is open.
    void release();
    bool dragging() const noexcept { return held.has_value(); }

    // Set by the editor: what the strip's edits bring with them (the panel shows them at once).
    std::function<void()> onEdit;

private:
    // The amount at a point of the track: 0 left of it, 100 right of it, whole points between.
    float amountAt (juce::Point<float> point) const noexcept;
    void moveTo (float amount);

    int strip;
    std::optional<MixDrag> held;
    juce::Point<float> pressPoint;
};
