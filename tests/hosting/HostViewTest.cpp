// What hosts read from the built plug-ins besides the sound: the latency before they prepare, no
// parameter messages while nothing changes, value texts and the version.

#include <atomic>

#include <gtest/gtest.h>

#include "HostedPlugin.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
#include "VelmoraFXVersion.h"

namespace velmorafx::hosting
{
namespace
{
constexpr int engineLatency = 14; // samples, at every rate

// The latency the VST3 itself reports, asked directly: the framework's host reads it only as it
// prepares.
int vst3Latency (juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        int latency = -1;
        void visitVST3Client (const VST3Client& client) override
        {
            Steinberg::Vst::IAudioProcessor* processor = nullptr;
            if (client.getIComponentPtr()->queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor)
                    == Steinberg::kResultOk
                && processor != nullptr)
            {
                latency = (int) processor->getLatencySamples();
                processor->release();
            }
        }
    } visitor;
    plugin.getExtensions (visitor);
    return visitor.latency;
}

TEST (HostedLatency, KnownBeforeTheFirstPrepareAndTheSameAtEveryRate)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        auto vst3 = instantiate (Format::vst3, rate);
        ASSERT_NE (vst3, nullptr);
        EXPECT_EQ (vst3Latency (*vst3), engineLatency);
        vst3->prepareToPlay (rate, 512);
        EXPECT_EQ (vst3->getLatencySamples(), engineLatency);

        // An LV2 writes its latency to its port as it runs; the first block, an empty one, tells it.
        auto lv2 = load (Format::lv2, rate);
        ASSERT_NE (lv2, nullptr);
        juce::AudioBuffer<float> empty (2, 0);
        juce::MidiBuffer midi;
        lv2->processBlock (empty, midi);
        EXPECT_EQ (lv2->getLatencySamples(), engineLatency);
    }
}

// Counts the parameter values a hosted plug-in sends its host.
struct SentValues : juce::AudioProcessorListener
{
    std::atomic<int> count { 0 };
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

class HostView : public ::testing::TestWithParam<Format>
{
};

TEST_P (HostView, TenSecondsOfUnchangedProcessingSendNoParameterValue)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);
    render (*plugin, bursts (4800, 48000.0));
    pumpMessages (50);

    SentValues sent;
    plugin->addListener (&sent);
    const auto second = bursts (48000, 48000.0);
    for (int s = 0; s < 10; ++s)
    {
        render (*plugin, second);
        pumpMessages (5);
    }
    plugin->removeListener (&sent);
    EXPECT_EQ (sent.count.load(), 0);
}

TEST_P (HostView, ReportsTheProjectVersion)
{
    if (GetParam() == Format::vst3)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, juce::File (VELMORAFX_VST3_BINARY_DIR).getParentDirectory().getParentDirectory().getFullPathName());
        ASSERT_EQ (found.size(), 1);
        EXPECT_EQ (found[0]->version, juce::String (VELMORAFX_VERSION));
        return;
    }
    // The framework's LV2 host shows no version, so the description is read as other hosts read it:
    // its release revision, and the minor and micro version hosts compare.
    const auto ttl = juce::File (VELMORAFX_LV2_BUNDLE_DIR).getChildFile ("dsp.ttl").loadFileAsString();
    const auto parts = juce::StringArray::fromTokens (VELMORAFX_VERSION, ".", "");
    ASSERT_EQ (parts.size(), 3);
    EXPECT_TRUE (ttl.contains ("doap:revision \"" VELMORAFX_VERSION "\"")) << ttl.fromFirstOccurrenceOf ("doap:release", true, false).substring (0, 80);
    EXPECT_TRUE (ttl.contains ("lv2:minorVersion " + parts[1] + " ;"));
    EXPECT_TRUE (ttl.contains ("lv2:microVersion " + parts[2] + " ;"));
}

// A VST3 host's generic controls show the plug-in's own texts, in their units.
TEST (HostedTexts, TheVst3ShowsValuesInTheirUnits)
{
    auto plugin = load (Format::vst3);
    ASSERT_NE (plugin, nullptr);
    struct Shown
    {
        const char* name;
        float normalised;
        const char* text;
    };
    const Shown shown[] = {
        { "Decay ms", (4.0f - 0.3f) / 7.7f, "4000 ms" }, { "Output dB", 0.0f, "-24.0 dB" },
        { "Mix %", 0.5f, "50 %" },                       { "Delay 1 On", 1.0f, "On" },
        { "Delay 1 division", 0.5f, "1/8" },             { "Cable mask 6", 8.0f / 255.0f, "Filter" },
    };
    for (const auto& s : shown)
    {
        auto* parameter = parameterNamed (*plugin, s.name);
        ASSERT_NE (parameter, nullptr) << s.name;
        EXPECT_EQ (parameter->getText (s.normalised, 128), juce::String (s.text)) << s.name;
    }
}

// An LV2 host reads the choices from the description: each scale point at its choice's value, so a
// host shows the choice the plug-in holds and picks the one chosen by its text.
TEST (HostedTexts, TheLv2DescribesEveryChoiceAtItsValue)
{
    auto plugin = load (Format::lv2);
    ASSERT_NE (plugin, nullptr);
    auto* environment = parameterNamed (*plugin, "Reverb environment");
    auto* division = parameterNamed (*plugin, "Delay 1 division");
    ASSERT_NE (environment, nullptr);
    ASSERT_NE (division, nullptr);
    const juce::StringArray environments { "Velmora Room", "Velmora Hall", "Velmora Plate" };
    for (int i = 0; i < environments.size(); ++i)
    {
        EXPECT_EQ (environment->getText ((float) i / 2.0f, 128), environments[i]);
        EXPECT_FLOAT_EQ (environment->getValueForText (environments[i]), (float) i / 2.0f);
    }
    EXPECT_EQ (division->getText (3.0f / 6.0f, 128), juce::String ("1/8"));

    // Chosen by its text in the host, the choice reaches the plug-in.
    environment->setValueNotifyingHost (environment->getValueForText ("Velmora Hall"));
    render (*plugin, bursts (1024, 48000.0));
    auto other = load (Format::lv2);
    ASSERT_NE (other, nullptr);
    const auto state = stateOf (*plugin);
    other->setStateInformation (state.getData(), (int) state.getSize());
    render (*other, bursts (1024, 48000.0)); // the restored values come back to the host as it runs
    EXPECT_EQ (parameterNamed (*other, "Reverb environment")->getCurrentValueAsText(), juce::String ("Velmora Hall"));
}

// The panel's printing says VERSION and the major and minor version; it is drawn at build time from
// the same number. Its pixels are those of "VERSION 2.0".
TEST (Version, ThePanelPrintsMajorDotMinor)
{
    EXPECT_EQ (juce::String (VELMORAFX_VERSION).upToLastOccurrenceOf (".", false, false), VELMORAFX_VERSION_SHORT);
    EXPECT_STREQ (VELMORAFX_VERSION_SHORT, "2.0");
}

INSTANTIATE_TEST_SUITE_P (Formats, HostView, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return nameOf (test.param); });
} // namespace
} // namespace velmorafx::hosting
