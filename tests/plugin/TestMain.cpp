#include <cstdlib>

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "EditorSize.h"

int main (int argc, char** argv)
{
    // The user's settings and presets are never the tests': JUCE finds them through HOME. Where the
    // editor's size would be remembered a folder stands, so that no test's window size reaches the
    // editors of the tests after it; the tests of that memory give it a file of their own.
    const juce::TemporaryFile home ("velmorafx-test-home");
    setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
    // (not empty, or a write would replace it).
    EditorSize::defaultUserFile().getChildFile ("not a setting").create();

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.getFile().deleteRecursively();
    return result;
}
