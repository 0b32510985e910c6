/*
 * Prepares the process-wide surroundings the hosting tests rely on, then runs them.
 */
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "HostedPlugin.h"

int main (int argc, char** argv)
{
    velmorafx::hosting::makeHome();
    velmorafx::hosting::handleXErrors();
    // Stays alive until every test has run.
    const juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
