/*
 * Loads named resources as images, text and typefaces through a ResourceLookup, a function that
 * returns the bytes and sets their size. embeddedResources() supplies one backed by BinaryData, or
 * one that finds nothing when built without the panel art. A resource that is not found gives an
 * invalid image, an empty string or a null typeface.
 */
#include "PanelResources.h"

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
    // Starting from 0 makes an empty lookup, or one that leaves the size untouched, count as not
    // found.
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

// Source 2 and destination 5 give "cable25_png". A failed load is stored too, as an invalid image,
// so the lookup is consulted once per name.
const juce::Image& CableCache::get (const ResourceLookup& lookup, int source, int destination)
{
    const juce::String name = "cable" + juce::String (source) + juce::String (destination) + "_png";
    auto found = images.find (name);
    if (found == images.end())
        found = images.emplace (name, decodeImage (lookup, name)).first;
    return found->second;
}
} // namespace panel
