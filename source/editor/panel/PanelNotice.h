#pragma once

#include <juce_graphics/juce_graphics.h>

namespace panel
{
// The transient notice (a refused cable, a preset that failed): its text, what it was about and
// until when it shows, on the editor's millisecond clock.
class PanelNotice
{
public:
    static constexpr float fontHeight = 28.0f; // image pixels: 11 window pixels at 0.4 of the artwork

    void show (const juce::String& text, juce::Rectangle<float> actedOn, double until);
    // Whether there was one to take away.
    bool dismiss();

    bool showing() const noexcept { return until > 0; }
    bool expired (double now) const noexcept { return now > until; }
    // The notice shown, empty when none.
    const juce::String& text() const noexcept { return message; }
    // Where it shows (image pixels) in `font`, empty when none does: under what was acted on (over
    // it where the panel ends), as wide as the text, inside the panel.
    juce::Rectangle<float> box (const juce::Font& font) const;

private:
    juce::String message;
    double until = 0;
    juce::Rectangle<float> beside;
};
} // namespace panel
