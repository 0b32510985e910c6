#include "PanelResources.h"

#include <algorithm>

#if VELMORAFX_PANEL_ART
#include <BinaryData.h>
#endif

namespace panel
{
ResourceLookup embeddedResources()
{
    return [] (const char* name, int& size) -> const char* {
#if VELMORAFX_PANEL_ART
        return BinaryData::getNamedResource (name, size);
#else
        juce::ignoreUnused (name);
        size = 0;
        return nullptr;
#endif
    };
}

namespace
{
const char* find (const ResourceLookup& lookup, const juce::String& name, int& size)
{
    size = 0;
    const char* data = lookup ? lookup (name.toRawUTF8(), size) : nullptr;
    return size > 0 ? data : nullptr;
}
} // namespace

juce::Image decodeImage (const ResourceLookup& lookup, const juce::String& name)
{
    int size = 0;
    const char* data = find (lookup, name, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
}

juce::String resourceText (const ResourceLookup& lookup, const juce::String& name)
{
    int size = 0;
    const char* data = find (lookup, name, size);
    return data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
}

juce::Typeface::Ptr makeTypeface (const ResourceLookup& lookup, const juce::String& name)
{
    int size = 0;
    const char* data = find (lookup, name, size);
    return data != nullptr ? juce::Typeface::createSystemTypefaceFor (data, (size_t) size) : nullptr;
}

namespace
{
juce::Rectangle<int> visiblePart (const juce::Image& image)
{
    if (! image.hasAlphaChannel())
        return image.getBounds();
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int left = image.getWidth(), right = -1, top = image.getHeight(), bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 0)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}
} // namespace

const CableCache::Overlay& CableCache::get (const ResourceLookup& lookup, int source, int destination)
{
    const juce::String name = "cable" + juce::String (source) + juce::String (destination) + "_png";
    auto found = images.find (name);
    if (found == images.end())
    {
        auto image = decodeImage (lookup, name);
        const auto visible = image.isValid() ? visiblePart (image) : juce::Rectangle<int>();
        found = images.emplace (name, Overlay { image, visible }).first;
    }
    return found->second;
}
} // namespace panel
