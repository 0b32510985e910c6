// libFuzzer target: arbitrary bytes handed to setStateInformation, as a host project or a preset file
// could. Besides crashes and hangs it checks the all-or-nothing rule: bytes the decoder refuses leave
// the processor exactly as it was, and bytes it accepts are applied completely.

#include <cstdio>
#include <cstdlib>

#include "Processor.h"
#include "StateFormat.h"

namespace
{
[[noreturn]] void broken (const juce::String& what)
{
    std::fprintf (stderr, "state invariant broken: %s\n", what.toRawUTF8());
    std::abort();
}

// The value the framework leaves in parameter `index` when it replaces the tree by `tree`: it applies
// the children in document order, each only if it differs from the value at that moment, and a
// parameter without a child (or a child without a value) goes to its default.
float appliedValue (VelmoraFXProcessor& p, const juce::ValueTree& tree, int index, float before)
{
    const auto* parameter = p.parameters().getParameter (velmorafx::param::id ((velmorafx::param::Index) index));
    const float defaultValue = parameter->convertFrom0to1 (parameter->getDefaultValue());
    auto apply = [parameter] (float current, float v) {
        return v == current ? current : parameter->convertFrom0to1 (parameter->convertTo0to1 (v));
    };
    float current = before;
    bool seen = false;
    for (const auto& child : tree)
        if (child["id"].toString() == parameter->paramID)
        {
            seen = true;
            current = apply (current, child.hasProperty ("value") ? (float) (double) child["value"] : defaultValue);
        }
    return seen ? current : apply (current, defaultValue);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Kept across inputs, so each load starts from the one before; never destroyed, since the framework's
    // own statics may already be gone when the program exits.
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    static auto& processor = *new VelmoraFXProcessor();
    juce::ignoreUnused (juce);
    if (size > 1 << 20)
        return 0;

    juce::MemoryBlock before;
    processor.getStateInformation (before);
    float previous[velmorafx::param::count];
    for (int i = 0; i < velmorafx::param::count; ++i)
        previous[i] = processor.value ((velmorafx::param::Index) i);

    const auto decoded = velmorafx::state::decode (data, (int) size, processor.parameters());
    processor.setStateInformation (data, (int) size);

    if (processor.restoringState)
        broken ("the restoring guard stayed set");
    if (! decoded)
    {
        juce::MemoryBlock after;
        processor.getStateInformation (after);
        if (after != before)
            broken ("a refused state changed the processor");
        return 0;
    }

    if (processor.getCurrentProgram() != decoded->program || processor.delay1Modern != decoded->delay1Modern
        || processor.delay2Modern != decoded->delay2Modern || processor.filterModern != decoded->filterModern)
        broken ("an accepted state left the program or a mode flag behind");
    for (int i = 0; i < velmorafx::param::count; ++i)
    {
        const float expected = appliedValue (processor, decoded->tree, i, previous[i]);
        if (processor.value ((velmorafx::param::Index) i) != expected)
            broken (juce::String ("an accepted state left ") + velmorafx::param::id ((velmorafx::param::Index) i) + " at "
                    + juce::String (processor.value ((velmorafx::param::Index) i)) + " instead of " + juce::String (expected));
    }
    return 0;
}
