/*
 * Drives the editor with simulated mouse, wheel and key events and checks what reaches the
 * parameters and the host: final values, gesture order, notices, cursors and cables. A typical
 * test presets parameters, which also empties the event recorder, then acts through the mouse
 * helper at image positions, and reads back values and the recorder's "b", "v", "e" sequence.
 * Parameterised tests run at three window sizes and finish with a shared check for open gestures
 * and out-of-range values. Expected numbers sit in row tables, and state left by one row carries
 * into the next unless it is preset again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayRules.h"
#include "FilterScreen.h"
#include "PointerHarness.h"

using namespace velmorafx::test;

namespace
{
using P = juce::Point<float>;
constexpr int rightButton = PanelMouse::right, shift = PanelMouse::shift, alt = PanelMouse::alt, ctrl = PanelMouse::ctrl;

// The editor at a window size. Every test ends with no gesture left open and every parameter in
// its range, whatever it did.
struct PointerTest : EditorSession, ::testing::TestWithParam<std::pair<int, int>>
{
    // GoogleTest builds a new fixture for each test and size, so processor, editor and recorder
    // start afresh; nothing carries over between tests, only between the rows inside one.
    PointerTest() { editor.setSize (GetParam().first, GetParam().second); }
    // GoogleTest runs this even after an ASSERT has left the test body early. The PointerRules
    // tests do not use the fixture and so do not get this check.
    void TearDown() override { expectSettled(); }
};

INSTANTIATE_TEST_SUITE_P (WindowSizes, PointerTest,
                          ::testing::Values (std::make_pair (1320, 888), std::make_pair (2200, 1480), std::make_pair (880, 592)),
                          [] (const auto& size) { return std::to_string (size.param.first) + "x" + std::to_string (size.param.second); });

// Travel in window pixels, converted to the image pixels the mouse helper takes.
P windowTravel (const PanelMouse& m, float across, float up) { return { across / m.scale(), -up / m.scale() }; }

TEST_P (PointerTest, KnobsSweepTheirRangeIn150WindowPixelsAndLandOnWholeValues)
{
    // Travel is in window pixels with up and right positive, so one row must give the same value
    // at the three sizes. A full sweep is 150: from 50, a drag of 37 up adds 37 / 150 of 100 =
    // 24.67, and 74.67 lands on 75. Shift makes the travel count a tenth, so 150 gives 10. With
    // both directions present the longer one counts: 45 left against 10 up takes drive from 60 to
    // 30.
    struct Row
    {
        const char* knob;
        float start, right, up;
        int mods;
        float expected;
    };
    const Row rows[] = {
        { "mix", 0, 0, 150, 0, 100 },        { "mix", 0, 0, 1500, shift, 100 },  { "mix", 0, 0, 150, shift, 10 },
        { "mix", 100, 0, -150, 0, 0 },       { "mix", 50, 0, 37, 0, 75 },        { "drive", 0, 150, 0, 0, 100 },
        { "drive", 60, -45, 10, 0, 30 },     { "output", -24, 0, 50, 0, -12 },   { "level4", 100, 0, 30, 0, 140 },
        { "spread", 80, 0, 600, 0, 100 },    { "delay2Feedback", 0, 0, 80, 0, 40 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.knob);
        const int k = knobNamed (row.knob);
        // The parameter is asked of the editor rather than taken from the knob's name, since the
        // two can differ.
        const juce::String id = velmorafx::param::id (editor.knobParameter (k));
        preset (id, row.start);
        const auto centre = knobCentre (k);
        mouse.dragTo (centre, centre + windowTravel (mouse, row.right, row.up), row.mods, 10);
        EXPECT_FLOAT_EQ (value (id), row.expected);

        // One gesture from press to release, with only whole plain values sent inside it.
        const auto shape = host.shapeOf (id.toStdString());
        EXPECT_EQ (shape.front(), 'b');
        EXPECT_EQ (shape.back(), 'e');
        EXPECT_EQ (std::count (shape.begin(), shape.end(), 'b'), 1);
        for (const float v : host.valuesOf (id.toStdString()))
            EXPECT_EQ (v, std::round (v));
        // A knob drag must not write any parameter besides its own.
        EXPECT_EQ (host.idsTouched().size(), 1u);
    }
}

TEST_P (PointerTest, TimeKnobDrivesTheDivisionInSyncAndTheMillisecondsOtherwise)
{
    const int time1 = knobNamed ("delay1Time");
    // The same knob edits two parameters: with mode 1 the drag must reach the division and leave
    // the milliseconds at 250, with mode 0 the other way round. Both are preset before each pass,
    // so a write to the wrong one shows.
    for (const float mode : { 1.0f, 0.0f })
    {
        preset ("delay1Mode", mode);
        preset ("delay1Division", 4);
        preset ("delay1Ms", 250);
        // Cleared first, so that finding it true afterwards proves this drag set it, in either
        // mode.
        processor.delay1Modern = false;
        const auto centre = knobCentre (time1);
        mouse.dragTo (centre, centre + windowTravel (mouse, 0, 30));

        EXPECT_EQ (host.idsTouched(), std::vector<std::string> { mode > 0.5f ? "delay1Division" : "delay1Ms" });
        EXPECT_EQ (value ("delay1Division"), mode > 0.5f ? 5.0f : 4.0f); // 4/6 + 0.2 of the range is 5.2
        EXPECT_EQ (value ("delay1Ms") > 250.0f, mode < 0.5f);
        EXPECT_TRUE (processor.delay1Modern.load());
    }
}

TEST (PointerRules, EqualTravelAcrossAndUpFollowsTheVerticalPart)
{
    // Built by hand instead of through the fixture because the tie needs one fixed size: after
    // scaling, rounding could make one of two equal travels slightly longer and decide the case by
    // accident.
    VelmoraFXProcessor processor;
    FakeResources resources;
    HardwareEditor editor { processor, resources.lookup() };
    editor.setSize (2200, 1480); // one window pixel per image pixel: the two travels are exactly equal
    PanelMouse mouse { editor };
    setPlain (processor, "mix", 50);
    const auto centre = knobCentre (knobNamed ("mix"));
    // The travels disagree in sign on purpose: rightward would raise the value and downward lowers
    // it. 60 / 150 of the range is 40, so 10 means the vertical part won and 90 would mean the
    // horizontal one did.
    mouse.dragTo (centre, centre + P (60, 60)); // right 60, down 60
    EXPECT_EQ (processor.value (velmorafx::param::mix), 10.0f);
    setPlain (processor, "mix", 50);
    mouse.dragTo (centre, centre + P (61, 60)); // across wins by a pixel: 61 / 150 of the range
    EXPECT_EQ (processor.value (velmorafx::param::mix), 91.0f);
}

TEST_P (PointerTest, FieldStepKeysMoveOneDisplayUnitUnlessThePointerMoved)
{
    // The key column is the key's value, 1 for up and -1 for down; moveUp is in image pixels, so
    // the outcome does not depend on the window size. A move of 3 still counts as a click and
    // steps by one unit, while a move of 5 is a field drag and no step is added: decay gains 5 ×
    // 0.01 = 0.05, and predelay moved down 6 loses 6 × 0.5 = 3. At predelay 0 the down key stays
    // at 0.
    struct Row
    {
        const char* id;
        float start, key, moveUp, expected;
    };
    const Row rows[] = {
        { "decay", 2.3f, 1, 0, 2.301f },  { "decay", 2.3f, -1, 0, 2.299f }, { "decay", 2.3f, 1, 3, 2.301f },
        { "decay", 2.3f, 1, 5, 2.35f },   { "hpf", 64, 1, 0, 65 },          { "hpf", 64, -1, 0, 63 },
        { "lpf", 14202, -1, 0, 14201 },   { "predelay", 0, -1, 0, 0 },      { "predelay", 20, 1, 0, 21 },
        { "predelay", 20, -1, -6, 17 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + juce::String (row.key) + " moved " + juce::String (row.moveUp));
        preset (row.id, row.start);
        const auto at = keyCentre (row.id, row.key);
        mouse.press (at);
        mouse.drag (at - P (0, row.moveUp));
        mouse.release (at - P (0, row.moveUp));
        // Decay is held in seconds but steps in displayed milliseconds, so one step is 0.001. The
        // tight tolerance catches a step that was rounded to a coarser grid.
        EXPECT_NEAR (value (row.id), row.expected, 1e-6f);
        // The outer gesture holds every write of the field.
        const auto shape = host.shapeOf (row.id);
        EXPECT_EQ (shape.front(), 'b');
        EXPECT_EQ (shape.back(), 'e');
    }
    // The stepped value must also read correctly: 2.301 has no exact float form, and a display
    // that cut it down could show 2300.
    preset ("decay", 2.3f);
    mouse.click (keyCentre ("decay", 1));
    EXPECT_EQ (panel::decayText (value ("decay")), "2301 ms");
}

TEST_P (PointerTest, FilterFieldsMoveAnOctavePer140Pixels)
{
    // A 0 in the hp or lp column stands for the open setting, 20 or 20000. Filter fields multiply
    // rather than add: 140 pixels up doubles 1000 to 2000, and 140 down halves it to 500. With
    // Shift ten times the travel is needed for the same result. Where the edges would meet, the
    // dragged one stops: 500 raised two octaves would be 2000 but is held at 892, the whole number
    // below 1000 / 1.12.
    struct Row
    {
        const char* id;
        float hp, lp, up;
        int mods;
        const char* checked;
        float expected;
    };
    const Row rows[] = {
        { "filterLP", 20, 1000, 140, 0, "filterLP", 2000 },   { "filterLP", 20, 1000, 1400, shift, "filterLP", 2000 },
        { "filterLP", 20, 1000, -140, 0, "filterLP", 500 },   { "filterHP", 100, 20000, 140, 0, "filterHP", 200 },
        { "filterHP", 500, 1000, 280, 0, "filterHP", 892 },   // at most low-pass / 1.12 = 892.86
        { "filterLP", 500, 1000, -280, 0, "filterLP", 560 },  // at least high-pass × 1.12
        { "doubleLeftMs", 0, 0, 100, 0, "doubleLeftMs", 24 }, // 0.08 ms a pixel
        { "lpf", 0, 0, 40, 0, "lpf", 15202 },                 // 25 Hz a pixel
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + juce::String (row.up));
        // The low-pass is opened fully before the high-pass is set and takes its own value last,
        // so the two edges do not cross while a row is being prepared.
        preset ("filterLP", 20000);
        preset ("filterHP", row.hp > 0 ? row.hp : 20);
        preset ("filterLP", row.lp > 0 ? row.lp : 20000);
        preset ("doubleLeftMs", 16);
        preset ("lpf", 14202);
        processor.filterModern = false;
        const auto at = fieldCentre (fieldNamed (row.id));
        mouse.dragTo (at, at - P (0, row.up), row.mods);
        EXPECT_EQ (value (row.checked), row.expected);
        // The flag was cleared above, so it must come back true for the filter fields and stay
        // false for the doubler and reverb ones.
        EXPECT_EQ (processor.filterModern.load(), juce::String (row.id).startsWith ("filter"));
    }
}

TEST_P (PointerTest, FilterHandlesFollowThePointerWithinTheirLimits)
{
    const auto handle = [] (float frequency) { return P (panel::toImageX (panel::filterAxisX (frequency)), 508.0f); };
    // pressAt is the frequency whose handle is grabbed: 100 is the high-pass, 1000 the low-pass.
    // Sideways travel moves the frequency and upward travel the resonance, both in one drag, so 50
    // up adds 50 × 0.6 = 30. With Alt the same drag changes the slope alone: 88 down is two steps
    // from slope 1 and stops at 0, and 500 up stops at 2.
    struct Row
    {
        float pressAt, right, up;
        int mods;
        float hp, lp, hpRes, lpRes, hpSlope;
    };
    const Row rows[] = {
        { 100, 1000, 0, 0, 892, 1000, 0, 0, 1 },    // past the low-pass handle: stops at low-pass / 1.12
        { 100, -1000, 0, 0, 20, 1000, 0, 0, 1 },    // far left: 20 Hz
        { 1000, 5000, 0, 0, 100, 20000, 0, 0, 1 },  // low-pass far right: 20 kHz
        { 1000, -800, 0, 0, 100, 112, 0, 0, 1 },    // low-pass down onto high-pass × 1.12
        { 100, 204.82759f / 3, 50, 0, 892, 1000, 30, 0, 1 }, // a decade to the right: held at low-pass / 1.12
        { 100, 0, 50, 0, 100, 1000, 30, 0, 1 },     // up: resonance 0.6 % a pixel
        { 100, 0, 1000, 0, 100, 1000, 100, 0, 1 },  // resonance stops at 100
        { 100, 300, 44, alt, 100, 1000, 0, 0, 2 },  // Alt: one slope step per 44 pixels up, frequency kept
        { 100, 0, -88, alt, 100, 1000, 0, 0, 0 },
        { 100, 0, 500, alt, 100, 1000, 0, 0, 2 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.pressAt) + " right " + juce::String (row.right) + " up " + juce::String (row.up));
        preset ("filterHP", 100);
        preset ("filterLP", 1000);
        preset ("filterHPRes", 0);
        preset ("filterLPRes", 0);
        preset ("filterHPSlope", 1);
        const auto at = handle (row.pressAt);
        mouse.dragTo (at, at + P (row.right, -row.up), row.mods);
        EXPECT_EQ (value ("filterHP"), row.hp);
        EXPECT_EQ (value ("filterLP"), row.lp);
        EXPECT_EQ (value ("filterHPRes"), row.hpRes);
        EXPECT_EQ (value ("filterLPRes"), row.lpRes);
        EXPECT_EQ (value ("filterHPSlope"), row.hpSlope);
        // Three gestures, one per part of the grabbed edge, each open from press to release.
        const std::string edge = row.pressAt < 500 ? "filterHP" : "filterLP";
        // The gestures for resonance and slope must be opened and closed even when the drag never
        // changes them, because the direction of travel and Alt can bring them in at any point.
        // Checking the first and last letters leaves the number of values between them free.
        for (const auto& part : { edge, edge + "Res", edge + "Slope" })
            EXPECT_EQ (host.shapeOf (part).substr (0, 1) + host.shapeOf (part).substr (host.shapeOf (part).size() - 1), "be") << part;
    }
}

TEST_P (PointerTest, AltClickOnTheFilterDisplayResetsTheNearerEdge)
{
    preset ("filterHP", 300);
    preset ("filterHPRes", 40);
    preset ("filterHPSlope", 2);
    preset ("filterLP", 5000);
    // The click lands on the high-pass handle at 300 Hz, far from the low-pass at 5000, so the
    // high-pass edge goes back as a whole, with frequency, resonance and slope, and the low-pass
    // frequency must not move.
    const P at { panel::toImageX (panel::filterAxisX (300)), 508.0f };
    mouse.click (at, alt);
    EXPECT_EQ (value ("filterHP"), 20.0f);
    EXPECT_EQ (value ("filterHPRes"), 0.0f);
    EXPECT_EQ (value ("filterHPSlope"), 1.0f);
    EXPECT_EQ (value ("filterLP"), 5000.0f);
}

TEST_P (PointerTest, MixStripsJumpToThePressAndMoveFinelyWithShift)
{
    const float start = panel::mixTrackStart (0), length = panel::mixTrackLength;
    // Positions are image pixels along the track. A plain press sets the value under the pointer,
    // a quarter of the way along giving 25, and positions beyond either end give 0 or 100. With
    // Shift the starting 40 is kept and the drag adds a tenth of the travel: one track length
    // gives 40 + 10 = 50, two lengths to the left give 40 - 20 = 20.
    struct Row
    {
        int strip;
        float pressX, dragX;
        int mods;
        float expected;
    };
    const Row rows[] = {
        { 0, 835, 835, 0, 0 },                        // left of the track
        { 0, 1064, 1064, 0, 100 },                    // right of its end
        { 0, start + length * 0.25f, start + length * 0.25f, 0, 25 },
        { 0, 900, start + length * 0.7f, 0, 70 },     // a drag follows the pointer
        { 0, 835, 835, shift, 40 },                   // a Shift-press does not jump
        { 0, 900, 900 + length, shift, 50 },          // a whole track length with Shift: ten points
        { 0, 900, 900 - 2 * length, shift, 20 },
        { 1, panel::mixTrackStart (1) + length * 0.5f, panel::mixTrackStart (1) + length * 0.5f, 0, 50 },
    };
    for (const auto& row : rows)
    {
        const auto id = "amount" + juce::String (row.strip);
        SCOPED_TRACE (id + " at " + juce::String (row.pressX));
        preset ("amount0", 40);
        preset ("amount1", 40);
        mouse.dragTo ({ row.pressX, 908 }, { row.dragX, 908 }, row.mods, 4);
        EXPECT_EQ (value (id), row.expected);
        const auto shape = host.shapeOf (id.toStdString());
        EXPECT_EQ (shape.substr (0, 1), "b");
        EXPECT_EQ (shape.substr (shape.size() - 1), "e");
        EXPECT_EQ (std::count (shape.begin(), shape.end(), 'b'), 1) << shape; // one gesture from press to release
    }
}

TEST_P (PointerTest, KeysSelectToggleAndCycleEachInItsOwnGesture)
{
    // The rows cover three kinds of key. An on key flips its value, a slope key steps on and wraps
    // from 2 to 0, and a key with a value of its own selects that value whatever was set before.
    struct Row
    {
        const char* id;
        std::optional<float> keyValue; // none for a switch or slope key, the parameter's only key
        float before, after;
    };
    const Row rows[] = {
        { "on0", {}, 1, 0 },          { "on0", {}, 0, 1 },           { "filterHPSlope", {}, 2, 0 },
        { "filterLPSlope", {}, 0, 1 }, { "delay1Feel", 2, 0, 2 },    { "delay2Spatial", 1, 0, 1 },
        { "verbMode", 0, 2, 0 },       { "driveMode", 2, 0, 2 },     { "delay1Mode", 0, 1, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + juce::String (row.keyValue.value_or (-1.0f)));
        preset (row.id, row.before);
        // Both flags are cleared for each row, so the checks below show that a key marks its own
        // section and not the other one.
        processor.delay1Modern = processor.filterModern = false;
        mouse.click (keyCentre (row.id, row.keyValue));
        EXPECT_EQ (value (row.id), row.after);
        EXPECT_EQ (host.shapeOf (row.id), "bve");
        EXPECT_EQ (processor.delay1Modern.load(), juce::String (row.id).startsWith ("delay1"));
        EXPECT_EQ (processor.filterModern.load(), juce::String (row.id).startsWith ("filter"));
    }

    // The key already selected: no edit for the host, but the delay is taken hold of all the same.
    preset ("delay1Feel", 2);
    processor.delay1Modern = false;
    mouse.click (keyCentre ("delay1Feel", 2));
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (processor.delay1Modern.load());

    // Each doubler character brings its voice times.
    mouse.click (keyCentre ("doubleMode", 1));
    EXPECT_EQ (value ("doubleMode"), 1.0f);
    EXPECT_EQ (value ("doubleLeftMs"), 23.0f);
    EXPECT_EQ (value ("doubleRightMs"), 28.0f);
    mouse.click (keyCentre ("doubleMode", 0));
    EXPECT_EQ (value ("doubleLeftMs"), 16.0f);
    EXPECT_EQ (value ("doubleRightMs"), 21.0f);

    // BYPASS and the insert keys toggle.
    const auto bypass = imagePoint (5.85f, 4.19f), insert1 = imagePoint (1.19f, -1.08f);
    // Two clicks on BYPASS, with the insert clicked between them, show that it goes on and off
    // again and that the insert key does not disturb it.
    mouse.click (bypass);
    mouse.click (insert1);
    EXPECT_EQ (value ("bypass"), 1.0f);
    EXPECT_EQ (value ("insert1"), 1.0f);
    mouse.click (bypass);
    EXPECT_EQ (value ("bypass"), 0.0f);
}

TEST_P (PointerTest, AltClickResetsWhatIsPressedAndAltDoubleClickDoesNothingMore)
{
    // The changed value differs from the reset value in each row, so a click that did nothing
    // would fail. The delay1Feel row presses the key for 1 while 2 is set and expects 0, which
    // shows that Alt resets the parameter instead of selecting the key.
    struct Row
    {
        const char* id;
        P at;
        float changed, reset;
    };
    const Row rows[] = {
        { "drive", knobCentre (knobNamed ("drive")), 70, 25 },
        { "delay1Feel", keyCentre ("delay1Feel", 1), 2, 0 },
        { "predelay", fieldCentre (fieldNamed ("predelay")), 40, 0 },
        { "bypass", imagePoint (5.85f, 4.19f), 1, 0 },
        { "insert0", imagePoint (-1.19f, -1.08f), 1, 0 },
        { "amount0", { 950, 908 }, 30, 100 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        preset (row.id, row.changed);
        mouse.click (row.at, alt);
        EXPECT_EQ (value (row.id), row.reset);
        EXPECT_EQ (host.shapeOf (row.id), "bve");

        // The double-click sends two full clicks and then the double-click event. For the predelay
        // field that last event would open the typed entry without Alt, so the test also looks for
        // a text box.
        preset (row.id, row.changed);
        mouse.doubleClick (row.at, alt);
        EXPECT_EQ (value (row.id), row.reset);
        EXPECT_EQ (typedEntryBox (editor), nullptr);
    }
}

TEST_P (PointerTest, RightOrCtrlClickChangesNothing)
{
    const P places[] = { knobCentre (0), fieldCentre (3), keyCentre ("on2"), { 950, 908 },
                         imagePoint (5.85f, 4.19f), { panel::jackX (0), panel::outputJackY } };
    for (const auto& at : places)
        for (const int mods : { rightButton, ctrl })
        {
            // The helper adds the left button to the drag and release events whatever mods holds,
            // so these look like an ordinary drag. Nothing may happen because the press itself
            // must not have begun one; the last place, an output jack, would otherwise leave a
            // cable in the hand.
            mouse.press (at, mods);
            mouse.drag (at + P (0, -100), mods);
            mouse.release (at + P (0, -100), mods);
        }
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (editor.patchBay().hand().empty());
}

TEST_P (PointerTest, DoubleClickResetsKnobsAndMixStripsAndOpensTypedEntryOnFields)
{
    preset ("mix", 80);
    mouse.doubleClick (knobCentre (knobNamed ("mix")));
    EXPECT_EQ (value ("mix"), 50.0f);

    preset ("amount1", 30);
    mouse.doubleClick ({ panel::mixTrackStart (1) + 50, 908 });
    EXPECT_EQ (value ("amount1"), 100.0f);

    preset ("decay", 1.25f);
    mouse.doubleClick (fieldCentre (fieldNamed ("decay")));
    // An ASSERT rather than an EXPECT, since the lines below dereference the box.
    ASSERT_NE (typedEntryBox (editor), nullptr);
    EXPECT_EQ (typedEntryBox (editor)->getText(), "1250");
    EXPECT_EQ (editor.typedEntryParameter(), velmorafx::param::decay);
    // The box sits over the field, at least 22 window pixels high.
    const auto box = typedEntryBox (editor)->getBounds();
    const auto centre = mouse.window (fieldCentre (fieldNamed ("decay")));
    EXPECT_NEAR ((float) box.getCentreX(), centre.x, 2.0f);
    // The box keeps its minimum of 22 window pixels, half of which is 11, while the panel shrinks
    // with the window, so it may sit off the field's centre vertically. At a scale of 0.4 the
    // extra allowance is 11 - 6.32 = 4.68 pixels; at full scale it is none.
    EXPECT_NEAR ((float) box.getCentreY(), centre.y, 2.0f + std::max (0.0f, 11.0f - 15.8f * mouse.scale()));
    EXPECT_GE (box.getHeight(), 22);
}

TEST_P (PointerTest, TypedValuesGoThroughTheFieldRules)
{
    // Text is read in the displayed unit, so 2.3k for decay is 2300 ms, held as 2.3. A k without
    // digits counts as a value too low and is raised to the limit, 1000 × 1.12 = 1120. The
    // high-pass typed as 15000 is held at the whole part of 12000 / 1.12, 10714. Letters before
    // digits are ignored, 12.6 rounds to 13, and values outside the range go to its nearer end.
    struct Row
    {
        const char* id;
        const char* typed;
        float expected;
    };
    const Row rows[] = {
        { "decay", "2.3k", 2.3f },       { "filterLP", "12k", 12000 },   { "filterLP", "k", 1120 },   // high-pass 1000 × 1.12
        { "filterHP", "15000", 10714 },  { "hpf", "abc45", 45 },         { "lpf", "99999999999", 18000 },
        { "decay", ".5k", 0.5f },        { "predelay", "12.6", 13 },     { "doubleRightMs", "1", 10 },
        { "amount1", "7", 7 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + row.typed);
        preset ("filterHP", 1000);
        preset ("filterLP", 12000);
        const int field = fieldNamed (row.id);
        mouse.doubleClick (fieldCentre (field));
        // Cleared once the box is open, so that the sequence checked below is the commit alone.
        host.events.clear();
        // The keys go to the box one at a time, as typing would. The expected values also rely on
        // the first key replacing the text the box opened with: amount1 must become 7, not a
        // number with 7 added to the old digits.
        for (const char c : std::string (row.typed))
            typedEntryBox (editor)->keyPressed (juce::KeyPress (c, {}, (juce::juce_wchar) c));
        typedEntryBox (editor)->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        dispatchPendingMessages();
        EXPECT_NEAR (value (row.id), row.expected, 1e-6f);
        EXPECT_EQ (typedEntryBox (editor), nullptr);
        EXPECT_EQ (host.shapeOf (row.id), "bve");
    }
}

TEST_P (PointerTest, TypedEntryWithEmptyTextOrEscapeChangesNothing)
{
    preset ("predelay", 33);
    const auto at = fieldCentre (fieldNamed ("predelay"));
    for (const int closing : { (int) juce::KeyPress::returnKey, (int) juce::KeyPress::escapeKey })
    {
        mouse.doubleClick (at);
        host.events.clear();
        // Delete empties the box and 5 is typed. For Return, Backspace then removes the 5, so an
        // empty text is committed; for Escape the 5 stays, so a valid number is there to be thrown
        // away.
        typedEntryBox (editor)->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
        typedEntryBox (editor)->keyPressed (juce::KeyPress ('5', {}, '5'));
        if (closing == juce::KeyPress::returnKey)
            typedEntryBox (editor)->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
        typedEntryBox (editor)->keyPressed (juce::KeyPress (closing));
        dispatchPendingMessages();
        EXPECT_EQ (typedEntryBox (editor), nullptr);
        EXPECT_TRUE (host.events.empty());
        EXPECT_EQ (value ("predelay"), 33.0f);
    }
}

TEST_P (PointerTest, WheelTurnsKnobsAndMixStripsOnly)
{
    const auto mixKnob = knobCentre (knobNamed ("mix"));
    const auto driveKnob = knobCentre (knobNamed ("drive"));
    preset ("mix", 50);
    preset ("drive", 50);

    mouse.wheel (mixKnob, 0.2f); // a notch: 6 points
    EXPECT_EQ (value ("mix"), 56.0f);
    // -0.05 × 90 is -4.5, and whole steps are taken toward zero, so the knob moves by -4 from 56
    // to 52.
    mouse.wheel (mixKnob, -0.05f, 0, true); // trackpad: 90 a unit
    EXPECT_EQ (value ("mix"), 52.0f);
    mouse.wheel (mixKnob, 0.0f);
    mouse.wheel (mixKnob, 0.5f, 0, false, true); // momentum
    EXPECT_EQ (value ("mix"), 52.0f);

    // Fine steps of 0.6 leave a remainder that only the same knob keeps.
    mouse.wheel (mixKnob, 0.2f, shift);
    // Had the 0.6 left by the mix knob been shared, drive would reach 1.2 here and move at once.
    // It moves on its own second notch, when 0.6 + 0.6 gives one whole step.
    mouse.wheel (driveKnob, 0.2f, shift);
    EXPECT_EQ (value ("mix"), 52.0f);
    EXPECT_EQ (value ("drive"), 50.0f);
    mouse.wheel (driveKnob, 0.2f, shift);
    EXPECT_EQ (value ("drive"), 51.0f);

    // A burst stops at the end of the range.
    for (int i = 0; i < 300; ++i)
        mouse.wheel (mixKnob, 1.0f);
    EXPECT_EQ (value ("mix"), 100.0f);

    // Mix strips keep a remainder each.
    preset ("amount0", 50);
    mouse.wheel ({ 950, 908 }, 0.2f, shift);
    mouse.wheel ({ 950, 908 }, 0.2f, shift);
    EXPECT_EQ (value ("amount0"), 51.0f);

    // Fields, keys and the rest of the panel ignore it.
    host.events.clear();
    for (const auto& at : { fieldCentre (3), keyCentre ("verbMode", 1), P (50, 50) })
        mouse.wheel (at, 0.5f);
    EXPECT_TRUE (host.events.empty());
}

TEST (PointerRules, KnobWheelRemainderLapsesAfter350Milliseconds)
{
    // Times are passed in, so no real waiting is needed. The lapse is counted from the latest
    // wheel event, not the first: 1340 is 340 ms after 1000 and keeps the 0.6, while 1700 is 360
    // ms after 1340 and drops the 0.2. At the end 0.2 - 2.5 = -2.3 gives -2 and leaves -0.3 for
    // the next event.
    WheelState wheel;
    EXPECT_EQ (wheel.takeKnobSteps (3, 0.6f, 1.0f, 1000.0), 0);
    EXPECT_EQ (wheel.takeKnobSteps (3, 0.6f, 1.0f, 1340.0), 1);  // 1.2 within 350 ms
    EXPECT_EQ (wheel.takeKnobSteps (3, 0.6f, 1.0f, 1700.0), 0);  // 0.2 dropped after 360 ms
    EXPECT_EQ (wheel.takeKnobSteps (3, 0.6f, 1.0f, 1710.0), 1);
    EXPECT_EQ (wheel.takeKnobSteps (3, -2.5f, 1.0f, 1720.0), -2); // toward zero: −2.3 gives −2
    EXPECT_NEAR (wheel.wheelRest, -0.3f, 1e-5f);
}

TEST_P (PointerTest, EscapeEndsADragAtOnce)
{
    preset ("mix", 50);
    const auto centre = knobCentre (knobNamed ("mix"));
    mouse.press (centre);
    mouse.drag (centre + windowTravel (mouse, 0, 30));
    // 30 of 150 pixels is a fifth of the range, 50 + 20. Escape keeps this value and closes the
    // gesture; it does not put back the 50. Escape with Shift is not taken and leaves the drag
    // running.
    EXPECT_EQ (value ("mix"), 70.0f);
    EXPECT_FALSE (mouse.key (juce::KeyPress::escapeKey, shift));
    EXPECT_TRUE (mouse.key (juce::KeyPress::escapeKey));
    EXPECT_EQ (host.shapeOf ("mix"), "bve");

    // The button is still down for the user after Escape, so the rest of the movement keeps
    // arriving and must neither reopen a gesture nor write a value.
    mouse.drag (centre + windowTravel (mouse, 0, 90));
    mouse.release (centre + windowTravel (mouse, 0, 90));
    EXPECT_EQ (host.shapeOf ("mix"), "bve");
    EXPECT_EQ (value ("mix"), 70.0f);

    // A pressed step key whose drag was abandoned does not step on release either.
    preset ("hpf", 100);
    mouse.press (keyCentre ("hpf", 1));
    EXPECT_TRUE (mouse.key (juce::KeyPress::escapeKey));
    mouse.release (keyCentre ("hpf", 1));
    EXPECT_EQ (value ("hpf"), 100.0f);

    EXPECT_FALSE (mouse.key ('a'));
}

TEST_P (PointerTest, WildInputKeepsEveryParameterInRangeAndNoGestureOpen)
{
    const float far = 1.0e6f;
    preset ("filterHP", 100);
    preset ("filterLP", 1000);
    const std::pair<P, P> drags[] = {
        { knobCentre (9), { 0, -far } },
        { knobCentre (6), { far, far } },
        { fieldCentre (fieldNamed ("lpf")), { 0, -far } },
        { fieldCentre (fieldNamed ("filterLP")), { 0, -far } },
        { fieldCentre (fieldNamed ("filterHP")), { 0, far } },
        { fieldCentre (fieldNamed ("decay")), { 0, far } },
        { { panel::toImageX (panel::filterAxisX (100)), 508 }, { far, -far } },
        { { panel::toImageX (panel::filterAxisX (1000)), 508 }, { -far, far } },
        { { 950, 908 }, { -far, 0 } },
    };
    // Three moves carry the pointer a million image pixels away, so a single event can cross the
    // whole range. The range and gesture checks happen when the fixture is torn down; the line
    // after the loop adds the rule that ties the two filter edges together.
    for (const auto& [from, by] : drags)
        for (const int mods : { 0, shift, alt })
            mouse.dragTo (from, from + by, mods, 3);
    EXPECT_LE (value ("filterHP"), value ("filterLP") / 1.12f);

    // A press while another drag is still open closes the first drag's gesture before the next opens.
    host.events.clear();
    mouse.press (knobCentre (7));
    mouse.drag (knobCentre (7) + P (0, -30));
    // There is no release before this second press, as when the window system loses one. The drive
    // knob's gesture is then the one left open, which the release below closes.
    mouse.press (knobCentre (0));
    EXPECT_TRUE (host.openGestures() == (std::map<std::string, int> { { "drive", 1 } }));
    mouse.release (knobCentre (0));
}

TEST_P (PointerTest, CablesAreDrawnMovedAndRefusedThroughThePatchParameters)
{
    // Ports are numbered along the jack rows; 6 is the Input, used here as a source, and 7 the
    // Output, used as a destination. Each edge parameter holds the destinations of one source as
    // bits, so adding port 1 to 0x80 gives 0x82, or 130.
    const auto out = [] (int port) { return P (panel::jackX (port), panel::outputJackY); };
    const auto in = [] (int port) { return P (panel::jackX (port), panel::inputJackY); };
    processor.initialise(); // the Parallel routing as cables
    host.events.clear();

    // Delay 1 → Delay 2: edge0 0x80 becomes 0x82, one gesture for each write.
    mouse.dragTo (out (0), in (1));
    EXPECT_EQ (value ("edge0"), 130.0f);
    EXPECT_EQ (value ("patch"), 5.0f);
    EXPECT_EQ (processor.presetName(), "Custom Patch");
    // The edit is expected to reach the host on the other edges too, not just on edge0 where the
    // cable was added.
    for (const char* id : { "edge0", "edge1", "edge6", "patch" })
        EXPECT_EQ (host.shapeOf (id), "bve") << id;

    // Dragging the same connection again unplugs it.
    mouse.dragTo (out (0), in (1));
    EXPECT_EQ (value ("edge0"), 128.0f);

    // Refused: a loop, a module into itself, the input straight to the output.
    const auto before = processor.currentPatch();
    const std::pair<int, int> refused[] = { { 0, 4 }, { 0, 0 }, { 6, 7 } };
    for (const auto& [from, to] : refused)
    {
        // The previous notice is taken away first; the text is the same for the three refusals, so
        // a leftover would hide a missing one.
        editor.notify ({}, {});
        mouse.dragTo (out (from), in (to));
        EXPECT_EQ (editor.notice(), "Circular route blocked. Disconnect the return path first.");
        EXPECT_EQ (processor.currentPatch(), before);
    }

    // The Filter's input has one cable, from the Input: a click leaves it, a release on empty panel
    // unplugs it, a drag from the empty input to an output plugs it back, a release on another
    // input moves it there.
    mouse.dragTo (in (3), in (3) + P (4, 0));
    EXPECT_EQ (processor.currentPatch(), before);
    // Far enough from the jack to count as a drag, unlike the 4 pixels above, and it ends on empty
    // panel.
    mouse.dragTo (in (3), in (3) + P (0, 120));
    EXPECT_FALSE (processor.currentPatch().connects (6, 3));
    mouse.dragTo (in (3), out (6));
    EXPECT_EQ (processor.currentPatch(), before);
    mouse.dragTo (in (3), in (5));
    EXPECT_TRUE (processor.currentPatch().connects (6, 5));
    EXPECT_FALSE (processor.currentPatch().connects (6, 3));

    // Delay 1's one cable (from the Distortion) released on the Reverb's output: the Reverb feeds it.
    mouse.dragTo (in (0), out (2) + P (5, 5));
    EXPECT_TRUE (processor.currentPatch().connects (2, 0));
    EXPECT_FALSE (processor.currentPatch().connects (4, 0));

    // Escape drops a cable in the hand.
    const auto kept = processor.currentPatch();
    mouse.press (out (5));
    mouse.drag (in (0));
    // The cable is held over a valid input when Escape comes, so the release that follows would
    // connect it if the hand had not been emptied.
    EXPECT_TRUE (mouse.key (juce::KeyPress::escapeKey));
    mouse.release (in (0));
    EXPECT_EQ (processor.currentPatch(), kept);

    // CLEAR PATCHING.
    host.events.clear();
    mouse.click (imagePoint (6.20f, -2.21f));
    // Ports 0 to 6 can be sources, so there are seven edges to empty. The patch value stays 5, the
    // same as for a custom patch, and the preset name is what tells the two apart.
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ (value ("edge" + juce::String (s)), 0.0f);
    EXPECT_EQ (value ("patch"), 5.0f);
    EXPECT_EQ (processor.presetName(), "Empty Patch");
}

TEST_P (PointerTest, CursorShowsWhatAPressWouldDo)
{
    // Up-down marks a knob, a pointing hand a key, left-right a mix strip, and the normal arrow a
    // bare spot near the corner. Ending there also shows that an earlier cursor does not stick.
    mouse.move (knobCentre (0));
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    mouse.move (keyCentre ("on0"));
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    mouse.move ({ 950, 908 });
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));
    mouse.move ({ 20, 20 });
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}
} // namespace
