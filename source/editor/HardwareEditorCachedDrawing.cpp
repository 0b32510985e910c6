/*
 * Draws image layers and printed text through the `sprites` cache, each under a key for what and
 * where it is and a version that changes with its content.
 */
#include "HardwareEditor.h"

#include "PanelDrawing.h"

namespace
{
// Key fields are whole numbers, so box edges are rounded to a sixteenth of a pixel: 10.02 becomes
// 160, the same as 10.0.
int sixteenths (float v) noexcept { return juce::roundToInt (v * 16.0f); }
} // namespace

void HardwareEditor::drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin)
{
    if (! layer.isValid())
        return;
    // The origin is packed into one number, (2, 3) giving 16387, which stays unique while y is
    // within 0 to 8191.
    const panel::SpriteKey key { layer.getPixelData(),
                                 { panel::layerPart, area.getX(), area.getY(), area.getWidth(), area.getHeight(), origin.x * 8192 + origin.y } };
    sprites.draw (g, key, 0, area.toFloat(), [&] (juce::Graphics& canvas) { panel::drawInside (canvas, layer, area, origin); });
}

void HardwareEditor::print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight,
                            juce::Colour colour, bool ellipsis)
{
    const panel::SpriteKey key { nullptr,
                                 { panel::printedText, sixteenths (box.getX()), sixteenths (box.getY()), sixteenths (box.getWidth()),
                                   sixteenths (box.getHeight()), 0 } };
    // New wording in the same box keeps the key and changes the version.
    const auto version = panel::spriteVersion ({ fontHeight, (float) colour.getARGB(), ellipsis ? 1.0f : 0.0f }, (std::uint64_t) text.hashCode64());
    sprites.draw (g, key, version, box, [&] (juce::Graphics& canvas) {
        panel::drawCentred (canvas, text, box, panelFont (fontHeight), colour, ellipsis);
    });
}
