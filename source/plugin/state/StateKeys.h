#pragma once

#include <juce_core/juce_core.h>

// The names in a saved state's XML document, for writing it and reading it back alike. The root and
// its children are the framework's parameter tree: it names the root as the processor asks and each
// child "PARAM" with "id" and "value"; the other attributes of the root are ours.
namespace velmorafx::state::key
{
inline const juce::Identifier root { "VELMORAFX_STATE" }, parameter { "PARAM" }, id { "id" }, value { "value" };
inline const juce::Identifier schema { "schema" }, program { "program" };
inline const juce::Identifier filterModern { "filterModern" }, delay1Modern { "delay1Modern" }, delay2Modern { "delay2Modern" };
} // namespace velmorafx::state::key
