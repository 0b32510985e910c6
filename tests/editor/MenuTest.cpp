#include <gtest/gtest.h>

#include "DisplayRules.h"
#include "PanelTargets.h"
#include "PointerHarness.h"
#include "PresetFiles.h"

using namespace velmorafx::test;

namespace
{
using P = juce::Point<float>;
// The mark that menus put before the current choice. It is not ASCII, so it has to go through
// `fromUTF8`; the trailing space is part of the prefix the rows are compared with.
const juce::String tick = juce::String::fromUTF8 ("\xe2\x9c\x93 ");

// Both rows of jacks share `jackX`, so an output and an input with the same number differ only in
// height. The points are image pixels, which `PanelMouse` maps to the window.
P outputJack (int port) { return { panel::jackX (port), panel::outputJackY }; }
P inputJack (int port) { return { panel::jackX (port), panel::inputJackY }; }

// An editor at its opening size whose presets live in a folder of their own.
struct MenuTest : EditorSession, ::testing::Test
{
    // Only supplies an unused path here; the constructor makes the directory. It must stay
    // declared above `folder`, whose initialiser reads it.
    juce::TemporaryFile tempDir { juce::String(), juce::TemporaryFile::useHiddenFile };
    juce::File folder = tempDir.getFile();

    MenuTest()
    {
        folder.createDirectory();
        editor.presetBrowser().setFolder (folder);
    }
    ~MenuTest() override { folder.deleteRecursively(); }
    void TearDown() override { expectSettled(); }

