/*
 * Wraps the basic drawing calls that the painters share.
 */
#include "PanelDrawing.h"

namespace panel
{
void drawInside (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> origin)
{
    if (! image.isValid())
        return;
    // Restores the caller's clip region on return; without it, later drawing would stay confined
    // to this area.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);
    g.drawImageAt (image, origin.x, origin.y);
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour)
{
    // The colour stays set on the context afterwards, as do the font and colour in drawCentred, so
    // callers should not count on their earlier choice.
    g.setColour (colour);
    g.fillRoundedRectangle (area, cornerRadius);
}

void drawCentred (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                  juce::Colour colour, bool ellipsis)
{
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, ellipsis);
}
} // namespace panel
