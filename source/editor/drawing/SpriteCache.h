#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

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
    filterResponse,
    readoutPlate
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

    // Parts of the panel shown darker (the faceplates of modules switched off, which the base layer
    // darkens): a sprite's own pixels inside them are kept at `keep` of their brightness, as if the
    // same dark glass lay over them. Sprites are redrawn when their part of the shade changes.
    void shade (const std::vector<juce::Rectangle<float>>& areas, float keep);

    // Draws, in `g` (in image pixels), what `render` draws into `area` (image pixels), through the
    // sprite stored under `key`.
    template <typename Render>
    void draw (juce::Graphics& g, const SpriteKey& key, std::uint64_t version, juce::Rectangle<float> area, Render&& render)
    {
        Sprite& sprite = sprites[key];
        const auto shadedVersion = version ^ shadeOver (area);
        if (! sprite.drawn || sprite.version != shadedVersion)
        {
            sprite = allocate (area, shadedVersion);
            if (sprite.image.isValid())
            {
                {
                    juce::Graphics canvas (sprite.image);
                    canvas.addTransform (imageToDevice.translated ((float) -sprite.origin.x, (float) -sprite.origin.y));
                    canvas.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                    render (canvas);
                }
                applyShade (sprite, area);
            }
        }
        blit (g, sprite);
    }
    // The same, never shaded: what lies over the panel rather than on it (the value read-out).
    template <typename Render>
    void drawUnshaded (juce::Graphics& g, const SpriteKey& key, std::uint64_t version, juce::Rectangle<float> area, Render&& render)
    {
        const auto saved = std::exchange (shading, false);
        draw (g, key, version, area, std::forward<Render> (render));
        shading = saved;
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
    // What of the shade lies over `area`, as a version; 0 when none does.
    std::uint64_t shadeOver (juce::Rectangle<float> area) const noexcept;
    void applyShade (Sprite& sprite, juce::Rectangle<float> area) const;

    std::map<SpriteKey, Sprite> sprites;
    std::vector<juce::Rectangle<float>> shaded;
    float shadeKeep = 1.0f;
    bool shading = true;
    juce::AffineTransform imageToDevice, deviceToImage;
};
} // namespace panel
