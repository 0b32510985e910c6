/*
 * Checks the processor's parameters as a host meets them: their order, ids, names, ranges and
 * defaults, the module each one belongs to, the texts for their values, and what a write or a
 * reset does to the mode flags. Most tests hold a table of literal rows against a live processor,
 * reached by index through parameterAt or by id through parameters(). Each test builds its own
 * processors, so no state passes between tests. Values in the tables are plain ones, in the
 * parameter's own unit, while the host side works in 0 to 1, hence the conversions around many
 * expectations.
 */
#include "ProcessorHarness.h"
#include "HostTexts.h"

using namespace velmorafx;

namespace
{
// One row of the table below: a position in the host's list and what the parameter there must
// report. The three floats are plain values, not 0 to 1.
struct Expected
{
    int index;
    const char* id;
    const char* name;
    float min, max, def;
};

// The index must lie within the list and the entry must be a RangedAudioParameter, because the
// cast's result is dereferenced at once. That type brings the id, the range and the conversion to
// plain values.
juce::RangedAudioParameter& parameterAt (VelmoraFXProcessor& p, int index)
{
    return *dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[index]);
}
} // namespace

TEST (Parameters, HostSeesAll87InOrderWithNamesRangesAndDefaults)
{
    VelmoraFXProcessor p;
    // Stops the test on a wrong count, so the loops below never index past the end of a shorter
    // list.
    ASSERT_EQ (p.getParameters().size(), 87);
    // Ties the enum to the host's order: a parameter inserted or moved shifts the ids from that
    // place on and fails here with its index.
    for (int i = 0; i < 87; ++i)
        EXPECT_EQ (parameterAt (p, i).getParameterID(), param::id ((param::Index) i)) << i;

    // A sample of the list, in no special order, since each row carries its index. The decay row
    // runs from 0.3 to 8 although its name says ms: the plain value is in seconds, and 2.3 is
    // shown as "2300 ms".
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
        // The default is stored as 0 to 1 and converted back, which can round, so it gets a
        // tolerance where the range ends above must match as floats.
        EXPECT_NEAR (param.convertFrom0to1 (param.getDefaultValue()), r.def, 1.0e-4f);
        // Reads the value the parameter holds now, so a new processor must also stand at its
        // defaults.
        EXPECT_NEAR (test::plainOf (p, r.id), r.def, 1.0e-4f);
    }
    // The insert ids have a gap: insert0 sits at 83 and insert5 at 86, which leaves room for only
    // two between them.
    EXPECT_EQ (p.parameters().getParameter ("insert3"), nullptr);
    EXPECT_EQ (p.parameters().getParameter ("insert4"), nullptr);
}

// A parameter's module (what the panel groups and dims it with) agrees with its host name wherever
// the name starts with the module's; the rest are the older and unprefixed controls, named here.
TEST (Parameters, EachBelongsToTheModuleItsNameSays)
{
    VelmoraFXProcessor p;
    for (int i = 0; i < param::count; ++i)
    {
        const auto index = (param::Index) i;
        const auto name = parameterAt (p, i).getName (100);
        SCOPED_TRACE (name);
        for (int m = 0; m < numModules; ++m)
        {
            // The added space keeps a module's name from matching a longer word that begins with
            // it. A name that matches no module passes without any expectation, which is why the
            // table below is needed.
            if (name.startsWith (juce::String (moduleRow (m).name) + " "))
            {
                EXPECT_EQ (param::moduleOf (index), m);
            }
        }
    }
    // Here -1 stands for a control that belongs to no module.
    const std::pair<const char*, int> unprefixed[] = {
        { "shortNote", delay1Port },     { "slap", delay1Port },         { "shortTone", delay1Port },
        { "delay1Legacy", delay1Port },  { "feed", delay2Port },         { "longTone", delay2Port },
        { "decay", reverbPort },         { "predelay", reverbPort },     { "frequency", filterPort },
        { "shape", filterPort },         { "level4", distortionPort },   { "doubleLeftMs", doublingPort },
        { "mix", -1 },                   { "input", -1 },                { "bypass", -1 },
        { "patch", -1 },                 { "edge6", -1 },
    };
    for (const auto& [id, module] : unprefixed)
        EXPECT_EQ (param::moduleOf ((param::Index) param::indexOf (id)), module) << id;
}