    juce::StringArray rows() const
    {
        juce::StringArray texts;
        if (auto* menu = shownMenu (editor))
            for (const auto& b : menu->buttons)
                texts.add (b->getButtonText());
        return texts;
    }
    void choose (int row)
    {
        ASSERT_NE (shownMenu (editor), nullptr);
        ASSERT_LT (row, (int) shownMenu (editor)->buttons.size());
        shownMenu (editor)->buttons[(size_t) row]->triggerClick();
        dispatchPendingMessages();
    }
    juce::MemoryBlock stateOf (juce::AudioProcessor& p) const
    {
        juce::MemoryBlock bytes;
        p.getStateInformation (bytes);
        return bytes;
    }
};

TEST_F (MenuTest, PresetBrowserListsTheSetupsTheProgramsAndTheUserPresets)
{
    juce::MemoryBlock usable;
    VelmoraFXProcessor().getStateInformation (usable);
    for (const char* name : { "b.velmorafx", "Bright.velmorafx", "A.velmorafx", "notes.txt", "sub/d.velmorafx" })
        folder.getChildFile (name).replaceWithData (usable.getData(), usable.getSize());
    processor.setCurrentProgram (2);

    mouse.click ({ 1100, 140 }); // the preset display
    ASSERT_NE (shownMenu (editor), nullptr);
    EXPECT_TRUE (shownMenu (editor)->presetLayout);
    const auto texts = rows();
    ASSERT_EQ (texts.size(), 4 + 23 + 3);
    EXPECT_EQ (texts.joinIntoString ("|", 0, 4), "New / INIT|Save preset...|Load preset...|Series / insert setup");
    EXPECT_EQ (processor.getProgramName (0), "Velmora Plate");
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ (texts[4 + i], (i == 2 ? tick : juce::String()) + processor.getProgramName (i)) << i;
    EXPECT_EQ (texts.joinIntoString ("|", 27, 3), "User / A|User / b|User / Bright");

    // Centred: three keys on top, then two columns, rows of (888 − 12) / 30 = 29 pixels; the panel
    // is 14 rows and 112 pixels high, (888 − 518) / 2 = 185 from the top.
    const auto& b = shownMenu (editor)->buttons;
    EXPECT_EQ (shownMenu (editor)->panelBounds, juce::Rectangle<int> (360, 185, 600, 518));
    EXPECT_EQ (b[1]->getBounds(), juce::Rectangle<int> (360 + 12 + 192, 185 + 48, 186, 32));
    EXPECT_EQ (b[3]->getBounds(), juce::Rectangle<int> (372, 285, 282, 26));
    EXPECT_EQ (b[4]->getBounds(), juce::Rectangle<int> (372 + 288, 285, 282, 26));
    EXPECT_EQ (b[5]->getBounds(), juce::Rectangle<int> (372, 285 + 29, 282, 26));

    choose (4 + 5);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_EQ (processor.presetName(), processor.getProgramName (5));
    EXPECT_EQ (shownMenu (editor), nullptr);
}

TEST_F (MenuTest, EscapeOrAClickBesideTheRowsClosesAMenuWithoutAChange)
{
    const auto before = stateOf (processor);
    mouse.click ({ 1100, 140 });
    EXPECT_FALSE (shownMenu (editor)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (shownMenu (editor)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (shownMenu (editor), nullptr);

    mouse.press ({ 500, 600 }, PanelMouse::right);
    mouse.release ({ 500, 600 }, PanelMouse::right);
    ASSERT_NE (shownMenu (editor), nullptr);
    shownMenu (editor)->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5, 5 }, {}, 0, 0, 0, 0, 0,
                                             shownMenu (editor), shownMenu (editor), {}, { 5, 5 }, {}, 1, false));
    EXPECT_EQ (shownMenu (editor), nullptr);
    dispatchPendingMessages();
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (MenuTest, ModuleMenusOfferWhatEachColumnHas)
{
    struct Row
    {
        float x;
        int module;
        bool insert, feed;
        const char* title;
    };
    const Row columns[] = {
        { 260, 3, false, false, "FILTER" },  { 560, 4, false, false, "DISTORTION" }, { 900, 0, true, true, "DELAY 1" },
        { 1200, 1, true, true, "DELAY 2" }, { 1500, 2, true, false, "REVERB" },
        { 2190, 5, true, false, "DOUBLING" }, // right of the last column: Doubling
    };
    for (const auto& c : columns)
    {
        SCOPED_TRACE (c.x);
        const auto m = juce::String (c.module);
        preset ("level" + m, 100);
        mouse.click ({ c.x, 600 }, PanelMouse::right);
        const auto texts = rows();
        ASSERT_EQ (texts.size(), 10 + (c.insert ? 2 : 0) + (c.feed ? 5 : 0));
        const int first = c.insert ? 2 : 0;
        if (c.insert)
        {
            EXPECT_EQ (texts.joinIntoString ("|", 0, 2), tick + "Return - wet signal only|Insert - blend + bypass");
        }
        EXPECT_EQ (texts[first + 3], tick + juce::String::fromUTF8 ("100% \xc2\xb7 unity"));
        EXPECT_EQ (texts[first + 9], tick + "100%");
        if (c.feed)
        {
            EXPECT_EQ (texts[first + 10], "Feed 0%");
        }
        // Titled with the module's name, each group under a heading that says what its rows set.
        juce::StringArray headings;
        for (const auto& heading : shownMenu (editor)->headings)
            headings.add (heading.text);
        EXPECT_EQ (headings.joinIntoString ("|"),
                   juce::String (c.title) + "|" + (c.insert ? "USE|" : "") + "LEVEL|AMOUNT" + (c.feed ? "|FEED" : ""));
        ASSERT_FALSE (shownMenu (editor)->headings.empty());
        const auto headingCentre = shownMenu (editor)->headings.back().bounds.getCentre().toFloat();
        shownMenu (editor)->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), headingCentre, {}, 0, 0, 0, 0,
                                                 0, shownMenu (editor), shownMenu (editor), {}, headingCentre, {}, 1, false));
        EXPECT_NE (shownMenu (editor), nullptr); // a heading is no choice

        choose (first); // Mute
        EXPECT_EQ (value ("level" + m), 0.0f);
        EXPECT_EQ (host.shapeOf (("level" + m).toStdString()), "bve");
    }

    mouse.click ({ 900, 600 }, PanelMouse::right);
    choose (2 + 10 + 2); // Feed 50%
    EXPECT_EQ (value ("delay1Feed"), 50.0f);
    mouse.click ({ 1500, 600 }, PanelMouse::right);
    choose (1);
    EXPECT_EQ (value ("insert2"), 1.0f);
    mouse.click ({ 1500, 600 }, PanelMouse::right);
    choose (2 + 5 + 1); // amount 25 %
    EXPECT_EQ (value ("amount2"), 25.0f);
}

