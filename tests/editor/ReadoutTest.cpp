// The value read-out as a user meets it through the pointer: beside the knob, mix strip, number
// display or filter handle being dragged, wheeled or rested on, with the value and its unit, and
// gone within a second after the touch ends. At the three sizes the editor is used at; the time is
// the test's own clock.

#include <gtest/gtest.h>

#include "FilterScreen.h"
#include "PanelTargets.h"
#include "PointerHarness.h"

using namespace velmorafx::test;

namespace
{
const auto minus = juce::String::fromUTF8 ("\xe2\x88\x92");
const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");

struct ReadoutTest : EditorSession, ::testing::TestWithParam<juce::Point<int>>
{
    double clock = 1000.0;

    ReadoutTest()
    {
        editor.setSize (GetParam().x, GetParam().y);
        editor.useClock ([this] { return clock; });
        preset ("filterHP", 250);
        preset ("filterLP", 6000);
    }
    void TearDown() override { expectSettled(); }

    // Time passing with the editor's timers running.
    void wait (double milliseconds)
    {
        for (double end = clock + milliseconds; clock < end;)
        {
            clock = std::min (end, clock + 41.0);
            editor.timerCallback();
            editor.timedWork();
        }
    }
    // The read-out shown, checked to lie beside `control` (above or below it, overlapping it sideways)
    // and inside the panel.
    juce::String shownBeside (juce::Rectangle<float> control)
    {
        const auto text = editor.readoutText();
        if (text.isEmpty())
            return {};
        const auto box = editor.readoutBox();
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, 2200, 1480).contains (box)) << box.toString();
        EXPECT_FALSE (box.intersects (control)) << box.toString() << " over " << control.toString();
        EXPECT_LT (std::min (std::abs (box.getBottom() - control.getY()), std::abs (box.getY() - control.getBottom())), 12.0f);
        EXPECT_TRUE (box.getX() < control.getRight() && box.getRight() > control.getX());
        // Legible: the text at least 11 window pixels high at the smallest window.
        EXPECT_GE (box.getHeight() * mouse.scale(), 16.0f);
        return text;
    }
};

INSTANTIATE_TEST_SUITE_P (WindowSizes, ReadoutTest,
                          ::testing::Values (juce::Point<int> (880, 592), juce::Point<int> (1320, 888), juce::Point<int> (2200, 1480)),
                          [] (const auto& size) { return std::to_string (size.param.x) + "x" + std::to_string (size.param.y); });

juce::Rectangle<float> around (juce::Point<float> centre, float radius) { return { centre.x - radius, centre.y - radius, 2 * radius, 2 * radius }; }
juce::Rectangle<float> knobArea (int index) { return around (knobCentre (index), panel::knobPlacements[(size_t) index].radius * panel::unit); }
juce::Rectangle<float> fieldArea (const char* id)
{
    return juce::Rectangle<float> (113.7931f, 30.344828f).withCentre (fieldCentre (fieldNamed (id)));
}
juce::Point<float> mixPoint (int strip, float amount) { return { panel::mixTrackStart (strip) + panel::mixTrackLength * amount / 100.0f, 909.0f }; }
juce::Rectangle<float> mixArea (int strip) { return panel::regionBox ({ panel::PanelTarget::mixStrip, strip }); }
juce::Point<float> handlePoint (float frequency) { return imagePoint (panel::filterAxisX (frequency), 1.96f); }
const juce::Rectangle<float> screenArea = panel::unitBox (-5.95f, 1.96f, 1.73f, 1.19f);
} // namespace

