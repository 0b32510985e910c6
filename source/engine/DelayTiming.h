#pragma once

namespace velmorafx
{
// Note length in beats of a delay division (1/64 … 1/1), the index limited to 0 … 6.
double divisionBeats (int division) noexcept;

// Time multiplier of a feel or modifier: 1.5 dotted (1), 2/3 triplet (2), 1 otherwise.
double feelMultiplier (int feel) noexcept;

// How many repeats at `feedback` it takes to fall by 120 dB; 1 without feedback.
double repeatsToSilence (double feedback) noexcept;
} // namespace velmorafx
