/*
 * Converts between parameter values and the text a user types or reads. An assignment is split at
 * its equals sign, its parameter looked up, and its value parsed by kind: choice, switch or
 * number. The describing functions make the same split by kind, and share the unit lookup and
 * number formatting with the error messages. Internally parameters hold a normalised 0 to 1 value,
 * so plain values are converted on the way in and out.
 */
#include "ParameterText.h"

namespace
{
bool parseNumber (const juce::String& text, double& number)
{
    const auto t = text.trim();
    // The character filter keeps out words and hexadecimal that strtod would accept, such as
    // "inf", "nan" or "0x10". What still slips through, such as "1-2" or a lone "e", is caught
    // below because strtod stops before the end; "1e999" overflows to infinity and fails isfinite.
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return false;
    char* end = nullptr;
    number = std::strtod (t.toRawUTF8(), &end);
    return end != nullptr && *end == '\0' && std::isfinite (number);
}

// The shortest text that reads back as the same single-precision value: 0.3, not 0.300.
juce::String number (double v)
{
    // Compared as floats because a parameter's 0.3 widened to double is about 0.300000012, which
    // would need many digits to match exactly; at single precision "0.3" already reads back the
    // same.
    for (int digits = 0; digits < 9; ++digits)
        if (const auto text = juce::String (v, digits); (float) text.getDoubleValue() == (float) v)
            return text;
    return juce::String (v, 9);
}

juce::String withUnit (const juce::String& text, const juce::String& unit) { return unit.isEmpty() ? text : text + " " + unit; }

// A number with an optional unit after it, which must be the parameter's own: "2.3", "2.3 s", "2.3s".
bool parseWithUnit (const juce::String& text, const juce::String& unit, double& value)
{
    auto t = text.trim();
    // The match is case-sensitive and takes off just the parameter's own unit. For a parameter in
    // seconds "2.3 s" leaves "2.3", while "800 ms" leaves "800 m", which parseNumber refuses
    // instead of taking it as 800 seconds.
    if (unit.isNotEmpty() && t.endsWith (unit))
        t = t.dropLastCharacters (unit.length()).trimEnd();
    return parseNumber (t, value);
}
} // namespace

juce::String unitOf (juce::RangedAudioParameter& parameter)
{
    if (dynamic_cast<juce::AudioParameterFloat*> (&parameter) == nullptr)
        return {};
    // The reverb's decay is held in seconds (its name says ms: the panel shows it in milliseconds).
    if (parameter.getParameterID() == "decay")
        return "s";
    const auto name = parameter.getName (100);
    // The space before the unit is required, and inside a name one after it too, so letters within
    // a longer word do not count. The first unit in this list that matches wins.
    for (const char* unit : { "Hz", "ms", "dB", "%" })
        if (name.endsWith (juce::String (" ") + unit) || name.contains (juce::String (" ") + unit + " "))
            return unit;
    return {};
}

juce::String describeRange (juce::RangedAudioParameter& parameter)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->choices.joinIntoString ("|");
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return "off|on";
    const auto& range = parameter.getNormalisableRange();
    return withUnit (number (range.start) + " .. " + number (range.end), unitOf (parameter));
}

juce::String describeValue (juce::RangedAudioParameter& parameter)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->getCurrentChoiceName();
    if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (&parameter))
        return toggle->get() ? "on" : "off";
    return number (parameter.convertFrom0to1 (parameter.getValue()));
}

juce::String applyAssignment (juce::AudioProcessorValueTreeState& state, const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        return "--set expects ID=VALUE, got \"" + assignment + "\"";

    // Split at the first equals sign, so further ones stay in the value.
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    auto* parameter = state.getParameter (id);
    if (parameter == nullptr)
        return "unknown parameter id \"" + id + "\" (see: velmorafx params)";

    double plain = 0.0;
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        // Text is tried before the index, ignoring case, so a choice whose text is itself a number
        // is picked by that text. With the choices "Slap|1/16|1/8", both "1/8" and "2" give index
        // 2, while "3" and "1.5" are refused.
        const int byText = choice->choices.indexOf (text, true);
        if (byText >= 0)
            plain = byText;
        else if (! parseNumber (text, plain) || plain != std::floor (plain) || plain < 0 || plain >= choice->choices.size())
            return "\"" + text + "\" is not a choice of " + id + " (" + describeRange (*choice) + ")";
    }
    else if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
    {
        const auto t = text.toLowerCase();
        if (t == "1" || t == "on" || t == "true")
            plain = 1.0;
        else if (t == "0" || t == "off" || t == "false")
            plain = 0.0;
        else
            return "\"" + text + "\" is not a switch value for " + id + " (0/1 or on/off)";
    }
    else
    {
        const auto& range = parameter->getNormalisableRange();
        const auto unit = unitOf (*parameter);
        if (! parseWithUnit (text, unit, plain))
            return "\"" + text + "\" is not a number for " + id + (unit.isEmpty() ? juce::String() : " (in " + unit + ")");
        // Compared as floats like the range itself: 0.3 as a double lies just below 0.3f, so a
        // double comparison would refuse a range's own lower limit.
        if ((float) plain < range.start || (float) plain > range.end)
            return id + " = " + withUnit (number (plain), unit) + " is outside its range " + describeRange (*parameter);
    }

    // Refusals return before this point, so a bad assignment leaves the parameter as it was.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) plain));
    return {};
}
