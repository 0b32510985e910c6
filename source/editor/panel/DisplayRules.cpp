#include "DisplayRules.h"

#include <algorithm>
#include <cmath>

#include "DelayFamily.h"
#include "Processor.h"

namespace panel
{
int wholeNumber (float value) noexcept
{
    if (! std::isfinite (value))
        return 0;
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
    if (std::abs (seconds - 2.3f) <= 0.0001f)
        return {};
    return juce::String (roundedNumber ((double) seconds * 1000.0)).paddedLeft ('0', 4).substring (0, 4);
}

juce::String routingLabel (const velmorafx::Patch& patch)
{
    if (patch == velmorafx::Patch {})
        return "NO CABLES";
    if (patch == velmorafx::Patch::fromWord (velmorafx::parallelPatchWord))
        return "PARALLEL ROUTING";
    if (patch == VelmoraFXProcessor::serialPatch())
        return "SERIAL ROUTING";
    return "CUSTOM ROUTING";
}

namespace
{
// Whole numbers as the panel prints them, with a true minus sign.
juce::String signedWhole (float v)
{
    const int n = wholeNumber (v);
    return n < 0 ? juce::String::fromUTF8 ("\xe2\x88\x92") + juce::String (-n) : juce::String (n);
}
} // namespace

juce::String readoutText (velmorafx::param::Index index, const std::function<float (velmorafx::param::Index)>& value)
{
    using namespace velmorafx::param;
    const float v = value (index);
    switch (index)
    {
        case input: case output:
            return signedWhole (v) + " dB";
        case decay:
            return juce::String (v, 2) + " s";
        case delay1Division: case delay2Division:
        {
            static const char* const feels[] = { "", " dotted", " triplet" };
            const auto feel = index == delay1Division ? delay1Feel : delay2Feel;
            return delayTimeText (1.0f, v, 0.0f) + feels[std::clamp (wholeNumber (value (feel)), 0, 2)];
        }
        case delay1Ms: case delay2Ms: case predelay: case doubleLeftMs: case doubleRightMs:
            return signedWhole (v) + " ms";
        case hpf: case lpf: case filterHP: case filterLP:
            return signedWhole (v) + " Hz";
        default:
            return signedWhole (v) + " %"; // levels, mixes, drive, spread, feedback, tone, resonance
    }
}

velmorafx::param::Index knobParameter (velmorafx::param::Index placed, const std::function<float (velmorafx::param::Index)>& value)
{
    for (const int n : { 1, 2 })
        if (placed == velmorafx::delayParameter (n, velmorafx::delayDivision))
            return value (velmorafx::delayParameter (n, velmorafx::delayMode)) > 0.5f ? placed : velmorafx::delayParameter (n, velmorafx::delayMs);
    return placed;
}
} // namespace panel
