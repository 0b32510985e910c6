// A headless host (a render farm, a batch export) with an X server around: the plug-ins may be made,
// play and be destroyed while that server goes away, since without an editor they keep no connection
// to it.

#include <gtest/gtest.h>

#include "../support/Displays.h"
#include "HostedPlugin.h"

namespace velmorafx::hosting
{
namespace
{
using test::ScopedDisplayVariable;
using test::VirtualDisplay;

void playWhileTheServerGoes (VirtualDisplay& display)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    for (const auto format : { Format::vst3, Format::lv2 })
    {
        plugins.push_back (load (format));
        ASSERT_NE (plugins.back(), nullptr);
        render (*plugins.back(), bursts (4800, 48000.0));
    }
    pumpMessages (300);
    display.goAway();
    pumpMessages (300); // a connection still open would now end the process
    for (auto& plugin : plugins)
        EXPECT_TRUE (allFinite (render (*plugin, bursts (4800, 48000.0))));
    plugins.clear();
    pumpMessages (100);
}
} // namespace

TEST (HeadlessHost, PlaysOnWhenItsDisplayGoesAway)
{
    auto display = VirtualDisplay::ofItsOwn();
    ASSERT_TRUE (display.isRunning()) << display.failure();
    const ScopedDisplayVariable variable (display.name);
    playWhileTheServerGoes (display);
}

// With DISPLAY unset, JUCE's wrappers try ":0". Another run on the machine may hold it for the few
// seconds its own test takes.
TEST (HeadlessHost, PlaysOnWhenTheDefaultDisplayGoesAway)
{
    auto display = VirtualDisplay::at (0, std::chrono::seconds (120));
    ASSERT_TRUE (display.isRunning()) << display.failure();
    const ScopedDisplayVariable variable ({});
    playWhileTheServerGoes (display);
}
} // namespace velmorafx::hosting
