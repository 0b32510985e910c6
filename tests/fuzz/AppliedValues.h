#pragma once

#include "Snapshot.h"

// The plain values the framework leaves in the parameters when it replaces their tree by `tree`, starting
// from `before`. It goes through the children in document order and writes each child's value to the
// parameter its id names, but only if it differs from that parameter's value at that moment; a child
// without a value stands for the default, and every parameter without a child goes to its default last.
Snapshot::Values appliedValues (const juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& tree,
                                const Snapshot::Values& before);
