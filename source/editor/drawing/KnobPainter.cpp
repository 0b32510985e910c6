#include "KnobPainter.h"

#include <algorithm>
#include <cmath>

#include "DisplayRules.h"
#include "PanelArtwork.h"
#include "PanelGeometry.h"
#include "PanelPen.h"
#include "PanelSections.h"
#include "PanelTargets.h"
#include "Processor.h"
#include "SpriteCache.h"

namespace panel
{
// Each knob is one opaque square frame of its film strip (61 frames, minimum to maximum), which
// covers the photographed knob and a margin of faceplate around it.
void KnobPainter::paintKnobs (juce::Graphics& g, const Shown& shown)
{
    const auto& placements = knobPlacements;
    const std::function<float (velmorafx::param::Index)> valueOf = [&shown] (velmorafx::param::Index index) { return shown.value (index); };
    for (size_t i = 0; i < placements.size(); ++i)
    {
        const auto& knob = placements[i];
        const auto& parameter = *shown.fx.getParameters()[(int) knobParameter (knob.parameter, valueOf)];
        const auto& strip = artwork.knobStrip (i);
        if (! strip.isValid())
            continue;

        const int size = strip.getWidth() / 61;
        const int frame = std::clamp ((int) std::lround (parameter.getValue() * 60.0f), 0, 60);
        const juce::Rectangle<int> square { juce::roundToInt (toImageX (knob.x) - (float) size * 0.5f),
                                            juce::roundToInt (toImageY (knob.y) - (float) size * 0.5f), size, size };
        if (size <= 0 || ! g.clipRegionIntersects (square))
            continue;
        sprites.draw (g, { nullptr, { knobFrame, (int) i } }, (std::uint64_t) frame, square.toFloat(), [&] (juce::Graphics& canvas) {
            canvas.drawImageAt (strip.getClippedImage ({ frame * size, 0, size, size }), square.getX(), square.getY());
        });
    }
}

// The printed legends: which are printed, and the box each is centred in, depend only on the layout
// and the font, so they are worked out on the first paint.
void KnobPainter::paintLegends (juce::Graphics& g)
{
    if (legendBoxes.size() != artwork.legends.size())
    {
        legendBoxes.clear();
        legendHeights.clear();
        for (const auto& legend : artwork.legends)
        {
            float height = legend.size * unit * 1.16f;
            if (! isPrintedLegend (legend))
            {
                legendBoxes.emplace_back();
                legendHeights.push_back (height);
                continue;
            }
            const juce::Point<float> centre { toImageX (legend.x), toImageY (legend.y) };
            float textWidth = artwork.font (height).getStringWidthFloat (legend.text);
            // A key's legend keeps clear of the key's border: the longest (CHORUS, CRUNCH, STRAIGHT)
            // are set a little smaller to fit.
            for (const auto& key : artwork.keys)
                if (const auto face = unitBox (key.x, key.y, key.width, key.height); face.contains (centre))
                {
                    const float room = face.getWidth() - 14.0f;
                    if (textWidth > room)
                    {
                        height *= room / textWidth;
                        textWidth = room;
                    }
                    break;
                }
            const float width = std::max (legend.bounds.getWidth() + 0.1f * unit, textWidth + 4.0f);
            legendBoxes.push_back (juce::Rectangle<float> (width, legend.size * 1.8f * unit).withCentre (centre));
            legendHeights.push_back (height);
        }
    }

    for (size_t i = 0; i < artwork.legends.size(); ++i)
        if (! legendBoxes[i].isEmpty())
            pen.print (g, artwork.legends[i].text, legendBoxes[i], legendHeights[i], legendColour (artwork.legends[i]));
}
} // namespace panel
