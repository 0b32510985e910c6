#include "Doubler.h"

#include <cmath>

#include "Smoothing.h"

namespace velmorafx
{
namespace
{
struct DoubleMode
{
    float depthMs;
    float radiansPerSecond;
};

// "Tight", "Wide", "Chorus".
constexpr DoubleMode doubleModes[] = {
    { 1.5f, 1.0681416f }, // 0.17 Hz
    { 5.0f, 1.0681416f },
    { 7.0f, 4.0840702f }, // 0.65 Hz
};

constexpr float voiceGlide = 0.001f; // per sample: a time constant of about 1000 samples
} // namespace

void Doubler::prepare (float rate)
{
    sampleRate = rate;
    samplesPerMs = rate / 1000.0f;
    const int size = (int) (0.08f * rate) + 4;
    left.resize (size);
    right.resize (size);
}

void Doubler::reset() noexcept
{
    left.clear();
    right.clear();
    started = false;
}

void Doubler::update (const Settings& s) noexcept
{
    const DoubleMode& mode = doubleModes[limited (s.doubleMode, 0, 2)];
    depthMs = mode.depthMs * s.spread;

    targetLeftMs = s.doubleLeftMs;
    targetRightMs = s.doubleRightMs;

    // Only a new mode or sample rate changes the step, so steady playback skips the trigonometry.
    const float angle = mode.radiansPerSecond / sampleRate;
    if (angle != oscAngle)
    {
        oscAngle = angle;
        sinStep = std::sin (angle);
        cosStep = std::cos (angle);
    }
}

void Doubler::renormalise() noexcept
{
    const float length = std::sqrt (oscX * oscX + oscY * oscY);
    oscX /= length;
    oscY /= length;
    oscCounter = 0;
}

void Doubler::process (Signal in, Lanes& out, int from, int to) noexcept
{
    start();
    eachSample (in, out, from, to, [this] (Stereo x) {
        advanceOscillator();
        return voice (x);
    });
}

Stereo Doubler::process (Stereo input) noexcept
{
    start();
    return voice (input);
}

// A start takes the voice times at once; the glide toward them then leaves them where they are.
void Doubler::start() noexcept
{
    if (started)
        return;
    leftMs = targetLeftMs;
    rightMs = targetRightMs;
    started = true;
}

Stereo Doubler::voice (Stereo input) noexcept
{
    smoothToward (leftMs, targetLeftMs, voiceGlide);
    smoothToward (rightMs, targetRightMs, voiceGlide);
    const Stereo out { left.readInterpolated ((oscX * depthMs + leftMs) * samplesPerMs),
                       right.readInterpolated ((oscY * depthMs + rightMs) * samplesPerMs) };
    left.write (input.left);
    right.write (input.right);
    return out;
}
} // namespace velmorafx
