/*
 * Runs the hosted plug-in tests in a home folder made for this process.
 */
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "HostedPlugin.h"

int main (int argc, char** argv)
{
    const auto home = velmorafx::hosting::makeHome();
    velmorafx::hosting::handleXErrors();
    int result = 0;
    {
        // This scope ends before the deletion below, so JUCE shuts down while the folder still
        // exists.
        const juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
