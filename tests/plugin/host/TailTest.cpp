// The tail a host is told and the tail the engine keeps its modules running for are one length, and
// it is long enough: a delay sounds until its last audible repeat in every stereo mode.

#include <functional>

#include "ProcessorHarness.h"

using namespace velmorafx;

namespace
{
using Preparation = std::function<void (VelmoraFXProcessor&)>;

// Short repeats and the shortest reverb, so that the module a row sets up has the longest tail.
void quietElsewhere (VelmoraFXProcessor& p)
{
    for (const char* id : { "delay1Feedback", "delay2Feedback" })
        test::setPlain (p, id, 0.0f);
    test::setPlain (p, "decay", 0.3f);
    test::setPlain (p, "verbMode", 0.0f);
}

void freeDelay (VelmoraFXProcessor& p, int n, float ms, float feedback, int spatial)
{
    const std::string d = "delay" + std::to_string (n + 1);
    test::setPlain (p, (d + "Mode").c_str(), 0.0f);
    test::setPlain (p, (d + "Ms").c_str(), ms);
    test::setPlain (p, (d + "Feedback").c_str(), feedback);
    test::setPlain (p, (d + "Spatial").c_str(), (float) spatial);
}
} // namespace

// For every stereo mode, every reverb environment and a range of feedbacks, at several rates: the
// reported tail is, to the sample, the longest of the engine's tail gates, and it is the gate of the
// module the row sets up.
TEST (Tails, TheReportedTailIsTheEnginesLongestGate)
{
    struct Row
    {
        std::string what;
        Preparation setUp;
        int longest; // the module whose tail it is
    };
    std::vector<Row> rows;
    for (const int n : { 0, 1 })
        for (const int spatial : { 0, 1, 2 })
            for (const float feedback : { 0.0f, 25.0f, 50.0f, 75.0f })
                rows.push_back ({ "delay " + std::to_string (n + 1) + ", stereo mode " + std::to_string (spatial) + ", feedback "
                                      + std::to_string ((int) feedback) + " %",
                                  [=] (VelmoraFXProcessor& p) { freeDelay (p, n, 2000.0f, feedback, spatial); }, n });
    for (const int spatial : { 0, 1, 2 })
        rows.push_back ({ "delay 1 synced to a dotted 1/2, stereo mode " + std::to_string (spatial),
                          [=] (VelmoraFXProcessor& p) {
                              test::setPlain (p, "delay1Mode", 1.0f);
                              test::setPlain (p, "delay1Division", 5.0f);
                              test::setPlain (p, "delay1Feel", 1.0f);
                              test::setPlain (p, "delay1Feedback", 60.0f);
                              test::setPlain (p, "delay1Spatial", (float) spatial);
                          },
                          0 });
    for (const int environment : { 0, 1, 2 })
        for (const float decay : { 0.3f, 2.3f, 8.0f })
            rows.push_back ({ "reverb environment " + std::to_string (environment) + ", decay " + std::to_string (decay),
                              [=] (VelmoraFXProcessor& p) {
                                  test::setPlain (p, "verbMode", (float) environment);
                                  test::setPlain (p, "decay", decay);
                              },
                              reverbPort });

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << row.what);
            VelmoraFXProcessor p;
            quietElsewhere (p);
            row.setUp (p);
            test::prepare (p, rate, 512);
            juce::AudioBuffer<float> block (2, 512);
            block.clear();
            juce::MidiBuffer midi;
            p.processBlock (block, midi);

            const auto& engine = p.signalEngine();
            int longest = 0;
            for (int m = 1; m < numModules; ++m)
                longest = engine.tailLength (m) > engine.tailLength (longest) ? m : longest;
            EXPECT_EQ (longest, row.longest);
            EXPECT_NEAR (p.getTailLengthSeconds(), (double) engine.tailLength (longest) / rate, 0.5 / rate);
        }
}

