// Undo, redo and A/B compare as a user reaches them: real mouse events and keys through the editor's
// window, with the host's view of every write recorded.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "PointerHarness.h"
#include "XErrors.h"

using namespace velmorafx::test;
using velmorafx::Setting;
using P = juce::Point<float>;

namespace
{
using juce::KeyPress;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier;

// A port's output and input jacks share a column and differ only in their row.
P outputJack (int port) { return { panel::jackX (port), panel::outputJackY }; }
P inputJack (int port) { return { panel::jackX (port), panel::inputJackY }; }
const P undoKey = imagePoint (-3.0f, 4.11f), redoKey = imagePoint (-2.0f, 4.11f);
const P keyA = imagePoint (2.0f, 4.11f), keyB = imagePoint (3.0f, 4.11f);
const P presetDisplay = imagePoint (0.0f, 4.75f), newKey = imagePoint (-1.0f, 4.11f);

// Every value the host was sent lies inside a gesture on its parameter, and none is left open.
void expectEveryWriteInAGesture (const HostRecorder& host)
{
    // Counts the open gestures per parameter. A first lookup starts at 0, so a value that arrives
    // before any begin fails the check. The event list must therefore start outside a gesture,
    // which is why callers clear it between edits.
    std::map<std::string, int> open;
    for (const auto& e : host.events)
    {
        if (e.kind == HostRecorder::Event::value)
            EXPECT_GT (open[e.id], 0) << e.id << " written outside a gesture";
        else
            open[e.id] += e.kind == HostRecorder::Event::begin ? 1 : -1;
    }
    EXPECT_TRUE (host.openGestures().empty());
}

// Returns an empty list for equal settings, otherwise one entry per differing parameter with both
// values, so a failure names what went wrong. The values are compared exactly, without a
// tolerance: an undo has to bring back the same floats.
std::vector<std::string> differences (const Setting& a, const Setting& b)
{
    std::vector<std::string> ids;
    for (int i = 0; i < velmorafx::param::count; ++i)
        if (a.values[(size_t) i] != b.values[(size_t) i])
            ids.push_back (velmorafx::param::id ((velmorafx::param::Index) i) + std::string (" ")
                           + std::to_string (a.values[(size_t) i]) + " vs " + std::to_string (b.values[(size_t) i]));
    if (a.filterModern != b.filterModern || a.delay1Modern != b.delay1Modern || a.delay2Modern != b.delay2Modern)
        ids.push_back ("mode flags");
    return ids;
}

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it.
#define EXPECT_SETTING(actual, expected) EXPECT_EQ (differences (actual, expected), std::vector<std::string> {})

// An editor in a window of its own at the size under test, with presets in a folder of their own;
// keys go through the window to the focused component and up, as the window system's do.
struct UndoTest : EditorSession, ::testing::TestWithParam<std::pair<int, int>>
{
    // Supplies only a unique path; the constructor makes a directory there. It must stay declared
    // before `folder`, which is initialised from it.
    juce::TemporaryFile tempDir { juce::String(), juce::TemporaryFile::useHiddenFile };
    juce::File folder = tempDir.getFile();

    UndoTest()
    {
        ignoreXErrors();
        editor.setSize (GetParam().first, GetParam().second);
        // Gives the editor its own native window. Without one getPeer() is null and key() has
        // nothing to send to.
        editor.addToDesktop (0);
        editor.setVisible (true);
        folder.createDirectory();
        editor.presetBrowser().setFolder (folder);
    }
    // Empties the directory before tempDir is destroyed, as that deletes just a single file or an
    // empty directory.
    ~UndoTest() override { folder.deleteRecursively(); }
    void TearDown() override { expectSettled(); }

