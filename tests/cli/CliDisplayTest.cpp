// The command-line host draws everything offscreen: whatever DISPLAY says, it never connects to an
// X server, so a batch job neither depends on one nor dies when one goes away. Its own connects are
// traced, so whatever else on the machine uses a display cannot disturb the count.

#include "CliHarness.h"
#include "../support/Displays.h"

namespace velmorafx::test
{
namespace
{
// Every command of the host that could draw or load anything, each traced on its own.
void expectNoConnection (const CliFolder& folder)
{
    writeNoiseWav (juce::File (folder.path ("in.wav")), 4800, 48000.0, 24, 1, 0.5f);
    const juce::StringArray commands[] = {
        { "screenshot", folder.path ("panel.png"), "--size", "660x444" },
        { "render", folder.path ("in.wav"), folder.path ("out.wav"), "--tail", "0" },
        { "params" },
    };
    for (const auto& args : commands)
    {
        SCOPED_TRACE (args.joinIntoString (" "));
        juce::StringArray command { VELMORAFX_CLI };
        command.addArray (args);
        const auto run = xConnectionsOf (command);
        ASSERT_TRUE (run.traced) << "strace could not run the host";
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_TRUE (run.attempts.isEmpty()) << run.attempts.joinIntoString ("\n");
    }
}
} // namespace

using CliDisplay = CliFolder;

// The trace sees a program that does knock at a display's socket.
TEST_F (CliDisplay, TheTraceSeesAConnectionAttempt)
{
    const auto run = xConnectionsOf ({ "/usr/bin/python3", "-c",
                                       "import socket; socket.socket (socket.AF_UNIX).connect_ex ('/tmp/.X11-unix/X4095')" });
    ASSERT_TRUE (run.traced);
    EXPECT_EQ (run.attempts.size(), 1) << run.attempts.joinIntoString ("\n");
}

TEST_F (CliDisplay, NeverConnectsToTheDisplayItIsGiven)
{
    const ScopedDisplayVariable variable (":87");
    expectNoConnection (*this);
}

// With DISPLAY unset, JUCE would try ":0".
TEST_F (CliDisplay, NeverConnectsToTheDefaultDisplayWhenNoneIsSet)
{
    const ScopedDisplayVariable variable ({});
    expectNoConnection (*this);
}
} // namespace velmorafx::test