TEST_F (MenuTest, OutputMenuTogglesReturnAndStepsDuckAndRecovery)
{
    struct Row
    {
        const char* id;
        float before;
        int row;
        const char* text;
        float after;
    };
    // Stepping wraps at the top: duck goes from 75 to 100 and from 100 back to 0, recovery from
    // 1000 back to 80.
    const Row rows_[] = {
        { "returnMode", 0, 0, "Wet only / Return", 1 }, { "duck", 75, 1, "Duck: 75%", 100 }, { "duck", 100, 1, "Duck: 100%", 0 },
        { "recovery", 250, 2, "Recovery: 250 ms", 300 }, { "recovery", 1000, 2, "Recovery: 1000 ms", 80 },
    };
    for (const auto& r : rows_)
    {
        SCOPED_TRACE (r.text);
        // Set before the menu opens, because the row's text has to show the value the step starts
        // from.
        preset (r.id, r.before);
        mouse.click ({ 1300, 1300 }, PanelMouse::right);
        ASSERT_EQ (rows().size(), 3);
        EXPECT_EQ (rows()[r.row], r.text);
        choose (r.row);
        EXPECT_EQ (value (r.id), r.after);
    }
}

TEST_F (MenuTest, NormalMenusStayInsideTheEditor)
{
    // Three rows of 34 pixels under the output section, pressed in the bottom-right corner.
    editor.openContextMenu ({ 2195, 1475 });
    EXPECT_EQ (shownMenu (editor)->panelBounds, juce::Rectangle<int> (1320 - 240 - 6, 888 - 114 - 6, 240, 114));
    // The Filter's ten rows under its title and two headings from the top-left corner.
    editor.openContextMenu ({ 0, 0 });
    EXPECT_EQ (shownMenu (editor)->panelBounds.getPosition(), juce::Point<int> (6, 12));
    EXPECT_EQ (shownMenu (editor)->headings[0].bounds, juce::Rectangle<int> (12, 18, 228, 33));
    EXPECT_EQ (shownMenu (editor)->buttons[1]->getBounds(), juce::Rectangle<int> (12, 18 + 3 * 34, 228, 33));
}

TEST_F (MenuTest, JackMenusClearTheirCablesAndCrowdedInputsOfferWhichCable)
{
    processor.initialise();
    mouse.click (inputJack (7) + P (30, 0), PanelMouse::right); // within 40 pixels of the Output jack
    EXPECT_EQ (rows(), juce::StringArray ("Clear all cables"));
    choose (0);
    for (int s = 0; s < 7; ++s)
        EXPECT_FALSE (processor.currentPatch().connects (s, 7)) << s;

    processor.initialise();
    mouse.click (outputJack (6), PanelMouse::right);
    choose (0);
    EXPECT_EQ (value ("edge6"), 0.0f);
    EXPECT_TRUE (processor.currentPatch().connects (3, 4)); // the rest stays

    // The Output fed by Delay 1, Reverb and Distortion: a press on its input asks which cable.
    velmorafx::Patch three;
    three.connect (6, 4);
    for (const int s : { 0, 2, 4 })
        three.connect (s, 7);
    three.connect (4, 0);
    three.connect (4, 2);
    processor.commitPatch (three);
    mouse.click (inputJack (7));
    EXPECT_EQ (rows().joinIntoString ("|"), juce::String::fromUTF8 ("Delay 1 \xe2\x86\x92 input|Reverb \xe2\x86\x92 input|Distortion \xe2\x86\x92 input"));
    choose (1);
    const auto held = editor.patchBay().hand().pickedUp();
    ASSERT_TRUE (held.has_value());
    EXPECT_EQ (held->source, 2);
    EXPECT_EQ (held->destination, 7);
    mouse.move ({ 800, 1300 });
    EXPECT_EQ (editor.patchBay().looseEnd(), P (800, 1300)); // the held cable follows the mouse

    // The next press on an input plugs it there; one that would loop is refused and leaves it.
    mouse.click (inputJack (4));
    EXPECT_EQ (editor.notice(), "Circular route blocked. Disconnect the return path first.");
    EXPECT_EQ (processor.currentPatch(), three);
    EXPECT_TRUE (editor.patchBay().hand().empty());
    mouse.click (inputJack (7));
    choose (1);
    mouse.click (inputJack (1));
    EXPECT_TRUE (processor.currentPatch().connects (2, 1));
    EXPECT_FALSE (processor.currentPatch().connects (2, 7));
}