    // Returns whether anything on the way from the focused component upwards used the key.
    bool key (int code, int mods = 0)
    {
        return editor.getPeer()->handleKeyPress (KeyPress (code, juce::ModifierKeys (mods), 0));
    }
    Setting now() const { return processor.currentSetting(); }
    // Rows count from 0. triggerClick() only posts the click as a message, so the pending messages
    // have to be dispatched before the choice takes effect. A failed assertion leaves this
    // function but not the test that called it.
    void choose (int row)
    {
        ASSERT_NE (shownMenu (editor), nullptr);
        ASSERT_LT (row, (int) shownMenu (editor)->buttons.size());
        shownMenu (editor)->buttons[(size_t) row]->triggerClick();
        dispatchPendingMessages();
    }
    // Searches depth first and returns the first match, or null if no control has the title.
    PanelControl* controlTitled (const juce::String& title)
    {
        std::function<PanelControl* (juce::Component&)> find = [&] (juce::Component& c) -> PanelControl* {
            for (auto* child : c.getChildren())
            {
                if (auto* control = dynamic_cast<PanelControl*> (child); control != nullptr && control->accessibleTitle() == title)
                    return control;
                if (auto* inner = find (*child))
                    return inner;
            }
            return nullptr;
        };
        return find (editor);
    }
    // A preset file holding a fresh processor's state with `drive` at 100.
    juce::File presetFile (const juce::String& name)
    {
        // A second processor, so that writing the file neither changes the setting under test nor
        // adds a step to its history.
        VelmoraFXProcessor other;
        setPlain (other, "drive", 100.0f);
        setPlain (other, "on4", 1.0f);
        const auto file = folder.getChildFile (name + ".velmorafx");
        EXPECT_EQ (other.savePreset (file), juce::String());
        return file;
    }
    void typeInto (P field, const juce::String& text)
    {
        mouse.doubleClick (field);
        auto* box = typedEntryBox (editor);
        ASSERT_NE (box, nullptr);
        // Clears the value the box opened with, so that the text replaces it instead of being
        // added to it.
        box->keyPressed (KeyPress (KeyPress::deleteKey));
        for (const auto c : text)
            box->keyPressed (KeyPress ((int) c, {}, c));
        box->keyPressed (KeyPress (KeyPress::returnKey));
        dispatchPendingMessages();
    }
};

INSTANTIATE_TEST_SUITE_P (WindowSizes, UndoTest,
                          ::testing::Values (std::make_pair (1320, 888), std::make_pair (880, 592), std::make_pair (2200, 1480)),
                          [] (const auto& size) { return std::to_string (size.param.first) + "x" + std::to_string (size.param.second); });

// `prepare` may be empty. It brings the panel to where the edit can start, and whatever steps it
// records are not counted; `act` must change the setting and record exactly one step.
struct Edit
{
    const char* kind;
    std::function<void (UndoTest&)> prepare, act;
};

// The edits run in this order in one session, each starting from the setting the one before it
// left behind.
const Edit edits[] = {
    { "drag", {}, [] (UndoTest& t) { t.mouse.dragTo (knobCentre (knobNamed ("drive")), knobCentre (knobNamed ("drive")) + P (0, -90)); } },
    { "key on the panel", {}, [] (UndoTest& t) { t.mouse.click (keyCentre ("driveMode", 2.0f)); } },
    { "keyboard step",
      [] (UndoTest& t) {
          auto* control = t.controlTitled (t.processor.parameters().getParameter ("spread")->getName (64));
          ASSERT_NE (control, nullptr);
          control->grabKeyboardFocus();
      },
      [] (UndoTest& t) { EXPECT_TRUE (t.key (KeyPress::pageUpKey)); } },
    { "wheel run",
      {},
      [] (UndoTest& t) {
          // Four turns without a pause in between merge into one step.
          for (int i = 0; i < 4; ++i)
              t.mouse.wheel (knobCentre (knobNamed ("mix")), 0.25f);
      } },
    { "typed entry", {}, [] (UndoTest& t) { t.typeInto (imagePoint (4.04f, 0.37f), "3000"); } },
    { "cable drawn", [] (UndoTest& t) { t.processor.initialise(); }, [] (UndoTest& t) { t.mouse.dragTo (outputJack (0), inputJack (1)); } },
    { "cable moved", [] (UndoTest& t) { t.processor.initialise(); }, [] (UndoTest& t) { t.mouse.dragTo (inputJack (3), inputJack (5)); } },
    { "patch cleared", {}, [] (UndoTest& t) { t.mouse.click (imagePoint (6.20f, -2.21f)); } },
    { "menu choice",
      [] (UndoTest& t) { t.mouse.click (P (1700, 1350), PanelMouse::right); },
      [] (UndoTest& t) { t.choose (1); } }, // Duck: 0% → 25%
    { "program", [] (UndoTest& t) { t.mouse.click (presetDisplay); }, [] (UndoTest& t) { t.choose (4 + 16); } },
    { "preset file",
      [] (UndoTest& t) {
          t.presetFile ("Hot");
          t.mouse.click (presetDisplay);
      },
      [] (UndoTest& t) { t.choose (4 + 23); } },
    { "NEW", [] (UndoTest& t) { t.processor.setCurrentProgram (7); }, [] (UndoTest& t) { t.mouse.click (newKey); } },
    { "LOAD", {}, [] (UndoTest& t) { t.editor.presetBrowser().answer (false, t.presetFile ("Loaded")); } },
    { "A/B switch",
      [] (UndoTest& t) {
          // Makes B differ from A. With equal slots the switch back would leave the setting as it
          // was, and the test demands a difference.
          t.mouse.click (keyB);
          t.mouse.click (keyCentre ("driveMode", 1.0f));
      },
      [] (UndoTest& t) { t.mouse.click (keyA); } },
    { "A/B copy",
      [] (UndoTest& t) {
          // Changes a module's switch on B, then returns to A and opens its menu, so that copying
          // B to A has something to change in the slot in use.
          t.mouse.click (keyB);
          t.mouse.click (keyCentre ("on4"));
          t.mouse.click (keyA);
          t.mouse.click (keyA, PanelMouse::right);
      },
      [] (UndoTest& t) { t.choose (1); } }, // Copy B to A
};
} // namespace

