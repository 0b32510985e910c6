/*
 * Centres lettering on points given in panel units, converted here to image pixels. Fixed legends
 * are drawn straight from the legends table, while text() consults that table only for a type size
 * and draws the string its caller supplies.
 */
#include "HardwareEditor.h"

#include "PanelDrawing.h"
#include "PanelGeometry.h"
#include "TextLayout.h"

void HardwareEditor::paintLegends (juce::Graphics& g)
{
    using namespace panel;
    for (const auto& legend : legends)
    {
        if (! isPrintedLegend (legend))
            continue;
        const auto font = panelFont (legend.size * unit * 1.16f);
        // Takes the wider of the legend's own bounds and the measured text plus 4 pixels, so a
        // font that runs wider than the table expects still fits.
        const float width = std::max (legend.bounds.getWidth() + 0.1f * unit, font.getStringWidthFloat (legend.text) + 4.0f);
        const float height = legend.size * 1.8f * unit;
        const auto box = juce::Rectangle<float> (width, height).withCentre ({ toImageX (legend.x), toImageY (legend.y) });
        drawCentred (g, legend.text, box, font, legendColour (legend), false);
    }
}

void HardwareEditor::text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y,
                           juce::Colour colour, float width)
{
    using namespace panel;
    const float size = typeSizeFor (legends, key, x, y);
    const auto box = juce::Rectangle<float> (width * unit, size * 1.7f * unit).withCentre ({ toImageX (x), toImageY (y) });
    drawCentred (g, display, box, panelFont (size * unit * 1.16f), colour, false);
}
