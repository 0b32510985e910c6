// The built plug-ins as hosts and validators see them: loaded from their bundles through JUCE's own
// hosting, at every common rate and block size, with parameters moved from another thread, state
// moved between instances, every program, both input layouts, the editor opened and closed, and the
// tail running out to silence.

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "HostedPlugin.h"

namespace velmorafx::hosting
{
namespace
{
constexpr auto allSix = "All Six Texture"; // the factory program with every module on
constexpr int factoryPrograms = 23;

// Hosts number LV2 presets in an order of their own (JUCE's differs from one instance to the next),
// so programs are found by name.
int programNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        if (plugin.getProgramName (i) == name)
            return i;
    ADD_FAILURE() << "no program " << name;
    return 0;
}

// A program, and a few blocks of silence for its changes to settle before the measured signal.
void settle (juce::AudioPluginInstance& plugin, int program)
{
    plugin.setCurrentProgram (program);
    pumpMessages (20);
    juce::AudioBuffer<float> silence (2, 2048);
    silence.clear();
    render (plugin, silence);
}

class Hosted : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> make (double rate = 48000.0, int maxBlock = 512)
    {
        auto plugin = load (GetParam(), rate, maxBlock);
        if (plugin != nullptr)
            settle (*plugin, programNamed (*plugin, allSix));
        return plugin;
    }
};

TEST_P (Hosted, RendersAtEveryRate)
{
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        auto plugin = make (rate);
        ASSERT_NE (plugin, nullptr);
        const auto out = render (*plugin, bursts ((int) rate, rate));
        EXPECT_TRUE (allFinite (out));
        EXPECT_GT (out.getMagnitude (0, out.getNumSamples()), 0.01f);
        EXPECT_LT (out.getMagnitude (0, out.getNumSamples()), 8.0f);
    }
}

// With the controls still, how the host cuts the stream into blocks must not change the sound.
TEST_P (Hosted, EveryBlockSizeGivesTheSameAudio)
{
    const auto input = bursts (48000, 48000.0);
    auto reference = make (48000.0, 4096);
    ASSERT_NE (reference, nullptr);
    const auto expected = render (*reference, input, { 512 });
    for (const auto& sizes : std::vector<std::vector<int>> { { 1 }, { 17 }, { 64 }, { 4096 }, { 5, 4096, 1, 333, 64, 2000 } })
    {
        SCOPED_TRACE (testing::PrintToString (sizes));
        auto plugin = make (48000.0, 4096);
        ASSERT_NE (plugin, nullptr);
        const auto out = render (*plugin, input, sizes);
        EXPECT_TRUE (allFinite (out));
        EXPECT_LT (largestDifference (out, expected), 1.0e-4f);

    }
}

TEST_P (Hosted, ParametersMovedFromAnotherThreadWhileProcessing)
{
    auto plugin = make();
    ASSERT_NE (plugin, nullptr);
    std::atomic<bool> done { false };
    std::thread automation ([&] {
        juce::Random random (11);
        const auto& parameters = plugin->getParameters();
        while (! done.load())
        {
            parameters[random.nextInt (parameters.size())]->setValue (random.nextFloat());
            std::this_thread::yield();
        }
    });
    const auto input = bursts (4 * 48000, 48000.0);
    juce::AudioBuffer<float> out;
    for (const auto& sizes : std::vector<std::vector<int>> { { 64 }, { 512 }, { 7, 300 } })
        out = render (*plugin, input, sizes);
    done = true;
    automation.join();
    EXPECT_TRUE (allFinite (out));
}

TEST_P (Hosted, StateMovesToAnotherInstanceExactly)
{
    // Changes reach the processor with the next block, the program's before the controls'.
    auto first = load (GetParam());
    ASSERT_NE (first, nullptr);
    settle (*first, programNamed (*first, "Gritty Hall Tail"));
    for (auto* p : first->getParameters())
        if (p->getName (64).startsWith ("Reverb") || p->getName (64).startsWith ("Delay 2"))
            p->setValue (0.37f);
    render (*first, bursts (512, 48000.0));
    const auto saved = stateOf (*first);

    auto second = load (GetParam());
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    render (*second, bursts (512, 48000.0));
    EXPECT_EQ (stateOf (*second), saved);

    const auto input = bursts (48000, 48000.0, 3);
    for (auto* plugin : { first.get(), second.get() })
    {
        plugin->releaseResources();
        plugin->prepareToPlay (48000.0, 512);
    }
    EXPECT_EQ (largestDifference (render (*first, input), render (*second, input)), 0.0f);
}

TEST_P (Hosted, EveryProgramIsListedAndPlays)
{
    auto plugin = make();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getNumPrograms(), factoryPrograms);
    juce::StringArray names;
    std::vector<juce::MemoryBlock> states;
    for (int i = 0; i < factoryPrograms; ++i)
    {
        SCOPED_TRACE (i);
        settle (*plugin, i);
        names.add (plugin->getProgramName (i));
        const auto out = render (*plugin, bursts (12000, 48000.0));
        EXPECT_TRUE (allFinite (out));
        EXPECT_GT (out.getMagnitude (0, out.getNumSamples()), 0.001f);
        states.push_back (stateOf (*plugin));
    }
    for (std::size_t i = 1; i < states.size(); ++i)
        EXPECT_NE (states[i], states[i - 1]) << "program " << i << " did not reach the plug-in";

    // The VST3 lists the programs in their own order.
    auto reference = load (Format::vst3);
    ASSERT_NE (reference, nullptr);
    juce::StringArray expected;
    for (int i = 0; i < reference->getNumPrograms(); ++i)
        expected.add (reference->getProgramName (i));
    EXPECT_EQ (expected[0], "Velmora Plate");
    EXPECT_EQ (expected[22], "Fuzz Drive");
    expected.sort (false);
    names.sort (false);
    EXPECT_EQ (names, expected);
}

