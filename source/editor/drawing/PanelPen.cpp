/*
 * Draws layers, text and lamps through the sprite cache. Each call builds a key for the place
 * being drawn and a version for what may change there, then passes a callback that does the actual
 * drawing. Text and lamps are positioned in panel units and converted here, while drawLayer and
 * print take image pixels.
 */
#include "PanelPen.h"

#include "Lamps.h"
#include "PanelArtwork.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "SpriteCache.h"

namespace panel
{
namespace
{
// Makes integer key parts out of float boxes; edges that round to the same sixteenth of a pixel
// count as equal, so 10.0 and 10.03 both give 160.
int sixteenths (float v) noexcept { return juce::roundToInt (v * 16.0f); }
} // namespace

void PanelPen::drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin)
{
    if (! layer.isValid())
        return;
    // The pixel data tells layers apart. The origin is packed into one number, (1, 5) becoming
    // 8197, which stays unique while y is within 0 … 8191.
    const SpriteKey key { layer.getPixelData(), { layerPart, area.getX(), area.getY(), area.getWidth(), area.getHeight(), origin.x * 8192 + origin.y } };
    sprites.draw (g, key, 0, area.toFloat(), [&] (juce::Graphics& canvas) { drawInside (canvas, layer, area, origin); });
}

void PanelPen::print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight, juce::Colour colour,
                      bool ellipsis)
{
    const SpriteKey key { nullptr,
                          { printedText, sixteenths (box.getX()), sixteenths (box.getY()), sixteenths (box.getWidth()), sixteenths (box.getHeight()), 0 } };
    // Whatever can change inside an unchanged box has to go in here, since the key holds only the
    // position and size.
    const auto version = spriteVersion ({ fontHeight, (float) colour.getARGB(), ellipsis ? 1.0f : 0.0f }, (std::uint64_t) text.hashCode64());
    sprites.draw (g, key, version, box, [&] (juce::Graphics& canvas) { drawCentred (canvas, text, box, artwork.font (fontHeight), colour, ellipsis); });
}

void PanelPen::text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y, juce::Colour colour,
                     float width)
{
    // The type size is looked up by the key and position, not by the displayed string, so a
    // changing value keeps its size.
    const float size = typeSizeFor (artwork.legends, key, x, y);
    const auto box = juce::Rectangle<float> (width * unit, size * 1.7f * unit).withCentre ({ toImageX (x), toImageY (y) });
    print (g, display, box, size * unit * 1.16f, colour);
}

void PanelPen::drawLamp (juce::Graphics& g, const Lamp& lamp)
{
    // An "always" lamp is treated as differing from the photograph, so it is erased and redrawn.
    led (g, lamp.x, lamp.y, lamp.lit, lamp.always ? ! lamp.lit : lamp.litInArtwork);
}

void PanelPen::led (juce::Graphics& g, float x, float y, bool lit, bool litInArtwork)
{
    // The photograph already shows this state, so there is nothing to patch.
    if (lit == litInArtwork)
        return;
    const float cx = toImageX (x), cy = toImageY (y);
    const juce::Rectangle<int> erase { juce::roundToInt (cx - 8.21839f), juce::roundToInt (cy - 2.84483f), 16, 6 };
    sprites.draw (g, { nullptr, { lampBar, erase.getX(), erase.getY() } }, lit ? 1 : 0, erase.toFloat(), [&] (juce::Graphics& canvas) {
        // The underlay covers the photographed lamp first; an unlit lamp needs nothing more, and a
        // lit one gets its bar on top, centred on the same point.
        drawInside (canvas, artwork.underlay, erase);
        if (lit)
            fillRounded (canvas, { cx - 4.74138f, cy - 1.13793f, 9.48276f, 2.27586f }, 0.5f, colours::lamp);
    });
}
} // namespace panel
