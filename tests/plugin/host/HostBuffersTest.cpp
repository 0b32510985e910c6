// Blocks handed over the way hosts hand them: every channel allocated on its own at exactly the
// block's length, block sizes that are not multiples of anything, mono and stereo inputs, routing
// and program changes landing inside blocks and tails running out mid-block. Under
// AddressSanitizer (scripts/test.sh builds these tests with it) a read or write of one sample past
// a channel ends the run; in the plain build the output is checked to stay finite.

#include "ProcessorHarness.h"

#include <memory>
#include <vector>

using namespace velmorafx;

namespace
{
// One host block: each channel a separate heap allocation of exactly `samples` floats.
class ExactBlock
{
public:
    ExactBlock (int numChannels, int samples) : length (samples)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            channels.emplace_back (new float[(size_t) samples]);
            pointers.push_back (channels.back().get());
        }
    }

    juce::AudioBuffer<float> buffer() { return { pointers.data(), (int) pointers.size(), length }; }

private:
    int length;
    std::vector<std::unique_ptr<float[]>> channels;
    std::vector<float*> pointers;
};

// A block of the test signal starting at sample `at`: bursts for the first half second, then
// silence, so every tail runs out within the render.
void fill (juce::AudioBuffer<float>& block, int at)
{
    for (int c = 0; c < block.getNumChannels(); ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const int t = at + i;
            const float gate = t < 24000 && t % 6000 < 1500 ? 0.6f : 0.0f;
            block.setSample (c, i, gate * std::sin (0.05f * (float) t * (float) (c + 1)));
        }
}

// Changes a host would make while playing: each lands before the block that starts at or after
// its sample, so routing fades and program changes run across block ends.
struct Change
{
    int at;
    const char* id;
    float value;
};

const Change changes[] = {
    { 3000, "patch", 4 },   { 7000, "program", 21 }, { 11000, "patch", 6 }, { 15000, "bypass", 1 },
    { 15500, "bypass", 0 }, { 19000, "patch", 5 },   { 19000, "edge6", 1 }, { 23000, "program", 9 },
    { 30000, "on2", 0 },
};

struct Case
{
    const char* name;
    std::vector<int> sizes; // cycled through
    int inputs;
};
} // namespace

class HostBuffers : public ::testing::TestWithParam<Case>
{
};

TEST_P (HostBuffers, EveryBlockStaysInsideItsChannels)
{
    const auto& c = GetParam();
    VelmoraFXProcessor p;
    const auto layout = juce::AudioProcessor::BusesLayout { { c.inputs == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo() },
                                                            { juce::AudioChannelSet::stereo() } };
    ASSERT_TRUE (p.setBusesLayout (layout));
    p.setCurrentProgram (8); // "All Six Texture": every module on
    test::prepare (p, 44100.0, 1024);

    juce::MidiBuffer midi;
    float loudest = 0.0f;
    std::size_t next = 0, nextChange = 0;
    const int total = 96000;
    for (int at = 0; at < total;)
    {
        for (; nextChange < std::size (changes) && changes[nextChange].at <= at; ++nextChange)
        {
            const auto& change = changes[nextChange];
            if (juce::String (change.id) == "program")
                p.setCurrentProgram ((int) change.value);
            else
                test::setPlain (p, change.id, change.value);
        }
        const int n = std::min (c.sizes[next++ % c.sizes.size()], total - at);
        ExactBlock block (2, n);
        auto buffer = block.buffer();
        fill (buffer, at);
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
            {
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << at + i;
                loudest = std::max (loudest, std::abs (buffer.getSample (ch, i)));
            }
        at += n;
    }
    EXPECT_GT (loudest, 0.05f) << "the blocks carried no signal";
}

INSTANTIATE_TEST_SUITE_P (Sizes, HostBuffers,
                          ::testing::Values (Case { "Block1024", { 1024 }, 2 }, Case { "Block1", { 1 }, 2 },
                                             Case { "Block3", { 3 }, 2 }, Case { "Block37", { 37 }, 2 },
                                             Case { "Block64", { 64 }, 2 }, Case { "Block65", { 65 }, 2 },
                                             Case { "Block511", { 511 }, 2 },
                                             Case { "Varying", { 1024, 1, 333, 64, 7, 1000, 65, 2, 511 }, 2 },
                                             Case { "VaryingMonoIn", { 1024, 5, 129, 63, 1, 700 }, 1 }),
                          [] (const auto& test) { return std::string (test.param.name); });
