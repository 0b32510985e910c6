#pragma once

#include <array>

#include "Processor.h"

// What restoring a state may change in the processor besides its parameter tree: every parameter's plain
// value, the program index and the three mode flags. With the tree itself unchanged, the saved bytes
// follow from these, so comparing two snapshots is as strict as comparing saved states, at a fraction
// of the cost.
struct Snapshot
{
    using Values = std::array<float, velmorafx::param::count>;

    Values values {};
    int program = 0;
    bool delay1Modern = true, delay2Modern = true, filterModern = true;

    static Snapshot of (VelmoraFXProcessor& processor);

    // The first difference from `expected`, in words ("decay at 2.3 instead of 4"), or an empty text when
    // the two are the same bit for bit.
    juce::String differenceFrom (const Snapshot& expected) const;
};
