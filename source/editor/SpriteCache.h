#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>

#include <juce_graphics/juce_graphics.h>

#include "PanelGeometry.h"

namespace panel
{
enum SpriteKind : int
{
    layerPart = 1,
    printedText,
    lampBar,
    knobFrame,
    mixThumb,
    filterResponse
};

// A version number for what a sprite shows, from the values it is drawn from.
std::uint64_t spriteVersion (std::initializer_list<float> values, std::uint64_t seed = 0) noexcept;

// Which sprite: its source (a layer image, or null for drawn content) and what part of the panel.
struct SpriteKey
{
    const void* source = nullptr;
    std::array<int, 6> where {};

    friend bool operator< (const SpriteKey& x, const SpriteKey& y) noexcept
    {
        return std::tie (x.source, x.where) < std::tie (y.source, y.where);
    }
};

// Small parts of the panel drawn once at the window's device resolution and then blitted. A sprite
// is drawn with exactly the transform the panel is painted with, shifted by whole device pixels,
// and composited over the panel as it would have been drawn directly, so the picture is the same;
// only the scaling and text layout are not repeated every frame. Sprites are redrawn when their
// version (what they show) changes and dropped when the window's size or scale changes.
class SpriteCache
{
public:
    // Call at the start of each paint with the view and the device pixels per window pixel.
    void prepare (const ViewTransform& view, float pixelScale);

    // Draws, in `g` (in image pixels), what `render` draws into `area` (image pixels), through the
    // sprite stored under `key`.
    template <typename Render>
    void draw (juce::Graphics& g, const SpriteKey& key, std::uint64_t version, juce::Rectangle<float> area, Render&& render)
    {
        Sprite& sprite = sprites[key];
        if (! sprite.drawn || sprite.version != version)
        {
            sprite = allocate (area, version);
            if (sprite.image.isValid())
            {
                juce::Graphics canvas (sprite.image);
                canvas.addTransform (imageToDevice.translated ((float) -sprite.origin.x, (float) -sprite.origin.y));
                canvas.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                render (canvas);
            }
        }
        blit (g, sprite);
    }

    size_t size() const noexcept { return sprites.size(); }

private:
    struct Sprite
    {
        juce::Image image;
        juce::Point<int> origin; // device pixels
        std::uint64_t version = 0;
        bool drawn = false;
    };

    Sprite allocate (juce::Rectangle<float> area, std::uint64_t version) const;
    void blit (juce::Graphics& g, const Sprite& sprite) const;

    std::map<SpriteKey, Sprite> sprites;
    juce::AffineTransform imageToDevice, deviceToImage;
};
} // namespace panel
