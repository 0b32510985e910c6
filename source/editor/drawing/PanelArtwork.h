#pragma once

#include <array>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "PanelResources.h"
#include "PanelTables.h"
#include "TextLayout.h"

namespace panel
{
// The panel's artwork, decoded once: the photograph's layers, the digits and meter segments, the
// knobs' film strips and the cable overlays (each decoded on its first draw), the typeface and the
// printed legends, and the keys whose faces are lit. Images are empty when their resource is missing
// and are then not drawn.
struct PanelArtwork
{
    explicit PanelArtwork (ResourceLookup lookup);

    // The panel's typeface at `height` (image pixels), the framework's when the artwork has none.
    juce::Font font (float height) const;
    // Knob `index`'s film strip (knob table order), decoded on its first use.
    const juce::Image& knobStrip (size_t index);

    ResourceLookup resources;
    juce::Image approved, underlay, noCables, meterLit, meterDark;
    std::array<juce::Image, 10> digits;
    juce::Typeface::Ptr typeface;
    CableCache cables;
    std::vector<Legend> legends;
    std::vector<Key> keys;

private:
    std::vector<juce::Image> knobStrips;
};
} // namespace panel