TEST_F (MenuTest, SeriesSetupBuildsTheInsertChain)
{
    mouse.click ({ 1100, 140 });
    choose (3);
    // Input → Filter → Distortion → Delay 1 → Delay 2 → Reverb → Doubling → Output.
    velmorafx::Patch serial;
    serial.bytes = { 0x02, 0x04, 0x20, 0x10, 0x01, 0x80, 0x08, 0x00 };
    // Compares the entire patch, so a cable left over from the earlier routing fails just as a
    // missing one does.
    EXPECT_EQ (processor.currentPatch(), serial);
    EXPECT_EQ (panel::routingLabel (processor.currentPatch()), "SERIAL ROUTING");
    for (const char* id : { "insert0", "insert1", "insert2", "insert5", "on0", "on1", "on2", "on5" })
        EXPECT_EQ (value (id), 1.0f) << id;
    // Modules 3 and 4 are part of the cable chain even though their `on` values are 0.
    EXPECT_EQ (value ("on3"), 0.0f);
    EXPECT_EQ (value ("on4"), 0.0f);
    EXPECT_EQ (value ("amount2"), 20.0f);
    EXPECT_EQ (value ("amount5"), 35.0f);
    EXPECT_EQ (value ("delay1Division"), 3.0f);
    EXPECT_EQ (value ("mix"), 100.0f);
    EXPECT_EQ (processor.presetName(), "Series / Insert");
}

// From a fresh editor: a cable, a refused loop, a save, and the preset loaded on new processors
// through the browser and through the load path, giving the same state bytes.
TEST_F (MenuTest, SavedPresetsComeBackWholeAndBadOnesSayWhy)
{
    mouse.dragTo (outputJack (0), inputJack (1));
    mouse.dragTo (outputJack (1), inputJack (0));
    EXPECT_EQ (editor.notice(), "Circular route blocked. Disconnect the return path first.");
    EXPECT_EQ (value ("edge0"), 130.0f);

    editor.presetBrowser().saveTo (folder.getChildFile ("My Take.txt"));
    const auto saved = folder.getChildFile ("My Take.velmorafx");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (processor.presetName(), "My Take");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1); // no temporary file left
    juce::MemoryBlock written;
    saved.loadFileAsData (written);
    EXPECT_EQ (written, stateOf (processor));

    {
        MenuTest::EditorSession other;
        other.editor.presetBrowser().setFolder (folder);
        other.mouse.click ({ 1100, 140 });
        ASSERT_EQ (shownMenu (other.editor)->buttons.back()->getButtonText(), "User / My Take");
        shownMenu (other.editor)->buttons.back()->triggerClick();
        dispatchPendingMessages();
        EXPECT_EQ (stateOf (other.processor), written);
        EXPECT_EQ (other.processor.presetName(), "My Take");
    }
    {
        MenuTest::EditorSession other;
        EXPECT_TRUE (other.editor.presetBrowser().loadFrom (saved));
        EXPECT_EQ (stateOf (other.processor), written);
    }

    // A file that is no state, and one that is gone: a notice naming it, nothing changed.
    folder.getChildFile ("Broken.velmorafx").replaceWithText ("VC2! not really");
    const auto before = stateOf (processor);
    mouse.click ({ 1100, 140 });
    // Listed apart, after the presets that load, greyed under its heading.
    ASSERT_EQ (rows().joinIntoString ("|", 4 + 23), tick + "User / My Take|User / Broken"); // the file last saved is ticked
    EXPECT_EQ (shownMenu (editor)->headings.back().text, "CANNOT BE LOADED");
    EXPECT_TRUE ((bool) shownMenu (editor)->buttons.back()->getProperties()["greyed"]);
    choose (4 + 23 + 1);
    EXPECT_TRUE (editor.notice().contains ("Broken.velmorafx")) << editor.notice();
    EXPECT_EQ (processor.presetName(), "My Take");
    EXPECT_FALSE (editor.presetBrowser().loadFrom (folder.getChildFile ("Gone.velmorafx")));
    EXPECT_TRUE (editor.notice().contains ("not found")) << editor.notice();
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_EQ (processor.presetName(), "My Take");

    // A save into a folder that is not there says so and writes nothing.
    editor.presetBrowser().saveTo (folder.getChildFile ("missing/Take.velmorafx"));
    EXPECT_TRUE (editor.notice().contains ("not saved")) << editor.notice();
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
}

