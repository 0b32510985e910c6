/*
 * Plays single clicks through either delay and compares where, how loud and on which side the
 * repeats come out with values worked out by hand. Settings for one delay go into an engine,
 * silence is usually run through it first so that gliding times come to rest, and then the click
 * is played and its output searched for the first non-zero sample or the peak of a range. Further
 * tests drive the voicing chain and a bare delay without an engine, to reach filter coefficients,
 * filter states and read times directly. No state is shared between tests: each builds its own
 * objects. Times are in samples at 48 kHz, so 1 ms is 48 samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "EngineHarness.h"

using namespace velmorafx;

namespace
{
constexpr float rate = 48000.0f;
constexpr int stereoOffset = 336; // 7 ms at 48 kHz

// Returns a reference into the settings passed in, so writes through it change them. The index is
// zero-based: 0 is delay1 and any other value gives delay2.
DelaySettings& record (Settings& s, int n) { return n == 0 ? s.delay1 : s.delay2; }

// Delay n alone, fully wet, free time `ms`, the given voicing, feedback and stereo mode.
Settings delaySolo (int n, int flavor, float feedback, int spatial, float ms = 250.0f)
{
    Settings s = test::soloSnapshot (n);
    auto& d = record (s, n);
    d.flavor = flavor;
    d.mode = 0;
    d.ms = ms;
    d.feedback = feedback;
    d.spatial = spatial;
    return s;
}

// A prepared engine whose delay times have glided onto their targets without the delays running.
void settle (Engine& engine, const Settings& s)
{
    engine.prepare (rate, s);
    // The vectors start as zeros, so this is two seconds of silence: time passes for the glide,
    // but nothing is left in the lines that could mix with a later click.
    std::vector<float> l (96000), r (96000);
    test::run (engine, l, r, s);
}

using test::clickResponse;
using test::Output;
using test::firstNonZero;

// The output for one click through a settled engine.
Output clickResponse (const Settings& s, float left, float right, std::size_t length)
{
    Engine engine;
    settle (engine, s);
    // The extra engine argument selects the overload brought in from the test namespace, so this
    // is no recursion.
    return clickResponse (engine, s, left, right, length);
}

// Looks at the half-open range from `from` up to but not including `to`, and gives 0 for an empty
// one. Nothing is clamped, so callers must keep `to` within the vector's size.
float peakIn (const std::vector<float>& v, std::size_t from, std::size_t to)
{
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max (peak, std::abs (v[i]));
    return peak;
}

// Evaluates the section's transfer function on the unit circle. Here z stands for one sample of
// delay, e^(-jω), and the leading 1 in the denominator means the coefficients are already divided
// by a0. At 0 Hz z is 1 and the result is |b0 + b1 + b2| / |1 + a1 + a2|.
double magnitude (const DelayVoice::Section& s, double hz, double sampleRate)
{
    const auto z = std::polar (1.0, -twoPi * hz / sampleRate);
    return std::abs (((double) s.b0 + (double) s.b1 * z + (double) s.b2 * z * z) / (1.0 + (double) s.a1 * z + (double) s.a2 * z * z));
}

// Converts decibels to an amplitude ratio: 20 dB gives 10 and -20 dB gives 0.1.
double fromDb (double db) { return std::pow (10.0, db / 20.0); }
} // namespace

TEST (Delay, ClickArrivesAfterTheDelayTimeAndOnTheRightSevenMillisecondsLater)
{
    struct Case
    {
        const char* what;
        int mode, division, feel;
        float ms;
        double samples;
    };
    // A quarter note at 120 bpm lasts half a second, 24000 samples; feel 1 makes it one and a half
    // times as long, 36000, and feel 2 two thirds, 16000. A free time of 0 ms still needs one
    // sample, because that is the shortest delay the line is read at.
    const Case cases[] = {
        { "1/4 at 120 bpm", 1, 4, 0, 0.0f, 24000.0 },
        { "dotted 1/4", 1, 4, 1, 0.0f, 36000.0 },
        { "triplet 1/4", 1, 4, 2, 0.0f, 16000.0 },
        { "free 1 ms", 0, 0, 0, 1.0f, 48.0 },
        { "free 0 ms reads one sample back", 0, 0, 0, 0.0f, 1.0 },
    };
    for (const int n : { 0, 1 })
        for (const int flavor : { 0, 1 })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (testing::Message() << c.what << ", delay " << n + 1 << ", voicing " << flavor);
                Settings s = delaySolo (n, flavor, 0.0f, 0, c.ms);
                auto& d = record (s, n);
                d.mode = c.mode;
                d.division = c.division;
                d.feel = c.feel;

                Engine engine;
                settle (engine, s);
                // The target proves the conversion from note value or milliseconds, the current
                // time that the glide has arrived. Both are needed before the echo can be expected
                // on an exact sample.
                EXPECT_NEAR (engine.delay (n).timeTarget, c.samples, 1e-6);
                EXPECT_NEAR (engine.delay (n).currentTime(), c.samples, 1e-6);

                // The 1000 samples past the delay time leave room for the right echo, which comes
                // 336 samples after the left.
                const auto out = clickResponse (engine, s, 0.1f, 0.1f, (std::size_t) c.samples + 1000);
                const auto d0 = (std::size_t) c.samples;
                // With feedback 0 and silent lines, the first non-zero sample is the echo itself,
                // so equality also shows that nothing leaks out before it.
                EXPECT_EQ (firstNonZero (out.left), d0);
                EXPECT_EQ (firstNonZero (out.right), d0 + stereoOffset);
            }
}

// Right after prepare (and with the tempo the first block brings) each delay already reads at its
// target: the first echo of a click lands on its sample instead of gliding in from a stale time.
TEST (Delay, FirstEchoAfterPrepareLandsOnItsSample)
{
    struct Case
    {
        const char* what;
        int mode, division, feel;
        float ms, bpm;
        std::size_t samples;
    };
    // One beat is 24000 samples at 120 bpm and 32000 at 90 bpm. So 1/64 at 120 is 24000 / 16 =
    // 1500, a dotted half is 48000 × 1.5 = 72000, and a dotted 1/16 at 90 is 8000 × 1.5 = 12000.
    const Case cases[] = {
        { "1/64 at 120 bpm", 1, 0, 0, 0.0f, 120.0f, 1500 },
        { "1/8", 1, 3, 0, 0.0f, 120.0f, 12000 },
        { "1/4 triplet", 1, 4, 2, 0.0f, 120.0f, 16000 },
        { "dotted 1/2", 1, 5, 1, 0.0f, 120.0f, 72000 },
        { "1/8 at 90 bpm, the tempo of the first block", 1, 3, 0, 0.0f, 90.0f, 16000 },
        { "dotted 1/16 at 90 bpm", 1, 2, 1, 0.0f, 90.0f, 12000 },
        { "free 1 ms", 0, 0, 0, 1.0f, 120.0f, 48 },
        { "free 95 ms", 0, 0, 0, 95.0f, 120.0f, 4560 },
        { "free 500 ms", 0, 0, 0, 500.0f, 120.0f, 24000 },
        { "free 2000 ms", 0, 0, 0, 2000.0f, 120.0f, 96000 },
    };
    for (const int n : { 0, 1 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.what << ", delay " << n + 1);
            Settings s = delaySolo (n, 0, 0.0f, 0, c.ms);
            auto& d = record (s, n);
            d.mode = c.mode;
            d.division = c.division;
            d.feel = c.feel;

            Engine engine;
            // The engine is deliberately not settled: running silence first would hide a time that
            // still glides after prepare.
            engine.prepare (rate, s);
            Output out { std::vector<float> (c.samples + 1000), std::vector<float> (c.samples + 1000) };
            out.left[0] = out.right[0] = 0.1f;
            // Prepare takes no tempo, so the cases at 90 bpm learn theirs only here, together with
            // the click.
            test::run (engine, out.left, out.right, s, 512, c.bpm);
            EXPECT_EQ (firstNonZero (out.left), c.samples);
            // Plain mode returns the stored sample, so the click must come back at full height. A
            // time still gliding between whole samples would spread it over neighbours and lower
            // it.
            EXPECT_FLOAT_EQ (out.left[c.samples], 0.1f);
            EXPECT_EQ (firstNonZero (out.right), c.samples + stereoOffset);
        }
}

// Each delay's feed sets only its own send: at feed 0 a delay adds nothing, and the other delay
// sounds exactly as it does alone.
TEST (Delay, EachFeedSendsOnlyIntoItsOwnDelay)
{
    constexpr std::size_t length = 20000;
    for (const int fed : { 0, 1 })
    {
        SCOPED_TRACE (testing::Message() << "delay " << fed + 1 << " fed");
        Settings both = delaySolo (0, 1, 0.4f, 0, 100.0f);
        both.on[1] = true;
        both.delay2 = both.delay1;
        // Different times keep the two delays' echoes apart: 4800 samples against 8160. Sound
        // leaking from the unfed delay could not hide under the other's repeats.
        both.delay2.ms = 170.0f;
        // Copied before the feeds are set, so it keeps the feed from soloSnapshot. The exact
        // comparison below relies on that feed acting the same as 1.
        Settings alone = both;
        record (both, fed).feed = 1.0f;
        record (both, 1 - fed).feed = 0.0f;
        alone.on[(std::size_t) (1 - fed)] = false;

        const auto withBoth = clickResponse (both, 0.5f, 0.25f, length);
        const auto withOne = clickResponse (alone, 0.5f, 0.25f, length);
        // Guards against a pass by comparing two silent outputs.
        ASSERT_GT (peakIn (withOne.left, 0, length), 0.01f);
        float difference = 0.0f;
        for (std::size_t i = 0; i < length; ++i)
            difference = std::max ({ difference, std::abs (withBoth.left[i] - withOne.left[i]),
                                     std::abs (withBoth.right[i] - withOne.right[i]) });
        EXPECT_EQ (difference, 0.0f);
    }
}

TEST (Delay, PingPongAlternatesLeftRightLeft)
{
    constexpr std::size_t d = 12000;
    // The click is this quiet so that the voicing's saturation stays practically linear and the
    // repeat levels can be predicted by multiplication.
    constexpr float click = 0.001f, feedback = 0.5f;
    for (const bool clickLeft : { true, false })
    {
        SCOPED_TRACE (clickLeft ? "click on the left" : "click on the right");
        Engine engine;
        const Settings s = delaySolo (0, 1, feedback, 1);
        settle (engine, s);
        const auto out = clickResponse (engine, s, clickLeft ? click : 0.0f, clickLeft ? 0.0f : click, 3 * d + 100);

        // Whichever side is clicked, the left sounds first and the right one full delay later.
        // There is no 7 ms offset here: the right echo is expected at exactly 2 × 12000.
        ASSERT_EQ (firstNonZero (out.left), d);
        ASSERT_EQ (firstNonZero (out.right), 2 * d);
        // Line B echoes line A unchanged; the next left repeat has passed the voicing once more.
        EXPECT_EQ (out.right[2 * d], out.left[d]);
        // Dividing out the click and the output gain leaves what one pass through the voicing does
        // to the first sample of a click. The output gain lies outside the loop, so the repeat at
        // 3d, fed from the one at 2d, gains only another factor of feedback × voiced.
        const double voiced = out.left[d] / (engine.delay (0).voice().outputGain() * click);
        EXPECT_NEAR (out.left[3 * d], feedback * voiced * out.right[2 * d], 1e-3 * std::abs (out.left[3 * d]));
        // The sample just before the repeat must be almost silent, which shows that the echo
        // starts at 3d and that the filters' ringing from the earlier one has died away.
        EXPECT_LT (std::abs (out.left[3 * d - 1]), 1e-4f * std::abs (out.left[3 * d]));
    }
}

TEST (Delay, MonoFeedsBothLinesTheHalfSum)
{
    constexpr std::size_t length = 40000;
    // A click of 0.5 on the left alone has a half sum of (0.5 + 0) / 2 = 0.25, so the left output
    // must equal that of a stereo delay given 0.25 on the left.
    const auto mono = clickResponse (delaySolo (0, 1, 0.5f, 2), 0.5f, 0.0f, length);
    const auto stereoHalf = clickResponse (delaySolo (0, 1, 0.5f, 0), 0.25f, 0.0f, length);
    ASSERT_GT (peakIn (mono.left, 0, length), 0.0f);
    // Equality of the whole vectors also shows that mono mode has no 336-sample offset on the
    // right.
    EXPECT_EQ (mono.left, mono.right);
    EXPECT_EQ (mono.left, stereoHalf.left);
}

TEST (Delay, FeedbackZeroGivesOneRepeat)
{
    constexpr std::size_t d = 12000;
    for (const int flavor : { 0, 1, 2, 3 })
    {
        SCOPED_TRACE (testing::Message() << "voicing " << flavor);
        const auto out = clickResponse (delaySolo (1, flavor, 0.0f, 0), 0.5f, 0.0f, 3 * d);
        // The voicings spread the click over several samples, so the first repeat is measured as a
        // peak over 200 samples rather than at one.
        const float first = peakIn (out.left, d, d + 200);
        EXPECT_GT (first, 0.01f);
        EXPECT_LT (peakIn (out.left, 2 * d - 10, 3 * d), 1e-6f * first);
        if (flavor == 0)
        {
            EXPECT_EQ (peakIn (out.left, d + 1, 3 * d), 0.0f) << "the plain mode returns the raw taps";
        }
    }
}

// Plain mode: the second repeat has passed the 150 Hz low-cut and the one-pole low-pass once, the
// latter darker on Delay 1.
TEST (Delay, PlainLoopFiltersEachRepeat)
{
    constexpr std::size_t d = 12000;
    constexpr float feedback = 0.5f;
    // Coefficients of one-pole filters, 1 - e^(-2πf / rate): about 0.0194 at 150 Hz and 0.4937 at
    // 5200 Hz.
    const double c150 = 1.0 - std::exp (-twoPi * 150.0 / rate);
    const double c5200 = 1.0 - std::exp (-twoPi * 5200.0 / rate);
    for (const int n : { 0, 1 })
    {
        SCOPED_TRACE (testing::Message() << "delay " << n + 1);
        const auto out = clickResponse (delaySolo (n, 0, feedback, 0), 1.0f, 0.0f, 2 * d + 10);
        const double darker = n == 0 ? 0.72 : 1.0;
        // Only the first sample of each repeat is compared. A low-cut passes 1 - c150 of a click's
        // first sample and a low-pass passes c5200 of it, so the ratio is 0.5 × 0.9806 × 0.4937,
        // about 0.242 on Delay 2, and 0.72 times that, about 0.174, on Delay 1.
        EXPECT_NEAR (out.left[2 * d] / out.left[d], feedback * (1.0 - c150) * c5200 * darker, 1e-6);
    }
}

// Each section's magnitude where the equaliser forms have a known value: Q at a high-pass or
// low-pass corner, the full gain at a peak's centre, half the shelf gain (in dB) at its corner.
TEST (DelayVoice, SectionsMatchTheVoicingTable)
{
    // At tone 100 the shelf rises from 1.5912243 dB to 3 dB. The loop is expected to be turned
    // down by that rise plus 0.01 dB, in total 1.4187757 dB or a factor of about 0.849.
    const double trim100 = fromDb (-(3.0 - 1.5912243 + 0.01));
    struct Case
    {
        const char* what;
        int flavour;
        float tone, sampleRate;
        int section;
        double hz, expected;
    };
    // Section 0 is the high-pass and also carries a broadband gain, so its corner is expected at Q
    // × gain and its top at the gain alone. Tone 25 lies halfway between tones 0 and 50: the shelf
    // in decibels, (1.59 + 7) / 2 - 7 = -2.70 dB, and the low-pass as a geometric mean, about 6358
    // Hz. At 48 kHz the medium low-pass stops at 0.45 × 48000 = 21600 Hz; at 96 kHz it reaches its
    // full 22000 Hz.
    const Case cases[] = {
        { "slap high-pass corner", 1, 50, 48000, 0, 79.708725, 0.4530023 * 0.31129017 },
        { "slap high-pass top", 1, 50, 48000, 0, 23999.0, 0.31129017 },
        { "slap peak", 1, 50, 48000, 1, 985.5589, fromDb (10.173265) },
        { "slap peak far below", 1, 50, 48000, 1, 1.0, 1.0 },
        { "slap shelf corner", 1, 50, 48000, 2, 2456.956, fromDb (1.5912243 / 2) },
        { "slap shelf top", 1, 50, 48000, 2, 23999.0, fromDb (1.5912243) },
        { "slap low-pass corner", 1, 50, 48000, 3, 15549.647, 0.707 },
        { "slap low-pass bottom", 1, 50, 48000, 3, 1.0, 1.0 },
        { "tone 0 shelf", 1, 0, 48000, 2, 2456.956, fromDb (-3.5) },
        { "tone 0 low-pass", 1, 0, 48000, 3, 2600.0, 0.707 },
        { "tone 25 shelf", 1, 25, 48000, 2, 2456.956, fromDb (((1.5912243 + 7.0) * 0.5 - 7.0) / 2) },
        { "tone 25 low-pass", 1, 25, 48000, 3, std::sqrt (2600.0 * 15549.647), 0.707 },
        { "tone 100 shelf", 1, 100, 48000, 2, 2456.956, fromDb (1.5) },
        { "tone 100 low-pass", 1, 100, 48000, 3, 20000.0, 0.707 },
        { "tone 100 trims the loop", 1, 100, 48000, 0, 79.708725, 0.4530023 * 0.31129017 * trim100 },
        { "tone above 100 is 100", 1, 250, 48000, 2, 2456.956, fromDb (1.5) },
        { "medium high-pass", 2, 50, 48000, 0, 441.2802, 0.5922486 * 1.1895099 },
        { "medium peak", 2, 50, 48000, 1, 601.93323, fromDb (-6.4705367) },
        { "medium shelf", 2, 50, 48000, 2, 3876.642, fromDb (-9.016566 / 2) },
        { "medium low-pass held below 0.45 × rate", 2, 50, 48000, 3, 21600.0, 0.707 },
        { "medium low-pass at 96 kHz", 2, 50, 96000, 3, 22000.0, 0.707 },
        { "medium ignores the tone", 2, 0, 48000, 3, 21600.0, 0.707 },
        { "long high-pass", 3, 50, 48000, 0, 204.55269, 0.45 * 1.0987878 },
        { "long peak", 3, 50, 48000, 1, 5000.0, fromDb (-14.034885) },
        { "long shelf", 3, 50, 48000, 2, 10000.0, fromDb (1.5) },
        { "long low-pass 1", 3, 50, 48000, 3, 4073.2432, 0.707 },
        { "long low-pass 4", 3, 50, 48000, 6, 4073.2432, 0.707 },
    };
    for (const auto& c : cases)
    {
        DelayVoice v;
        v.setup (c.flavour, c.sampleRate, c.tone);
        // The tolerance is relative, 0.02 % of the expected value, so small and large gains are
        // held equally tightly.
        EXPECT_NEAR (magnitude (v.section (c.section), c.hz, c.sampleRate), c.expected, 2e-4 * c.expected) << c.what;
    }
}

TEST (DelayVoice, GainsDriveAndSectionCount)
{
    struct Case
    {
        int flavour;
        float tone;
        float gain, drive;
        int sections;
    };
    // At tone 100 the output gain is divided by the same trim that lowers the loop, giving about
    // 0.452, so trim × output gain stays at 0.38408515. Changing one without the other would make
    // the tone control shift the level. Voicing 3 has seven sections because it ends in four
    // low-passes instead of one.
    const Case cases[] = {
        { 1, 50, 0.38408515f, 2.3f, 4 },
        { 1, 0, 0.38408515f, 2.3f, 4 },
        { 1, 100, (float) (0.38408515 / fromDb (-(3.0 - 1.5912243 + 0.01))), 2.3f, 4 },
        { 2, 100, 1.2012471f, 3.5f, 4 },
        { 3, 0, 0.81255656f, 2.8f, 7 },
    };
    for (const auto& c : cases)
    {
        DelayVoice v;
        v.setup (c.flavour, rate, c.tone);
        EXPECT_FLOAT_EQ (v.outputGain(), c.gain) << "voicing " << c.flavour << " tone " << c.tone;
        EXPECT_FLOAT_EQ (v.driveAmount(), c.drive);
        EXPECT_EQ (v.sectionCount(), c.sections);
    }
}

TEST (DelayVoice, ToneMovesOnlyTheShelfAndLowPass)
{
    DelayVoice dark, neutral;
    // Both tones are at or below 50 on purpose. At tone 100 the high-pass section carries the loop
    // trim, so its b0 would differ as well.
    dark.setup (1, rate, 0.0f);
    neutral.setup (1, rate, 50.0f);
    for (const int k : { 0, 1 })
        EXPECT_EQ (dark.section (k).b0, neutral.section (k).b0) << "section " << k;
    for (const int k : { 2, 3 })
        EXPECT_NE (dark.section (k).b0, neutral.section (k).b0) << "section " << k;
}

TEST (DelayVoice, NewVoicingOrRateClearsStatesNewToneKeepsThem)
{
    struct Setup
    {
        int flavour;
        float sampleRate, tone;
    };
    struct Case
    {
        const char* what;
        Setup next;
        bool cleared;
    };
    const Setup start { 1, 48000, 50 };
    const Case cases[] = {
        { "same setup", start, false },
        { "new tone", { 1, 48000, 20 }, false },
        { "new voicing", { 2, 48000, 50 }, true },
        { "new sample rate", { 1, 96000, 50 }, true },
        { "plain mode leaves the chain alone", { 0, 96000, 50 }, false },
    };
    for (const auto& c : cases)
    {
        DelayVoice v;
        v.setup (start.flavour, start.sampleRate, start.tone);
        // Sine on channel 0 and cosine on channel 1 give the two channels different states, so a
        // setup that cleared or mixed up just one of them would show.
        for (int i = 0; i < 100; ++i)
        {
            v.process (std::sin ((float) i), 0);
            v.process (std::cos ((float) i), 1);
        }
        // A copy is needed, because the next setup may overwrite the sections.
        std::array<DelayVoice::Section, DelayVoice::maxSections> before;
        for (int k = 0; k < DelayVoice::maxSections; ++k)
            before[(std::size_t) k] = v.section (k);
        // The last section in use must hold something on the second channel, or the cleared cases
        // would pass without any clearing.
        ASSERT_NE (before[3].z1[1], 0.0f);

        v.setup (c.next.flavour, c.next.sampleRate, c.next.tone);
        const std::array<float, 2> zero {};
        for (int k = 0; k < DelayVoice::maxSections; ++k)
        {
            EXPECT_EQ (v.section (k).z1, c.cleared ? zero : before[(std::size_t) k].z1) << c.what << ", section " << k;
            EXPECT_EQ (v.section (k).z2, c.cleared ? zero : before[(std::size_t) k].z2) << c.what << ", section " << k;
        }
    }

    // The table shows that switching to plain mode keeps the states, so the clearing must come
    // from the second switch, although voicing and rate are the same as at first.
    DelayVoice v;
    v.setup (1, rate, 50.0f);
    v.process (1.0f, 0);
    v.setup (0, rate, 50.0f);
    v.setup (1, rate, 50.0f);
    EXPECT_EQ (v.section (0).z1[0], 0.0f) << "coming back from the plain mode is a new voicing";
}

// However loud the input, a pass through a voicing stays in the order of 1 ÷ drive (the low-pass
// after the saturation overshoots on a full-swing signal near the top of the band).
TEST (DelayVoice, SaturationBoundsEveryPass)
{
    for (const int flavour : { 1, 2, 3 })
        for (const float level : { 10.0f, 1.0e6f })
        {
            DelayVoice v;
            v.setup (flavour, rate, 100.0f);
            float peak = 0.0f;
            // The phase grows with the square of i, so the frequency climbs by 0.02 radians per
            // sample, passes the top of the band after about 157 samples, folds back and keeps
            // sweeping. The filters thus meet loud input over the whole band.
            for (int i = 0; i < 48000; ++i)
                peak = std::max (peak, std::abs (v.process (level * std::sin (0.01f * (float) i * (float) i), 0)));
            EXPECT_LT (peak, 3.0f / v.driveAmount()) << "voicing " << flavour << ", level " << level;
        }
}

TEST (Delay, ReadsStayInsideTheLines)
{
    Delay delay;
    const int length = 20000;
    delay.prepare (rate, length);
    // The longest readable delay is two samples less than the line: 19998 for a length of 20000.
    const auto last = (std::size_t) (length - 2);
    struct Case
    {
        double time;
        int spatial;
        std::size_t arrival;
    };
    // A time of 0.25 must be raised to 1 sample, and one of 1.0e9 lowered to the longest. The
    // second case uses stereo mode, where the right line would otherwise read 336 samples later,
    // so both sides must meet the same limit.
    for (const Case c : { Case { 0.25, 2, 1 }, Case { 1.0e9, 0, last } })
    {
        delay.update (0, 50.0f, 0.0f, c.spatial, 1.0f);
        delay.reset();
        // Written directly and after update and reset, so that neither can replace the value under
        // test before the first read.
        delay.time = c.time;
        // Zero means not heard yet, which is unambiguous because no read is shorter than one
        // sample. If an echo never comes, the loop ends after `last` and the zero fails the
        // comparison.
        std::size_t left = 0, right = 0;
        for (std::size_t i = 0; i <= last && (left == 0 || right == 0); ++i)
        {
            const Stereo y = delay.process (i == 0 ? Stereo { 1.0f, 1.0f } : Stereo {});
            left = left == 0 && y.left != 0.0f ? i : left;
            right = right == 0 && y.right != 0.0f ? i : right;
        }
        EXPECT_EQ (left, c.arrival) << "time " << c.time;
        EXPECT_EQ (right, c.arrival) << "time " << c.time;
    }

    // The last argument is in samples, not milliseconds, as the expected target of 100.0 shows.
    delay.update (0, 50.0f, 0.0f, 2, 100.0f);
    delay.update (0, 50.0f, 0.0f, 2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (delay.timeTarget, 100.0) << "a non-finite time keeps the last one";
}

TEST (Delay, ResetClearsLinesAndFeedbackStates)
{
    for (const int flavor : { 0, 1 })
    {
        const Settings s = delaySolo (0, flavor, 0.7f, 0, 100.0f);
        Engine used;
        settle (used, s);
        // Repeats are 4800 samples apart at feedback 0.7, so the delay is still sounding when it
        // is reset after 20000 samples.
        clickResponse (used, s, 0.5f, -0.5f, 20000);
        used.reset();
        // The engine is not settled again, whereas the fresh one is. Exact equality therefore also
        // requires that reset leaves the delay time on its target.
        const auto afterReset = clickResponse (used, s, 0.3f, 0.2f, 20000);
        const auto fresh = clickResponse (s, 0.3f, 0.2f, 20000);
        EXPECT_EQ (afterReset.left, fresh.left) << "voicing " << flavor;
        EXPECT_EQ (afterReset.right, fresh.right) << "voicing " << flavor;
    }
}

// After a single click the delay runs exactly its tail length, then stops with its state frozen.
TEST (Delay, TailGatingStopsTheDelayAfterItsRepeats)
{
    Settings s = delaySolo (0, 1, 0.5f, 0);
    s.delay1.mode = 1;
    s.delay1.division = 2; // 1/16 at 120 bpm: 6000 samples, the right line 336 more
    Engine engine;
    settle (engine, s);
    const auto tail = (std::size_t) engine.tailLength (0);
    // At feedback 0.5 the 20th pass is the first below one millionth, or -120 dB. Each pass is
    // counted at the longer right line, 6000 + 336 samples, and 4800 samples (100 ms) are added:
    // 131520 in all.
    ASSERT_EQ (tail, 20u * 6336u + 4800u);

    const auto out = clickResponse (engine, s, 1.0f, 1.0f, tail + 48000);
    // A non-zero last sample shows that the gate did not close early; the exact zeros from `tail`
    // on show that it did not close late.
    EXPECT_GT (std::max (std::abs (out.left[tail - 1]), std::abs (out.right[tail - 1])), 0.0f);
    EXPECT_EQ (peakIn (out.left, tail, out.left.size()), 0.0f);
    EXPECT_EQ (peakIn (out.right, tail, out.right.size()), 0.0f);
}

// The gate closes only once every repeat has fallen 120 dB below the click, in each stereo mode,
// plain or voiced:
// the same click through a delay whose gate a trickle of barely audible input (2 × 10⁻¹²) keeps
// open holds nothing louder after the tail length.
TEST (Delay, TailGateOutlastsEveryAudibleRepeat)
{
    for (const int spatial : { 0, 1, 2 })
        for (const float feedback : { 0.3f, 0.75f })
            for (const float ms : { 5.0f, 120.0f })
            for (const int flavor : { 0, 2 })
            {
                const Settings s = delaySolo (1, flavor, feedback, spatial, ms);
                Engine engine;
                settle (engine, s);
                const auto tail = (std::size_t) engine.tailLength (1);
                // The trickle covers the whole buffer, so the input never counts as silent and the
                // delay keeps running past the length at which it would otherwise stop.
                Output open { std::vector<float> (tail + 4800, 2.0e-12f), std::vector<float> (tail + 4800, 2.0e-12f) };
                open.left[0] = open.right[0] = 1.0f;
                test::run (engine, open.left, open.right, s);
                const float after = std::max (peakIn (open.left, tail, open.left.size()), peakIn (open.right, tail, open.right.size()));
                // The click is 1.0, so 1.0e-6 is 120 dB below it. The trickle lies far under that
                // limit and cannot cause a failure by itself.
                EXPECT_LT (after, 1.0e-6f) << "stereo mode " << spatial << ", feedback " << feedback << ", " << ms << " ms, voicing " << flavor;
            }
}
