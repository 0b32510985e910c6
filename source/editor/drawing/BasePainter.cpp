#include "BasePainter.h"

#include <algorithm>

#include "DisplayRules.h"
#include "ModuleTable.h"
#include "PanelArtwork.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"
#include "PanelSections.h"
#include "PanelTargets.h"
#include "PatchBay.h"

namespace panel
{
// The window in the rack's dark colour, the photograph fitted into it, the cables where they differ
// from the photographed ones or some carry nothing audible, and the faceplates of the modules that
// are off darkened, kept as one window-sized image until the size, the cables or the switches change.
void BasePainter::paintBase (juce::Graphics& g, int width, int height, const ViewTransform& view, float pixelScale, const Shown& shown)
{
    const auto& flow = shown.flow;
    const auto patch = shown.bay.shownPatch();
    const bool redrawn = patch != velmorafx::Patch::fromWord (velmorafx::parallelPatchWord) || shown.bay.hand().source().has_value()
                         || flow.quiet != velmorafx::Patch {};
    const auto lit = litKeys (shown);
    const BaseLayerKey key { width, height, pixelScale, redrawn, redrawn ? patch : velmorafx::Patch {}, flow, lit };

    if (! (base.image.isValid() && base.key == key))
    {
        juce::Image image (juce::Image::RGB, std::max (1, juce::roundToInt ((float) width * pixelScale)),
                           std::max (1, juce::roundToInt ((float) height * pixelScale)), false);
        juce::Graphics layer (image);
        layer.addTransform (juce::AffineTransform::scale (pixelScale));
        layer.fillAll (colours::surround);
        layer.addTransform (view.imageToWindow());
        layer.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        if (artwork.approved.isValid())
            layer.drawImageAt (artwork.approved, 0, 0);
        if (redrawn)
            paintCables (layer, patch, flow.quiet);
        paintSelectedKeys (layer, lit);
        for (int m = 0; m < velmorafx::numModules; ++m)
            if (flow.off[(size_t) m])
            {
                // Square corners: the well around the plates' rounded ones is as dark as the shade.
                layer.setColour (juce::Colours::black.withAlpha (1.0f - colours::offModuleKeeps));
                layer.fillRect (faceplateBox (m));
            }
        base = { key, image };
    }
    g.drawImageTransformed (base.image, juce::AffineTransform::scale (1.0f / pixelScale));
}

// The photograph shows the Parallel routing's cables; any other patch, or a cable end in the hand,
// redraws the patch bay from the empty-bay layer and one overlay per cable of `patch`.
void BasePainter::paintCables (juce::Graphics& g, const velmorafx::Patch& patch, const velmorafx::Patch& quiet)
{
    drawInside (g, artwork.noCables, { 205, 992, 1789, 253 });
    // Cables that carry nothing audible first, faint, under those that do.
    for (const bool audible : { false, true })
        for (int s = 0; s <= 6; ++s)
            for (int d = 0; d <= 7; ++d)
                if (patch.connects (s, d) && quiet.connects (s, d) != audible)
                {
                    // Only the cable's own pixels, with a margin for the resampling filter's reach.
                    const auto& overlay = artwork.cables.get (artwork.resources, s, d);
                    const juce::Graphics::ScopedSaveState saved (g);
                    g.setOpacity (audible ? 1.0f : colours::quietCableOpacity);
                    drawInside (g, overlay.image, overlay.visible.translated (0, 999).expanded (2), { 0, 999 });
                }
}

// The selected key of each row (timing mode, feel, stereo mode, character, environment) is lit on
// its face, warm like its lamp, so the choice reads at a glance and not only by the lamp above it.
// Selections change seldom: the lit faces are part of the cached base layer.
std::uint64_t BasePainter::litKeys (const Shown& shown) const
{
    std::uint64_t lit = 0;
    for (size_t i = 0; i < artwork.keys.size() && i < 64; ++i)
    {
        const auto& key = artwork.keys[i];
        if (key.press != Key::Press::select)
            continue;
        const auto last = key.parameter == velmorafx::param::delay1Mode || key.parameter == velmorafx::param::delay2Mode ? 1 : 2;
        if ((float) std::clamp (wholeNumber (shown.value (key.parameter)), 0, last) == key.value)
            lit |= std::uint64_t { 1 } << i;
    }
    return lit;
}

void BasePainter::paintSelectedKeys (juce::Graphics& g, std::uint64_t lit)
{
    for (size_t i = 0; i < artwork.keys.size() && i < 64; ++i)
    {
        if (((lit >> i) & 1u) == 0)
            continue;
        const auto& key = artwork.keys[i];
        const auto face = unitBox (key.x, key.y, key.width, key.height).reduced (2.5f, 2.5f);
        fillRounded (g, face, 3.0f, juce::Colour (0x30f2a35e));
        g.setColour (juce::Colour (0xc0e7a477));
        g.drawRoundedRectangle (face, 3.0f, 2.0f);
    }
}

// The cables of the jack under the pointer, drawn again on top of the others and brightened, so a
// dense patch can be read.
void BasePainter::paintHoveredCables (juce::Graphics& g, const PatchBay& bay)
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
        const auto& overlay = artwork.cables.get (artwork.resources, s, d);
        const auto area = overlay.visible.translated (0, 999).expanded (2);
        drawInside (g, overlay.image, area, { 0, 999 });
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.drawImageAt (overlay.image, 0, 999, true);
    }
}

void BasePainter::paintLooseCables (juce::Graphics& g, const PatchBay& bay)
{
    paintHoveredCables (g, bay);
    paintDraggedCable (g, bay);
}

void BasePainter::paintDraggedCable (juce::Graphics& g, const PatchBay& bay)
{
    juce::Point<float> start, end = bay.looseEnd();
    if (const auto source = bay.hand().source())
        start = { jackX (*source), outputJackY };
    else if (const auto destination = bay.hand().backwardsFrom())
        start = bay.looseEnd(), end = { jackX (*destination), inputJackY };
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
} // namespace panel
