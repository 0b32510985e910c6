/*
 * Sizes the two channel lines; reset clears them and drops the started flag, as stop() does.
 */
#include "Doubler.h"

namespace velmorafx
{
void Doubler::prepare (float rate)
{
    sampleRate = rate;
    // At 48 kHz: 3840 + 4 samples.
    const int size = (int) (0.08f * rate) + 4;
    left.resize (size);
    right.resize (size);
}

void Doubler::reset() noexcept
{
    left.clear();
    right.clear();
    started = false;
}

void Doubler::update (const Settings&) noexcept {}
Stereo Doubler::process (Stereo) noexcept { return {}; }
} // namespace velmorafx
