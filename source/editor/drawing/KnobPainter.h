#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "PanelShown.h"

namespace panel
{
struct PanelArtwork;
class PanelPen;
class SpriteCache;

// The knobs, each at the frame of its film strip its parameter turns it to, and the legends printed
// on the panel over and around them.
class KnobPainter
{
public:
    KnobPainter (PanelArtwork& art, SpriteCache& cache, PanelPen& legendPen) : artwork (art), sprites (cache), pen (legendPen) {}

    void paintKnobs (juce::Graphics& g, const Shown& shown);
    void paintLegends (juce::Graphics& g);

private:
    PanelArtwork& artwork; // the film strips are decoded on their first draw
    SpriteCache& sprites;
    PanelPen& pen;
    std::vector<juce::Rectangle<float>> legendBoxes; // empty for legends that are not printed
    std::vector<float> legendHeights;                // their type heights, image pixels
};
} // namespace panel
