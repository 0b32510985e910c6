#pragma once

#include <juce_graphics/juce_graphics.h>

#include "Patch.h"
#include "SignalFlow.h"

namespace panel
{
// What the bottom of every frame depends on: the window's device-pixel size, the cables drawn
// over the photograph, which of them and of the faceplates are darkened, and the keys lit. Everything above it changes from frame to frame and is drawn afresh.
struct BaseLayerKey
{
    int width = 0, height = 0;
    float pixelScale = 0;
    bool cablesRedrawn = false;
    velmorafx::Patch patch; // the cables drawn: a cable lifted into the hand is not among them
    SignalFlow flow;        // the faceplates darkened and the cables drawn dim
    std::uint64_t litKeys = 0;

    friend bool operator== (const BaseLayerKey& a, const BaseLayerKey& b) noexcept
    {
        return a.width == b.width && a.height == b.height && a.pixelScale == b.pixelScale && a.cablesRedrawn == b.cablesRedrawn
               && a.patch == b.patch && a.flow == b.flow && a.litKeys == b.litKeys;
    }
};

// The photograph with its cables, scaled to the window once and then blitted: the same picture as
// drawing the full-size layers every frame, at a fraction of the cost.
struct BaseLayer
{
    BaseLayerKey key;
    juce::Image image;
};
} // namespace panel