// A delay synced to the host tempo repeats at that tempo, and the tail the host is told follows it:
// 20 repeats of a quarter note at 50 % feedback, at tempos other than the 120 a processor starts at.
// In mono each repeat takes a quarter; in ping-pong two, and the last reaches the right a quarter
// later; in stereo the right's lag comes on top, so there the tail moves by 20 quarters' change.
TEST (Tails, ASyncedDelaysTailFollowsTheHostTempo)
{
    constexpr int repeats = 20; // ceil (ln 10⁻⁶ ÷ ln 0.5)
    for (const double rate : { 44100.0, 48000.0 })
        for (const int n : { 0, 1 })
            for (const int spatial : { 0, 1, 2 })
            {
                auto tailAt = [&] (double bpm) {
                    VelmoraFXProcessor p;
                    quietElsewhere (p);
                    const std::string d = "delay" + std::to_string (n + 1);
                    test::setPlain (p, (d + "Mode").c_str(), 1.0f);
                    test::setPlain (p, (d + "Division").c_str(), 4.0f); // 1/4
                    test::setPlain (p, (d + "Feedback").c_str(), 50.0f);
                    test::setPlain (p, (d + "Spatial").c_str(), (float) spatial);
                    test::prepare (p, rate, 512);
                    test::TempoHead head;
                    head.bpm = bpm;
                    p.setPlayHead (&head);
                    juce::AudioBuffer<float> block (2, 512);
                    block.clear();
                    juce::MidiBuffer midi;
                    p.processBlock (block, midi);
                    p.setPlayHead (nullptr);
                    EXPECT_NEAR (p.getTailLengthSeconds(), (double) p.signalEngine().tailLength (n) / rate, 0.5 / rate)
                        << "the tail told is not the delay's own at " << bpm << " bpm";
                    return p.getTailLengthSeconds();
                };
                const double at120 = tailAt (120.0);
                for (const double bpm : { 60.0, 93.0, 174.0 })
                {
                    SCOPED_TRACE (testing::Message() << rate << " Hz, delay " << n + 1 << ", stereo mode " << spatial << ", " << bpm << " bpm");
                    const double quarter = 60.0 / bpm;
                    const double tail = tailAt (bpm);
                    if (spatial == 2)
                        EXPECT_NEAR (tail, repeats * quarter + 0.1, 1.0 / rate);
                    else if (spatial == 1)
                        EXPECT_NEAR (tail, 2 * repeats * quarter + quarter + 0.1, 2.0 / rate);
                    else
                        EXPECT_NEAR (tail - at120, repeats * (quarter - 0.5), 2.0 / rate);
                }
            }
}

// A burst at full scale through a delay alone, at the voicing's peak (985 Hz), rendered for the
// reported tail and a second more: the delay keeps sounding (its output is that of a delay whose gate
// a trickle of input keeps open) until its last repeat above 10⁻⁶, and that repeat comes within the
// reported tail after the input ends.
TEST (Tails, ADelaySoundsUntilItsLastAudibleRepeat)
{
    constexpr double rate = 48000.0;
    constexpr int burst = 2400;
    for (const int n : { 0, 1 })
        for (const int spatial : { 0, 1, 2 })
            for (const float feedback : { 25.0f, 75.0f })
            {
                SCOPED_TRACE (testing::Message() << "delay " << n + 1 << ", stereo mode " << spatial << ", feedback " << feedback << " %");
                double reported = 0.0;
                // The last sample above 10⁻⁶ in either channel.
                auto lastAudible = [&] (float trickle) {
                    VelmoraFXProcessor p;
                    quietElsewhere (p);
                    for (int m = 0; m < numModules; ++m)
                        test::setPlain (p, ("on" + std::to_string (m)).c_str(), m == n ? 1.0f : 0.0f);
                    test::setPlain (p, "mix", 100.0f);
                    freeDelay (p, n, 90.0f, feedback, spatial);
                    test::prepare (p, rate, 512);
                    reported = p.getTailLengthSeconds();
                    juce::AudioBuffer<float> b (2, burst + (int) ((reported + 1.0) * rate));
                    for (int c = 0; c < 2; ++c)
                        juce::FloatVectorOperations::fill (b.getWritePointer (c), trickle, b.getNumSamples());
                    for (int i = 0; i < burst; ++i)
                    {
                        const float x = (float) std::sin (2.0 * juce::MathConstants<double>::pi * 985.0 * i / rate);
                        b.setSample (0, i, x);
                        b.setSample (1, i, spatial == 1 ? 0.0f : x);
                    }
                    test::processInBlocks (p, b, 512);
                    int last = -1;
                    for (int i = 0; i < b.getNumSamples(); ++i)
                        if (std::max (std::abs (b.getSample (0, i)), std::abs (b.getSample (1, i))) > 1.0e-6f)
                            last = i;
                    return last;
                };
                const int open = lastAudible (2.0e-12f), gated = lastAudible (0.0f);
                EXPECT_GT (open, burst + (int) (0.09 * rate));
                EXPECT_EQ (gated, open) << "the gate ended the delay before its last audible repeat";
                EXPECT_LT (open, burst + (int) (reported * rate)) << "a repeat sounds after the reported tail of " << reported << " s";
            }
}
