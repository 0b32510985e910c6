#pragma once

// The built VST3 and LV2 plug-ins loaded through JUCE's own plug-in hosting, the way a host or a
// validator loads them: from the binaries, not from the processor class.

#include <memory>
#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmorafx::hosting
{
enum class Format
{
    vst3,
    lv2
};

std::string nameOf (Format format);

// Gives the test process a home folder of its own holding the built LV2 bundle in ~/.lv2, where
// JUCE's LV2 hosting looks, and where the plug-in keeps its user presets. Call once, first; the
// folder is the caller's to remove (each test process makes one, a copy of the bundle in it).
juce::File makeHome();

// A new instance for `rate` and blocks of up to `maxBlock`, made but not yet prepared; fails the
// calling test when the plug-in cannot be found or made.
std::unique_ptr<juce::AudioPluginInstance> instantiate (Format format, double rate = 48000.0, int maxBlock = 512);

// As instantiate, and prepared.
std::unique_ptr<juce::AudioPluginInstance> load (Format format, double rate = 48000.0, int maxBlock = 512);

// Stereo bursts of noise with silence between them, the same for the same seed.
juce::AudioBuffer<float> bursts (int samples, double rate, int seed = 1);

// `input` through `plugin` in blocks whose sizes cycle through `sizes`.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                 const std::vector<int>& sizes = { 512 });

bool allFinite (const juce::AudioBuffer<float>& buffer);
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin);
juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name);

// Xlib's default error handler ends the process on any X error. Hosts install their own, as
// JUCE's applications do; this one does too. Under Xvfb, with no window manager, the framework's
// queries of WM_STATE fail, and embedded windows torn down with their parents draw BadWindow.
void handleXErrors();

// Runs the message loop for `milliseconds`, as a host's event loop would between callbacks.
void pumpMessages (int milliseconds);

// Deletes a hosted editor only once no callback the framework queued for its embedded window can
// still run. The framework's X embedding answers a resize of the plug-in's window by queueing a
// message that holds the embedding by a plain pointer; such a message running after the editor is
// gone crashes the host, however long the loop was pumped before.
void closeEditor (std::unique_ptr<juce::AudioProcessorEditor> editor);
} // namespace velmorafx::hosting
