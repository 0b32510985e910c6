// The command-line host draws everything offscreen: whatever DISPLAY says, it never connects to an
// X server, so a batch job neither depends on one nor dies when one goes away.

#include "CliHarness.h"
#include "../support/Displays.h"

namespace velmorafx::test
{
namespace
{
constexpr int ownDisplay = 87;

void expectNoConnection (const CliFolder& folder, const ListeningDisplay& display)
{
    EXPECT_EQ (runCli ({ "screenshot", folder.path ("panel.png"), "--size", "660x444" }).exitCode, 0);
    writeNoiseWav (juce::File (folder.path ("in.wav")), 4800, 48000.0, 24, 1, 0.5f);
    EXPECT_EQ (runCli ({ "render", folder.path ("in.wav"), folder.path ("out.wav"), "--tail", "0" }).exitCode, 0);
    EXPECT_EQ (runCli ({ "params" }).exitCode, 0);
    EXPECT_EQ (display.connectionCount(), 0);
}
} // namespace

using CliDisplay = CliFolder;

TEST_F (CliDisplay, NeverConnectsToTheDisplayItIsGiven)
{
    const ListeningDisplay display (ownDisplay);
    if (! display.isListening())
        GTEST_SKIP() << "display :" << ownDisplay << " is taken";
    const ScopedDisplayVariable variable (":" + juce::String (ownDisplay));
    expectNoConnection (*this, display);
}

// With DISPLAY unset, JUCE would try ":0".
TEST_F (CliDisplay, NeverConnectsToTheDefaultDisplayWhenNoneIsSet)
{
    const ListeningDisplay display (0);
    if (! display.isListening())
        GTEST_SKIP() << "display :0 is taken";
    const ScopedDisplayVariable variable ({});
    expectNoConnection (*this, display);
}
} // namespace velmorafx::test
