#pragma once

#include <cstdint>

#include <juce_graphics/juce_graphics.h>

#include "BaseLayer.h"
#include "PanelShown.h"

namespace panel
{
struct PanelArtwork;
struct ViewTransform;

// The bottom of every frame and the cables over it: the photograph fitted into the window with the
// patch's cables, the selected keys lit and the faceplates of the modules that are off darkened,
// kept as one window-sized image (BaseLayer) until any of them changes; then, drawn afresh each
// frame, the cables of the jack under the pointer and the cable in the hand.
class BasePainter
{
public:
    explicit BasePainter (PanelArtwork& art) : artwork (art) {}

    // The base layer into the whole window of `width` × `height` (window pixels).
    void paintBase (juce::Graphics& g, int width, int height, const ViewTransform& view, float pixelScale, const Shown& shown);
    // In image pixels: the hovered jack's cables and the cable in the hand.
    void paintLooseCables (juce::Graphics& g, const PatchBay& bay);

private:
    void paintCables (juce::Graphics& g, const velmorafx::Patch& patch, const velmorafx::Patch& quiet);
    std::uint64_t litKeys (const Shown& shown) const; // bit i: key i is the selected one of its row
    void paintSelectedKeys (juce::Graphics& g, std::uint64_t lit);
    void paintHoveredCables (juce::Graphics& g, const PatchBay& bay);
    void paintDraggedCable (juce::Graphics& g, const PatchBay& bay);

    PanelArtwork& artwork; // the cable overlays are decoded on their first draw
    BaseLayer base;
};
} // namespace panel
