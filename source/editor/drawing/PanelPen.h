#pragma once

#include <juce_graphics/juce_graphics.h>

namespace panel
{
struct Lamp;
struct PanelArtwork;
class SpriteCache;

// The drawing steps the panel's painters share, each through the sprite cache and in image pixels:
// part of a full-size layer, centred text, a value sized after the legend the photograph printed
// there, and a selection lamp.
class PanelPen
{
public:
    PanelPen (const PanelArtwork& art, SpriteCache& cache) : artwork (art), sprites (cache) {}

    // `layer` with its top-left at `origin`, only inside `area`.
    void drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin = {});
    void print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight, juce::Colour colour,
                bool ellipsis = false);
    // `display` where the photograph printed `key` at panel (`x`, `y`), in its type size, `width`
    // panel units wide.
    void text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y, juce::Colour colour,
               float width);
    void drawLamp (juce::Graphics& g, const Lamp& lamp);

private:
    void led (juce::Graphics& g, float x, float y, bool lit, bool litInArtwork);

    const PanelArtwork& artwork;
    SpriteCache& sprites;
};
} // namespace panel
