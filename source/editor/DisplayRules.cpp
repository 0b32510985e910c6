/*
 * Turns parameter values into the text the displays print, truncating and clamping each index
 * before it reads a table of names.
 */
#include "DisplayRules.h"

#include <algorithm>
#include <cmath>

#include "Processor.h"

namespace panel
{
int wholeNumber (float value) noexcept
{
    // A NaN or infinity counts as 0, so it selects a table's first entry.
    if (! std::isfinite (value))
        return 0;
    // Clamped before the cast, since converting a float beyond the int range is undefined; 2.9
    // gives 2 and -2.9 gives -2.
    return (int) std::clamp (std::trunc (value), -1.0e9f, 1.0e9f);
}

long roundedNumber (double value) noexcept
{
    return std::isfinite (value) ? std::lround (std::clamp (value, -1.0e15, 1.0e15)) : 0;
}

juce::String delayTimeText (float mode, float division, float milliseconds)
{
    static const char* const divisions[] = { "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" };
    if (mode > 0.5f)
        return divisions[std::clamp (wholeNumber (division), 0, 6)];
    return juce::String (wholeNumber (milliseconds)) + " ms";
}

juce::String slopeText (float slope)
{
    static const char* const slopes[] = { "12 dB", "24 dB", "48 dB" };
    return slopes[std::clamp (wholeNumber (slope), 0, 2)];
}

juce::String reverbName (float verbMode)
{
    static const char* const names[] = { "VELMORA ROOM", "VELMORA HALL", "VELMORA PLATE" };
    return names[std::clamp (wholeNumber (verbMode), 0, 2)];
}

juce::String decayText (float seconds) { return juce::String (roundedNumber ((double) seconds * 1000.0)) + " ms"; }

juce::String reverbDigits (float seconds)
{
    // The tolerance absorbs float rounding: 2.30005 still counts as 2.3.
    if (std::abs (seconds - 2.3f) <= 0.0001f)
        return {};
    // Zeros fill the front: 0.5 s prints as "0500".
    return juce::String (roundedNumber ((double) seconds * 1000.0)).paddedLeft ('0', 4).substring (0, 4);
}

juce::String routingLabel (const velmorafx::Patch& patch)
{
    if (patch == velmorafx::Patch {})
        return "NO CABLES";
    // Named routings need an exact match of the whole patch.
    if (patch == velmorafx::Patch::fromWord (velmorafx::parallelPatchWord))
        return "PARALLEL ROUTING";
    if (patch == VelmoraFXProcessor::serialPatch())
        return "SERIAL ROUTING";
    return "CUSTOM ROUTING";
}
} // namespace panel
