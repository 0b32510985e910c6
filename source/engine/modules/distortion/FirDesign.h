#pragma once

#include <vector>

namespace velmorafx
{
// A low-pass FIR of `length` taps whose response is, in the least-squares sense, a pure delay of
// `delay` samples from 0 to `pass` and 0 from `stop` on (fractions of its own sample rate), the
// stopband weighted `stopWeight` times the passband; scaled to `gain` at 0 Hz. With `delay` well
// below (length − 1) ÷ 2 it keeps the edge of a longer linear-phase filter at the delay of a shorter
// one: its phase is nearly linear through the passband, only the transition band is late. Allocates.
std::vector<double> lowDelayLowPass (int length, double delay, double pass, double stop, double stopWeight, double gain);
} // namespace velmorafx
