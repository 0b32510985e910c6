#include "HardwareEditor.h"

#include "DisplayRules.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"

// The photograph shows the Parallel routing's cables; any other patch, or a cable end in the hand,
// redraws the patch bay from the empty-bay layer and one overlay per cable of `patch`.
void HardwareEditor::paintCables (juce::Graphics& g, const velmorafx::Patch& patch, const velmorafx::Patch& quiet)
{
    panel::drawInside (g, noCables, { 205, 992, 1789, 253 });
    // Cables that carry nothing audible first, faint, under those that do.
    for (const bool audible : { false, true })
        for (int s = 0; s <= 6; ++s)
            for (int d = 0; d <= 7; ++d)
                if (patch.connects (s, d) && quiet.connects (s, d) != audible)
                {
                    // Only the cable's own pixels, with a margin for the resampling filter's reach.
                    const auto& overlay = cableCache.get (resources, s, d);
                    const juce::Graphics::ScopedSaveState saved (g);
                    g.setOpacity (audible ? 1.0f : panel::colours::quietCableOpacity);
                    panel::drawInside (g, overlay.image, overlay.visible.translated (0, 999).expanded (2), { 0, 999 });
                }
}

// The cables of the jack under the pointer, drawn again on top of the others and brightened, so a
// dense patch can be read.
void HardwareEditor::paintHoveredCables (juce::Graphics& g)
{
    const auto jack = bay.hovered();
    if (! jack)
        return;
    const auto patch = bay.shownPatch();
    for (int other = 0; other < velmorafx::numPorts; ++other)
    {
        const int s = jack->output ? jack->port : other, d = jack->output ? other : jack->port;
        if (! patch.connects (s, d))
            continue;
        const auto& overlay = cableCache.get (resources, s, d);
        const auto area = overlay.visible.translated (0, 999).expanded (2);
        panel::drawInside (g, overlay.image, area, { 0, 999 });
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.drawImageAt (overlay.image, 0, 999, true);
    }
}

void HardwareEditor::paintDraggedCable (juce::Graphics& g)
{
    juce::Point<float> start, end = bay.looseEnd();
    if (const auto source = bay.hand().source())
        start = { panel::jackX (*source), panel::outputJackY };
    else if (const auto destination = bay.hand().backwardsFrom())
        start = bay.looseEnd(), end = { panel::jackX (*destination), panel::inputJackY };
    else
        return;

    juce::Path cable;
    cable.startNewSubPath (start);
    cable.cubicTo (start.translated (0, 60), end.translated (0, -60), end);

    const std::pair<float, juce::Colour> strokes[] = {
        { 15.0f, juce::Colours::black.withAlpha ((juce::uint8) 0x73) },
        { 10.0f, juce::Colour (0xffb48e5f) },
        { 2.0f, juce::Colour (0xffe7d4a8) },
    };
    for (const auto& [width, colour] : strokes)
    {
        g.setColour (colour);
        g.strokePath (cable, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void HardwareEditor::paintRoutingLabel (juce::Graphics& g)
{
    text (g, "INIT / NORMAL ROUTING", panel::routingLabel (fx.currentPatch()), 0.0f, -3.88f, panel::colours::lightLegend, 3.5f);
}
