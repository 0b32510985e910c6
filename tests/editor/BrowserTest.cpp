// The preset browser with any number of user presets, at the editor's smallest, opening and largest
// sizes: every entry can be reached by the wheel, the scroll bar and the keyboard, and long names that
// differ only at their end still read differently.

#include <gtest/gtest.h>

#include <set>

#include "PointerHarness.h"

using namespace velmorafx::test;

namespace
{
using juce::KeyPress;

// One window size with one number of user presets; each test in the suite runs once for every such
// case.
struct Case
{
    // The size is the editor's, in pixels; presets counts the files written to the user folder and
    // may be 0.
    int width, height, presets;
};

// A mouse event on `target` at a point of its own, as the window system delivers one.
juce::MouseEvent eventOn (juce::Component& target, juce::Point<int> at, int mods = 0)
{
    // Serves as both the event's time and the time of the press. Together with a click count of 1
    // and no drag flag, each event reads as a single fresh press, even those passed to mouseDrag.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), juce::ModifierKeys (mods),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
             &target, &target, now, at.toFloat(), now, 1, false };
}

// Listed first (the browser sorts by name), then "Preset 002" on.
const juce::String longA = "Aria 01 - Verse Vocal Long Name Take A", longB = "Aria 01 - Verse Vocal Long Name Take B";

// Opens the editor at the case's size with the browser already showing, its folder filled with the
// case's presets. The rows are the 27 built-in entries followed by the user presets in the order
// of `names`, so preset k sits on row 27 + k.
struct BrowserTest : EditorSession, ::testing::TestWithParam<Case>
{
    // Used for its unique path only; the constructor makes a folder there instead of a file.
    juce::TemporaryFile tempDir { juce::String(), juce::TemporaryFile::useHiddenFile };
    // Has to stay below tempDir, since members are initialised in the order of their declaration.
    juce::File folder = tempDir.getFile();
    juce::StringArray names;

    // The order matters: the size, the folder and the files must be in place before the click that
    // opens the browser, so that it lists these presets and lays itself out for this window.
    BrowserTest()
    {
        editor.setSize (GetParam().width, GetParam().height);
        folder.createDirectory();
        editor.presetBrowser().setFolder (folder);
        juce::MemoryBlock state;
        // A fresh processor's state goes into each file, so the presets differ in name alone.
        VelmoraFXProcessor().getStateInformation (state);
        for (int i = 0; i < GetParam().presets; ++i)
        {
            // Three digits keep text order equal to number order: "Preset 009" comes before
            // "Preset 010", whereas "Preset 10" would sort before "Preset 9". The last name
            // created is thus also the last row.
            const auto name = i == 0 ? longA : i == 1 ? longB : "Preset " + juce::String (i).paddedLeft ('0', 3);
            folder.getChildFile (name + ".velmorafx").replaceWithData (state.getData(), state.getSize());
            names.add (name);
        }
        mouse.click (imagePoint (0.0f, 4.75f)); // the preset display
    }
    // TemporaryFile cannot remove a folder with files in it, so the folder is emptied here; the
    // destructor's body runs before the members are destroyed.
    ~BrowserTest() override { folder.deleteRecursively(); }
    void TearDown() override { expectSettled(); }

    HardwareMenu& browser()
    {
        auto* menu = shownMenu (editor);
        EXPECT_NE (menu, nullptr);
        return *menu;
    }
    // The rows shown whole inside the browser's panel, which lies inside the window.
    std::set<int> shownRows()
    {
        // A row cut off by the panel's edge does not count, even if its button is visible. The set
        // is ordered, so its last element is the shown row furthest down the list.
        auto& menu = browser();
        std::set<int> rows;
        for (size_t k = 0; k < menu.buttons.size(); ++k)
            if (menu.buttons[k]->isVisible() && menu.panelBounds.contains (menu.buttons[k]->getBounds()))
                rows.insert ((int) k);
        return rows;
    }
    // Counts the rows scrolled out of view too, since each entry has its button.
    int rowCount() { return (int) browser().buttons.size(); }
    // The row under the keyboard's ring is among those shown.
    void expectRingShown()
    {
        const int row = browser().keyboardRow();
        EXPECT_TRUE (shownRows().count (row) == 1) << "row " << row << " out of view";
    }
};

