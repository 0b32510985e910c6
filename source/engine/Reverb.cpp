#include "Reverb.h"

#include <cmath>

#include "Hadamard.h"
#include "Smoothing.h"

namespace velmorafx
{
using namespace reverbtables;

namespace
{
constexpr float ln1000 = 6.907755f; // a 60 dB decay
constexpr float hadamardScale = 0.25f; // 1 / √16 makes the feedback matrix orthogonal

// +1 or −1 per line by one bit of the line index: the signs with which each diffused channel enters.
constexpr Reverb::Lines signsByBit (int bit)
{
    Reverb::Lines signs {};
    for (std::size_t k = 0; k < signs.size(); ++k)
        signs[k] = ((k >> bit) & 1u) != 0 ? -1.0f : 1.0f;
    return signs;
}
constexpr Reverb::Lines leftInjection = signsByBit (2);
constexpr Reverb::Lines rightInjection = signsByBit (3);
} // namespace

void Reverb::prepare (float rate)
{
    sampleRate = rate;
    computed = false;
    early.prepare (rate);
    const double sr = rate;
    diffusers.resize ((int) (diffuserSeconds * sr) + ringGuard);

    std::array<int, numLines> lineSizes;
    for (std::size_t k = 0; k < numLines; ++k)
        lineSizes[k] = (int) (lineLengths[k] * sr / 48000.0 * lineHeadroom) + lineGuard;
    lines.resize (lineSizes);
    lineDiffusers.resize ((int) (lineDiffuserSeconds * sr) + ringGuard);

    oscX = modulationStartX;
    oscY = modulationStartY;
    for (std::size_t k = 0; k < numLines; ++k)
    {
        const double step = modulationRates[k] / sr;
        oscSin[k] = (float) std::sin (step);
        oscCos[k] = (float) std::cos (step);
    }
    oscCounter = 0;
}

void Reverb::reset() noexcept
{
    early.reset();
    diffusers.clear();
    lines.clear();
    lineDiffusers.clear();
    low = {};
    high = {};
    tone.reset();
}

void Reverb::applyEnvironment (Settings& s) noexcept
{
    s.verbMode = limited (s.verbMode, 0, 2);
    const Environment& env = environments[(std::size_t) s.verbMode];
    s.verbLowScale = env.lowScale;
    s.verbHighScale = env.highScale;
    s.verbLowHz = env.lowHz;
    s.verbHighHz = env.highHz;
}

void Reverb::update (Settings& s) noexcept
{
    applyEnvironment (s);
    const Controls controls { s.verbMode, s.decay, s.predelay, s.hpf, s.lpf };
    if (computed && controls == computedFor)
        return;
    computed = true;
    computedFor = controls;

    const Environment& env = environments[(std::size_t) s.verbMode];
    const float sr = sampleRate;
    modulated = env.modulated;

    crossLow = onePole (env.lowHz, sr);
    crossHigh = onePole (env.highHz, sr);
    tone.update (env, s.hpf, s.lpf, sr);
    depth = modulationDepth * sr / 48000.0f;

    for (std::size_t k = 0; k < numLines; ++k)
    {
        length[k] = (float) lineLengths[k] * sr / 48000.0f * env.lengthScale;
        const int offset = (int) std::lround ((float) lineDiffuserOffsets[k] * sr / 48000.0f);
        readDistance[k] = ringDistance (std::trunc (length[k]), lines.size (k));
        lineDiffuserDelay[k] = ringDistance ((float) offset, lineDiffusers.size());

        const float loop = modulated ? length[k] : length[k] + (float) offset;
        const float v = -ln1000 * loop / sr;
        gainMid[k] = std::exp (v / s.decay);
        lowDelta[k] = std::exp (v / (s.decay * env.lowScale)) - gainMid[k];
        highDelta[k] = std::exp (v / (s.decay * env.highScale)) - gainMid[k];
    }

    diffuserGain = env.allpassGain;
    const float samplesPerMs = env.diffuserTimeScale * 0.001f * sr;
    for (std::size_t i = 0; i < diffusersPerChannel; ++i)
    {
        diffuserDelay[i] = ringDistance (diffuserLeftMs[i] * samplesPerMs, diffusers.size());
        const std::size_t r = i + diffusersPerChannel;
        diffuserDelay[r] = ringDistance (diffuserRightMs[i] * samplesPerMs, diffusers.size());
    }

    early.update (s.predelay);
}

Reverb::DecayGains Reverb::decayGains (int k) const noexcept
{
    const auto i = (std::size_t) k;
    return { gainMid[i] + lowDelta[i], gainMid[i], gainMid[i] + highDelta[i] };
}

void Reverb::process (Signal in, Lanes& out, int from, int to) noexcept
{
    eachSample (in, out, from, to, [this] (Stereo x) { return process (x); });
}

Stereo Reverb::process (Stereo input) noexcept
{
    // The line reads do not depend on this sample's input; issuing them first lets their memory
    // latency overlap the input stage.
    Lines s;
    if (modulated)
        readModulated (s);
    else
        readDiffused (s);

    const EarlyReflections::Output front = early.process (input);
    const Stereo d = diffuse (front.delayed);

    Lines o;
    for (std::size_t k = 0; k < numLines; ++k)
    {
        low[k] += (s[k] - low[k]) * crossLow;
        high[k] += (s[k] - high[k]) * crossHigh;
        o[k] = gainMid[k] * s[k] + lowDelta[k] * low[k] + highDelta[k] * (s[k] - high[k]);
    }

    // Rows 1 and 2 of the Hadamard matrix are the sign patterns of the stereo pick-up (alternating
    // lines, alternating pairs), so the transform yields the output along with the feedback.
    walshHadamard (o);
    const Stereo wet { hadamardScale * o[1], hadamardScale * o[2] };

    Lines feedback;
    for (std::size_t k = 0; k < numLines; ++k)
        feedback[k] = hadamardScale * o[k] + injectionGain * (leftInjection[k] * d.left + rightInjection[k] * d.right);
    lines.write (feedback);

    return tone.process (wet, front.early);
}

// Four allpasses in series per channel. Each ring is read before it is written, so all eight
// reads can go first and all eight writes last.
Stereo Reverb::diffuse (Stereo x) noexcept
{
    std::array<float, numInputDiffusers> delayed, into;
    diffusers.read (diffuserDelay, delayed);
    constexpr std::size_t right = diffusersPerChannel;
    for (std::size_t i = 0; i < right; ++i)
    {
        into[i] = x.left;
        x.left = delayed[i] - diffuserGain * x.left;
        into[i] += diffuserGain * x.left;
        into[i + right] = x.right;
        x.right = delayed[i + right] - diffuserGain * x.right;
        into[i + right] += diffuserGain * x.right;
    }
    diffusers.write (into);
    return x;
}

// Hall: each line's read point wanders by up to ±depth samples on its own slow oscillator, which
// keeps the long lines from ringing at fixed modes.
void Reverb::readModulated (Lines& s) noexcept
{
    Lines delay;
    for (std::size_t k = 0; k < numLines; ++k)
    {
        const float y = oscY[k];
        oscY[k] = y * oscCos[k] - oscX[k] * oscSin[k];
        oscX[k] = oscX[k] * oscCos[k] + y * oscSin[k];
        delay[k] = length[k] + oscX[k] * depth;
    }
    lines.readInterpolated (delay, s);

    if (++oscCounter >= renormalisePeriod)
    {
        renormaliseOscillators();
        oscCounter = 0;
    }
}

// Room, Plate: a short allpass in every line thickens the echo density instead of modulation.
void Reverb::readDiffused (Lines& s) noexcept
{
    lines.read (readDistance, s);
    Lines w, into;
    lineDiffusers.read (lineDiffuserDelay, w);
    for (std::size_t k = 0; k < numLines; ++k)
    {
        const float c = w[k] - lineDiffuserGain * s[k];
        into[k] = s[k] + lineDiffuserGain * c;
        s[k] = c;
    }
    lineDiffusers.write (into);
}

// Rounding makes the rotated vectors drift in length; pulling them back to the unit circle now
// and then keeps the modulation depth constant.
void Reverb::renormaliseOscillators() noexcept
{
    for (std::size_t k = 0; k < numLines; ++k)
    {
        const float scale = 1.0f / std::sqrt (oscX[k] * oscX[k] + oscY[k] * oscY[k]);
        oscX[k] *= scale;
        oscY[k] *= scale;
    }
}
} // namespace velmorafx
