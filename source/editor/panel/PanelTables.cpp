#include "PanelTables.h"

#include "ModuleTable.h"
#include "PanelGeometry.h"
#include "PanelSections.h"

namespace panel
{
std::vector<Key> keyTable()
{
    std::vector<Key> keys (delayKeys.begin(), delayKeys.end());
    // Module header strips with their power switches, in column order.
    for (int c = 0; c < velmorafx::numModules; ++c)
        keys.push_back ({ moduleOn (columnModule (c)), 0, columnX (c), 3.14f, 2.24f, 0.45f, Key::Press::toggle });
    keys.insert (keys.end(), faceplateKeys.begin(), faceplateKeys.end());
    return keys;
}

std::vector<NumberField> numberFieldTable()
{
    using namespace velmorafx::param;
    return {
        { filterHP, -6.42f, 0.42f, 1 },      { filterLP, -5.48f, 0.42f, 1 },
        { predelay, 3.10f, 0.37f, 1 },       { decay, 4.04f, 0.37f, 1000 },
        { hpf, 3.10f, -0.49f, 1 },           { lpf, 4.04f, -0.49f, 1 },
        { doubleLeftMs, 5.48f, 2.28f, 1 },   { doubleRightMs, 6.42f, 2.28f, 1 },
        { amount0, -0.55f, -1.08f, 1 },      { amount1, 1.83f, -1.08f, 1 },
    };
}
} // namespace panel
