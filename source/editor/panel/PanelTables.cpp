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
    std::vector<NumberField> fields (windowFields.begin(), windowFields.end());
    // The delays' mix readouts, at the right end of their mix strips.
    fields.push_back ({ velmorafx::param::amount0, -0.55f, -1.08f, 1 });
    fields.push_back ({ velmorafx::param::amount1, 1.83f, -1.08f, 1 });
    return fields;
}
} // namespace panel
