#include "ProcessorHarness.h"

using namespace velmorafx;

namespace
{
// A processor with every module off, prepared at 48 kHz.
struct Frame : ::testing::Test
{
    VelmoraFXProcessor p;

    void SetUp() override
    {
        test::setPlain (p, "on2", 0);
        test::prepare (p);
    }

    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, bool bypassed = false)
    {
        auto b = input;
        test::processAsHeard (p, b, 256, bypassed);
        return b;
    }
};

using test::TempoHead;
} // namespace

TEST_F (Frame, MixZeroIsTheInputSampleForSample)
{
    test::setPlain (p, "on2", 1);
    test::setPlain (p, "mix", 0);
    test::prepare (p);
    const auto in = test::tone (4096);
    const auto out = run (in);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < in.getNumSamples(); ++i)
            ASSERT_EQ (out.getSample (c, i), in.getSample (c, i)) << c << " " << i;
}

TEST_F (Frame, SwitchedOffModulesLeakNoDryIntoTheWet)
{
    test::setPlain (p, "mix", 100);
    test::prepare (p);
    const auto out = run (test::tone (2048));
    EXPECT_EQ (out.getMagnitude (0, 2048), 0.0f);
}

TEST (FrameBypass, BypassAndHostBypassFadeToTheUntouchedInput)
{
    const auto in = test::tone (9600);
    for (bool host : { false, true })
    {
        SCOPED_TRACE (host ? "host bypass" : "bypass parameter");
        VelmoraFXProcessor p;
        test::setPlain (p, "bypass", host ? 0.0f : 1.0f);
        test::prepare (p);
        // Bypassed from the first block: the input bit for bit, without a fade from the effect.
        auto out = in;
        test::processAsHeard (p, out, 256, host);
        for (int i = 0; i < 9600; ++i)
            ASSERT_EQ (out.getSample (0, i), in.getSample (0, i)) << i;

        // Bypassed while playing: a fade of a few 10 ms time constants, then the input bit for bit.
        test::setPlain (p, "bypass", 0.0f);
        test::prepare (p);
        out = in;
        test::processInBlocks (p, out, 256);
        test::setPlain (p, "bypass", host ? 0.0f : 1.0f);
        out = in;
        test::processAsHeard (p, out, 256, host);
        EXPECT_GT (std::abs (out.getSample (0, 1) - in.getSample (0, 1)), 1.0e-3f);
        for (int i = 7200; i < 9600; ++i)
            ASSERT_EQ (out.getSample (0, i), in.getSample (0, i)) << i;
    }
}

// The host is told the engine's latency from the start, the same at every rate, and a bypassed block
// plays the input exactly that late, silence before it.
TEST (FrameLatency, ReportedToTheHostAndBypassIsTheInputThatLate)
{
    for (const double rate : { 44100.0, 48000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        VelmoraFXProcessor p;
        ASSERT_EQ (p.getLatencySamples(), Engine::latency);
        test::setPlain (p, "bypass", 1.0f);
        test::prepare (p, rate);
        ASSERT_EQ (p.getLatencySamples(), Engine::latency);
        const auto in = test::tone (1024);
        auto out = in;
        test::processInBlocks (p, out);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1024; ++i)
                ASSERT_EQ (out.getSample (c, i), i < Engine::latency ? 0.0f : in.getSample (c, i - Engine::latency)) << c << " " << i;
    }
}

TEST_F (Frame, ReturnModeCarriesWetOnlyAndBypassSilencesIt)
{
    test::setPlain (p, "returnMode", 1);
    test::prepare (p);
    auto out = run (test::tone (2048));
    EXPECT_EQ (out.getMagnitude (0, 2048), 0.0f);

    // A module in insert use passes the dry sum into the wet path, so return mode has something to carry.
    test::setPlain (p, "insert0", 1);
    test::prepare (p);
    out = run (test::tone (2048));
    EXPECT_GT (out.getMagnitude (0, 2048), 0.2f);

    test::setPlain (p, "bypass", 1);
    out = run (test::tone (512), true);
    EXPECT_EQ (out.getMagnitude (0, 512), 0.0f);
}

