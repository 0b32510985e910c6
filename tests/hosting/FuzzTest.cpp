// Parameters moved the way a validator's fuzzing stage moves them: random parameters to random values
// from several threads at once, program changes among them, while the host processes and runs its
// message loop; then the instance is destroyed at once. A plug-in that asks the host for a restart
// from a thread of its own, not the host's, leaves the host a callback for an instance it may have
// deleted by the time it runs.
//
// VELMORAFX_FUZZ_ROUNDS sets the number of instances (20 unless set); scripts/stress-hosting.sh or a
// larger count finds rarer races.

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostedPlugin.h"

namespace velmorafx::hosting
{
namespace
{
int rounds()
{
    const char* text = std::getenv ("VELMORAFX_FUZZ_ROUNDS");
    const int n = text != nullptr ? std::atoi (text) : 0;
    return n > 0 ? n : 20;
}

// The framework's host asserts that a plug-in asks for a restart on the host's message thread; this
// suite's copy of the framework logs its assertions (JUCE_LOG_ASSERTIONS), and this logger counts
// those of the VST3 host.
struct HostAssertions : juce::Logger
{
    std::atomic<int> count { 0 };
    std::mutex lock;
    juce::String first;

    HostAssertions() { juce::Logger::setCurrentLogger (this); }
    ~HostAssertions() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override
    {
        if (! message.contains ("Assertion failure") || ! message.contains ("juce_VST3PluginFormat.cpp"))
            return;
        const std::lock_guard<std::mutex> held (lock);
        if (count++ == 0)
            first = message;
    }
};

class Fuzzed : public ::testing::TestWithParam<Format>
{
};

TEST_P (Fuzzed, ParametersAndProgramsFromSeveralThreadsAskNoRestartOffTheHostsThread)
{
    const int n = rounds();
    HostAssertions assertions;
    for (int round = 0; round < n; ++round)
    {
        SCOPED_TRACE (round);
        auto plugin = load (GetParam());
        ASSERT_NE (plugin, nullptr);

        std::atomic<bool> done { false };
        std::vector<std::thread> fuzzers;
        for (int t = 0; t < 3; ++t)
            fuzzers.emplace_back ([&plugin, &done, programs = t == 0, seed = round * 3 + t] {
                juce::Random random (seed);
                const auto& parameters = plugin->getParameters();
                while (! done.load())
                {
                    // Programs from one thread only: the framework's LV2 host reads its preset
                    // store without a lock.
                    if (programs && random.nextInt (16) == 0)
                        plugin->setCurrentProgram (random.nextInt (plugin->getNumPrograms()));
                    else
                        parameters[random.nextInt (parameters.size())]->setValue (random.nextFloat());
                    std::this_thread::yield();
                }
            });

        // The host's own thread processes and runs its message loop, which hands the values to the
        // plug-in's controller.
        for (int step = 0; step < 6; ++step)
        {
            render (*plugin, bursts (1024, 48000.0, round));
            pumpMessages (5);
        }
        done = true;
        for (auto& fuzzer : fuzzers)
            fuzzer.join();
        // The last values reach the controller; the instance goes while the plug-in may still be
        // answering them.
        pumpMessages (20);
        plugin->setCurrentProgram (round % plugin->getNumPrograms());
        juce::Thread::sleep (round % 3);

        plugin.reset();
        pumpMessages (5); // what the host still has queued for the instance runs now
    }
    EXPECT_EQ (assertions.count.load(), 0) << "in " << n << " instances, first: " << assertions.first;
}

INSTANTIATE_TEST_SUITE_P (Formats, Fuzzed, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return nameOf (test.param); });
} // namespace
} // namespace velmorafx::hosting