// Gives for example "880x592_44presets". GoogleTest wants these names unique and made of letters,
// digits and underscores only.
std::string nameOf (const ::testing::TestParamInfo<Case>& info)
{
    return std::to_string (info.param.width) + "x" + std::to_string (info.param.height) + "_" + std::to_string (info.param.presets) + "presets";
}

INSTANTIATE_TEST_SUITE_P (SizesAndCounts, BrowserTest,
                          ::testing::Values (Case { 880, 592, 0 }, Case { 880, 592, 3 }, Case { 880, 592, 44 }, Case { 880, 592, 500 },
                                             Case { 1320, 888, 0 }, Case { 1320, 888, 3 }, Case { 1320, 888, 44 }, Case { 1320, 888, 500 },
                                             Case { 2200, 1480, 0 }, Case { 2200, 1480, 3 }, Case { 2200, 1480, 44 },
                                             Case { 2200, 1480, 500 }),
                          nameOf);
} // namespace

TEST_P (BrowserTest, FitsTheWindowAndTheWheelReachesEveryEntry)
{
    auto& menu = browser();
    // 23 programs and four further rows come before the user presets, so 44 presets make 71 rows
    // and 500 make 527.
    ASSERT_EQ (rowCount(), 4 + 23 + GetParam().presets);
    EXPECT_TRUE (editor.getLocalBounds().contains (menu.panelBounds)) << menu.panelBounds.toString();
    EXPECT_EQ (menu.scrollTrack().isEmpty(), menu.lineCount() <= menu.shownLines());

    std::set<int> seen = shownRows();
    juce::MouseWheelDetails notch {};
    // Negative turns the list towards its end; the empty braces above zero the remaining fields.
    notch.deltaY = -0.25f;
    // Stops as soon as all rows have been seen. The limit of 400 turns makes a wheel that no
    // longer scrolls fail the count below instead of looping for ever.
    for (int turn = 0; turn < 400 && (int) seen.size() < rowCount(); ++turn)
    {
        // Turned over a row, as a hand does: the row hands the wheel to the browser.
        auto& row = *menu.buttons[(size_t) *shownRows().rbegin()];
        // The row is picked anew each turn, as the one used before may have scrolled out of the
        // panel.
        row.mouseWheelMove (eventOn (row, row.getLocalBounds().getCentre()), notch);
        const auto rows = shownRows();
        seen.insert (rows.begin(), rows.end());
    }
    EXPECT_EQ ((int) seen.size(), rowCount());

    // The last entry, chosen where it is shown, loads.
    if (GetParam().presets > 0)
    {
        ASSERT_TRUE (shownRows().count (rowCount() - 1));
        menu.buttons.back()->triggerClick();
        // triggerClick only posts a message; the preset is loaded once that message has been
        // handled.
        dispatchPendingMessages();
        EXPECT_EQ (processor.presetName(), names[names.size() - 1]);
    }
}

TEST_P (BrowserTest, TheScrollBarReachesEveryEntry)
{
    auto& menu = browser();
    // Where all the lines fit there is no bar to drag, and the entries must simply be in view.
    if (menu.scrollTrack().isEmpty())
    {
        EXPECT_EQ ((int) shownRows().size(), rowCount());
        return;
    }
    // The thumb dragged from the top of the groove to its bottom.
    std::set<int> seen = shownRows();
    const auto track = menu.scrollTrack();
    const auto grab = menu.scrollThumb().getCentre();
    menu.mouseDown (eventOn (menu, grab));
    // Steps of 3 pixels, with the rows gathered after each, so a step that skipped past entries
    // would leave them unseen. The thumb is held at its centre and pulled 10 pixels beyond the
    // groove, so it is pushed against its end stop.
    for (int y = grab.y; y <= track.getBottom() + 10; y += 3)
    {
        menu.mouseDrag (eventOn (menu, { grab.x, y }));
        const auto rows = shownRows();
        seen.insert (rows.begin(), rows.end());
    }
    menu.mouseUp (eventOn (menu, { grab.x, track.getBottom() }));
    EXPECT_EQ ((int) seen.size(), rowCount());
    // The last line sits at the bottom of the panel: the pull beyond the groove has not scrolled
    // past the end.
    EXPECT_EQ (menu.firstLine() + menu.shownLines(), menu.lineCount());
    EXPECT_EQ (menu.scrollThumb().getBottom(), track.getBottom());

    // A press on the groove above the thumb pages back; the browser stays open.
    const int before = menu.firstLine();
    // The thumb now rests at the bottom, so a point 2 pixels below the groove's top lies above it.
    menu.mouseDown (eventOn (menu, { track.getCentreX(), track.getY() + 2 }));
    menu.mouseUp (eventOn (menu, { track.getCentreX(), track.getY() + 2 }));
    EXPECT_EQ (menu.firstLine(), std::max (before - menu.shownLines(), 0));
    EXPECT_NE (shownMenu (editor), nullptr);
}

