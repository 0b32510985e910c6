#pragma once

#include <functional>
#include <map>

#include <juce_graphics/juce_graphics.h>

// The panel's embedded resources, looked up by name ("approved_png", "dialdrive_jpg", …). A name
// that is missing, or whose bytes do not decode, gives an empty image that is never drawn, so the
// panel keeps working without that layer.
namespace panel
{
// Returns the resource's bytes and sets `size`, or returns nullptr when there is no such resource.
using ResourceLookup = std::function<const char* (const char* name, int& size)>;

// The resources compiled into the plug-in (none when it was built without the panel art).
ResourceLookup embeddedResources();

juce::Image decodeImage (const ResourceLookup& lookup, const juce::String& name);
juce::String resourceText (const ResourceLookup& lookup, const juce::String& name);

// The panel font, or null when the font is missing or unreadable (text then uses the default face).
juce::Typeface::Ptr makeTypeface (const ResourceLookup& lookup, const juce::String& name);

// Cable overlays, decoded on first use and kept; a failed decode is kept too, as an empty image.
class CableCache
{
public:
    struct Overlay
    {
        juce::Image image;
        juce::Rectangle<int> visible; // the part of the image that is not fully transparent
    };

    const Overlay& get (const ResourceLookup& lookup, int source, int destination);
    size_t size() const noexcept { return images.size(); }

private:
    std::map<juce::String, Overlay> images;
};
} // namespace panel
