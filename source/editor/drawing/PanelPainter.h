#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "BaseLayer.h"
#include "Meters.h"
#include "PanelNotice.h"
#include "PanelResources.h"
#include "PanelTables.h"
#include "Parameters.h"
#include "SignalFlow.h"
#include "SpriteCache.h"
#include "TextLayout.h"

class PatchBay;
class VelmoraFXProcessor;

namespace panel
{
struct Lamp;
struct ViewTransform;

// Draws the panel: the photograph of the rack with everything that can differ from the photographed
// state painted over it, from the panel's artwork and what it is shown. It holds the artwork, the
// typeface, the sprite cache and the scaled base layer, and keeps what it works out between paints,
// so that a paint allocates nothing. It changes nothing of what it shows. Message thread only.
class PanelPainter
{
public:
    // What one paint shows, read only.
    struct Shown
    {
        const VelmoraFXProcessor& fx;        // the parameters, the routing, the A/B slot in use
        const PatchBay& bay;                 // the patch as shown, the cable in the hand, the jack under the pointer
        const SignalFlow& flow;              // the modules and cables drawn dimmed
        const juce::String& presetText;      // what the preset display reads
        const PanelNotice& notice;
        const juce::String& readoutText;     // the value read-out's text,
        std::optional<juce::Rectangle<float>> readoutBeside; // and what it is beside, when one shows
        MeterLevels meters;

        float value (velmorafx::param::Index index) const noexcept;
    };

    explicit PanelPainter (ResourceLookup resources);

    // The whole window of `width` × `height` (window pixels) into `g`.
    void paint (juce::Graphics& g, int width, int height, const Shown& shown);

    // The panel's typeface at `height` (image pixels), the framework's when the artwork has none.
    juce::Font font (float height) const;
    // The value read-out's box (image pixels) for `text` beside `beside`: above it, below where the
    // panel ends.
    juce::Rectangle<float> readoutBox (const juce::String& text, juce::Rectangle<float> beside) const;
    // How many cable overlays have been decoded.
    size_t decodedCableOverlays() const noexcept { return cableCache.size(); }

private:
    void paintBase (juce::Graphics& g, int width, int height, const ViewTransform& view, float pixelScale, const Shown& shown);
    void paintCables (juce::Graphics& g, const velmorafx::Patch& patch, const velmorafx::Patch& quiet);
    // How much of its brightness module m's faceplate keeps (less when it is off).
    float moduleShade (const Shown& shown, int module) const;
    std::uint64_t litKeys (const Shown& shown) const; // bit i: key i is the selected one of its row
    void paintSelectedKeys (juce::Graphics& g, std::uint64_t lit);
    void paintDraggedCable (juce::Graphics& g, const PatchBay& bay);
    void paintHoveredCables (juce::Graphics& g, const PatchBay& bay);
    void paintRoutingLabel (juce::Graphics& g, const Shown& shown);
    void paintKnobs (juce::Graphics& g, const Shown& shown);
    void paintLegends (juce::Graphics& g);
    void paintValues (juce::Graphics& g, const Shown& shown);
    void paintReverbDigits (juce::Graphics& g, const Shown& shown);
    void paintMixStrips (juce::Graphics& g, const Shown& shown);
    void paintFilterScreen (juce::Graphics& g, const Shown& shown);
    void paintModulePower (juce::Graphics& g, const Shown& shown);
    void paintPresetDisplay (juce::Graphics& g, const Shown& shown);
    void paintCompareKeys (juce::Graphics& g, const Shown& shown);
    void paintStatus (juce::Graphics& g, const Shown& shown);
    void paintMeters (juce::Graphics& g, const Shown& shown);
    void paintReadout (juce::Graphics& g, const Shown& shown);

    // Drawing through the sprite cache, in image pixels: part of a full-size layer, centred text, a
    // value sized after the legend the photograph printed there, and a selection lamp.
    void drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin = {});
    void print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight, juce::Colour colour,
                bool ellipsis = false);
    void text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y, juce::Colour colour,
               float width);
    void led (juce::Graphics& g, float x, float y, bool lit, bool litInArtwork);
    void drawLamp (juce::Graphics& g, const Lamp& lamp);

    ResourceLookup resources;

    // The artwork. Images are empty when their resource is missing and are then not drawn.
    juce::Image approved, underlay, noCables, meterLit, meterDark;
    std::array<juce::Image, 10> digits;
    std::vector<juce::Image> knobStrips; // in the knob table's order, each decoded on its first draw
    juce::Typeface::Ptr typeface;
    CableCache cableCache;
    std::vector<Legend> legends;
    std::vector<Key> keys;

    BaseLayer base;
    SpriteCache sprites;
    std::vector<juce::Rectangle<float>> legendBoxes;    // empty for legends that are not printed
    std::vector<float> legendHeights;                   // their type heights, image pixels
    std::vector<juce::Rectangle<float>> darkenedPlates; // the faceplates of the modules that are off
};
} // namespace panel
