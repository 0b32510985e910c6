// libFuzzer target: arbitrary bytes handed to setStateInformation, as a host project or a preset file
// could. Besides crashes and hangs it checks the all-or-nothing rule: bytes the decoder refuses leave
// the processor exactly as it was, and bytes it accepts are applied completely.
//
// One processor serves every input, since building one costs far more than a restore. Each input starts
// from the same known state, so a finding reproduces from its single input.

#include <cstdio>
#include <cstdlib>

#include "AppliedValues.h"
#include "KnownState.h"
#include "StateFormat.h"
#include "TreeWatch.h"

namespace
{
[[noreturn]] void broken (const juce::String& what)
{
    std::fprintf (stderr, "state invariant broken: %s\n", what.toRawUTF8());
    std::abort();
}

struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juce;
    VelmoraFXProcessor processor;
    const juce::MemoryBlock known = knownState (processor.parameters());
    Snapshot knownSnapshot;
    TreeWatch watch;

    Fixture()
    {
        processor.setStateInformation (known.getData(), (int) known.getSize());
        knownSnapshot = Snapshot::of (processor);
        processor.parameters().state.addListener (&watch);
    }

    // Back to the known state after an input was accepted; a refused one, checked to have changed
    // nothing, needs no restore.
    void restore()
    {
        processor.setStateInformation (known.getData(), (int) known.getSize());
        if (const auto difference = Snapshot::of (processor).differenceFrom (knownSnapshot); difference.isNotEmpty())
            broken ("the known state did not come back: " + difference);
        watch.changed = false;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Never destroyed, since the framework's own statics may already be gone when the program exits.
    static auto& fixture = *new Fixture();
    if (size > 1 << 20)
        return 0;

    auto& processor = fixture.processor;
    const auto decoded = velmorafx::state::decode (data, (int) size, processor.parameters());
    processor.setStateInformation (data, (int) size);

    if (processor.restoringState)
        broken ("the restoring guard stayed set");
    const auto after = Snapshot::of (processor);
    if (! decoded)
    {
        if (fixture.watch.changed)
            broken ("a refused state changed the parameter tree");
        if (const auto difference = after.differenceFrom (fixture.knownSnapshot); difference.isNotEmpty())
            broken ("a refused state left " + difference);
        return 0;
    }

    const Snapshot expected { appliedValues (processor.parameters(), decoded->tree, fixture.knownSnapshot.values),
                              decoded->program, decoded->delay1Modern, decoded->delay2Modern, decoded->filterModern };
    if (const auto difference = after.differenceFrom (expected); difference.isNotEmpty())
        broken ("an accepted state left " + difference);
    fixture.restore();
    return 0;
}