TEST_P (UndoTest, EveryKindOfEditIsOneStepUndoneAndRedoneExactlyByKeysAndPanelKeys)
{
    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.kind);
        if (edit.prepare)
            edit.prepare (*this);
        // Taken after the preparation, which can add steps or, as setCurrentProgram() does for
        // NEW, empty the history.
        const auto steps = processor.undoableSteps();
        const auto before = now();
        edit.act (*this);
        const auto after = now();
        // Without a real change the comparisons after undo and redo below would pass even if
        // neither did anything.
        EXPECT_FALSE (differences (before, after).empty()) << "the edit changed nothing";
        // Holds only while the history is below its limit of 100 steps, so the table must not grow
        // past that.
        EXPECT_EQ (processor.undoableSteps(), steps + 1);

        // Leaves only the undo's own writes in the record for the gesture check.
        host.events.clear();
        EXPECT_TRUE (key ('z', ctrl));
        EXPECT_SETTING (now(), before);
        expectEveryWriteInAGesture (host);
        EXPECT_FALSE (host.events.empty());

        host.events.clear();
        EXPECT_TRUE (key ('z', ctrl | shift));
        EXPECT_SETTING (now(), after);
        expectEveryWriteInAGesture (host);

        // The same step once more with the other ways in: the panel's undo key against Ctrl+Y,
        // then both panel keys. It ends redone, so the next edit starts from `after`.
        mouse.click (undoKey);
        EXPECT_SETTING (now(), before);
        EXPECT_TRUE (key ('y', ctrl));
        EXPECT_SETTING (now(), after);
        mouse.click (undoKey);
        mouse.click (redoKey);
        EXPECT_SETTING (now(), after);
        EXPECT_EQ (processor.undoableSteps(), steps + 1);
        EXPECT_EQ (processor.redoableSteps(), 0u);
    }
}

TEST_P (UndoTest, WheelTurnsHalfASecondApartAreStepsOfTheirOwn)
{
    const auto mix = knobCentre (knobNamed ("mix"));
    const auto start = value ("mix");
    mouse.wheel (mix, 0.25f);
    mouse.wheel (mix, 0.25f);
    const auto afterRun = value ("mix");
    // Longer than the half second within which turns of one knob join. The first two turns are
    // step one, the late one is step two and the turn on `drive` is step three.
    std::this_thread::sleep_for (std::chrono::milliseconds (600));
    mouse.wheel (mix, 0.25f);
    mouse.wheel (knobCentre (knobNamed ("drive")), 0.25f); // another control: a step of its own
    EXPECT_EQ (processor.undoableSteps(), 3u);
    // The first undo takes back `drive`, the second the late turn, which leaves `mix` where the
    // quick run ended; the third takes back that run as a whole.
    key ('z', ctrl);
    key ('z', ctrl);
    EXPECT_EQ (value ("mix"), afterRun);
    key ('z', ctrl);
    EXPECT_EQ (value ("mix"), start);
}

TEST_P (UndoTest, HostWritesAreNotRecordedAndSurviveAnUndo)
{
    mouse.click (keyCentre ("driveMode", 2.0f));
    preset ("decay", 3.0f); // the host's automation
    EXPECT_EQ (processor.undoableSteps(), 1u);
    key ('z', ctrl);
    // The undo puts back what its step changed, not the whole earlier setting, so the `decay`
    // written in between stays at 3.
    EXPECT_EQ (value ("driveMode"), 0.0f);
    EXPECT_EQ (value ("decay"), 3.0f);
    key ('z', ctrl); // nothing left: the host's write stays
    EXPECT_EQ (value ("decay"), 3.0f);
    processor.setCurrentProgram (3); // the host's program change
    EXPECT_EQ (processor.undoableSteps(), 0u);
}