// A processor that hands over no state, as a failing host call might.
struct StatelessProcessor : VelmoraFXProcessor
{
    // `reset` leaves the block empty, which is the case the test below needs.
    void getStateInformation (juce::MemoryBlock& destData) override { destData.reset(); }
};

TEST (PresetSaving, AnEmptyStateLeavesAnOlderPresetAlone)
{
    juce::TemporaryFile older (".velmorafx");
    older.getFile().replaceWithText ("older preset");
    StatelessProcessor processor;
    FakeResources resources;
    HardwareEditor editor (processor, resources.lookup());
    const auto shown = processor.presetName();
    editor.presetBrowser().saveTo (older.getFile());
    EXPECT_EQ (older.getFile().loadFileAsString(), "older preset");
    EXPECT_TRUE (editor.notice().contains ("not saved")) << editor.notice();
    EXPECT_EQ (processor.presetName(), shown);
}
} // namespace

// The Save dialog offers the current preset's name; the Load dialog starts in the folder.
TEST_F (MenuTest, TheSaveDialogOffersTheCurrentPresetsName)
{
    processor.setCurrentProgram (2);
    const auto name = processor.getProgramName (2);
    EXPECT_EQ (editor.presetBrowser().dialogStart (true), folder.getChildFile (name + ".velmorafx"));
    EXPECT_EQ (editor.presetBrowser().dialogStart (false), folder);
}

// NEW leaves the built-in Parallel routing in place, so the patch bay's label and the host's Patch
// parameter agree (it had become a copy of it as custom cables under a PARALLEL ROUTING label).
TEST_F (MenuTest, NewSelectsTheParallelRoutingItsLabelNames)
{
    processor.commitPatch (VelmoraFXProcessor::serialPatch());
    mouse.click (panel::regionBox ({ panel::PanelTarget::newKey }).getCentre());
    EXPECT_EQ (value ("patch"), 0.0f);
    EXPECT_EQ (processor.parameters().getParameter ("patch")->getCurrentValueAsText(), "Parallel");
    EXPECT_EQ (panel::routingLabel (processor.currentPatch()), "PARALLEL ROUTING");
    EXPECT_EQ (processor.presetName(), "INIT");
}

// A setup from the preset row (NEW, the series/insert setup) replaces the routing: a cable carried
// in the hand is let go, not left to be plugged into the new routing.
TEST_F (MenuTest, ASetupFromThePresetRowLetsGoOfTheCableInTheHand)
{
    for (const auto setUp : { &PresetBrowser::initialise, &PresetBrowser::seriesSetup })
    {
        processor.initialise();
        mouse.press (outputJack (1));
        mouse.drag (P (800, 1300));
        ASSERT_TRUE (editor.patchBay().hand().source().has_value());
        (editor.presetBrowser().*setUp)();
        EXPECT_TRUE (editor.patchBay().hand().empty());
        const auto routing = processor.currentPatch();
        mouse.release (inputJack (5));
        EXPECT_EQ (processor.currentPatch(), routing); // the release plugs nothing
    }
}
