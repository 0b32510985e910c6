#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "BasePainter.h"
#include "DisplayPainter.h"
#include "KnobPainter.h"
#include "PanelArtwork.h"
#include "PanelPen.h"
#include "PanelShown.h"
#include "SpriteCache.h"
#include "ValuePainter.h"

namespace panel
{
// Draws the panel: the photograph of the rack with everything that can differ from the photographed
// state painted over it, from the panel's artwork and what it is shown. It holds the artwork and the
// sprite cache, and has each part of the panel drawn by its painter, bottom to top; they keep what
// they work out between paints, so that a paint allocates nothing. It changes nothing of what it
// shows. Message thread only.
class PanelPainter
{
public:
    using Shown = panel::Shown;

    explicit PanelPainter (ResourceLookup resources);
    // The painters hold the artwork and the sprite cache by reference.
    PanelPainter (const PanelPainter&) = delete;
    PanelPainter& operator= (const PanelPainter&) = delete;

    // The whole window of `width` × `height` (window pixels) into `g`.
    void paint (juce::Graphics& g, int width, int height, const Shown& shown);

    // The panel's typeface at `height` (image pixels), the framework's when the artwork has none.
    juce::Font font (float height) const { return artwork.font (height); }
    // The value read-out's box (image pixels) for `text` beside `beside`: above it, below where the
    // panel ends.
    juce::Rectangle<float> readoutBox (const juce::String& text, juce::Rectangle<float> beside) const
    {
        return displays.readoutBox (text, beside);
    }
    // How many cable overlays have been decoded.
    size_t decodedCableOverlays() const noexcept { return artwork.cables.size(); }

private:
    PanelArtwork artwork;
    SpriteCache sprites;
    PanelPen pen { artwork, sprites };
    BasePainter base { artwork };
    KnobPainter knobs { artwork, sprites, pen };
    ValuePainter values { artwork, pen };
    DisplayPainter displays { artwork, sprites, pen };
    std::vector<juce::Rectangle<float>> darkenedPlates; // the faceplates of the modules that are off
};
} // namespace panel