// Values as hosts show them, in each parameter's unit, and typed texts read back as hosts hand them
// over: through the parameters' own text functions.
TEST (Parameters, ValueTextsInTheirUnitsAndBack)
{
    VelmoraFXProcessor p;
    struct Shown
    {
        const char* id;
        float plain;
        const char* text;
    };
    // The edge texts spell out a bit mask: 39 is 1 + 2 + 4 + 32, the bits of Delay 1, Delay 2,
    // Reverb and Doubling, while 16 alone is Distortion and 128 alone is Output.
    const Shown shown[] = {
        { "decay", 4.0f, "4000 ms" },   { "decay", 2.3f, "2300 ms" },   { "slap", 95.0f, "95 ms" },
        { "delay1Ms", 250.0f, "250 ms" }, { "amount0", 50.0f, "50 %" },  { "level3", 150.0f, "150 %" },
        { "lpf", 14202.0f, "14202 Hz" }, { "filterHP", 20.0f, "20 Hz" }, { "output", -3.0f, "-3.0 dB" },
        { "input", 0.0f, "0.0 dB" },     { "shape", -40.6f, "-41" },     { "on0", 1.0f, "On" },
        { "bypass", 0.0f, "Off" },
        { "delay1Division", 3.0f, "1/8" }, { "delay1Feel", 1.0f, "Dotted" }, { "verbMode", 2.0f, "Velmora Plate" },
        { "filterLPSlope", 0.0f, "12 dB/oct" }, { "edge0", 128.0f, "Output" }, { "edge3", 16.0f, "Distortion" },
        { "edge4", 39.0f, "Delay 1 + Delay 2 + Reverb + Doubling" }, { "edge1", 0.0f, "None" },
    };
    for (const auto& s : shown)
    {
        auto* parameter = p.parameters().getParameter (s.id);
        ASSERT_NE (parameter, nullptr) << s.id;
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (s.plain), 128), juce::String (s.text)) << s.id << " " << s.plain;
    }
    // Between whole numbers (as the range, with its step, never holds them) halves go to the even one.
    const auto plainNumber = param::unitOf ("shape", "Legacy filter shape");
    EXPECT_EQ (param::valueToText (plainNumber, 2.5f), "2");
    EXPECT_EQ (param::valueToText (plainNumber, 3.5f), "4");
    // Rounded to one decimal this is zero, and the text must not keep the minus sign.
    EXPECT_EQ (param::valueToText (param::unitOf ("output", "Output dB"), -0.04f), "0.0 dB");

    struct Typed
    {
        const char* id;
        const char* text;
        float plain; // after the range limits it
    };
    // Numbers are read in the shown unit, then limited: "12000" for decay means 12 seconds and
    // ends at 8. A text without a number ends at the low end, 40 for slap. Destination names add
    // up their bits, 4 + 128 = 132, and a bare number is taken as the mask itself.
    const Typed typed[] = {
        { "decay", "450", 0.45f },      { "decay", "450 ms", 0.45f },  { "decay", "12000", 8.0f },
        { "slap", "250 ms", 250.0f },   { "slap", "fast", 40.0f },     { "slap", "  -12.5xyz", 40.0f },
        { "output", "-6.0 dB", -6.0f }, { "mix", "75 %", 75.0f },      { "on0", "On", 1.0f },
        { "delay1Division", "1/8", 3.0f }, { "edge0", "Reverb + Output", 132.0f }, { "edge0", "39", 39.0f },
        { "edge0", "none", 0.0f },
    };
    for (const auto& t : typed)
    {
        auto* parameter = p.parameters().getParameter (t.id);
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValueForText (t.text)), t.plain, 1.0e-5f) << t.id << " " << t.text;
    }

    // Every value's text reads back as that value.
    for (auto* parameter : p.getParameters())
        for (const float v : { 0.0f, 0.37f, 1.0f })
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto text = ranged->getText (v, 128);
            // The expected side is snapped to the range's steps first, because 0.37 may fall
            // between two of them: on a 0 to 6 choice it is 2.22, which snaps to 2, or 0.333.
            EXPECT_NEAR (ranged->getValueForText (text), ranged->convertTo0to1 (ranged->convertFrom0to1 (v)), 1.0e-6f)
                << ranged->getParameterID() << " " << text;
        }
}

