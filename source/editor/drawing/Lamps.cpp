/*
 * Turns selector values into lamp states, each paired with how the photograph shows that lamp, so
 * that the drawing code can tell which ones differ.
 */
#include "Lamps.h"

#include "DisplayRules.h"

namespace panel
{
std::array<Lamp, 8> delayLamps (float x0, float mode, float feel, float spatial)
{
    const bool sync = mode > 0.5f;
    // The spatial lamps do not follow the order of the values: 0 lights the middle one, 1 the
    // right and 2 the left.
    const int f = wholeNumber (feel), s = wholeNumber (spatial);
    return { {
        { x0 - 0.42f, 1.18f, sync, true, false },
        { x0 + 0.42f, 1.18f, ! sync, false, false },
        { x0 - 0.57f, 0.78f, f == 0, true, false },
        { x0, 0.78f, f == 1, false, false },
        { x0 + 0.57f, 0.78f, f == 2, false, false },
        { x0 - 0.67f, -0.65f, s == 2, false, true },
        { x0, -0.65f, s == 0, true, true },
        { x0 + 0.67f, -0.65f, s == 1, false, true },
    } };
}

std::array<Lamp, 9> modeLamps (float driveMode, float verbMode, float doubleMode)
{
    // The verb group takes in out-of-range values, so −1 lights its first lamp and 3 its last; in
    // the other two groups such a value lights none.
    const int d = wholeNumber (driveMode), v = wholeNumber (verbMode), m = wholeNumber (doubleMode);
    return { {
        { -4.18f, 0.35f, d == 0, false, false },
        { -3.57f, 0.35f, d == 1, true, false },
        { -2.96f, 0.35f, d == 2, false, false },
        { 2.97f, 1.38f, v <= 0, false, false },
        { 3.57f, 1.38f, v == 1, false, false },
        { 4.17f, 1.38f, v >= 2, true, false },
        { 5.35f, 1.77f, m == 0, false, false },
        { 5.95f, 1.77f, m == 1, true, false },
        { 6.55f, 1.77f, m == 2, false, false },
    } };
}
} // namespace panel
