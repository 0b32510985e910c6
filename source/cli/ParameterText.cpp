/*
 * Translates between command-line text and plugin parameters in both directions. Each function
 * first finds out whether the parameter is a choice, a switch or a plain number, and treats it
 * accordingly. Assignments are checked completely before the parameter is touched, so a rejected
 * one changes nothing.
 */
#include "ParameterText.h"

namespace
{
bool parseNumber (const juce::String& text, double& number)
{
    const auto t = text.trim();
    // The character filter keeps out words and hex forms that strtod would accept, such as "inf",
    // "nan" or "0x10".
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return false;
    char* end = nullptr;
    number = std::strtod (t.toRawUTF8(), &end);
    // The whole text must be consumed, so "1-2" fails at the minus sign; "1e999" overflows to
    // infinity and fails the last test.
    return end != nullptr && *end == '\0' && std::isfinite (number);
}

// Whole values print without decimals and others with three: 100 gives "100", 0.5 gives "0.500".
juce::String number (double v) { return juce::String (v, v == std::floor (v) ? 0 : 3); }
} // namespace

juce::String describeRange (juce::RangedAudioParameter& parameter)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->choices.joinIntoString ("|");
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return "off|on";
    const auto& range = parameter.getNormalisableRange();
    return number (range.start) + " .. " + number (range.end);
}

juce::String describeValue (juce::RangedAudioParameter& parameter)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->getCurrentChoiceName();
    if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (&parameter))
        return toggle->get() ? "on" : "off";
    // getValue is normalised to 0..1, so it is converted back to the parameter's own units.
    return number (parameter.convertFrom0to1 (parameter.getValue()));
}

juce::String applyAssignment (juce::AudioProcessorValueTreeState& state, const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        return "--set expects ID=VALUE, got \"" + assignment + "\"";

    // The split is at the first "=", so a further "=" stays part of the value.
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    auto* parameter = state.getParameter (id);
    if (parameter == nullptr)
        return "unknown parameter id \"" + id + "\" (see: velmorafx params)";

    double plain = 0.0;
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        // Choice names are tried before indices, ignoring case. With the choices Slap, 1/16 and
        // 1/8, "1/8" gives 2 by name and "1" gives 1 by index; a name that is itself a number wins
        // over the index.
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
        if (! parseNumber (text, plain))
            return "\"" + text + "\" is not a number for " + id;
        // The comparison is made in float because the range is stored that way. An end of 0.7f is
        // slightly below the double 0.7, so comparing doubles would reject a typed 0.7.
        if ((float) plain < range.start || (float) plain > range.end)
            return id + " = " + text + " is outside its range " + describeRange (*parameter);
    }

    // The setter takes a normalised value, so the index, switch or number goes through the
    // parameter's own conversion; index 2 of three choices becomes 1.0.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) plain));
    return {};
}
