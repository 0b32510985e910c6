#include "Reverb.h"

#include "Smoothing.h"

namespace velmorafx
{
void Reverb::prepare (float rate) { sampleRate = rate; }

void Reverb::reset() noexcept {}

void Reverb::update (Settings& s) noexcept
{
    static constexpr float lowScale[] = { 1.12f, 1.716f, 0.924f };
    static constexpr float highScale[] = { 0.71392f, 0.792f, 0.64f };
    static constexpr float lowHz[] = { 160.746f, 283.5f, 150.255f };
    static constexpr float highHz[] = { 2823.71f, 2640.0f, 4452.0f };
    s.verbMode = limited (s.verbMode, 0, 2);
    s.verbLowScale = lowScale[s.verbMode];
    s.verbHighScale = highScale[s.verbMode];
    s.verbLowHz = lowHz[s.verbMode];
    s.verbHighHz = highHz[s.verbMode];
}

Stereo Reverb::process (Stereo) noexcept { return {}; }
} // namespace velmorafx