TEST (Parameters, DelayTimesCentreOn300ms)
{
    VelmoraFXProcessor p;
    for (const char* id : { "delay1Ms", "delay2Ms" })
    {
        auto* ms = p.parameters().getParameter (id);
        EXPECT_NEAR (ms->convertFrom0to1 (0.5f), 300.0f, 1.0f);
        EXPECT_FLOAT_EQ (ms->convertFrom0to1 (0.0f), 1.0f);
        EXPECT_FLOAT_EQ (ms->convertFrom0to1 (1.0f), 4000.0f);
        // The skew that puts 300 in the middle of 1 to 4000 is log (0.5) / log (299 / 3999), about
        // 0.2673.
        EXPECT_NEAR (ms->getNormalisableRange().skew, 0.2673f, 1.0e-4f);
    }
}

TEST (Parameters, SwitchesReadBackCleanly)
{
    VelmoraFXProcessor p;
    auto* on = p.parameters().getParameter ("on0");
    // The cast also gives null when the id is not found, so this one check covers both a missing
    // parameter and one of another type.
    ASSERT_NE (dynamic_cast<StableFXBool*> (on), nullptr);
    on->setValueNotifyingHost (0.7f);
    // The switch must read back as exactly 1, not as the 0.7 that was written.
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
    // The last three rows must raise no flag at all.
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
        // All three start lowered, so a flag found raised afterwards was raised by this one write.
        p.delay1Modern = p.delay2Modern = p.filterModern = false;
        test::setPlain (p, c.id, c.value);
        EXPECT_EQ (p.delay1Modern.load(), c.delay1);
        EXPECT_EQ (p.delay2Modern.load(), c.delay2);
        EXPECT_EQ (p.filterModern.load(), c.filter);
    }

    VelmoraFXProcessor restoring;
    restoring.delay1Modern = false;
    // The table shows writes to current controls raising their flag; while restoringState is set,
    // such a write must leave it as it was.
    restoring.restoringState = true;
    test::setPlain (restoring, "delay1Feedback", 60);
    EXPECT_FALSE (restoring.delay1Modern.load());
}

// The user's reset: the default exactly, in one gesture of its own; a current control reset where it
// already stands still hands its delay over, as taking hold of it does.
TEST (Parameters, AResetToDefaultIsOneGestureAndTakesHoldOfItsControl)
{
    VelmoraFXProcessor p;
    test::setPlain (p, "mix", 12);
    auto& time = parameterAt (p, param::delay1Ms);
    // Puts the time exactly on its default, so the two resets below cover a value that moves and
    // one that does not.
    time.setValueNotifyingHost (time.getDefaultValue());
    // Has to follow the write above, which may raise the flag itself; otherwise the check after
    // the reset would prove nothing.
    p.delay1Modern = false;
    test::HostLog log;
    p.addListener (&log);
    p.resetToDefault (param::mix);
    p.resetToDefault (param::delay1Ms);
    p.removeListener (&log);

    const auto& mix = parameterAt (p, param::mix);
    EXPECT_EQ (mix.getValue(), mix.getDefaultValue());
    EXPECT_TRUE (p.delay1Modern.load());
    const int m = param::mix, ms = param::delay1Ms;
    // Begin, change and end for each reset, in the order of the calls. The second reset sends its
    // change too, although the value stays the same.
    EXPECT_EQ (log.events, (std::vector<std::pair<char, int>> { { 'b', m }, { 'c', m }, { 'e', m }, { 'b', ms }, { 'c', ms }, { 'e', ms } }));
}