TEST_P (UndoTest, KeysThePanelDoesNotUseGoOnToTheHost)
{
    // Nothing has been edited yet, so there is nothing to undo, and still the key counts as used
    // and does not go on to the host.
    EXPECT_TRUE (mouse.key ('z', ctrl));
    EXPECT_FALSE (mouse.key ('q', ctrl));
    // An extra modifier makes it a different key: Ctrl+Alt+Z is not taken for an undo.
    EXPECT_FALSE (mouse.key ('z', juce::ModifierKeys::altModifier | ctrl));
    EXPECT_FALSE (mouse.key ('s', ctrl));
}

TEST (UndoHistory, OutlivesTheEditorAndEndsWithTheHostsRestore)
{
    VelmoraFXProcessor processor;
    FakeResources resources;
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto fresh = processor.currentSetting();
    {
        // Each editor lives only in its own block. The two clicks made here have to be undoable
        // from the next editor, so the history must belong to the processor.
        HardwareEditor editor { processor, resources.lookup() };
        PanelMouse mouse { editor };
        mouse.click (keyCentre ("driveMode", 2.0f));
        mouse.click (keyCentre ("on4"));
    }
    const auto edited = processor.currentSetting();
    {
        HardwareEditor editor { processor, resources.lookup() };
        PanelMouse mouse { editor };
        EXPECT_TRUE (mouse.key ('z', ctrl));
        EXPECT_TRUE (mouse.key ('z', ctrl));
        EXPECT_SETTING (processor.currentSetting(), fresh);
        EXPECT_TRUE (mouse.key ('y', ctrl));
        EXPECT_TRUE (mouse.key ('y', ctrl));
        EXPECT_SETTING (processor.currentSetting(), edited);
    }
    // A restore by the host clears the undo and the redo list alike, after which undo() reports
    // that it did nothing.
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (processor.undoableSteps(), 0u);
    EXPECT_EQ (processor.redoableSteps(), 0u);
    EXPECT_FALSE (processor.undo());
    EXPECT_SETTING (processor.currentSetting(), fresh);
}

TEST (UndoHistory, KeepsTheNewest100Steps)
{
    EditorSession session;
    const auto bypass = imagePoint (5.85f, 4.19f);
    std::vector<Setting> settings { session.processor.currentSetting() };
    for (int i = 0; i < 105; ++i)
    {
        // Every click must change something to count as a step. Even turns toggle the bypass; odd
        // ones set `driveMode` to 1, 0, 2, 1, 0, 2 and so on, never the value it already has.
        session.mouse.click (i % 2 == 0 ? bypass : keyCentre ("driveMode", (float) (i % 3)));
        settings.push_back (session.processor.currentSetting());
    }
    EXPECT_EQ (session.processor.undoableSteps(), 100u);
    int undone = 0;
    // The key is reported as used even when no step is left, so its result alone would never end
    // the loop. An undo that did something makes the redo list longer than `undone`; after the
    // hundredth both stay at 100 and the loop stops.
    while (session.mouse.key ('z', ctrl) && session.processor.redoableSteps() > (size_t) undone)
        ++undone;
    EXPECT_EQ (undone, 100);
    // 105 clicks give settings[0] to settings[105]. The five oldest steps were dropped, so 100
    // undos from the last one end at index 5.
    EXPECT_SETTING (session.processor.currentSetting(), settings[5]);
    session.expectSettled();
}

