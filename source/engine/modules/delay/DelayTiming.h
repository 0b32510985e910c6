#pragma once

#include "Settings.h"

namespace velmorafx
{
// Note length in beats of a delay division (1/64 … 1/1), the index limited to 0 … 6.
double divisionBeats (int division) noexcept;

// Time multiplier of a feel or modifier: 1.5 dotted (1), 2/3 triplet (2), 1 otherwise.
double feelMultiplier (int feel) noexcept;

// How many repeats at `feedback` it takes to fall by 120 dB; 1 without feedback.
double repeatsToSilence (double feedback) noexcept;

// In the stereo mode the right line reads this many samples further back than the left: the slight
// lag widens the image without a second time control.
inline float stereoLag (float sampleRate) noexcept { return 0.007f * sampleRate; }

// What a snapshot's delay record asks of delay n (0 or 1).
struct DelayRequest
{
    int voicing;    // 0 plain, 1 … 3 the voicings
    float tone;     // 0 … 100
    float feedback; // 0 … 0.75 from a record
    int spatial;    // 0 stereo, 1 ping-pong, 2 mono
    float feed;     // the share of the module's input that enters the lines
    double time;    // samples, 1 … 18 s
};
DelayRequest delayRequest (const Settings& s, int n, float bpm, float sampleRate) noexcept;

// repeatsToSilence of the feedback asked for last, worked out again only when it changes: asked
// every block, it would otherwise cost a logarithm per block.
class SilenceRepeats
{
public:
    double operator() (double feedback) noexcept
    {
        if (feedback != last)
        {
            last = feedback;
            repeats = repeatsToSilence (feedback);
        }
        return repeats;
    }

private:
    double last = 0.0;
    double repeats = 1.0;
};
} // namespace velmorafx
