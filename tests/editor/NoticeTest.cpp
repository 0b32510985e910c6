// Notices where the user looks: a refused cable's beside the jack it was plugged into, a preset's
// beside the preset display; legible at the smallest window, for at least 4 s or until the next
// action. At the three sizes the editor is used at; the time is the test's own clock.

#include <gtest/gtest.h>

#include "PanelTargets.h"
#include "PointerHarness.h"

using namespace velmorafx::test;

namespace
{
const juce::String loopRefused = "Circular route blocked. Disconnect the return path first.";

struct NoticeTest : EditorSession, ::testing::TestWithParam<juce::Point<int>>
{
    double clock = 1000.0;
    juce::TemporaryFile folder;

    NoticeTest()
    {
        editor.setSize (GetParam().x, GetParam().y);
        editor.useClock ([this] { return clock; });
    }
    void wait (double milliseconds)
    {
        for (double end = clock + milliseconds; clock < end;)
        {
            clock = std::min (end, clock + 41.0);
            editor.timerCallback();
        }
    }
    // The notice lies beside `place` (image pixels), inside the panel, its text legible.
    void expectBeside (juce::Point<float> place)
    {
        const auto box = editor.noticeBox();
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, 2200, 1480).contains (box)) << box.toString();
        EXPECT_LT (box.getConstrainedPoint (place).getDistanceFrom (place), 40.0f) << box.toString();
        EXPECT_GE (box.getHeight() * mouse.scale(), 17.0f); // 11 window pixels of text and its margins
    }
};

INSTANTIATE_TEST_SUITE_P (WindowSizes, NoticeTest,
                          ::testing::Values (juce::Point<int> (880, 592), juce::Point<int> (1320, 888), juce::Point<int> (2200, 1480)),
                          [] (const auto& size) { return std::to_string (size.param.x) + "x" + std::to_string (size.param.y); });
} // namespace

TEST_P (NoticeTest, ARefusedCableIsToldBesideTheJackForFourSecondsOrUntilTheNextAction)
{
    struct Row
    {
        const char* what;
        juce::Point<float> from, to;
    };
    const Row rows[] = {
        { "Delay 1 out into its own input", { panel::jackX (0), panel::outputJackY }, { panel::jackX (0), panel::inputJackY } },
        { "the Input straight to the Output", { panel::jackX (6), panel::outputJackY }, { panel::jackX (7), panel::inputJackY } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        mouse.dragTo (row.from, row.to);
        EXPECT_EQ (editor.notice(), loopRefused);
        expectBeside (row.to);
        wait (4000);
        EXPECT_EQ (editor.notice(), loopRefused);
        wait (600);
        EXPECT_EQ (editor.notice(), "");

        // The next action takes it away at once.
        mouse.dragTo (row.from, row.to);
        EXPECT_EQ (editor.notice(), loopRefused);
        mouse.click ({ 1100, 1400 });
        EXPECT_EQ (editor.notice(), "");
    }
}

TEST_P (NoticeTest, APresetThatCannotBeLoadedIsToldBesideThePresetDisplay)
{
    EXPECT_FALSE (editor.presetBrowser().loadFrom (folder.getFile().getChildFile ("Gone.velmorafx")));
    EXPECT_TRUE (editor.notice().startsWith ("Preset not loaded"));
    const auto display = panel::regionBox ({ panel::PanelTarget::presetDisplay });
    expectBeside ({ display.getCentreX(), display.getBottom() });
    wait (4000);
    EXPECT_TRUE (editor.notice().isNotEmpty());
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (editor.notice(), "");
}