TEST_P (Hosted, OneBypassThatPassesTheInputUntouchedAsLateAsReported)
{
    auto plugin = make();
    ASSERT_NE (plugin, nullptr);
    // The VST3's host bypass is ours. The LV2 lists our parameter beside the port its wrapper
    // designates as the host's, which bypasses with the same crossfade.
    int bypasses = 0;
    for (auto* p : plugin->getParameters())
        bypasses += p->getName (64) == "Bypass" ? 1 : 0;
    EXPECT_EQ (bypasses, GetParam() == Format::vst3 ? 1 : 2);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    if (GetParam() == Format::vst3)
    {
        EXPECT_EQ (bypass, parameterNamed (*plugin, "Bypass"));
    }

    render (*plugin, bursts (48000, 48000.0));
    bypass->setValue (1.0f);
    render (*plugin, bursts (24000, 48000.0)); // the bypass crossfade, until it lands
    // The input bit for bit, as late as the plug-in tells the host.
    const int latency = plugin->getLatencySamples();
    EXPECT_GT (latency, 0);
    const auto input = bursts (48000, 48000.0, 5);
    const auto output = render (*plugin, input);
    juce::AudioBuffer<float> heard (2, 48000 - latency), sent (2, 48000 - latency);
    for (int c = 0; c < 2; ++c)
    {
        heard.copyFrom (c, 0, output, c, latency, 48000 - latency);
        sent.copyFrom (c, 0, input, c, 0, 48000 - latency);
    }
    EXPECT_EQ (largestDifference (heard, sent), 0.0f);
}

TEST_P (Hosted, SilenceComesOutOnceTheTailsEnd)
{
    auto plugin = make();
    ASSERT_NE (plugin, nullptr);
    render (*plugin, bursts (24000, 48000.0));
    const juce::AudioBuffer<float> silence (2, 4800);
    const int limit = (int) std::ceil (plugin->getTailLengthSeconds() * 10.0) + 10;
    bool silent = false;
    for (int i = 0; i < limit && ! silent; ++i)
    {
        auto quiet = silence;
        quiet.clear();
        const auto out = render (*plugin, quiet);
        silent = out.getMagnitude (0, out.getNumSamples()) == 0.0f;
    }
    EXPECT_TRUE (silent) << "still sounding after the reported tail of " << plugin->getTailLengthSeconds() << " s";
}

TEST_P (Hosted, NonFiniteInputGivesFiniteOutput)
{
    auto plugin = make();
    ASSERT_NE (plugin, nullptr);
    auto input = bursts (9600, 48000.0);
    input.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    input.setSample (1, 2000, std::numeric_limits<float>::infinity());
    input.setSample (0, 5000, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE (allFinite (render (*plugin, input, { 64 })));
}

TEST_P (Hosted, EditorOpensResizesAndClosesRepeatedly)
{
    auto plugin = make();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        for (const auto& size : { juce::Point<int> (1320, 888), juce::Point<int> (880, 592), juce::Point<int> (2200, 1480) })
        {
            editor->setSize (size.x, size.y);
            pumpMessages (60);
            render (*plugin, bursts (2048, 48000.0));
        }
        EXPECT_GT (editor->getWidth(), 0);
        closeEditor (std::move (editor));
    }
    EXPECT_TRUE (allFinite (render (*plugin, bursts (4800, 48000.0))));
}

INSTANTIATE_TEST_SUITE_P (Formats, Hosted, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return nameOf (test.param); });

// Only the VST3 lets a host choose the input layout; the LV2's ports are fixed at stereo.
TEST (HostedLayouts, MonoInAndStereoInBothGiveStereoOut)
{
    auto plugin = load (Format::vst3);
    ASSERT_NE (plugin, nullptr);
    settle (*plugin, programNamed (*plugin, allSix));
    plugin->releaseResources();
    const auto mono = juce::AudioProcessor::BusesLayout { { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } };
    ASSERT_TRUE (plugin->setBusesLayout (mono));
    plugin->prepareToPlay (48000.0, 512);
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 1);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    const auto out = render (*plugin, bursts (48000, 48000.0));
    EXPECT_TRUE (allFinite (out));
    EXPECT_GT (out.getMagnitude (1, 0, out.getNumSamples()), 0.01f);

    plugin->releaseResources();
    EXPECT_FALSE (plugin->setBusesLayout ({ { juce::AudioChannelSet::stereo() }, { juce::AudioChannelSet::mono() } }));
    ASSERT_TRUE (plugin->setBusesLayout ({ { juce::AudioChannelSet::stereo() }, { juce::AudioChannelSet::stereo() } }));
    plugin->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (allFinite (render (*plugin, bursts (48000, 48000.0))));
}
} // namespace
} // namespace velmorafx::hosting
