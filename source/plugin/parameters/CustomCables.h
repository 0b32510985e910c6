#pragma once

#include "Parameters.h"
#include "Patch.h"

namespace velmorafx::param
{
// The patch parameters holding `custom` as "Custom cables": each port's cable mask in port order,
// then the choice, each through `write (index, plain)`. A cable edit and a program with cables of
// its own both write it this way.
template <typename Write>
void writeCustomCables (const Patch& custom, Write&& write)
{
    for (int k = 0; k < numEdges; ++k)
        write ((Index) (edge0 + k), (float) custom.bytes[(size_t) k]);
    write (patch, (float) customCables);
}
} // namespace velmorafx::param
