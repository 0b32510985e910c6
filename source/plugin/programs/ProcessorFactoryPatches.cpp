/*
 * Turns lists of cables into the patches behind the "patch" choices and hands them out by number.
 * cablePatch lays a list cable by cable, buildFactoryPatches does so for each choice, and patchFor
 * keeps the resulting table. The programs' own cable lists go through cablePatch as well.
 */
#include "Processor.h"

#include <array>

using velmorafx::Patch;

namespace
{
constexpr int numFactoryPatches = 7;

// The seven built-in patches, built from their cable lists once: every block asks for one.
std::array<Patch, numFactoryPatches> buildFactoryPatches()
{
    using namespace velmorafx;
    using Cables = VelmoraFXProcessor::Cables;
    const Cables parallel { { inputPort, filterPort }, { filterPort, distortionPort },
                            { distortionPort, delay1Port }, { distortionPort, delay2Port },
                            { distortionPort, reverbPort }, { distortionPort, doublingPort },
                            { delay1Port, outputPort }, { delay2Port, outputPort },
                            { reverbPort, outputPort }, { doublingPort, outputPort } };
    // By the "patch" choices; the custom cables' slot holds the default until the edges replace it.
    const Cables cableLists[numFactoryPatches] = {
        parallel,
        { { inputPort, distortionPort }, { distortionPort, reverbPort }, { reverbPort, outputPort } },
        { { inputPort, filterPort }, { filterPort, doublingPort }, { doublingPort, outputPort } },
        { { inputPort, delay2Port }, { delay2Port, reverbPort }, { delay2Port, filterPort },
          { reverbPort, outputPort }, { filterPort, outputPort } },
        { { inputPort, filterPort }, { filterPort, distortionPort }, { distortionPort, delay1Port },
          { delay1Port, delay2Port }, { delay2Port, doublingPort }, { doublingPort, reverbPort },
          { reverbPort, outputPort } },
        parallel,
        { { inputPort, reverbPort }, { reverbPort, distortionPort }, { distortionPort, outputPort } },
    };

    std::array<Patch, numFactoryPatches> table;
    for (std::size_t k = 0; k < table.size(); ++k)
    {
        // A list whose result still fails valid() gives way to the packed parallel patch.
        const Patch patch = VelmoraFXProcessor::cablePatch (cableLists[k]);
        table[k] = patch.valid() ? patch : Patch::fromWord (velmorafx::parallelPatchWord);
    }
    return table;
}
} // namespace

Patch VelmoraFXProcessor::patchFor (int choice)
{
    // Built on the first call, which C++ lets one thread do while others wait; later calls only
    // copy an entry.
    static const std::array<Patch, numFactoryPatches> table = buildFactoryPatches();
    // A choice below 0 or above 6 gives the parallel patch, and so does 5, the custom cables.
    return (choice >= 1 && choice < numFactoryPatches) ? table[(std::size_t) choice] : table[0];
}

Patch VelmoraFXProcessor::cablePatch (Cables cables)
{
    // Cables are added one at a time and each must leave a playable patch.
    Patch patch;
    // A refused cable is dropped and the next is tried on the last good patch, so a list's order
    // can decide which cables survive.
    for (auto [from, to] : cables)
    {
        Patch next = patch;
        next.connect (from, to);
        if (next.valid())
            patch = next;
    }
    return patch;
}

Patch VelmoraFXProcessor::serialPatch() noexcept
{
    // Written out directly, without cablePatch, and separate from the "All six serial" list: a
    // change to one does not reach the other.
    return { { 0x02, 0x04, 0x20, 0x10, 0x01, 0x80, 0x08, 0x00 } };
}
