#include "HostedPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <X11/Xlib.h>

namespace juce
{
// The message loop's single step, which JUCE defines on Linux without declaring it in a header.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace velmorafx::hosting
{
namespace
{
const juce::String lv2Uri = "https://marrowick.com/plugins/velmorafx";

// Each format is made once per process, after the home folder is in place (the LV2 world reads the
// bundle folders when it is made), and kept until exit, after every instance it made.
juce::AudioPluginFormat& formatFor (Format format)
{
    static juce::VST3PluginFormat vst3;
    static juce::LV2PluginFormat lv2;
    return format == Format::vst3 ? static_cast<juce::AudioPluginFormat&> (vst3) : lv2;
}

juce::String identifierOf (Format format)
{
    // The VST3 target's file lies in VelmoraFX.vst3/Contents/x86_64-linux.
    return format == Format::vst3 ? juce::File (VELMORAFX_VST3_BINARY_DIR).getParentDirectory().getParentDirectory().getFullPathName()
                                  : lv2Uri;
}
} // namespace

std::string nameOf (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

juce::File makeHome()
{
    const auto home = juce::File::createTempFile ("velmorafx-hosting-home");
    const auto bundle = home.getChildFile (".lv2").getChildFile ("VelmoraFX.lv2");
    if (! bundle.createDirectory() || ! juce::File (VELMORAFX_LV2_BUNDLE_DIR).copyDirectoryTo (bundle))
    {
        std::fprintf (stderr, "could not make %s\n", bundle.getFullPathName().toRawUTF8());
        std::exit (1);
    }
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    return home;
}

std::unique_ptr<juce::AudioPluginInstance> instantiate (Format format, double rate, int maxBlock)
{
    auto& pluginFormat = formatFor (format);
    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat.findAllTypesForFile (found, identifierOf (format));
    if (found.isEmpty())
    {
        ADD_FAILURE() << nameOf (format) << ": no plug-in found at " << identifierOf (format);
        return {};
    }
    juce::String error;
    auto instance = pluginFormat.createInstanceFromDescription (*found[0], rate, maxBlock, error);
    if (instance == nullptr)
    {
        ADD_FAILURE() << nameOf (format) << ": " << error;
        return {};
    }
    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> load (Format format, double rate, int maxBlock)
{
    auto instance = instantiate (format, rate, maxBlock);
    if (instance != nullptr)
        instance->prepareToPlay (rate, maxBlock);
    return instance;
}

juce::AudioBuffer<float> bursts (int samples, double rate, int seed)
{
    juce::AudioBuffer<float> buffer (2, samples);
    juce::Random random (seed);
    const int period = (int) (0.25 * rate);
    for (int i = 0; i < samples; ++i)
    {
        const float gate = i % period < period / 5 ? 0.5f : 0.0f;
        buffer.setSample (0, i, gate * (random.nextFloat() * 2.0f - 1.0f));
        buffer.setSample (1, i, gate * (random.nextFloat() * 2.0f - 1.0f));
    }
    return buffer;
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                 const std::vector<int>& sizes)
{
    const int channels = std::max ({ 2, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels() });
    juce::AudioBuffer<float> output (channels, input.getNumSamples());
    output.clear();
    for (int c = 0; c < std::min (channels, input.getNumChannels()); ++c)
        output.copyFrom (c, 0, input, c, 0, input.getNumSamples());

    juce::MidiBuffer midi;
    std::size_t next = 0;
    for (int start = 0; start < input.getNumSamples();)
    {
        // Each channel on its own allocation of exactly the block's length, as hosts hand them
        // over: under AddressSanitizer one sample written or read past a block ends the run.
        const int size = std::min (sizes[next++ % sizes.size()], input.getNumSamples() - start);
        std::vector<std::unique_ptr<float[]>> storage;
        std::vector<float*> pointers;
        for (int c = 0; c < channels; ++c)
        {
            storage.emplace_back (new float[(size_t) size]);
            pointers.push_back (storage.back().get());
            std::copy_n (output.getReadPointer (c, start), size, pointers.back());
        }
        juce::AudioBuffer<float> block (pointers.data(), channels, size);
        plugin.processBlock (block, midi);
        for (int c = 0; c < channels; ++c)
            output.copyFrom (c, start, pointers[(size_t) c], size);
        start += size;
    }
    output.setSize (2, input.getNumSamples(), true);
    return output;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;
    return true;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int c = 0; c < std::min (a.getNumChannels(), b.getNumChannels()); ++c)
        for (int i = 0; i < std::min (a.getNumSamples(), b.getNumSamples()); ++i)
            largest = std::max (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return largest;
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (64) == name)
            return p;
    return nullptr;
}

void handleXErrors()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

void closeEditor (std::unique_ptr<juce::AudioProcessorEditor> editor)
{
    // Unhooked from its client window, an embedding ignores that window's resizes, so it queues no
    // further message; one posted behind those already queued, once it has run, shows they have
    // all run while the embedding was still there.
    std::function<void (juce::Component&)> unhook = [&unhook] (juce::Component& component) {
        if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (&component))
            embedding->removeClient();
        for (auto* child : component.getChildren())
            unhook (*child);
    };
    unhook (*editor);

    bool drained = false;
    juce::MessageManager::callAsync ([&drained] { drained = true; });
    while (! drained)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    editor.reset();
}
} // namespace velmorafx::hosting
