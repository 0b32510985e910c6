#include "PanelTables.h"

#include "DelayFamily.h"
#include "ModuleTable.h"
#include "PanelGeometry.h"
#include "PanelSections.h"

namespace panel
{
std::vector<Key> keyTable()
{
    std::vector<Key> keys;
    using Press = Key::Press;
    const auto add = [&keys] (velmorafx::param::Index parameter, float value, float x, float y, float w, float h,
                              Press press = Press::select) { keys.push_back ({ parameter, value, x, y, w, h, press }); };
    using namespace velmorafx::param;

    // Each delay: timing mode, feel and stereo keys.
    for (const int n : { 1, 2 })
    {
        const float x0 = n == 1 ? -1.19f : 1.19f;
        const auto mode = velmorafx::delayParameter (n, velmorafx::delayMode);
        const auto feel = velmorafx::delayParameter (n, velmorafx::delayFeel);
        const auto spatial = velmorafx::delayParameter (n, velmorafx::delaySpatial);
        add (mode, 1, x0 - 0.42f, 1.03f, 0.73f, 0.27f);
        add (mode, 0, x0 + 0.42f, 1.03f, 0.73f, 0.27f);
        add (feel, 0, x0 - 0.57f, 0.63f, 0.53f, 0.27f);
        add (feel, 1, x0, 0.63f, 0.53f, 0.27f);
        add (feel, 2, x0 + 0.57f, 0.63f, 0.53f, 0.27f);
        add (spatial, 2, x0 - 0.67f, -0.8f, 0.53f, 0.27f);
        add (spatial, 0, x0, -0.8f, 0.53f, 0.27f);
        add (spatial, 1, x0 + 0.67f, -0.8f, 0.53f, 0.27f);
    }

    // Module header strips with their power switches, in column order.
    for (int c = 0; c < velmorafx::numModules; ++c)
        add (moduleOn (columnModule (c)), 0, columnX (c), 3.14f, 2.24f, 0.45f, Press::toggle);

    // Character, environment and doubler keys, interleaved by value.
    for (int v = 0; v < 3; ++v)
    {
        const float offset = (float) (v - 1);
        add (driveMode, (float) v, -3.57f + offset * 0.61f, 0.2f, 0.57f, 0.27f);
        add (verbMode, (float) v, 3.57f + offset * 0.6f, 1.23f, 0.55f, 0.27f);
        add (doubleMode, (float) v, 5.95f + offset * 0.6f, 1.62f, 0.55f, 0.27f);
    }

    add (filterHPSlope, 0, -6.42f, 0.06f, 0.72f, 0.27f, Press::cycle);
    add (filterLPSlope, 0, -5.48f, 0.06f, 0.72f, 0.27f, Press::cycle);

    // The "-" and "+" steppers above the four reverb number fields.
    add (predelay, -1, 2.91f, 0.62f, 0.25f, 0.27f, Press::step);
    add (predelay, 1, 3.29f, 0.62f, 0.25f, 0.27f, Press::step);
    add (decay, -1, 3.85f, 0.62f, 0.25f, 0.27f, Press::step);
    add (decay, 1, 4.23f, 0.62f, 0.25f, 0.27f, Press::step);
    add (hpf, -1, 2.91f, -0.24f, 0.25f, 0.27f, Press::step);
    add (hpf, 1, 3.29f, -0.24f, 0.25f, 0.27f, Press::step);
    add (lpf, -1, 3.85f, -0.24f, 0.25f, 0.27f, Press::step);
    add (lpf, 1, 4.23f, -0.24f, 0.25f, 0.27f, Press::step);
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
