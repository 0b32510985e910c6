#pragma once

#include <juce_graphics/juce_graphics.h>

#include "PanelShown.h"

namespace panel
{
struct PanelArtwork;
class PanelPen;
class SpriteCache;

// The panel's displays and indicators: the delays' mix strips, the filter's response screen, the
// modules' power switches, the preset display, the compare keys, the bypass highlight and the
// notice, the level meters and the value read-out.
class DisplayPainter
{
public:
    DisplayPainter (const PanelArtwork& art, SpriteCache& cache, PanelPen& displayPen) : artwork (art), sprites (cache), pen (displayPen) {}

    // Each in image pixels, in this order.
    void paintMixStrips (juce::Graphics& g, const Shown& shown);
    void paintFilterScreen (juce::Graphics& g, const Shown& shown);
    void paintModulePower (juce::Graphics& g, const Shown& shown);
    void paintPresetDisplay (juce::Graphics& g, const Shown& shown);
    void paintCompareKeys (juce::Graphics& g, const Shown& shown);
    void paintStatus (juce::Graphics& g, const Shown& shown);
    void paintMeters (juce::Graphics& g, const Shown& shown);
    void paintReadout (juce::Graphics& g, const Shown& shown);

    // The value read-out's box (image pixels) for `text` beside `beside`: above it, below where the
    // panel ends.
    juce::Rectangle<float> readoutBox (const juce::String& text, juce::Rectangle<float> beside) const;

private:
    // How much of its brightness module m's faceplate keeps (less when it is off).
    float moduleShade (const Shown& shown, int module) const;

    const PanelArtwork& artwork;
    SpriteCache& sprites;
    PanelPen& pen;
};
} // namespace panel
