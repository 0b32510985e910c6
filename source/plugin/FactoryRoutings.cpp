/*
 * Turns lists of cables into routings. cablePatch() builds one routing from port pairs,
 * buildFactoryRoutings() fills a table with the results, and patchFor() looks a choice up in it.
 */
#include "Processor.h"

#include <array>

using velmorafx::Patch;

namespace
{
constexpr int numFactoryRoutings = 7;

// The seven built-in routings, built from their cable lists once: every block asks for one.
std::array<Patch, numFactoryRoutings> buildFactoryRoutings()
{
    using Cables = std::initializer_list<std::pair<int, int>>;
    const Cables parallel { { 6, 3 }, { 3, 4 }, { 4, 0 }, { 4, 1 }, { 4, 2 }, { 4, 5 },
                            { 0, 7 }, { 1, 7 }, { 2, 7 }, { 5, 7 } };
    const Cables routings[numFactoryRoutings] = {
        parallel,
        { { 6, 4 }, { 4, 2 }, { 2, 7 } },
        { { 6, 3 }, { 3, 5 }, { 5, 7 } },
        { { 6, 1 }, { 1, 2 }, { 1, 3 }, { 2, 7 }, { 3, 7 } },
        { { 6, 3 }, { 3, 4 }, { 4, 0 }, { 0, 1 }, { 1, 5 }, { 5, 2 }, { 2, 7 } },
        parallel,
        { { 6, 2 }, { 2, 4 }, { 4, 7 } },
    };

    std::array<Patch, numFactoryRoutings> table;
    for (std::size_t k = 0; k < table.size(); ++k)
    {
        const Patch patch = VelmoraFXProcessor::cablePatch (routings[k]);
        // When no cable was accepted, the result is still a default Patch, so it is tested before
        // it enters the table.
        table[k] = patch.valid() ? patch : Patch::fromWord (velmorafx::parallelPatchWord);
    }
    return table;
}
} // namespace

Patch VelmoraFXProcessor::patchFor (int choice)
{
    // Built on the first call; C++ makes other threads calling meanwhile wait until it is
    // complete.
    static const std::array<Patch, numFactoryRoutings> table = buildFactoryRoutings();
    // The range is tested before the cast, so -1 gives entry 0 instead of becoming a huge index.
    return (choice >= 1 && choice < numFactoryRoutings) ? table[(std::size_t) choice] : table[0];
}

Patch VelmoraFXProcessor::cablePatch (std::initializer_list<std::pair<int, int>> cables)
{
    // Cables are added one at a time and each must leave a playable routing.
    Patch patch;
    for (auto [from, to] : cables)
    {
        // Tried on a copy, so a refused cable leaves the routing as it was and the next one still
        // gets its turn.
        Patch next = patch;
        next.connect (from, to);
        if (next.valid())
            patch = next;
    }
    return patch;
}

Patch VelmoraFXProcessor::serialPatch() noexcept
{
    return { { 0x02, 0x04, 0x20, 0x10, 0x01, 0x80, 0x08, 0x00 } };
}
