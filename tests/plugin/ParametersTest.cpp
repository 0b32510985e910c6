/*
 * Checks the parameter list as a host meets it: order, ids, names, ranges and defaults, the
 * conversion between value and text, and the flags that a write to a control raises. Expected
 * numbers are in plain units, while the host side works in 0 to 1, so most checks go through a
 * parameter's own conversion. Every test builds its own processor, so no write carries over from
 * one test to the next.
 */
#include "ProcessorHarness.h"

using namespace velmorafx;

namespace
{
struct Expected
{
    int index;
    const char* id;
    const char* name;
    float min, max, def;
};

juce::RangedAudioParameter& parameterAt (VelmoraFXProcessor& p, int index)
{
    return *dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[index]);
}
} // namespace

TEST (Parameters, HostSeesAll87InOrderWithNamesRangesAndDefaults)
{
    VelmoraFXProcessor p;
    ASSERT_EQ (p.getParameters().size(), 87);
    // The enum value doubles as the host's position, so inserting an entry in the middle shifts
    // every later parameter and fails here.
    for (int i = 0; i < 87; ++i)
        EXPECT_EQ (parameterAt (p, i).getParameterID(), param::id ((param::Index) i)) << i;

    // A selection of rows, not the full list. Ranges are in stored units, which can differ from
    // the name: "Decay ms" is held in seconds, 0.3 to 8.
    const Expected rows[] = {
        { 0, "on0", "Delay 1 On", 0, 1, 0 },
        { 5, "amount2", "Reverb Amount %", 0, 100, 100 },
        { 4, "on2", "Reverb On", 0, 1, 1 },
        { 1, "amount0", "Delay 1 Mix %", 0, 100, 100 },
        { 12, "shortNote", "Short timing", 0, 2, 0 },
        { 14, "slap", "Slap ms", 40, 250, 95 },
        { 19, "feed", "Long feed % (automate for throws)", 0, 100, 100 },
        { 20, "verbMode", "Reverb environment", 0, 2, 2 },
        { 21, "decay", "Decay ms", 0.3f, 8.0f, 2.3f },
        { 24, "lpf", "Reverb LPF Hz", 2000, 18000, 14202 },
        { 27, "shape", "Legacy filter shape", -100, 100, 0 },
        { 32, "patch", "Patch", 0, 6, 0 },
        { 37, "edge4", "Cable mask 4", 0, 255, 39 },
        { 39, "edge6", "Cable mask 6", 0, 255, 8 },
        { 40, "input", "Input dB", -24, 12, 0 },
        { 49, "delay1Flavor", "Delay 1 legacy character", 0, 2, 0 },
        { 50, "delay1Mode", "Delay 1 timing mode", 0, 1, 1 },
        { 51, "delay1Division", "Delay 1 division", 0, 6, 4 },
        { 54, "delay1Ms", "Delay 1 time ms", 1, 4000, 250 },
        { 57, "delay1Legacy", "Legacy original delay 1", 0, 1, 0 },
        { 64, "delay2Feedback", "Delay 2 feedback %", 0, 75, 25 },
        { 70, "filterLP", "Filter LP Hz", 23, 20000, 20000 },
        { 73, "filterHPSlope", "Filter HP slope", 0, 2, 1 },
        { 76, "doubleRightMs", "Doubler right voice ms", 10, 50, 21 },
        { 79, "level2", "Module 2 Level % (100 unity, 200 +6dB)", 0, 200, 100 },
        { 83, "insert0", "Delay 1 Insert (dry/wet + bypass)", 0, 1, 0 },
        { 86, "insert5", "Doubling Insert (dry/wet + bypass)", 0, 1, 0 },
    };
    for (const auto& r : rows)
    {
        auto& param = parameterAt (p, r.index);
        SCOPED_TRACE (r.id);
        EXPECT_EQ (param.getParameterID(), r.id);
        EXPECT_EQ (param.getName (100), r.name);
        EXPECT_FLOAT_EQ (param.getNormalisableRange().start, r.min);
        EXPECT_FLOAT_EQ (param.getNormalisableRange().end, r.max);
        // The default comes back normalised, so it is converted to plain units first; the
        // tolerance absorbs the rounding of a skewed range.
        EXPECT_NEAR (param.convertFrom0to1 (param.getDefaultValue()), r.def, 1.0e-4f);
        EXPECT_NEAR (test::plainOf (p, r.id), r.def, 1.0e-4f);
    }
    // The insert ids have a gap: indices 83 to 86 are insert0, insert1, insert2 and insert5, so a
    // loop over module numbers must expect null for 3 and 4.
    EXPECT_EQ (p.parameters().getParameter ("insert3"), nullptr);
    EXPECT_EQ (p.parameters().getParameter ("insert4"), nullptr);
}