TEST_P (UndoTest, CompareSlotsHoldWholeSettingsAndTheSavedStateOnlyTheCurrent)
{
    const auto fresh = now();
    mouse.click (presetDisplay);
    choose (4 + 16); // Tape Delay, on A
    const auto a = now();
    juce::MemoryBlock stateA;
    processor.getStateInformation (stateA);

    mouse.click (keyB); // a new processor's slots are equal: B holds what A held at the start
    EXPECT_EQ (processor.compareSlot(), 1);
    EXPECT_SETTING (now(), fresh);
    // Two edits on B, one to a knob and one to a cable, so that the slots differ in both.
    mouse.dragTo (knobCentre (knobNamed ("drive")), knobCentre (knobNamed ("drive")) + P (0, -60));
    mouse.dragTo (outputJack (0), inputJack (1));
    const auto b = now();
    juce::MemoryBlock stateB;
    processor.getStateInformation (stateB);

    host.events.clear();
    mouse.click (keyA);
    EXPECT_SETTING (now(), a);
    expectEveryWriteInAGesture (host);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // Byte for byte the state saved before B was touched: neither B's edits nor the fact that B
    // was used leave a trace in it.
    EXPECT_EQ (state, stateA);
    // The preset's name belongs to the slot and comes back with it; B's edits have given B a
    // different name.
    EXPECT_EQ (processor.presetName(), "Tape Delay");

    mouse.click (keyB);
    EXPECT_SETTING (now(), b);
    processor.getStateInformation (state);
    EXPECT_EQ (state, stateB);
    EXPECT_EQ (processor.presetName(), "Custom Patch");

    // Copy B to A, from B's own menu: both slots hold B.
    mouse.click (keyB, PanelMouse::right);
    ASSERT_NE (shownMenu (editor), nullptr);
    // Row 1 copies B to A whichever key opened the menu, and row 0 copies A to B.
    EXPECT_EQ (shownMenu (editor)->buttons[1]->getButtonText(), "Copy B to A");
    choose (1);
    mouse.click (keyA);
    EXPECT_SETTING (now(), b);
    // Copy A to B after an edit on A.
    mouse.click (keyCentre ("driveMode", 2.0f));
    const auto a2 = now();
    mouse.click (keyA, PanelMouse::right);
    choose (0);
    mouse.click (keyB);
    EXPECT_SETTING (now(), a2);
}

// A copy between slots that already hold the same is no step: an undo after it would change nothing.
TEST_P (UndoTest, ACopyBetweenEqualSlotsIsNoStep)
{
    for (const P key : { keyA, keyB })
        for (const int copy : { 0, 1 })
        {
            mouse.click (key, PanelMouse::right);
            choose (copy);
        }
    EXPECT_EQ (processor.undoableSteps(), 0u);
    // Undoing a switch goes back to the other slot, which is a change even if no value differs.
    mouse.click (keyB);
    EXPECT_EQ (processor.undoableSteps(), 1u) << "switching the slot is a step, even between equal slots";
}

// A host's restore starts the compare afresh, as in a new processor: A in use, B holding the same.
TEST_P (UndoTest, AHostsRestoreStartsTheCompareAgainOnA)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    mouse.click (keyB);
    mouse.click (keyCentre ("driveMode", 2.0f));
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (processor.compareSlot(), 0);
    const auto restored = now();
    // B shows the restored setting and not the `driveMode` edit made on it before the restore.
    mouse.click (keyB);
    EXPECT_SETTING (now(), restored);
}

// Ctrl+Z while a knob is held takes back the drag so far and ends it: the undo's writes come in
// gestures of their own, never inside the drag's, and the rest of the drag moves nothing.
TEST_P (UndoTest, AnUndoInTheMiddleOfADragTakesItBackAndEndsIt)
{
    const auto drive = knobCentre (knobNamed ("drive"));
    const auto start = value ("drive");
    mouse.press (drive);
    mouse.drag (drive + P (0, -20));
    // The drag must already have moved the value, or the undo below would have nothing to prove.
    ASSERT_NE (value ("drive"), start);
    EXPECT_TRUE (key ('z', ctrl));
    EXPECT_EQ (value ("drive"), start);
    // The button is still down, yet neither this movement nor the release may write a value or
    // record a step.
    mouse.drag (drive + P (0, -40));
    mouse.release (drive + P (0, -40));
    EXPECT_EQ (value ("drive"), start);
    EXPECT_EQ (processor.undoableSteps(), 0u);
    // The part of the drag that was taken back is kept as a step that can be redone.
    EXPECT_EQ (processor.redoableSteps(), 1u);
    int open = 0;
    for (const auto& e : host.events)
        if (e.id == "drive" && e.kind != HostRecorder::Event::value)
        {
            // The drag's begin raises the count to 1. Its end must come before the undo's own
            // begin, otherwise the count reaches 2.
            open += e.kind == HostRecorder::Event::begin ? 1 : -1;
            EXPECT_LE (open, 1) << "a gesture begun inside another: " << host.shapeOf ("drive");
        }
    expectEveryWriteInAGesture (host);
}
