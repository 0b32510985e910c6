/*
 * Turns the exported legend layout into Legend records and decides, from a record's text and
 * position, whether it is printed, in which colour and at what type size. Parsing converts the
 * bounds to image coordinates but leaves x, y and size in panel units, so the position tests and
 * the nearest-legend search work in panel units.
 */
#include "TextLayout.h"

#include <cmath>

#include <juce_core/juce_core.h>

#include "PanelColours.h"
#include "PanelGeometry.h"

namespace panel
{
namespace
{
float number (const juce::var& v) { return v.isVoid() ? 0.0f : (float) (double) v; }
} // namespace

std::vector<Legend> parseTextLayout (const juce::String& json)
{
    std::vector<Legend> legends;
    const juce::var root = juce::JSON::parse (json);
    const auto* entries = root.getArray();
    if (entries == nullptr)
        return legends;

    for (const auto& entry : *entries)
    {
        const auto* bounds = entry.getProperty ("bounds", {}).getArray();
        if (! entry.isObject() || bounds == nullptr)
            continue;

        // Zeroed first, so a bounds array with fewer than four numbers leaves the missing edges at
        // 0 before conversion; numbers past the fourth are ignored.
        float b[4] {};
        for (int i = 0; i < 4 && i < bounds->size(); ++i)
            b[i] = number ((*bounds)[i]);

        const float x0 = toImageX (b[0]), x1 = toImageX (b[2]);
        const float y0 = toImageY (b[1]), y1 = toImageY (b[3]);
        // Min and abs keep the size non-negative whichever way the image axes run: edges converted
        // to 300 and 200 start at 200 and span 100.
        legends.push_back ({ entry.getProperty ("text", {}).toString(),
                             number (entry.getProperty ("x", {})),
                             number (entry.getProperty ("y", {})),
                             number (entry.getProperty ("size", {})),
                             { std::min (x0, x1), std::min (y0, y1), std::abs (x0 - x1), std::abs (y1 - y0) } });
    }
    return legends;
}

bool isPlaceholder (const juce::String& text)
{
    static const juce::StringArray placeholders { "1/4",  "1/8",     "25",       "50",      "80",
                                                  "250 Hz", "6000 Hz", "24 dB",  "0 ms",    "2300 ms",
                                                  "64 Hz", "14202 Hz", "VELMORA PLATE", "23 ms", "28 ms",
                                                  "0 dB" };
    return placeholders.contains (text);
}

namespace
{
bool onFaceplate (const Legend& l) { return std::abs (l.x) < 7.1f && l.y > -1.5f && l.y < 3.6f; }
// The patch bay's label over the distortion's jacks, printed at run time over the bare bay.
bool isDistortionJackLabel (const Legend& l) { return l.text == "DISTORTION" && std::abs (l.y + 2.03f) < 0.02f; }
} // namespace

bool isPrintedLegend (const Legend& l)
{
    // A y of -4.46 is 0.01 off the row and counts; -4.44 is 0.03 off and does not.
    const bool bottomKnobLabel = l.x > 2.0f && std::abs (l.y + 4.47f) < 0.02f;
    return (onFaceplate (l) || isDistortionJackLabel (l) || bottomKnobLabel) && ! isPlaceholder (l.text);
}

juce::Colour legendColour (const Legend& l)
{
    if (l.text == "I")
        return colours::lightLegend;
    // At faceplate height, x = -5 and x = 2 fall on light plates, x = -3 and x = 3 do not.
    const bool lightPlate = onFaceplate (l) && (l.x < -4.8f || std::abs (l.x) < 2.33f);
    const bool creamKey = l.text == "TIGHT" || l.text == "WIDE" || l.text == "CHORUS";
    return lightPlate || creamKey ? colours::darkLegend : colours::lightLegend;
}

float typeSizeFor (const std::vector<Legend>& legends, const juce::String& key, float x, float y)
{
    float size = 0.13f;
    float nearest = 100.0f;
    for (const auto& l : legends)
    {
        if (l.text != key)
            continue;
        // The two offsets are added: from (0, 0), a legend at (1, 1) is 2 away and loses to one at
        // (1.5, 0). On a tie the earlier legend stays, and a match 100 or more away leaves the
        // default size.
        const float distance = std::abs (l.x - x) + std::abs (l.y - y);
        if (distance < nearest)
        {
            nearest = distance;
            size = l.size;
        }
    }
    return size;
}
} // namespace panel