TEST_F (Frame, NonFiniteInputBecomesSilenceInBothPaths)
{
    test::setPlain (p, "insert0", 1);
    test::prepare (p);
    auto in = test::tone (1024);
    in.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    in.setSample (1, 100, std::numeric_limits<float>::infinity());
    in.setSample (0, 300, -std::numeric_limits<float>::infinity());
    const auto out = run (in);
    EXPECT_EQ (out.getSample (0, 100), 0.0f);
    EXPECT_EQ (out.getSample (1, 100), 0.0f);
    EXPECT_EQ (out.getSample (0, 300), 0.0f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1024; ++i)
            ASSERT_TRUE (std::isfinite (out.getSample (c, i)));
}

TEST_F (Frame, MonoInputIsProcessedAsEqualChannels)
{
    ASSERT_TRUE (p.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
    test::prepare (p);
    auto in = test::tone (512);
    in.clear (1, 0, 512);
    const auto out = run (in);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i));
    EXPECT_GT (out.getMagnitude (1, 0, 512), 0.1f);
}

TEST_F (Frame, EmptyBlockUpdatesMetersAndWritesNothing)
{
    auto loud = test::tone (256, 0.8f);
    test::processInBlocks (p, loud);
    EXPECT_NEAR (p.inputPeak.load(), 0.8f, 0.01f);
    EXPECT_GT (p.outputPeak.load(), 0.3f);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    p.processBlock (empty, midi);
    EXPECT_EQ (p.inputPeak.load(), 0.0f);
    EXPECT_EQ (p.outputPeak.load(), 0.0f);
}

TEST_F (Frame, FewerThanTwoChannelsPassUntouched)
{
    juce::AudioBuffer<float> mono (1, 64);
    mono.clear();
    mono.setSample (0, 3, std::numeric_limits<float>::quiet_NaN());
    juce::MidiBuffer midi;
    p.processBlock (mono, midi);
    EXPECT_TRUE (std::isnan (mono.getSample (0, 3)));
}

TEST_F (Frame, RoutingChangesFadeOutThenSwitchOnce)
{
    const auto parallel = VelmoraFXProcessor::patchFor (0).word();
    juce::AudioBuffer<float> block (2, 120);
    juce::MidiBuffer midi;
    auto step = [&] { block.clear(); p.processBlock (block, midi); };

    step(); // a routing set before the first block plays at once; these change while playing
    test::setPlain (p, "patch", 1);
    step();
    test::setPlain (p, "patch", 2); // a second change within the fade replaces the waiting one
    step();
    EXPECT_EQ (p.signalEngine().activePatch().word(), parallel);
    step();
    EXPECT_EQ (p.signalEngine().activePatch(), VelmoraFXProcessor::patchFor (2));
}

TEST_F (Frame, InvalidCustomCablesKeepTheLastRouting)
{
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    test::setPlain (p, "patch", 5);
    test::setPlain (p, "edge0", 2);   // Delay 1 → Delay 2
    test::setPlain (p, "edge1", 129); // Delay 2 → Delay 1 and Output: a loop
    test::setPlain (p, "edge6", 1);
    p.processBlock (block, midi);
    EXPECT_EQ (p.signalEngine().activePatch(), VelmoraFXProcessor::patchFor (0));

    test::setPlain (p, "edge1", 128); // loop removed
    p.processBlock (block, midi);
    Patch expected;
    expected.bytes = { 2, 128, 128, 16, 39, 128, 1, 0 };
    EXPECT_EQ (p.signalEngine().activePatch(), expected);
}

