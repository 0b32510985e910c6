/*
 * Drives the editor with clicks, drags and pointer moves at places computed from the panel's own
 * tables and region boxes, then reads back the parameter ids the host saw touched, the values, the
 * cursor shape or the cable in hand. The fixture sets the window size before a test body starts,
 * while positions stay in artwork coordinates, so the same points serve both sizes. Host events
 * pile up during a test, so the list is cleared wherever earlier actions would otherwise join a
 * comparison.
 */
#include <gtest/gtest.h>

#include "PanelTargets.h"
#include "PointerHarness.h"

using namespace velmorafx::test;

// Each part of the panel takes the presses at its own place, at the smallest and the largest window;
// where two overlap, the one in front takes them.

namespace
{
using P = juce::Point<float>;
constexpr int alt = PanelMouse::alt;

struct DispatchTest : EditorSession, ::testing::TestWithParam<std::pair<int, int>>
{
    DispatchTest() { editor.setSize (GetParam().first, GetParam().second); }
    // GoogleTest also calls this after a body that a failed ASSERT cut short, while the editor
    // still exists.
    void TearDown() override { expectSettled(); }

    // Moves the pointer first, since the cursor depends on what lies under it, and leaves it there
    // afterwards.
    bool cursorIs (P image, juce::MouseCursor::StandardCursorType shape)
    {
        mouse.move (image);
        return editor.getMouseCursor() == juce::MouseCursor (shape);
    }
};

// Both sizes have the artwork's proportions, so the panel fills the window without margins: 880 /
// 2200 and 592 / 1480 are both 0.4, and the larger size is 1.0.
INSTANTIATE_TEST_SUITE_P (WindowSizes, DispatchTest, ::testing::Values (std::make_pair (880, 592), std::make_pair (2200, 1480)),
                          [] (const auto& size) { return std::to_string (size.param.first) + "x" + std::to_string (size.param.second); });

P regionCentre (panel::PanelTarget target) { return panel::regionBox (target).getCentre(); }
std::string idOf (velmorafx::param::Index index) { return velmorafx::param::id (index); }

TEST_P (DispatchTest, AnAltClickAtTheCentreOfEachControlResetsItsOwnParametersAndNoOthers)
{
    struct Case
    {
        std::string what;
        P at;
        std::vector<std::string> resets;
    };
    std::vector<Case> cases;
    // The editor is asked for each id because a delay's time knob changes parameter with its
    // timing mode: knob 9 is the division in mode 1 and the milliseconds in mode 0. The ids are
    // collected before the first click.
    for (size_t k = 0; k < panel::knobPlacements.size(); ++k)
        cases.push_back ({ "knob " + std::to_string (k), knobCentre ((int) k), { idOf (editor.knobParameter ((int) k)) } });
    const auto fields = panel::numberFieldTable();
    for (size_t f = 0; f < fields.size(); ++f)
        cases.push_back ({ "display " + std::to_string (f), fieldCentre ((int) f), { idOf (fields[f].parameter) } });
    for (const auto& key : panel::keyTable())
        if (key.press != panel::Key::Press::step) // a display's step keys are its own
            cases.push_back ({ "key of " + idOf (key.parameter), imagePoint (key.x, key.y), { idOf (key.parameter) } });
    using panel::PanelTarget;
    cases.push_back ({ "BYPASS", regionCentre ({ PanelTarget::bypassKey }), { "bypass" } });
    for (const int delay : { 0, 1 })
    {
        cases.push_back ({ "insert key", regionCentre ({ PanelTarget::insertKey, delay }), { "insert" + std::to_string (delay) } });
        cases.push_back ({ "mix strip", regionCentre ({ PanelTarget::mixStrip, delay }), { "amount" + std::to_string (delay) } });
    }
    // The filter screen's left end is nearer the high-pass handle: its edge, resonance and slope.
    const auto screen = panel::unitBox (-5.95f, 1.96f, 1.73f, 1.19f);
    // Four pixels in from the left edge is about x = 242, just left of the 20 Hz end of the
    // frequency axis at about 245. One press here must touch three parameters.
    cases.push_back ({ "filter screen", { screen.getX() + 4.0f, screen.getCentreY() }, { "filterHP", "filterHPRes", "filterHPSlope" } });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        host.events.clear();
        mouse.click (c.at, alt);
        EXPECT_EQ (host.idsTouched(), c.resets);
    }
}

