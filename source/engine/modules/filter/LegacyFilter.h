#pragma once

#include <array>

#include "Stereo.h"

namespace velmorafx
{
// The filter characters of older saved states: a tilt tone control ("Tone") and two one-pole
// band-passes ("Band-pass", and the narrower "Telephone"), set by a frequency and a shape.
class LegacyFilter
{
public:
    enum Mode : int
    {
        tone = 0,
        bandPass = 1,
        telephone = 2
    };

    // Per block: mode 0 … 2, centre frequency in Hz and shape −1 … 1 (tilt for "Tone", width for the
    // band-passes).
    void update (int mode, float frequency, float shape, float sampleRate) noexcept;
    void reset() noexcept;
    Stereo process (Stereo input) noexcept;

private:
    int mode = tone;
    float c1 = 0.0f, c2 = 0.0f; // one-pole coefficients: low edge (or "Tone" corner), high edge
    float tilt = 0.0f;
    float gain = 1.0f;          // make-up gain of the band-passes
    std::array<std::array<float, 2>, 2> states {}; // [channel]: the two one-pole memories
};
} // namespace velmorafx
