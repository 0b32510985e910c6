#include "HardwareEditor.h"

#include "PanelGeometry.h"
#include "PanelTargets.h"
#include "TextLayout.h"

// The printed legends: which are printed, and the box each is centred in, depend only on the layout
// and the font, so they are worked out on the first paint.
void HardwareEditor::paintLegends (juce::Graphics& g)
{
    using namespace panel;
    if (legendBoxes.size() != legends.size())
    {
        legendBoxes.clear();
        legendHeights.clear();
        for (const auto& legend : legends)
        {
            float height = legend.size * unit * 1.16f;
            if (! isPrintedLegend (legend))
            {
                legendBoxes.emplace_back();
                legendHeights.push_back (height);
                continue;
            }
            const juce::Point<float> centre { toImageX (legend.x), toImageY (legend.y) };
            float textWidth = panelFont (height).getStringWidthFloat (legend.text);
            // A key's legend keeps clear of the key's border: the longest (CHORUS, CRUNCH, STRAIGHT)
            // are set a little smaller to fit.
            for (const auto& key : keys)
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

    for (size_t i = 0; i < legends.size(); ++i)
        if (! legendBoxes[i].isEmpty())
            print (g, legends[i].text, legendBoxes[i], legendHeights[i], legendColour (legends[i]));
}

void HardwareEditor::text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y,
                           juce::Colour colour, float width)
{
    using namespace panel;
    const float size = typeSizeFor (legends, key, x, y);
    const auto box = juce::Rectangle<float> (width * unit, size * 1.7f * unit).withCentre ({ toImageX (x), toImageY (y) });
    print (g, display, box, size * unit * 1.16f, colour);
}
