#include "AppliedValues.h"

namespace
{
const juce::Identifier idKey ("id"), valueKey ("value");

float defaultOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

// A write the framework makes goes through the normalised value, which may round or snap it.
float write (const juce::RangedAudioParameter& parameter, float current, float v)
{
    return v == current ? current : parameter.convertFrom0to1 (parameter.convertTo0to1 (v));
}
} // namespace

Snapshot::Values appliedValues (const juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& tree,
                                const Snapshot::Values& before)
{
    auto values = before;
    std::array<bool, velmorafx::param::count> written {};
    // One lookup per child in the framework's own id table, instead of a walk over the children for each
    // of the parameters.
    for (const auto& child : tree)
        if (const auto* parameter = parameters.getParameter (child[idKey].toString()))
        {
            const auto i = (size_t) parameter->getParameterIndex();
            const auto* v = child.getPropertyPointer (valueKey);
            values[i] = write (*parameter, values[i], v != nullptr ? (float) (double) *v : defaultOf (*parameter));
            written[i] = true;
        }
    for (size_t i = 0; i < values.size(); ++i)
        if (! written[i])
        {
            const auto& parameter = *parameters.getParameter (velmorafx::param::id ((velmorafx::param::Index) i));
            values[i] = write (parameter, values[i], defaultOf (parameter));
        }
    return values;
}
