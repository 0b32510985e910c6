#pragma once

#include <juce_graphics/juce_graphics.h>

#include "PanelShown.h"

namespace panel
{
struct PanelArtwork;
class PanelPen;

// The values the panel prints: the routing's name, every control's number with its unit, the
// selection lamps and the reverb's seven-segment digits.
class ValuePainter
{
public:
    ValuePainter (const PanelArtwork& art, PanelPen& valuePen) : artwork (art), pen (valuePen) {}

    void paintRoutingLabel (juce::Graphics& g, const Shown& shown);
    void paintValues (juce::Graphics& g, const Shown& shown);

private:
    void paintReverbDigits (juce::Graphics& g, const Shown& shown);

    const PanelArtwork& artwork;
    PanelPen& pen;
};
} // namespace panel