TEST_P (DispatchTest, EachKeyOfARowTakesOnlyItsOwnBox)
{
    const auto keys = panel::keyTable();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        if (key.press != panel::Key::Press::select)
            continue;
        const juce::String id = idOf (key.parameter);
        SCOPED_TRACE (id + " " + juce::String (key.value));
        mouse.click (imagePoint (key.x, key.y));
        EXPECT_EQ (value (id), key.value);

        // Between this key and the next of its row lies no key: the pointer there is over nothing.
        if (i + 1 >= keys.size() || keys[i + 1].parameter != key.parameter)
            continue;
        // Halfway between the centres of two neighbouring keys. Where another key covers that
        // point there is no gap to test, so the pair is skipped.
        const auto between = (imagePoint (key.x, key.y) + imagePoint (keys[i + 1].x, keys[i + 1].y)) / 2.0f;
        const bool onAKey = std::any_of (keys.begin(), keys.end(), [between] (const auto& k) {
            return panel::unitBox (k.x, k.y, k.width, k.height).contains (between);
        });
        if (onAKey)
            continue;
        EXPECT_TRUE (cursorIs (between, juce::MouseCursor::NormalCursor));
        host.events.clear();
        mouse.click (between);
        EXPECT_TRUE (host.events.empty());
    }
}

TEST_P (DispatchTest, TheInsertKeysLieInFrontOfTheMixDisplaysTheyOverlap)
{
    for (const int delay : { 0, 1 })
    {
        const juce::String amount = "amount" + juce::String (delay), insert = "insert" + juce::String (delay);
        SCOPED_TRACE (insert);
        // The display's size in artwork pixels: 0.9 by 0.24 panel units, at 1100 / 8.7 or about
        // 126.44 pixels to the unit.
        const auto display = juce::Rectangle<float> (113.7931f, 30.344828f).withCentre (fieldCentre (fieldNamed (amount)));
        const auto overlap = panel::regionBox ({ panel::PanelTarget::insertKey, delay }).getIntersection (display);
        // Without an overlap its centre would mean nothing, so the test stops here.
        ASSERT_FALSE (overlap.isEmpty());

        EXPECT_TRUE (cursorIs (overlap.getCentre(), juce::MouseCursor::PointingHandCursor));
        const float before = value (insert);
        // A drag, not a click: the key must still flip once, from 0 to 1 or back, and the amount
        // beneath must stay out of the touched ids.
        mouse.dragTo (overlap.getCentre(), overlap.getCentre() - P { 0.0f, 60.0f });
        EXPECT_EQ (value (insert), 1.0f - before);
        EXPECT_EQ (host.idsTouched(), std::vector<std::string> { insert.toStdString() });
        host.events.clear();
    }
}

TEST_P (DispatchTest, EveryJackTakesThePressesAtItsPlace)
{
    // With a cable plugged in, pressing an input jack picks that cable up; on an empty bay it
    // starts a new one backwards from the input, which is what the loop expects.
    mouse.click (regionCentre ({ panel::PanelTarget::clearPatching }));
    // Ports 0 to 5 are the modules and have both jacks; 6 exists only as an output jack and 7 only
    // as an input jack.
    for (const bool output : { true, false })
        for (const int port : { 0, 1, 2, 3, 4, 5, output ? 6 : 7 })
        {
            SCOPED_TRACE ((output ? "out " : "in ") + std::to_string (port));
            const P jack { panel::jackX (port), output ? panel::outputJackY : panel::inputJackY };
            EXPECT_TRUE (cursorIs (jack, juce::MouseCursor::CrosshairCursor));
            mouse.press (jack);
            const auto& hand = editor.patchBay().hand();
            EXPECT_EQ (output ? hand.source() : hand.backwardsFrom(), std::optional<int> (port));
            // Escape comes before the release, while the cable is still in hand, so that no
            // connection carries over to the next jack.
            EXPECT_TRUE (mouse.key (juce::KeyPress::escapeKey));
            mouse.release (jack);
        }
}
} // namespace