// The report is the longest of the engine's own tail gates, to the sample: the reverb's with the
// defaults; 49 repeats of 2 s, each 7 ms later on the right, plus 0.1 s from Delay 1 at 75 % and 1/1.
TEST (FrameTail, LengthFollowsTheLongestTail)
{
    constexpr double sample = 1.0 / 48000.0;
    VelmoraFXProcessor p;
    EXPECT_NEAR (p.getTailLengthSeconds(), 5.6, sample);
    test::setPlain (p, "delay1Feedback", 75);
    test::setPlain (p, "delay1Division", 6);
    EXPECT_NEAR (p.getTailLengthSeconds(), 49 * 2.007 + 0.1, sample);

    test::prepare (p, 48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    for (const int spatial : { 0, 1, 2 })
    {
        test::setPlain (p, "delay1Spatial", (float) spatial);
        p.processBlock (block, midi);
        EXPECT_EQ (p.getTailLengthSeconds(), (double) p.signalEngine().tailLength (0) / 48000.0) << "stereo mode " << spatial;
    }
}

// With both delays down to a single repeat (0.607 s) the reverb's tail shows: 2 × decay × the
// environment's low-band scale (taken as 1 where it is smaller), plus a second.
TEST (FrameTail, ReverbTailPerEnvironmentAndDecay)
{
    struct Case
    {
        const char* environment;
        float decay;
        double seconds;
    };
    const Case cases[] = {
        { "Velmora Room", 0.3f, 2 * 1.12 * 0.3 + 1 },  { "Velmora Room", 8.0f, 2 * 1.12 * 8 + 1 },
        { "Velmora Hall", 0.3f, 2 * 1.716 * 0.3 + 1 }, { "Velmora Hall", 8.0f, 2 * 1.716 * 8 + 1 },
        { "Velmora Plate", 0.3f, 2 * 0.3 + 1 },        { "Velmora Plate", 8.0f, 2 * 8 + 1 },
    };
    VelmoraFXProcessor p;
    test::setPlain (p, "delay1Feedback", 0);
    test::setPlain (p, "delay2Feedback", 0);
    for (const auto& c : cases)
    {
        auto* environment = p.parameters().getParameter ("verbMode");
        environment->setValueNotifyingHost (environment->getValueForText (c.environment));
        test::setPlain (p, "decay", c.decay);
        EXPECT_NEAR (p.getTailLengthSeconds(), c.seconds, 1.0 / 48000.0) << c.environment << " at " << c.decay << " s";
    }
}

TEST (FrameLayouts, StereoOutWithMonoOrStereoIn)
{
    VelmoraFXProcessor p;
    using S = juce::AudioChannelSet;
    EXPECT_TRUE (p.checkBusesLayoutSupported ({ { S::stereo() }, { S::stereo() } }));
    EXPECT_TRUE (p.checkBusesLayoutSupported ({ { S::mono() }, { S::stereo() } }));
    EXPECT_FALSE (p.checkBusesLayoutSupported ({ { S::stereo() }, { S::mono() } }));
    EXPECT_FALSE (p.checkBusesLayoutSupported ({ { S::create5point1() }, { S::stereo() } }));
    EXPECT_FALSE (p.checkBusesLayoutSupported ({ {}, { S::stereo() } }));
}

TEST_F (Frame, HostTempoIsKeptWhenABlockCarriesNone)
{
    TempoHead head;
    p.setPlayHead (&head);
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer midi;

    p.processBlock (block, midi);
    EXPECT_FLOAT_EQ (p.signalEngine().tempo(), 120.0f); // never reported: 120

    head.bpm = 90.0;
    p.processBlock (block, midi);
    head.bpm = 0.0; // this block's position carries no tempo
    p.processBlock (block, midi);
    EXPECT_FLOAT_EQ (p.signalEngine().tempo(), 90.0f);
    EXPECT_FLOAT_EQ (p.hostBpm.load(), 90.0f);

    head.bpm = 10.0; // out of range: ignored
    p.processBlock (block, midi);
    EXPECT_FLOAT_EQ (p.signalEngine().tempo(), 90.0f);
    p.setPlayHead (nullptr);
}

TEST_F (Frame, PlaybackStartsAtTheParametersWithoutARamp)
{
    test::setPlain (p, "insert0", 1);
    test::setPlain (p, "mix", 100);
    test::setPlain (p, "output", -6);
    test::prepare (p);
    const auto in = test::tone (64);
    const auto out = run (in);
    const float gain = std::pow (10.0f, -6.0f / 20.0f);
    EXPECT_NEAR (out.getSample (0, 1), in.getSample (0, 1) * gain, 1.0e-6f);
}
