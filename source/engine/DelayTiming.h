#pragma once

namespace velmorafx
{
// Note length in beats of a delay division (1/64 … 1/1), the index limited to 0 … 6.
double divisionBeats (int division) noexcept;

// Time multiplier of a feel or modifier: 1.5 dotted (1), 2/3 triplet (2), 1 otherwise.
double feelMultiplier (int feel) noexcept;

// How many repeats at `feedback` it takes to fall by 120 dB; 1 without feedback.
double repeatsToSilence (double feedback) noexcept;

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
