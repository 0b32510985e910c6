#include "Processor.h"

using velmorafx::Patch;

Patch VelmoraFXProcessor::patchFor (int choice)
{
    using Cables = std::initializer_list<std::pair<int, int>>;
    static const Cables parallel { { 6, 3 }, { 3, 4 }, { 4, 0 }, { 4, 1 }, { 4, 2 }, { 4, 5 },
                                   { 0, 7 }, { 1, 7 }, { 2, 7 }, { 5, 7 } };
    static const Cables routings[] = {
        parallel,
        { { 6, 4 }, { 4, 2 }, { 2, 7 } },
        { { 6, 3 }, { 3, 5 }, { 5, 7 } },
        { { 6, 1 }, { 1, 2 }, { 1, 3 }, { 2, 7 }, { 3, 7 } },
        { { 6, 3 }, { 3, 4 }, { 4, 0 }, { 0, 1 }, { 1, 5 }, { 5, 2 }, { 2, 7 } },
        parallel,
        { { 6, 2 }, { 2, 4 }, { 4, 7 } },
    };

    const Cables& cables = (choice >= 1 && choice <= 6) ? routings[choice] : parallel;
    const Patch patch = cablePatch (cables);
    return patch.valid() ? patch : Patch::fromWord (velmorafx::parallelPatchWord);
}

Patch VelmoraFXProcessor::cablePatch (std::initializer_list<std::pair<int, int>> cables)
{
    // Cables are added one at a time and each must leave a playable routing.
    Patch patch;
    for (auto [from, to] : cables)
    {
        Patch next = patch;
        next.connect (from, to);
        if (next.valid())
            patch = next;
    }
    return patch;
}