TEST (Parameters, ValueTextAndTextValue)
{
    VelmoraFXProcessor p;
    auto* decay = p.parameters().getParameter ("decay");
    // Text is in milliseconds and the value in seconds: 2.3 shows as "2300" and "450" reads as
    // 0.45. "12000" would be 12 s, so it stops at the range's end, 8.
    EXPECT_EQ (decay->getText (decay->convertTo0to1 (2.3f), 0), "2300");
    EXPECT_NEAR (decay->convertFrom0to1 (decay->getValueForText ("450")), 0.45f, 1.0e-6f);
    EXPECT_NEAR (decay->convertFrom0to1 (decay->getValueForText ("12000")), 8.0f, 1.0e-6f);

    // Rounds to the nearest whole number with ties going to the even one: 2.5 gives "2" but 3.5
    // gives "4".
    EXPECT_EQ (param::valueToText ("shape", -40.6f), "-41");
    EXPECT_EQ (param::valueToText ("shape", 2.5f), "2");
    EXPECT_EQ (param::valueToText ("shape", 3.5f), "4");

    auto* slap = p.parameters().getParameter ("slap");
    EXPECT_FLOAT_EQ (slap->convertFrom0to1 (slap->getValueForText ("250 ms")), 250.0f);
    // Text without a number lands on the range's minimum, 40, and not on the default of 95.
    EXPECT_FLOAT_EQ (slap->convertFrom0to1 (slap->getValueForText ("fast")), 40.0f);
    // The bare conversion skips leading spaces and ignores what follows the number, but does not
    // limit: -12.5 lies below slap's minimum of 40.
    EXPECT_FLOAT_EQ (param::textToValue ("slap", "  -12.5xyz"), -12.5f);
}

TEST (Parameters, DelayTimesCentreOn300ms)
{
    VelmoraFXProcessor p;
    for (const char* id : { "delay1Ms", "delay2Ms" })
    {
        auto* ms = p.parameters().getParameter (id);
        // The skew puts 300 ms at the middle of the control: ln 0.5 ÷ ln (299 ÷ 3999) ≈ 0.2673.
        EXPECT_NEAR (ms->convertFrom0to1 (0.5f), 300.0f, 1.0f);
        EXPECT_FLOAT_EQ (ms->convertFrom0to1 (0.0f), 1.0f);
        EXPECT_FLOAT_EQ (ms->convertFrom0to1 (1.0f), 4000.0f);
        EXPECT_NEAR (ms->getNormalisableRange().skew, 0.2673f, 1.0e-4f);
    }
}

TEST (Parameters, SwitchesReadBackCleanly)
{
    VelmoraFXProcessor p;
    auto* on = p.parameters().getParameter ("on0");
    ASSERT_NE (dynamic_cast<StableFXBool*> (on), nullptr);
    // Values between the two ends snap to a full 0 or 1, so a host reading the switch back does
    // not see 0.7.
    on->setValueNotifyingHost (0.7f);
    EXPECT_EQ (on->getValue(), 1.0f);
    on->setValueNotifyingHost (0.49f);
    EXPECT_EQ (on->getValue(), 0.0f);

    // The host's bypass switch is our own "Bypass", so a host shows one and gets the crossfade.
    EXPECT_EQ (p.getBypassParameter(), p.parameters().getParameter ("bypass"));
}

TEST (Parameters, CurrentControlsRaiseTheirModeFlagOnly)
{
    struct Case
    {
        const char* id;
        float value;
        bool delay1, delay2, filter;
    };
    const Case cases[] = {
        { "delay1Tone", 20, true, false, false },   { "delay2Ms", 900, false, true, false },
        { "filterLPSlope", 2, false, false, true },  { "filterHP", 300, false, false, true },
        { "frequency", 3000, false, false, false }, { "shortTone", 2, false, false, false },
        { "doubleLeftMs", 30, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        VelmoraFXProcessor p;
        // Lowered by hand, so a flag found raised afterwards was raised by the one write below.
        p.delay1Modern = p.delay2Modern = p.filterModern = false;
        test::setPlain (p, c.id, c.value);
        EXPECT_EQ (p.delay1Modern.load(), c.delay1);
        EXPECT_EQ (p.delay2Modern.load(), c.delay2);
        EXPECT_EQ (p.filterModern.load(), c.filter);
    }

    VelmoraFXProcessor restoring;
    restoring.delay1Modern = false;
    // While this is set, a write to a delay 1 control leaves the flag as it was, so loading a
    // state does not mark it as edited.
    restoring.restoringState = true;
    test::setPlain (restoring, "delay1Feedback", 60);
    EXPECT_FALSE (restoring.delay1Modern.load());
}
