/*
 * Checks how parameter values become the settings snapshot that settings() returns. Each test sets
 * plain values on a fresh processor and reads the snapshot directly, without preparing it or
 * running a block. The delay fields have two sources: the delay1/delay2 parameters, or the older
 * short/long ones once delay1Modern and delay2Modern are cleared.
 */
#include "ProcessorHarness.h"

using namespace velmorafx;

// Two straight segments that meet at unity: 150 % is halfway from 1 to 1.9952623 (+6 dB), so
// 1.4976312, not the 1.41 that +3 dB would give.
TEST (Snapshot, LevelLaw)
{
    VelmoraFXProcessor p;
    const std::pair<float, float> cases[] = { { 200, 1.9952623f }, { 150, 1.4976312f }, { 100, 1.0f }, { 50, 0.5f }, { 0, 0.0f } };
    for (auto [percent, gain] : cases)
    {
        test::setPlain (p, "level3", percent);
        EXPECT_NEAR (p.settings().level[3], gain, 1.0e-6f) << percent;
    }
}

TEST (Snapshot, CurrentDelayControls)
{
    VelmoraFXProcessor p;
    test::setPlain (p, "delay2Mode", 0);
    test::setPlain (p, "delay2Ms", 700);
    test::setPlain (p, "delay2Feel", 2);
    test::setPlain (p, "delay2Spatial", 1);
    test::setPlain (p, "delay2Feedback", 60);
    test::setPlain (p, "delay2Feed", 40);
    test::setPlain (p, "delay2Tone", 80);
    const auto d = p.settings().delay2;
    // No parameter set above chooses the voicing, so 1 is what delay 2 gives without one.
    EXPECT_EQ (d.flavor, 1);
    EXPECT_EQ (d.mode, 0);
    EXPECT_FLOAT_EQ (d.ms, 700);
    EXPECT_EQ (d.feel, 2);
    EXPECT_EQ (d.spatial, 1);
    EXPECT_FLOAT_EQ (d.feedback, 0.6f);
    EXPECT_FLOAT_EQ (d.feed, 0.4f);
    // Tone keeps its 0 to 100 scale, while feedback and feed become fractions.
    EXPECT_FLOAT_EQ (d.tone, 80);
}

TEST (Snapshot, OlderDelayControlsWhileNotModern)
{
    VelmoraFXProcessor p;
    test::setPlain (p, "shortNote", 0);
    test::setPlain (p, "slap", 120);
    test::setPlain (p, "shortTone", 3);
    test::setPlain (p, "shortModifier", 1);
    test::setPlain (p, "shortFeedback", 30);
    test::setPlain (p, "longNote", 2);
    test::setPlain (p, "longTone", 2);
    test::setPlain (p, "feed", 70);
    test::setPlain (p, "longFeedback", 50);
    // These flags are plain members, not parameters, so setPlain can't reach them.
    p.delay1Modern = p.delay2Modern = false;

    const auto s = p.settings();
    EXPECT_EQ (s.delay1.flavor, 3);
    // Note 0 selects free time, so the 120 from "slap" counts; a division is filled in all the
    // same.
    EXPECT_EQ (s.delay1.mode, 0);
    EXPECT_EQ (s.delay1.division, 1);
    EXPECT_EQ (s.delay1.feel, 1);
    EXPECT_EQ (s.delay1.spatial, 1);
    EXPECT_FLOAT_EQ (s.delay1.ms, 120);
    EXPECT_FLOAT_EQ (s.delay1.feedback, 0.3f);
    EXPECT_FLOAT_EQ (s.delay1.feed, 1.0f);

    EXPECT_EQ (s.delay2.flavor, 2);
    EXPECT_EQ (s.delay2.mode, 1);
    // The two note lists start at different divisions: value 2 gives 5 here but 3 for the short
    // delay below.
    EXPECT_EQ (s.delay2.division, 5);
    EXPECT_EQ (s.delay2.spatial, 0);
    EXPECT_FLOAT_EQ (s.delay2.feedback, 0.5f);
    EXPECT_FLOAT_EQ (s.delay2.feed, 0.7f);

    test::setPlain (p, "shortNote", 2);
    EXPECT_EQ (p.settings().delay1.mode, 1);
    EXPECT_EQ (p.settings().delay1.division, 3);
}

// The older tone names the voicing itself, "Original" the plain one, on both delays.
TEST (Snapshot, EachOlderToneGivesItsVoicing)
{
    VelmoraFXProcessor p;
    p.delay1Modern = p.delay2Modern = false;
    for (int tone = 0; tone < 4; ++tone)
    {
        test::setPlain (p, "shortTone", (float) tone);
        test::setPlain (p, "longTone", (float) tone);
        const auto s = p.settings();
        EXPECT_EQ (s.delay1.flavor, tone);
        EXPECT_EQ (s.delay2.flavor, tone);
        // Tone 3 also switches the stereo mode to 1; the other tones leave it at 0.
        EXPECT_EQ (s.delay1.spatial, tone == 3 ? 1 : 0);
        EXPECT_EQ (s.delay2.spatial, tone == 3 ? 1 : 0);
        EXPECT_EQ (s.delay1.feed, 1.0f) << "the short delay is fed at exactly unity";
    }
}

TEST (Snapshot, FixedFieldsAndScaling)
{
    VelmoraFXProcessor p;
    test::setPlain (p, "insert5", 1);
    test::setPlain (p, "shape", -50);
    test::setPlain (p, "filterHPSlope", 2);
    const auto s = p.settings();
    EXPECT_EQ (s.insert, (std::array<bool, 6> { false, false, false, false, false, true }));
    EXPECT_FLOAT_EQ (s.shape, -0.5f);
    EXPECT_EQ (s.filterHPSlope, 2);
    // Mix, decay and the on switches are untouched here, so these lines pin their defaults;
    // changing a default breaks them.
    EXPECT_FLOAT_EQ (s.mix, 0.5f);
    EXPECT_FLOAT_EQ (s.decay, 2.3f);
    EXPECT_EQ (s.on, (std::array<bool, 6> { false, false, true, false, false, false }));
}
