// The editor's size outlives the editor: an instance reopens its editor at the size it was closed at,
// and a new instance opens at the last size the user gave any instance's editor, kept in a settings
// file of the user's (here a scratch one). The saved state does not change with it.

#include <memory>

#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "PresetFiles.h"

using namespace velmorafx::test;

namespace
{
struct WindowSizeTest : ::testing::Test
{
    juce::TemporaryFile settings { ".settings" };
    FakeResources resources;

    // A plug-in instance whose editors keep the user's setting in the scratch file.
    std::unique_ptr<VelmoraFXProcessor> instance()
    {
        auto processor = std::make_unique<VelmoraFXProcessor>();
        processor->editorSize().setUserFile (settings.getFile());
        return processor;
    }
    std::unique_ptr<HardwareEditor> open (VelmoraFXProcessor& processor)
    {
        return std::make_unique<HardwareEditor> (processor, resources.lookup());
    }
    static juce::Point<int> sizeOf (const juce::Component& c) { return { c.getWidth(), c.getHeight() }; }
};
} // namespace

TEST_F (WindowSizeTest, ReopensAtTheSizeItWasClosedAtAndNewInstancesAtTheUsersLast)
{
    // With no setting anywhere: the opening size, and nothing written for it.
    auto first = instance();
    EXPECT_EQ (sizeOf (*open (*first)), juce::Point<int> (1320, 888));
    EXPECT_FALSE (settings.getFile().exists());

    for (const auto size : { juce::Point<int> (880, 592), juce::Point<int> (2200, 1480), juce::Point<int> (1320, 888),
                             juce::Point<int> (1600, 888) })
    {
        SCOPED_TRACE (size.toString().toStdString());
        juce::MemoryBlock stateBefore;
        first->getStateInformation (stateBefore);
        {
            auto editor = open (*first);
            editor->setSize (size.x, size.y); // as the host resizes it for the user
        }
        EXPECT_EQ (sizeOf (*open (*first)), size);
        auto second = instance();
        EXPECT_EQ (sizeOf (*open (*second)), size);
        juce::MemoryBlock stateAfter;
        first->getStateInformation (stateAfter);
        EXPECT_EQ (stateAfter, stateBefore);
    }

    // Each instance keeps its own size; the user's setting is the last chosen anywhere.
    auto other = instance();
    {
        auto editor = open (*other);
        editor->setSize (880, 592);
    }
    EXPECT_EQ (sizeOf (*open (*first)), juce::Point<int> (1600, 888));
    EXPECT_EQ (sizeOf (*open (*other)), juce::Point<int> (880, 592));
    EXPECT_EQ (sizeOf (*open (*instance())), juce::Point<int> (880, 592));
}

TEST_F (WindowSizeTest, AnOpenEditorsResizeReachesNewInstancesOnceItSettles)
{
    auto first = instance();
    auto editor = open (*first);
    editor->setSize (2200, 1480);
    editor->setSize (1900, 1280); // a resize dragged in steps
    auto& memory = first->editorSize();
    memory.settleAt (juce::Time::getMillisecondCounterHiRes()); // not yet half a second
    EXPECT_FALSE (EditorSize::read (settings.getFile()).has_value());
    memory.settleAt (juce::Time::getMillisecondCounterHiRes() + 600.0);
    EXPECT_EQ (EditorSize::read (settings.getFile()), juce::Point<int> (1900, 1280));
    EXPECT_EQ (sizeOf (*open (*instance())), juce::Point<int> (1900, 1280));
}

TEST_F (WindowSizeTest, AnUnreadableOrImpossibleSettingOpensAtAFittingSize)
{
    settings.getFile().replaceWithText ("not a setting");
    EXPECT_EQ (sizeOf (*open (*instance())), juce::Point<int> (1320, 888));
    settings.getFile().replaceWithText (R"(<VELMORAFX_SETTINGS editorWidth="100" editorHeight="99999"/>)");
    EXPECT_EQ (sizeOf (*open (*instance())), juce::Point<int> (880, 2960));
}

// The tests' own home stands in for the user's: the default setting lies inside it.
TEST_F (WindowSizeTest, TheUsersSettingLiesBesideThePresetFolder)
{
    const auto file = EditorSize::defaultUserFile();
    EXPECT_EQ (file.getParentDirectory(), velmorafx::presets::folder().getParentDirectory());
    EXPECT_TRUE (file.isAChildOf (juce::File ("~")));
    EXPECT_TRUE (juce::File ("~").getFullPathName().contains ("velmorafx-test-home"));
}
