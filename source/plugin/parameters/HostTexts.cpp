/*
 * Turns parameter values into display text and typed text back into values. A unit picked from the
 * parameter's id and name drives both directions: its scale multiplies on the way out and divides
 * on the way in. Cable masks have their own pair of conversions, and both parsers share one number
 * reader that ignores whatever follows the number.
 */
#include "HostTexts.h"

#include <cmath>
#include <cstdlib>

#include "ModuleTable.h"

namespace velmorafx::param
{
Unit unitOf (const juce::String& parameterId, const juce::String& name)
{
    // Matched by id before the name is looked at, as the only scaled unit: 1.5 shows as "1500 ms".
    if (parameterId == "decay")
        return { " ms", 1000.0, 0 };
    if (name.containsChar ('%'))
        return { " %", 1.0, 0 };
    for (const char* suffix : { " ms", " Hz" })
        if (name.endsWith (suffix))
            return { suffix, 1.0, 0 };
    if (name.endsWith (" dB"))
        return { " dB", 1.0, 1 };
    return { "", 1.0, 0 };
}

juce::String valueToText (const Unit& unit, float value)
{
    const double places = std::pow (10.0, unit.decimals);
    double shown = std::nearbyint ((double) value * unit.scale * places) / places;
    // With one decimal, -0.04 rounds to -0.0, which compares equal to zero and is replaced here.
    if (shown == 0.0)
        shown = 0.0; // no "-0"
    const auto number = unit.decimals == 0 ? juce::String ((long long) shown) : juce::String (shown, unit.decimals);
    return number + unit.suffix;
}

float textToValue (const Unit& unit, const juce::String& text)
{
    return (float) (leadingNumber (text) / unit.scale);
}

juce::String cablesToText (int mask)
{
    juce::StringArray jacks;
    for (int port = 0; port < numPorts; ++port)
        if ((mask >> port) & 1)
            jacks.add (portName (port));
    return jacks.isEmpty() ? "None" : jacks.joinIntoString (" + ");
}

int textToCables (const juce::String& text)
{
    const auto t = text.trim();
    // Typed digits are the mask itself: "5" sets ports 0 and 2. Otherwise names matching no port
    // add no bit.
    if (t.isNotEmpty() && (juce::CharacterFunctions::isDigit (t[0]) || t[0] == '-' || t[0] == '+'))
        return (int) leadingNumber (t);
    int mask = 0;
    for (const auto& jack : juce::StringArray::fromTokens (t, "+", ""))
        for (int port = 0; port < numPorts; ++port)
            if (jack.trim().equalsIgnoreCase (portName (port)))
                mask |= 1 << port;
    return mask;
}

double leadingNumber (const juce::String& text)
{
    const auto s = text.trimStart();
    int end = 0;
    if (end < s.length() && (s[end] == '-' || s[end] == '+'))
        ++end;
    bool digits = false;
    while (end < s.length() && juce::CharacterFunctions::isDigit (s[end]))
        digits = (++end, true);
    if (end < s.length() && s[end] == '.')
        for (++end; end < s.length() && juce::CharacterFunctions::isDigit (s[end]); ++end)
            digits = true;
    // Only the scanned prefix is converted, so "2e3" reads as 2; a lone sign or point gives 0.
    return digits ? std::strtod (s.substring (0, end).toRawUTF8(), nullptr) : 0.0;
}
} // namespace velmorafx::param