TEST_P (BrowserTest, TheKeyboardReachesEveryEntryWithTheRingInView)
{
    auto& menu = browser();
    // The ring starts on no row, so the first press lands on row 0 and press k + 1 on row k.
    for (int k = 0; k < rowCount(); ++k)
    {
        ASSERT_TRUE (menu.keyPressed (KeyPress (KeyPress::rightKey)));
        ASSERT_EQ (menu.keyboardRow(), k);
        expectRingShown();
    }
    EXPECT_TRUE (menu.keyPressed (KeyPress (KeyPress::homeKey)));
    EXPECT_EQ (menu.keyboardRow(), 0);
    expectRingShown();
    int last = 0;
    // Ends when the key is declined or no longer moves the ring, whichever the browser does on its
    // last row. `last` starts at 0 because Home has just put the ring there.
    while (menu.keyPressed (KeyPress (KeyPress::pageDownKey)) && menu.keyboardRow() != last)
    {
        last = menu.keyboardRow();
        expectRingShown();
    }
    EXPECT_EQ (menu.keyboardRow(), rowCount() - 1);
    EXPECT_TRUE (menu.keyPressed (KeyPress (KeyPress::pageUpKey)));
    expectRingShown();
    EXPECT_TRUE (menu.keyPressed (KeyPress (KeyPress::endKey)));
    EXPECT_EQ (menu.keyboardRow(), rowCount() - 1);
    expectRingShown();
}

TEST_P (BrowserTest, LongNamesThatDifferAtTheirEndReadDifferently)
{
    auto& menu = browser();
    juce::StringArray shown;
    for (auto& b : menu.buttons)
    {
        // The text must leave 24 pixels of the button's width free.
        EXPECT_LE (HardwareMenu::rowFont().getStringWidthFloat (b->getButtonText()), (float) b->getWidth() - 24.0f) << b->getButtonText();
        EXPECT_FALSE (shown.contains (b->getButtonText())) << b->getButtonText() << " twice";
        shown.add (b->getButtonText());
    }
    if (GetParam().presets < 2)
        return;
    // indexOf gives -1 for a name that was shortened. The two names are equally long and differ in
    // their last letter, so either both appear whole or neither does.
    const int a = shown.indexOf ("User / " + longA), b = shown.indexOf ("User / " + longB);
    EXPECT_EQ (a < 0, b < 0) << "one shortened, the other not";
    // Rows 27 and 28 are the first two after the 4 + 23 built-in ones, where the two long names
    // sort.
    for (const auto& [row, full] : { std::pair { 27, longA }, std::pair { 28, longB } })
    {
        auto& button = *menu.buttons[(size_t) row];
        // Whole where it fits; otherwise shortened, with the whole name on hover.
        if (button.getButtonText() != "User / " + full)
        {
            EXPECT_EQ (button.getTooltip(), "User / " + full);
        }
    }
    EXPECT_NE (menu.buttons[27]->getButtonText(), menu.buttons[28]->getButtonText());
}

// Tests the shortening by itself, without an editor. The results come back in the order of the
// texts; one that fits is left alone, and no two may end up equal.
TEST (BrowserShortening, KeepsTextsThatDifferApart)
{
    const juce::Font font (14.0f);
    // The first two differ in their final letter only, so cutting off their ends would make them
    // the same.
    const juce::StringArray texts { "User / Song 01 - Verse Vocal Long Name A", "User / Song 01 - Verse Vocal Long Name B",
                                    "User / Song 01 - Chorus", "User / Short" };
    const auto shown = HardwareMenu::shortened (texts, font, 120.0f);
    EXPECT_EQ (shown[3], "User / Short");
    for (int i = 0; i < shown.size(); ++i)
    {
        EXPECT_LE (font.getStringWidthFloat (shown[i]), 120.0f) << shown[i];
        for (int j = i + 1; j < shown.size(); ++j)
            EXPECT_NE (shown[i], shown[j]);
    }
    // The letter that tells the first two apart has to survive, not just some difference between
    // them.
    EXPECT_TRUE (shown[0].endsWith ("A")) << shown[0];
}
