/*
 * Keeps rendered sprites valid for one image-to-device transform. prepare() sets that transform,
 * allocate() makes a blank sprite for draw() to render into, and blit() places it back on the
 * panel.
 */
#include "SpriteCache.h"

#include <cstring>

namespace panel
{
std::uint64_t spriteVersion (std::initializer_list<float> values, std::uint64_t seed) noexcept
{
    std::uint64_t hash = seed ^ 0xcbf29ce484222325ull;
    for (const float v : values)
    {
        // Hashes the bit pattern, not the numeric value, so 0.0 and -0.0 give different versions.
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 0x100000001b3ull;
    }
    return hash;
}

void SpriteCache::prepare (const ViewTransform& view, float pixelScale)
{
    const auto transform = view.imageToWindow().scaled (pixelScale);
    if (transform == imageToDevice)
        return;
    // The stored pixels were rasterised for the old transform; an unchanged one returns above and
    // keeps them.
    sprites.clear();
    imageToDevice = transform;
    deviceToImage = transform.inverted();
}

SpriteCache::Sprite SpriteCache::allocate (juce::Rectangle<float> area, std::uint64_t version) const
{
    // One spare device pixel around the area for antialiased edges.
    const auto bounds = area.transformedBy (imageToDevice).getSmallestIntegerContainer().expanded (1);
    Sprite sprite;
    sprite.origin = bounds.getPosition();
    sprite.version = version;
    sprite.drawn = true;
    // Empty bounds leave the image null, which both draw() and blit() test before using it.
    if (! bounds.isEmpty())
        sprite.image = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    return sprite;
}

void SpriteCache::blit (juce::Graphics& g, const Sprite& sprite) const
{
    // Back through the image-pixel transform the graphics context carries: a whole-pixel shift.
    if (sprite.image.isValid())
        g.drawImageTransformed (sprite.image, juce::AffineTransform::translation (sprite.origin.toFloat()).followedBy (deviceToImage));
}
} // namespace panel
