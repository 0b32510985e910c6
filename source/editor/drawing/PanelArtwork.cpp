/*
 * Loads the panel's artwork through one resource lookup. The constructor decodes the shared
 * layers, digits, typeface and legends, while each knob strip waits until it is first asked for.
 */
#include "PanelArtwork.h"

#include "PanelGeometry.h"

namespace panel
{
PanelArtwork::PanelArtwork (ResourceLookup lookup) : resources (std::move (lookup))
{
    // The lookup has been moved from by now, so everything here reads the member.
    for (size_t d = 0; d < digits.size(); ++d)
        digits[d] = decodeImage (resources, "digit" + juce::String ((int) d) + "_png");
    // Drawn over black as the base of every frame; stored without alpha it scales much faster.
    approved = decodeImage (resources, "approved_png").convertedToFormat (juce::Image::RGB);
    underlay = decodeImage (resources, "underlay_png");
    noCables = decodeImage (resources, "nocables_png");
    meterLit = decodeImage (resources, "meterlit_png");
    meterDark = decodeImage (resources, "meterdark_png");
    typeface = makeTypeface (resources, "FigtreeRegular_ttf");
    legends = parseTextLayout (resourceText (resources, "textlayout_json"));
    // Sized once and not resized again, so references returned by knobStrip stay valid as other
    // strips are decoded.
    knobStrips.resize (knobPlacements.size());
    keys = keyTable();
}

juce::Font PanelArtwork::font (float height) const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}

const juce::Image& PanelArtwork::knobStrip (size_t index)
{
    // The index is not range-checked and must be one of knobPlacements. A strip that fails to
    // decode stays invalid and is tried again on the next call.
    auto& strip = knobStrips[index];
    if (! strip.isValid())
        strip = decodeImage (resources, juce::String ("dial") + knobPlacements[index].name + "_jpg");
    return strip;
}
} // namespace panel
