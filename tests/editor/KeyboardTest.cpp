#include <gtest/gtest.h>

#include "JackControl.h"
#include "PointerHarness.h"
#include "XErrors.h"

using namespace velmorafx::test;

namespace
{
using juce::KeyPress;

// An editor in a window of its own, keys delivered through its window as the window system's are:
// to the focused component, then up through its parents, Tab moving the focus when nobody uses it.
struct KeyboardTest : EditorSession, ::testing::Test
{
    KeyboardTest()
    {
        ignoreXErrors();
        editor.setSize (1320, 888);
        editor.addToDesktop (0);
        editor.setVisible (true);
    }
    void TearDown() override { expectSettled(); }

    bool key (int code, int mods = 0) { return editor.getPeer()->handleKeyPress (KeyPress (code, juce::ModifierKeys (mods), 0)); }
    // Characters typed, as the window system delivers them: each key with its character.
    void type (const juce::String& text)
    {
        for (const auto c : text)
            editor.getPeer()->handleKeyPress (KeyPress ((int) c, {}, c));
    }

    static juce::AccessibilityHandler* handlerOf (juce::Component* c) { return c != nullptr ? c->getAccessibilityHandler() : nullptr; }
    juce::String focusedTitle() const
    {
        auto* handler = handlerOf (juce::Component::getCurrentlyFocusedComponent());
        return handler != nullptr ? handler->getTitle() : juce::String();
    }
    juce::String titleOf (const char* id) { return processor.parameters().getParameter (id)->getName (64); }

    // Tab until the control titled `title` has the focus.
    void tabTo (const juce::String& title)
    {
        for (int i = 0; i < 120 && focusedTitle() != title; ++i)
            key (KeyPress::tabKey);
        ASSERT_EQ (focusedTitle(), title);
    }

    // The panel's controls, in the order Tab visits them from a freshly clicked panel.
    juce::StringArray tabOrder()
    {
        editor.grabKeyboardFocus();
        juce::StringArray titles;
        for (int i = 0; i < 200; ++i)
        {
            key (KeyPress::tabKey);
            if (titles.contains (focusedTitle()) && focusedTitle() == titles[0])
                break;
            titles.add (focusedTitle());
        }
        return titles;
    }

    // Every node assistive technology reaches from the editor's window, depth first.
    std::vector<juce::AccessibilityHandler*> accessibleNodes()
    {
        std::vector<juce::AccessibilityHandler*> found;
        std::function<void (juce::AccessibilityHandler&)> visit = [&] (juce::AccessibilityHandler& parent) {
            for (auto* child : parent.getChildren())
            {
                found.push_back (child);
                visit (*child);
            }
        };
        visit (*editor.getAccessibilityHandler());
        return found;
    }

    // The controls that are Tab stops.
    std::vector<juce::Component*> tabStops() const
    {
        std::vector<juce::Component*> found;
        std::function<void (const juce::Component&)> visit = [&] (const juce::Component& parent) {
            for (auto* child : parent.getChildren())
            {
                if (child->getWantsKeyboardFocus() && child->getExplicitFocusOrder() > 0)
                    found.push_back (child);
                visit (*child);
            }
        };
        visit (editor);
        return found;
    }
};

TEST_F (KeyboardTest, TheKeyboardAloneSetsControlsDrawsCablesAndUsesTheMenus)
{
    editor.grabKeyboardFocus(); // the click that gives the panel the keyboard
    struct Step
    {
        const char* id;
        int code, mods;
        float expected;
    };
    const Step steps[] = {
        { "filterHPSlope", KeyPress::spaceKey, 0, 2 },          // a slope key cycles 24 → 48 dB
        { "filterHP", KeyPress::upKey, 0, 21 },                 // a frequency display: a twelfth of an octave
        { "filterLPRes", KeyPress::pageUpKey, 0, 10 },          // the filter screen's low-pass handle
        { "drive", KeyPress::pageUpKey, 0, 35 },                // a knob: a tenth
        { "driveMode", KeyPress::rightKey, 0, 1 },              // a row of keys: the next
        { "on4", KeyPress::spaceKey, 0, 1 },                    // a module switch
        { "delay1Division", KeyPress::upKey, 0, 5 },            // the Time knob in sync
        { "amount0", KeyPress::homeKey, 0, 0 },                 // a mix strip
        { "decay", KeyPress::downKey, juce::ModifierKeys::shiftModifier, 2.299f }, // one millisecond
        { "verbMode", KeyPress::homeKey, 0, 0 },                // the first environment
        { "doubleMode", KeyPress::rightKey, 0, 1 },             // a character with its voice times
        { "output", KeyPress::upKey, 0, 1 },                    // the output section
        { "bypass", KeyPress::returnKey, 0, 1 },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.id);
        tabTo (titleOf (s.id));
        host.events.clear();
        EXPECT_TRUE (key (s.code, s.mods));
        EXPECT_NEAR (value (s.id), s.expected, 1e-4f);
        if (juce::String (s.id) != "doubleMode")
        {
            EXPECT_EQ (host.shapeOf (s.id), "bve"); // one gesture for the key press
        }
    }
    EXPECT_EQ (value ("doubleLeftMs"), 23.0f);
    EXPECT_EQ (value ("doubleRightMs"), 28.0f);

