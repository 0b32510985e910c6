/*
 * Keeps the sample rate; processing ignores its input and returns a value-initialised Stereo.
 */
#include "Filter.h"

namespace velmorafx
{
void Filter::prepare (float rate) { sampleRate = rate; }
void Filter::reset() noexcept {}
void Filter::update (const Settings&, bool, int) noexcept {}
Stereo Filter::process (Stereo) noexcept { return {}; }
} // namespace velmorafx