// Dragged: shown from the press on, following the value, and for less than a second after the release.
TEST_P (ReadoutTest, ADragShowsTheValueUntilShortlyAfterItEnds)
{
    const float window = 1.0f / mouse.scale(); // image pixels per window pixel
    preset ("level4", 100);
    preset ("amount0", 10);
    preset ("decay", 2.3f);
    struct Row
    {
        const char* what;
        juce::Point<float> from, to;
        juce::Rectangle<float> control;
        juce::String whilePressed, afterDrag;
    };
    const Row rows[] = {
        { "Distortion level knob", knobCentre (1), knobCentre (1) - juce::Point<float> (0, 24 * window), knobArea (1), "100 %", "132 %" },
        { "Delay 1 mix strip", mixPoint (0, 40), mixPoint (0, 75), mixArea (0), "40 %", "75 %" },
        { "reverb decay display", fieldCentre (fieldNamed ("decay")), fieldCentre (fieldNamed ("decay")) - juce::Point<float> (0, 44),
          fieldArea ("decay"), "2.30 s", "2.74 s" },
        { "filter high-pass handle", handlePoint (250), handlePoint (250) - juce::Point<float> (0, 50), screenArea, "250 Hz" + dot + "0 %",
          "250 Hz" + dot + "30 %" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        mouse.press (row.from);
        EXPECT_EQ (shownBeside (row.control), row.whilePressed);
        for (int i = 1; i <= 4; ++i)
        {
            mouse.drag (row.from + (row.to - row.from) * ((float) i / 4.0f));
            wait (300); // a slow drag: the read-out stays while it is held
        }
        EXPECT_EQ (shownBeside (row.control), row.afterDrag);
        mouse.release (row.to);
        wait (700);
        EXPECT_EQ (shownBeside (row.control), row.afterDrag);
        wait (300);
        EXPECT_EQ (editor.readoutText(), "");
    }
}

// A wheel turn shows the new value for a moment; displays and the filter screen take no wheel.
TEST_P (ReadoutTest, AWheelTurnShowsTheValueForAMoment)
{
    preset ("input", 0);
    preset ("amount1", 50);
    struct Row
    {
        const char* what;
        juce::Point<float> at;
        float deltaY;
        juce::Rectangle<float> control;
        juce::String shown;
    };
    const Row rows[] = {
        { "input knob", knobCentre (knobNamed ("input")), -0.25f, knobArea (knobNamed ("input")), minus + "2 dB" },
        { "Delay 2 mix strip", mixPoint (1, 20), 0.1f, mixArea (1), "53 %" },
        { "low cut display", fieldCentre (fieldNamed ("hpf")), 0.25f, fieldArea ("hpf"), "" },
        { "filter screen", handlePoint (6000), 0.25f, screenArea, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        mouse.wheel (row.at, row.deltaY);
        EXPECT_EQ (shownBeside (row.control), row.shown);
        wait (1000);
        EXPECT_EQ (editor.readoutText(), "");
    }
    EXPECT_TRUE (host.events.size() > 0);
}

// Resting on a control shows its value after a short delay; moving off takes it away at once.
TEST_P (ReadoutTest, ThePointerRestingOnAControlShowsItsValueAfterADelay)
{
    preset ("delay1Division", 3);
    preset ("delay1Feel", 1);
    preset ("amount0", 20);
    preset ("filterLPRes", 15);
    struct Row
    {
        const char* what;
        juce::Point<float> at;
        juce::Rectangle<float> control;
        juce::String shown;
    };
    const Row rows[] = {
        { "Delay 1 time knob", knobCentre (knobNamed ("delay1Time")), knobArea (knobNamed ("delay1Time")), "1/8 dotted" },
        { "Delay 1 mix strip", mixPoint (0, 60), mixArea (0), "20 %" },
        { "filter low-pass display", fieldCentre (fieldNamed ("filterLP")), fieldArea ("filterLP"), "6000 Hz" },
        { "filter low-pass handle", handlePoint (6000), screenArea, "6000 Hz" + dot + "15 %" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        mouse.move (row.at);
        wait (300);
        EXPECT_EQ (editor.readoutText(), "");
        wait (200);
        EXPECT_EQ (shownBeside (row.control), row.shown);
        mouse.move (row.at + juce::Point<float> (1, 0)); // still resting on it
        wait (2000);
        EXPECT_EQ (shownBeside (row.control), row.shown);
        mouse.move ({ 1100, 1400 }); // the grille under the patch bay: nothing
        EXPECT_EQ (editor.readoutText(), "");
        wait (1000);
        EXPECT_EQ (editor.readoutText(), "");
    }
    EXPECT_TRUE (host.events.empty()); // resting changes nothing
}