    // Delete goes back to the default, in a gesture of its own.
    tabTo (titleOf ("drive"));
    host.events.clear();
    EXPECT_TRUE (key (KeyPress::deleteKey));
    EXPECT_EQ (value ("drive"), 25.0f);
    EXPECT_EQ (host.shapeOf ("drive"), "bve");

    // A cable from Delay 1 to Delay 2, and the loop back refused.
    processor.clearPatching();
    tabTo ("Delay 1 out");
    EXPECT_TRUE (key (KeyPress::returnKey));
    tabTo ("Delay 2 in");
    EXPECT_TRUE (key (KeyPress::returnKey));
    EXPECT_TRUE (processor.currentPatch().connects (0, 1));
    tabTo ("Delay 2 out");
    EXPECT_TRUE (key (KeyPress::returnKey));
    tabTo ("Delay 1 in");
    EXPECT_TRUE (key (KeyPress::returnKey));
    EXPECT_EQ (editor.notice(), "Circular route blocked. Disconnect the return path first.");
    EXPECT_FALSE (processor.currentPatch().connects (1, 0));
    tabTo ("Delay 2 in"); // a jack says what it connects
    auto* jack = handlerOf (juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE (jack, nullptr);
    EXPECT_EQ (jack->getValueInterface()->getCurrentValueAsString(), juce::String::fromUTF8 ("\xe2\x86\x90 Delay 1 out"));

    // A module's menu from its control: the rows move with the arrows, Return chooses.
    tabTo (titleOf ("delay2Feedback"));
    EXPECT_TRUE (key (KeyPress::F10Key, juce::ModifierKeys::shiftModifier));
    ASSERT_NE (shownMenu (editor), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (key (KeyPress::downKey)); // Return, Insert, Mute
    host.events.clear();
    EXPECT_TRUE (key (KeyPress::returnKey));
    EXPECT_EQ (shownMenu (editor), nullptr);
    EXPECT_EQ (value ("level1"), 0.0f);
    EXPECT_EQ (host.shapeOf ("level1"), "bve");
    EXPECT_EQ (focusedTitle(), titleOf ("delay2Feedback")); // the keyboard is back where it was

    // A program from the preset browser.
    tabTo ("Preset");
    EXPECT_TRUE (key (KeyPress::returnKey));
    ASSERT_NE (shownMenu (editor), nullptr);
    ASSERT_TRUE (shownMenu (editor)->presetLayout);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE (key (KeyPress::rightKey)); // past NEW, SAVE, LOAD and the series setup
    EXPECT_TRUE (key (KeyPress::downKey));      // two columns: a row down is two programs on
    EXPECT_TRUE (key (KeyPress::returnKey));
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_EQ (processor.presetName(), processor.getProgramName (2));
    EXPECT_TRUE (key (KeyPress::escapeKey)); // nothing open: Escape is the panel's as before
}

TEST_F (KeyboardTest, TabVisitsTheModulesLeftToRightThenTheJacksTheOutputSectionAndThePresetRow)
{
    const auto order = tabOrder();
    ASSERT_EQ (order.size(), (int) tabStops().size()) << order.joinIntoString (" | ");
    const auto at = [&order] (const juce::String& title) {
        const int i = order.indexOf (title);
        EXPECT_GE (i, 0) << title;
        return i;
    };
    const juce::String inOrder[] = {
        titleOf ("on3"),      titleOf ("filterHPRes"),   titleOf ("filterHPSlope"), titleOf ("level3"),   titleOf ("on4"),   titleOf ("drive"),
        titleOf ("level4"),   titleOf ("on0"),           titleOf ("delay1Mode"), titleOf ("amount0"), titleOf ("on1"),
        titleOf ("on2"),      titleOf ("verbMode"),      titleOf ("decay"),    titleOf ("on5"),   titleOf ("doubleMode"),
        titleOf ("level5"),   "Input out",               "Delay 1 out",        "Delay 1 in",      "Output in",
        titleOf ("input"),    titleOf ("output"),        "Preset",             "New",             "Load preset",
    };
    for (size_t i = 1; i < std::size (inOrder); ++i)
        EXPECT_LT (at (inOrder[i - 1]), at (inOrder[i])) << inOrder[i - 1] << " before " << inOrder[i];

    // The focused control has a ring around it, and nothing else on the panel changes.
    editor.grabKeyboardFocus();
    const auto unfocused = paintWindow (editor);
    tabTo (titleOf ("drive"));
    const auto ringed = paintWindow (editor);
    const auto area = editor.getLocalArea (juce::Component::getCurrentlyFocusedComponent(),
                                           juce::Component::getCurrentlyFocusedComponent()->getLocalBounds());
    int changed = 0;
    for (int y = 0; y < ringed.getHeight(); ++y)
        for (int x = 0; x < ringed.getWidth(); ++x)
            if (ringed.getPixelAt (x, y) != unfocused.getPixelAt (x, y))
            {
                ++changed;
                EXPECT_TRUE (area.contains (x, y)) << x << ", " << y;
            }
    EXPECT_GT (changed, 100);

    // Shift+Tab goes back, and from the first control to the last.
    tabTo (order[1]);
    EXPECT_TRUE (key (KeyPress::tabKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (focusedTitle(), order[0]);
    EXPECT_TRUE (key (KeyPress::tabKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (focusedTitle(), order[order.size() - 1]);
}

TEST_F (KeyboardTest, KeysThePanelDoesNotUseGoOnToTheHost)
{
    EXPECT_FALSE (editor.hasKeyboardFocus (true)); // not before it is clicked or tabbed into
    editor.grabKeyboardFocus();
    EXPECT_FALSE (key (KeyPress::spaceKey)); // the host's transport key, with nothing focused
    EXPECT_FALSE (key (KeyPress::F10Key));   // a host's menu bar key: only Shift+F10 is a menu of ours
    // On controls whose place on the panel has a menu for Shift+F10.
    for (const char* id : { "delay2Feedback", "drive" })
    {
        SCOPED_TRACE (id);
        tabTo (titleOf (id));
        for (const int code : { (int) KeyPress::spaceKey, (int) 'a', (int) KeyPress::F5Key, (int) KeyPress::F10Key })
            EXPECT_FALSE (key (code)) << code;
        EXPECT_FALSE (key (KeyPress::upKey, juce::ModifierKeys::ctrlModifier));
        EXPECT_FALSE (key (KeyPress::F10Key, juce::ModifierKeys::ctrlModifier));
        EXPECT_EQ (shownMenu (editor), nullptr);
    }
    EXPECT_TRUE (host.events.empty());
}

// Assistive technology writes a value as the text the panel shows for it: the text's value is what
// the parameter takes, in one gesture, and the control reads it back as written.
TEST_F (KeyboardTest, AValueWrittenAsTextLandsAtThatValue)
{
    setPlain (processor, "delay1Mode", 1); // the Time knob drives the division
    setPlain (processor, "mix", 0);        // away from the value written
    struct Row
    {
        const char* id;
        const char* text;
        float plain;
        const char* shown; // read back in the parameter's unit
    };
    const Row rows[] = {
        { "mix", "50", 50.0f, "50 %" },                           // percent
        { "amount0", "30", 30.0f, "30 %" },                       // a delay's mix strip
        { "decay", "1500", 1.5f, "1500 ms" },                     // shown in milliseconds, held in seconds
        { "filterLP", "8000", 8000.0f, "8000 Hz" },               // hertz
        { "input", "-12", -12.0f, "-12.0 dB" },                   // decibels, below 0
        { "delay1Division", "1/8", 3.0f, "1/8" },                 // a choice, by its name
        { "verbMode", "Velmora Hall", 1.0f, "Velmora Hall" },
    };
    const auto nodes = accessibleNodes();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        const auto title = titleOf (row.id);
        const auto named = std::find_if (nodes.begin(), nodes.end(), [&] (auto* node) { return node->getTitle() == title; });
        ASSERT_NE (named, nodes.end());
        auto* valueInterface = (*named)->getValueInterface();
        ASSERT_NE (valueInterface, nullptr);
        host.events.clear();
        valueInterface->setValueAsString (row.text);
        EXPECT_NEAR (value (row.id), row.plain, 1e-4f);
        EXPECT_EQ (valueInterface->getCurrentValueAsString(), juce::String (row.shown));
        EXPECT_EQ (host.shapeOf (row.id), "bve");
    }
}

TEST_F (KeyboardTest, EveryParameterHasOneControlThatSaysItsNameAndSetsItInAGesture)
{
    // In either timing mode of the delays: their Time knobs drive the division or the milliseconds.
    for (const float timing : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (timing);
        setPlain (processor, "delay1Mode", timing);
        setPlain (processor, "delay2Mode", timing);
        const auto nodes = accessibleNodes();
        std::map<juce::String, int> titles;
        for (auto* node : nodes)
        {
            EXPECT_TRUE (node->getTitle().isNotEmpty());
            EXPECT_EQ (++titles[node->getTitle()], 1) << node->getTitle() << " twice";
        }
        for (auto* candidate : processor.getParameters())
        {
            auto& p = *static_cast<juce::RangedAudioParameter*> (candidate);
            const auto id = p.getParameterID().toStdString();
            SCOPED_TRACE (id);
            const auto named = std::find_if (nodes.begin(), nodes.end(), [&] (auto* node) { return node->getTitle() == p.getName (64); });
            if (named == nodes.end())
            {
                ADD_FAILURE() << "no control";
                continue;
            }
            auto* valueInterface = (*named)->getValueInterface();
            ASSERT_NE (valueInterface, nullptr);
            EXPECT_FALSE (valueInterface->isReadOnly());
            setPlain (processor, "filterHP", 20); // the filter edges apart, so that either can reach both ends
            setPlain (processor, "filterLP", 20000);
            EXPECT_EQ (valueInterface->getCurrentValueAsString(), p.getCurrentValueAsText());
            const auto range = valueInterface->getRange();
            const bool atTop = p.getValue() == 1.0f;
            host.events.clear();
            valueInterface->setValue (atTop ? range.getMinimumValue() : range.getMaximumValue());
            EXPECT_EQ (p.getValue(), atTop ? 0.0f : 1.0f);
            EXPECT_EQ (host.shapeOf (id).substr (0, 3), "bve");
            setPlain (processor, "delay1Mode", timing);
            setPlain (processor, "delay2Mode", timing);
        }
    }
}

// The keyboard stays where the user works: typed entry gives it back to the display typed into (or to
// the mix strip of a delay's mix display), and Escape with nothing to abandon keeps it on the panel;
// Tab goes on from there. At the three sizes the editor is used at.
TEST_F (KeyboardTest, TypedEntryAndEscapeLeaveTheKeyboardWhereItWas)
{
    const auto order = tabOrder();
    const auto after = [&order] (const juce::String& title) { return order[(order.indexOf (title) + 1) % order.size()]; };
    for (const auto size : { juce::Point<int> (880, 592), juce::Point<int> (1320, 888), juce::Point<int> (2200, 1480) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);
        const auto decay = titleOf ("decay");

        // Return on the display opens the box over it; digits and Return write, the ring is back.
        tabTo (decay);
        EXPECT_TRUE (key (KeyPress::returnKey));
        ASSERT_NE (typedEntryBox (editor), nullptr);
        type ("1500");
        key (KeyPress::returnKey);
        dispatchPendingMessages();
        EXPECT_EQ (typedEntryBox (editor), nullptr);
        EXPECT_FLOAT_EQ (value ("decay"), 1.5f);
        EXPECT_EQ (focusedTitle(), decay);
        EXPECT_TRUE (key (KeyPress::tabKey));
        EXPECT_EQ (focusedTitle(), after (decay));

        // Escape in the box leaves the value and gives the keyboard back too.
        tabTo (decay);
        EXPECT_TRUE (key (KeyPress::returnKey));
        type ("9");
        key (KeyPress::escapeKey);
        dispatchPendingMessages();
        EXPECT_EQ (typedEntryBox (editor), nullptr);
        EXPECT_FLOAT_EQ (value ("decay"), 1.5f);
        EXPECT_EQ (focusedTitle(), decay);

        // Escape with nothing to abandon: the keyboard stays, Tab goes on from the same control.
        tabTo (titleOf ("drive"));
        EXPECT_TRUE (key (KeyPress::escapeKey));
        EXPECT_EQ (focusedTitle(), titleOf ("drive"));
        EXPECT_TRUE (key (KeyPress::tabKey));
        EXPECT_EQ (focusedTitle(), after (titleOf ("drive")));

        // A delay's mix display typed into after a double-click: the keyboard is on its mix strip.
        mouse.doubleClick (fieldCentre (fieldNamed ("amount0")));
        ASSERT_NE (typedEntryBox (editor), nullptr);
        key (KeyPress::deleteKey);
        type ("40");
        key (KeyPress::returnKey);
        dispatchPendingMessages();
        EXPECT_EQ (value ("amount0"), 40.0f);
        EXPECT_EQ (focusedTitle(), titleOf ("amount0"));
    }
}

// What one key does on each kind of display, from the same value each time.
TEST_F (KeyboardTest, DisplaysStepMusicallyInFrequencyAndByOneUnitElsewhere)
{
    editor.grabKeyboardFocus();
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    struct Row
    {
        const char* id;
        float from;
        int code, mods;
        float expected;
    };
    const Row rows[] = {
        { "filterHP", 1000, KeyPress::upKey, 0, 1059 },       // 2^(1/12)
        { "filterHP", 1000, KeyPress::downKey, 0, 944 },
        { "filterHP", 1000, KeyPress::rightKey, shift, 1006 }, // 2^(1/120)
        { "filterHP", 1000, KeyPress::pageUpKey, 0, 2000 },    // an octave
        { "filterHP", 1000, KeyPress::pageDownKey, 0, 500 },
        { "filterHP", 20, KeyPress::upKey, shift, 21 },        // at least the next whole hertz
        { "filterHP", 20, KeyPress::downKey, 0, 20 },          // the range's end
        { "filterLP", 6000, KeyPress::upKey, 0, 6357 },
        { "hpf", 64, KeyPress::upKey, 0, 68 },
        { "lpf", 14202, KeyPress::pageDownKey, 0, 7101 },
        { "decay", 2.3f, KeyPress::upKey, 0, 2.301f },         // one millisecond
        { "decay", 2.3f, KeyPress::pageUpKey, 0, 3.07f },      // a tenth of the range
        { "predelay", 10, KeyPress::downKey, 0, 9 },
        { "doubleLeftMs", 16, KeyPress::upKey, 0, 17 },
        { "doubleRightMs", 21, KeyPress::downKey, shift, 20 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::string (row.id) + " from " + std::to_string (row.from) + " key " + std::to_string (row.code));
        setPlain (processor, "filterHP", 20);
        setPlain (processor, "filterLP", 20000);
        setPlain (processor, row.id, row.from);
        tabTo (titleOf (row.id));
        host.events.clear();
        EXPECT_TRUE (key (row.code, row.mods));
        EXPECT_NEAR (value (row.id), row.expected, 1e-4f);
        EXPECT_EQ (host.shapeOf (row.id), row.from != row.expected ? "bve" : "");
    }
}

// A key that moves a knob, a display, a mix strip or a filter handle's resonance shows the value in
// the read-out beside it, gone within a second; keys that select show none.
TEST_F (KeyboardTest, KeysShowTheValueTheyMadeInTheReadout)
{
    double clock = 0;
    editor.useClock ([&clock] { return clock; });
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    struct Row
    {
        const char* id;
        int code, mods;
        juce::String shown;
    };
    const Row rows[] = {
        { "drive", KeyPress::upKey, 0, "26 %" },
        { "delay2Division", KeyPress::downKey, 0, "1/8" },
        { "filterHP", KeyPress::upKey, 0, "1059 Hz" },
        { "decay", KeyPress::pageUpKey, 0, "3.07 s" },
        { "amount0", KeyPress::homeKey, 0, "0 %" },
        { "filterLPRes", KeyPress::pageUpKey, 0, "20000 Hz" + dot + "10 %" },
        { "verbMode", KeyPress::homeKey, 0, "" },
    };
    for (const auto size : { juce::Point<int> (880, 592), juce::Point<int> (1320, 888), juce::Point<int> (2200, 1480) })
    {
        editor.setSize (size.x, size.y);
        for (const auto& row : rows)
        {
            SCOPED_TRACE (size.toString() + " " + row.id);
            setPlain (processor, "filterHP", 1000);
            setPlain (processor, "filterLP", 20000);
            setPlain (processor, "filterLPRes", 0);
            setPlain (processor, "decay", 2.3f);
            setPlain (processor, "drive", 25);
            setPlain (processor, "delay2Division", 4);
            tabTo (titleOf (row.id));
            EXPECT_TRUE (key (row.code, row.mods));
            EXPECT_EQ (editor.readoutText(), row.shown);
            if (row.shown.isNotEmpty())
            {
                const auto control = editor.getLocalArea (juce::Component::getCurrentlyFocusedComponent(),
                                                          juce::Component::getCurrentlyFocusedComponent()->getLocalBounds());
                const auto view = panel::ViewTransform::forWindow (editor.getWidth(), editor.getHeight());
                const auto box = editor.readoutBox();
                const juce::Rectangle<float> boxInWindow (view.toWindow (box.getTopLeft()), view.toWindow (box.getBottomRight()));
                // Just above or below the control's ring, overlapping it sideways.
                const auto ring = control.toFloat();
                EXPECT_LT (std::min (std::abs (boxInWindow.getBottom() - ring.getY()), std::abs (boxInWindow.getY() - ring.getBottom())),
                           12.0f * view.scale + 4.0f);
                EXPECT_TRUE (boxInWindow.getX() < ring.getRight() && boxInWindow.getRight() > ring.getX());
            }
            for (int tick = 0; tick < 24; ++tick) // a second of the editor's timers
            {
                clock += 41.0;
                editor.timerCallback();
                editor.timedWork();
            }
            EXPECT_EQ (editor.readoutText(), "");
        }
    }
}
} // namespace

// The ring stays clear of what is printed around its control: a module's title above its switch
// strip, the OUT and IN above the jacks.
TEST_F (KeyboardTest, TheFocusRingCrossesNoPrintedTitleOrJackLabel)
{
    const auto view = panel::ViewTransform::forWindow (editor.getWidth(), editor.getHeight());
    // Legend extents in panel units, as the layout gives them: left, bottom, right, top.
    const auto inWindow = [&view] (float left, float bottom, float right, float top) {
        return juce::Rectangle<float> (view.toWindow ({ panel::toImageX (left), panel::toImageY (top) }),
                                       view.toWindow ({ panel::toImageX (right), panel::toImageY (bottom) }));
    };
    editor.grabKeyboardFocus();
    const std::pair<juce::String, juce::Rectangle<float>> cases[] = {
        { titleOf ("on3"), inWindow (-6.213f, 3.359f, -5.686f, 3.481f) },      // FILTER
        { titleOf ("on2"), inWindow (3.27f, 3.359f, 3.87f, 3.481f) },          // REVERB
        { "Delay 1 out", inWindow (-1.046f, -2.241f, -0.894f, -2.189f) },      // OUT
        { "Delay 1 in", inWindow (-1.009f, -3.271f, -0.931f, -3.219f) },       // IN
    };
    for (const auto& [title, printed] : cases)
    {
        SCOPED_TRACE (title);
        tabTo (title);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const auto ring = editor.getLocalArea (focused, focused->getLocalBounds()).toFloat();
        EXPECT_FALSE (ring.intersects (printed)) << ring.toString() << " over " << printed.toString();
    }
}
