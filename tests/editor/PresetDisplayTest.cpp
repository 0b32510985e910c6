// The preset display and the browser's tick say where the setting stands: what was chosen last, and
// whether the setting still is what was chosen. Driven by presses on the panel as a user makes them.

#include <gtest/gtest.h>

#include <functional>

#include "PointerHarness.h"

using namespace velmorafx::test;
using P = juce::Point<float>;

namespace
{
// The bytes are UTF-8 for a check mark, so they go through fromUTF8; a plain char literal is taken
// as ASCII by juce::String. The space belongs to the prefix, so stripping it leaves the bare row
// name.
const juce::String tick = juce::String::fromUTF8 ("\xe2\x9c\x93 ");
const P presetDisplay = imagePoint (0.0f, 4.75f), newKey = imagePoint (-1.0f, 4.11f);
const P previous = imagePoint (-2.76f, 4.75f), nextArrow = imagePoint (2.76f, 4.75f), undoKey = imagePoint (-3.0f, 4.11f);
const P bypassKey = imagePoint (5.85f, 4.19f);

// A new processor and editor at a window size, with presets in a folder of their own.
struct Panel : EditorSession
{
    // Used for its unique name only: the constructor makes a directory there. It must be declared
    // before folder, which is initialised from it.
    juce::TemporaryFile tempDir { juce::String(), juce::TemporaryFile::useHiddenFile };
    juce::File folder = tempDir.getFile();

    explicit Panel (std::pair<int, int> size)
    {
        editor.setSize (size.first, size.second);
        folder.createDirectory();
        editor.presetBrowser().setFolder (folder);
    }
    // Runs before tempDir is destroyed. TemporaryFile's own clean-up does not delete a directory
    // that still has presets in it.
    ~Panel() { folder.deleteRecursively(); }

