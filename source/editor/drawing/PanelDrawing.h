#pragma once

#include <juce_graphics/juce_graphics.h>

// Small drawing steps shared by the panel's layers; all coordinates in image pixels.
namespace panel
{
// Draws `image` with its top-left at `origin`, but only inside `area`: how the photograph is
// patched locally from the other full-width layers. An empty image draws nothing.
void drawInside (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> origin = {});

void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour);

// `text` centred in `area` in `font` and `colour`.
void drawCentred (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                  juce::Colour colour, bool ellipsis);
} // namespace panel
