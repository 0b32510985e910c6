/*
 * Turns a settings snapshot into the numbers a delay runs on, with its time in samples.
 * delayRequest reads the delay's record where the snapshot has valid ones and the older controls
 * otherwise, and both paths end in the same time limit. The functions keep no state between calls.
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
    // The constant is ln 10⁻⁶, the 120 dB fall: feedback 0.5 gives 13.8155 ÷ 0.6931 = 19.93, so 20
    // repeats. Feedback has to stay below 1, where the logarithm reaches 0.
    return feedback > 0.0 ? std::ceil (-13.815510557964274 / std::log (feedback)) : 1.0;
}

DelayRequest delayRequest (const Settings& s, int n, float bpm, float sampleRate) noexcept
{
    const double beat = 60.0 / (double) bpm;
    const double sr = sampleRate;
    DelayRequest r {};
    if (s.delayRecordsValid)
    {
        const DelaySettings& d = n == 0 ? s.delay1 : s.delay2;
        r.voicing = limited (d.flavor, 0, 3);
        r.tone = d.tone;
        r.feedback = limited (d.feedback, 0.0f, 0.75f);
        r.spatial = d.spatial;
        r.feed = d.feed;
        const double t = d.mode != 0 ? divisionBeats (d.division) * beat : (double) d.ms * 0.001;
        // The feel scales a time in milliseconds as well as one in beats. At 120 bpm and 48 kHz,
        // division 3 dotted gives 0.5 × 0.5 s × 1.5 = 0.375 s, or 18000 samples.
        r.time = t * feelMultiplier (d.feel) * sr;
    }
    else if (n == 0)
    {
        r.voicing = limited (s.shortTone, 0, 3);
        r.tone = 50.0f;
        r.feedback = s.shortFeedback;
        r.spatial = r.voicing == 3 ? 1 : 0;
        r.feed = 1.0f;
        const double t = s.shortNote == 0 ? (double) s.slap * 0.001 : (s.shortNote == 1 ? 0.25 : 0.5) * beat;
        r.time = t * feelMultiplier (s.shortModifier) * sr;
    }
    else
    {
        r.voicing = limited (s.longTone, 0, 3);
        r.tone = 50.0f;
        r.feedback = s.longFeedback;
        r.spatial = r.voicing == 3 ? 1 : 0;
        r.feed = s.feed;
        const double beats = s.longNote == 0 ? 0.5 : (s.longNote == 1 ? 1.0 : 2.0);
        r.time = beat * beats * feelMultiplier (s.longModifier) * sr;
    }
    r.time = limited (r.time, 1.0, 18.0 * sr);
    return r;
}
} // namespace velmorafx