    // Rows count from 0 and programs begin at row 4, so program 16 is row 20. triggerClick only
    // posts the click, so the pending messages must be dispatched before the choice takes effect.
    // A failed ASSERT_NE leaves this method only; the steps after it still run.
    void chooseRow (int row)
    {
        mouse.click (presetDisplay);
        ASSERT_NE (shownMenu (editor), nullptr);
        shownMenu (editor)->buttons[(size_t) row]->triggerClick();
        dispatchPendingMessages();
    }
    // The browser's ticked rows, without the tick.
    juce::StringArray ticked()
    {
        mouse.click (presetDisplay);
        juce::StringArray rows;
        if (auto* menu = shownMenu (editor))
        {
            for (const auto& b : menu->buttons)
                if (b->getButtonText().startsWith (tick))
                    rows.add (b->getButtonText().fromFirstOccurrenceOf (tick, false, false));
            // Reading the rows must leave no menu open, because the test checks for that
            // afterwards.
            menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        }
        return rows;
    }
    void turnDrive() { mouse.dragTo (knobCentre (knobNamed ("drive")), knobCentre (knobNamed ("drive")) + P (0, -50)); }
    juce::MemoryBlock state()
    {
        juce::MemoryBlock bytes;
        processor.getStateInformation (bytes);
        return bytes;
    }
    void restore (const juce::MemoryBlock& bytes) { processor.setStateInformation (bytes.getData(), (int) bytes.getSize()); }
};

struct PresetDisplay : ::testing::TestWithParam<std::pair<int, int>>
{
};

// Both sizes have the same proportions, the smaller being two thirds of the larger, so the same
// image points are pressed at two scales.
INSTANTIATE_TEST_SUITE_P (WindowSizes, PresetDisplay, ::testing::Values (std::make_pair (1320, 888), std::make_pair (880, 592)),
                          [] (const auto& size) { return std::to_string (size.param.first) + "x" + std::to_string (size.param.second); });

// One case: steps run on a new Panel, then the display text must match exactly, including the " *"
// that marks an edit. The tick stays on the chosen row even when the setting has been edited.
struct Sequence
{
    const char* what;
    std::function<void (Panel&)> steps;
    const char* display;
    const char* tickedRow; // "" for none
};

const Sequence sequences[] = {
    { "a new processor", [] (Panel&) {}, "Velmora Plate", "Velmora Plate" },
    { "a program chosen", [] (Panel& t) { t.chooseRow (4 + 16); }, "Tape Delay", "Tape Delay" },
    { "then an edit",
      [] (Panel& t) {
          t.chooseRow (4 + 16);
          t.turnDrive();
      },
      "Tape Delay *", "Tape Delay" },
    { "then the edit undone",
      [] (Panel& t) {
          t.chooseRow (4 + 16);
          t.turnDrive();
          t.mouse.click (undoKey);
      },
      "Tape Delay", "Tape Delay" },
    { "a program bypassed, which leaves it as it is", [] (Panel& t) { t.chooseRow (4 + 16); t.mouse.click (bypassKey); }, "Tape Delay", "Tape Delay" },
    { "NEW", [] (Panel& t) { t.chooseRow (4 + 16); t.mouse.click (newKey); }, "INIT", "" },
    { "NEW, then an edit", [] (Panel& t) { t.mouse.click (newKey); t.turnDrive(); }, "INIT *", "" },
    { "an edit saved as a preset",
      [] (Panel& t) {
          t.chooseRow (4 + 16);
          t.turnDrive();
          // Saving makes the edited setting the chosen one: the star goes and the tick moves from
          // the program to the user row.
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("My Tape Echo"));
      },
      "My Tape Echo", "User / My Tape Echo" },
    { "a preset file chosen, then an edit",
      [] (Panel& t) {
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Echo"));
          t.mouse.click (newKey);
          // Programs 0 to 22 fill rows 4 to 26, so row 27 is the first user preset, here the only
          // one.
          t.chooseRow (4 + 23);
          t.turnDrive();
      },
      "Echo *", "User / Echo" },
    { "the host restores a program's state",
      [] (Panel& t) {
          t.processor.setCurrentProgram (16);
          const auto saved = t.state();
          // NEW changes the display to INIT first, so the name seen at the end must come from the
          // restored state.
          t.mouse.click (newKey);
          t.restore (saved);
      },
      "Tape Delay", "Tape Delay" },
    { "the host reopens a project saved untouched",
      [] (Panel& t) {
          const auto saved = t.state();
          t.chooseRow (4 + 16);
          t.restore (saved);
      },
      "Velmora Plate", "Velmora Plate" },
    { "the host restores an edited program's state",
      [] (Panel& t) {
          t.chooseRow (4 + 16);
          t.turnDrive();
          // The state is taken after the edit, so it has to carry both the program's identity and
          // the fact that it was changed.
          const auto saved = t.state();
          t.mouse.click (newKey);
          t.restore (saved);
      },
      "Tape Delay *", "Tape Delay" },
    { "next from a program", [] (Panel& t) { t.chooseRow (4 + 16); t.mouse.click (nextArrow); }, "Tape - Clear", "Tape - Clear" },
    { "previous from the first program, round to the last user preset",
      [] (Panel& t) {
          // Saved in reverse order of name, so that ending on Zed shows the user presets are
          // stepped through by name and not by time of saving.
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Zed"));
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Alpha"));
          t.chooseRow (4);
          t.mouse.click (previous);
      },
      "Zed", "User / Zed" },
    { "next from the last program, on to the first user preset",
      [] (Panel& t) {
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Zed"));
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Alpha"));
          t.chooseRow (4 + 22);
          t.mouse.click (nextArrow);
      },
      "Alpha", "User / Alpha" },
    { "next past a preset that cannot be loaded",
      [] (Panel& t) {
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Zed"));
          t.editor.presetBrowser().answer (true, t.folder.getChildFile ("Alpha"));
          // Alpha was saved last and is the current preset. Broken sorts between Alpha and Zed, so
          // a single press has to pass over it and land on Zed.
          t.folder.getChildFile ("Broken.velmorafx").replaceWithText ("VC2! not really");
          t.mouse.click (nextArrow);
      },
      "Zed", "User / Zed" },
    { "next from NEW, to the first program", [] (Panel& t) { t.mouse.click (newKey); t.mouse.click (nextArrow); }, "Velmora Plate", "Velmora Plate" },
};
} // namespace

TEST_P (PresetDisplay, SaysWhatWasChosenAndWhetherTheSettingStillIsThat)
{
    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE (sequence.what);
        // A new Panel for each sequence keeps choices, edits and saved files from reaching the
        // next one.
        Panel t { GetParam() };
        sequence.steps (t);
        EXPECT_EQ (t.editor.presetDisplayText(), sequence.display);
        const auto rows = t.ticked();
        // No tick needs its own branch: a StringArray made from "" holds one empty string and
        // would not equal an empty list.
        if (juce::String (sequence.tickedRow).isEmpty())
            EXPECT_TRUE (rows.isEmpty()) << rows.joinIntoString (", ");
        else
            EXPECT_EQ (rows, juce::StringArray (sequence.tickedRow));
        EXPECT_EQ (shownMenu (t.editor), nullptr);
        t.expectSettled();
    }
}
