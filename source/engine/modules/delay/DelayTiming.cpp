/*
 * Turns a delay's settings and the tempo into limited engine values, with the time in samples; the
 * tail and line-length calculations both start from this result.
 */
#include "DelayTiming.h"

#include <cmath>

#include "Smoothing.h"

namespace velmorafx
{
double divisionBeats (int division) noexcept
{
    static constexpr double beats[] = { 0.0625, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0 };
    return beats[division < 0 ? 0 : (division > 6 ? 6 : division)];
}

double feelMultiplier (int feel) noexcept
{
    return feel == 1 ? 1.5 : (feel == 2 ? 2.0 / 3.0 : 1.0);
}

double repeatsToSilence (double feedback) noexcept
{
    // Solves feedback^n = 10⁻⁶ for n, so feedback must stay below 1: 0.5 gives 19.93, rounded up
    // to 20.
    return feedback > 0.0 ? std::ceil (-13.815510557964274 / std::log (feedback)) : 1.0;
}

DelayRequest delayRequest (const Settings& s, int n, float bpm, float sampleRate) noexcept
{
    const double beat = 60.0 / (double) bpm;
    const double sr = sampleRate;
    const DelaySettings& d = n == 0 ? s.delay1 : s.delay2;
    DelayRequest r {};
    r.voicing = limited (d.flavor, 0, 3);
    r.tone = d.tone;
    r.feedback = limited (d.feedback, 0.0f, 0.75f);
    r.spatial = d.spatial;
    r.feed = d.feed;
    const double t = d.mode != 0 ? divisionBeats (d.division) * beat : (double) d.ms * 0.001;
    // The feel scales free times too. A dotted 1/1 at 20 bpm is 4 × 3 s × 1.5 = 18 s, just the
    // upper limit below.
    r.time = t * feelMultiplier (d.feel) * sr;
    r.time = limited (r.time, 1.0, 18.0 * sr);
    return r;
}
} // namespace velmorafx
