/*
 * Holds drawn pieces of the panel as images in device pixels and puts them back with a whole-pixel
 * shift. Each paint calls prepare() first, because allocate(), applyShade() and blit() all work
 * with the transforms it stores. A sprite's stored version mixes what it shows with the shade over
 * it, so a change in either one leads to a redraw on its next draw.
 */
#include "SpriteCache.h"

#include <cstring>

namespace panel
{
std::uint64_t spriteVersion (std::initializer_list<float> values, std::uint64_t seed) noexcept
{
    // The FNV-1a scheme, fed with a float's 32 bits at a time instead of single bytes. The order
    // of the values counts, and 0.0f and -0.0f give different versions.
    std::uint64_t hash = seed ^ 0xcbf29ce484222325ull;
    for (const float v : values)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 0x100000001b3ull;
    }
    return hash;
}

void SpriteCache::prepare (const ViewTransform& view, float pixelScale)
{
    const auto transform = view.imageToWindow().scaled (pixelScale);
    // An unchanged transform keeps the sprites from paint to paint; any other makes their pixels
    // and origins wrong, so all are dropped.
    if (transform == imageToDevice)
        return;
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

void SpriteCache::shade (const std::vector<juce::Rectangle<float>>& areas, float keep)
{
    // Nothing is redrawn here: a sprite notices the new shade through shadeOver() when it is next
    // drawn.
    if (areas != shaded)
        shaded = areas;
    shadeKeep = keep;
}

std::uint64_t SpriteCache::shadeOver (juce::Rectangle<float> area) const noexcept
{
    if (! shading)
        return 0;
    // Each overlapping area is hashed with the previous result plus one as its seed, so a second
    // area changes the version too.
    std::uint64_t over = 0;
    for (const auto& s : shaded)
        if (s.intersects (area))
            over = spriteVersion ({ s.getX(), s.getY(), s.getWidth(), s.getHeight(), shadeKeep }, over + 1);
    return over;
}

void SpriteCache::applyShade (Sprite& sprite, juce::Rectangle<float> area) const
{
    if (! shading)
        return;
    // Brightness as a fraction of 256: 0.5 gives 128, which turns a red of 200 into (200 * 128) >>
    // 8 = 100, and 256 leaves it as it is.
    const auto keep = (juce::uint32) juce::jlimit (0, 256, juce::roundToInt (shadeKeep * 256.0f));
    const juce::Rectangle<int> imageBounds { sprite.image.getWidth(), sprite.image.getHeight() };
    for (const auto& s : shaded)
    {
        if (! s.intersects (area))
            continue;
        // From device pixels to the sprite's own, then clipped, as BitmapData must stay inside the
        // image.
        const auto part = s.transformedBy (imageToDevice).toNearestInt().translated (-sprite.origin.x, -sprite.origin.y)
                              .getIntersection (imageBounds);
        if (part.isEmpty())
            continue;
        // Premultiplied pixels: the colour darkens, the coverage stays.
        const juce::Image::BitmapData pixels (sprite.image, part.getX(), part.getY(), part.getWidth(), part.getHeight(),
                                              juce::Image::BitmapData::readWrite);
        for (int y = 0; y < part.getHeight(); ++y)
            for (int x = 0; x < part.getWidth(); ++x)
            {
                auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
                p->setARGB (p->getAlpha(), (juce::uint8) ((p->getRed() * keep) >> 8), (juce::uint8) ((p->getGreen() * keep) >> 8),
                            (juce::uint8) ((p->getBlue() * keep) >> 8));
            }
    }
}
} // namespace panel
