#pragma once

#include <array>

namespace velmorafx::reverbtables
{
constexpr int numLines = 16;
constexpr int numReflections = 12;
constexpr int diffusersPerChannel = 4;

// The voicing of one environment ("Velmora Room", "Velmora Hall", "Velmora Plate").
struct Environment
{
    float lowScale;          // low-band decay time relative to `decay`
    float highScale;         // high-band decay time relative to `decay`
    float lowHz;             // crossovers of the three-band decay
    float highHz;
    float lengthScale;       // line lengths relative to the 48 kHz base lengths
    float earlyGain;
    float allpassGain;       // input diffusers
    float diffuserTimeScale; // input diffusers
    bool modulated;          // Hall: slowly modulated line reads; otherwise an allpass in every line
    float shelfA;            // output high shelf: cookbook A (high-frequency gain A²)
    float shelfOmega;        // output high shelf corner, rad/s
};

constexpr std::array<Environment, 3> environments { {
    { 1.12f, 0.71392f, 160.746f, 2823.71f, 0.416f, 0.15578f, 0.7f, 0.9f, false, 1.1709045f, 20522.77f },
    { 1.716f, 0.792f, 283.5f, 2640.0f, 1.25f, 0.45f, 0.55f, 1.6f, true, 0.5011872f, 28274.334f },
    { 0.924f, 0.64f, 150.255f, 4452.0f, 0.65f, 0.318f, 0.7f, 0.9f, false, 0.50845206f, 21262.299f },
} };

// Line lengths at 48 kHz: spread so that no two lines share a common period.
constexpr std::array<int, numLines> lineLengths { 953, 1361, 1699, 1999, 2377, 2683, 3083, 3469,
                                                  3889, 4253, 4651, 5059, 5471, 5881, 6301, 6749 };
// Delay of the allpass inside each line (Room, Plate), samples at 48 kHz.
constexpr std::array<int, numLines> lineDiffuserOffsets { 113, 157, 199, 241, 283, 331, 373, 419,
                                                          461, 503, 547, 587, 631, 659, 691, 719 };

// Early reflections: tap times in ms before the pre-delay is added, and their gains.
constexpr std::array<float, numReflections> reflectionLeftMs { 4.824f, 7.848f, 11.304f, 15.192f, 19.944f, 24.696f,
                                                               30.312f, 36.648f, 44.136f, 53.208f, 63.576f, 74.232f };
constexpr std::array<float, numReflections> reflectionRightMs { 5.976f, 9.864f, 13.896f, 17.784f, 22.392f, 28.008f,
                                                                34.056f, 41.112f, 49.176f, 58.824f, 69.624f, 80.856f };
constexpr std::array<float, numReflections> reflectionGains { 0.33f, 0.28f, -0.24f, 0.22f, 0.19f, -0.17f,
                                                              0.15f, 0.13f, -0.11f, 0.095f, 0.08f, -0.065f };
constexpr float reflectionCrossFeed = 0.28f;
// The left taps sit later than the right ones, which widens the first reflections.
constexpr float reflectionLeftOffsetMs = 5.2f;
constexpr float reflectionRightOffsetMs = 0.5f;

// Input diffuser delays, ms before the environment's time scale.
constexpr std::array<float, diffusersPerChannel> diffuserLeftMs { 3.7f, 8.3f, 13.7f, 22.3f };
constexpr std::array<float, diffusersPerChannel> diffuserRightMs { 4.9f, 9.7f, 17.3f, 27.7f };

// Hall modulation: one slow oscillator per line, rad/s, with spread start phases as unit vectors.
constexpr std::array<float, numLines> modulationRates { 0.4461062f, 0.53218585f, 0.61826545f, 0.7043451f,
                                                        0.7904247f, 0.8765044f, 0.962584f, 1.0486637f,
                                                        1.1347433f, 1.2208229f, 1.3069026f, 1.3929822f,
                                                        1.4790618f, 1.5651416f, 1.6512212f, 1.7373009f };
constexpr std::array<float, numLines> modulationStartX { 0.0f, 0.67549038f, -0.99617106f, 0.79360044f,
                                                         -0.1741816f, -0.5367282f, 0.96571535f, -0.88744801f,
                                                         0.34303796f, 0.38155693f, -0.90573442f, 0.95416403f,
                                                         -0.50140584f, -0.21472126f, 0.81806344f, -0.99170792f };
constexpr std::array<float, numLines> modulationStartY { 1.0f, -0.73736882f, 0.08742554f, 0.60843927f,
                                                         -0.98471355f, 0.84375519f, -0.25960332f, -0.46090779f,
                                                         0.93932152f, -0.92434531f, 0.42384562f, 0.29928413f,
                                                         -0.8652122f, 0.97667539f, -0.57512802f, -0.12851225f };
constexpr int renormalisePeriod = 4096;
constexpr float modulationDepth = 3.5f; // samples at 48 kHz

constexpr float lineDiffuserGain = 0.5f;
constexpr float lateGain = 1.1f;
// Gain of each diffused input channel into every line: 1 / √32, half the power over the sixteen lines.
constexpr float injectionGain = 0.1767767f;
constexpr float bandCutLowHz = 180.0f;
constexpr float bandCutHighHz = 750.0f;
constexpr float bandCutDepth = 0.32f;
constexpr float highCutHz = 6500.0f;
constexpr float highCutBlend = 0.25f;

// Memory, in seconds of the sample rate (plus a few guard samples). Sized in double precision so
// that sizes such as 0.06 s at 44.1 kHz come out whole.
constexpr double preDelaySeconds = 0.351;
constexpr double diffuserSeconds = 0.06;
constexpr double lineDiffuserSeconds = 0.015;
constexpr double lineHeadroom = 1.35;
constexpr int lineGuard = 24;
constexpr int ringGuard = 4;
} // namespace velmorafx::reverbtables
