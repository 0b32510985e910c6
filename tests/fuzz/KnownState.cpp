/*
 * Builds an encoded state in which each parameter sits far from its default, so that loading it
 * moves them all.
 */
#include "KnownState.h"

#include "Processor.h"
#include "StateFormat.h"

juce::MemoryBlock knownState (const juce::AudioProcessorValueTreeState& parameters)
{
    juce::ValueTree root ("VELMORAFX_STATE", { { "schema", velmorafx::state::currentSchema },
                                               { "filterModern", 0 },
                                               { "delay1Modern", 0 },
                                               { "delay2Modern", 0 },
                                               { "program", VelmoraFXProcessor::numPrograms - 1 } });
    for (int i = 0; i < velmorafx::param::count; ++i)
    {
        const auto* id = velmorafx::param::id ((velmorafx::param::Index) i);
        const auto* parameter = parameters.getParameter (id);
        const auto& range = parameter->getNormalisableRange();
        // The default is normalised, so the end chosen is at least half the normalised range away:
        // a default of 0.25 gives range.end, and exactly 0.5 gives range.start.
        const float farEnd = parameter->getDefaultValue() < 0.5f ? range.end : range.start;
        root.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", farEnd } }), nullptr);
    }
    juce::MemoryBlock bytes;
    velmorafx::state::encode (root, bytes);
    return bytes;
}
