#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Notes any change to the tree it listens to: a property of the root or of a child, a child added,
// removed or moved, or the whole tree replaced.
struct TreeWatch : juce::ValueTree::Listener
{
    bool changed = false;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { changed = true; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed = true; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { changed = true; }
    void valueTreeRedirected (juce::ValueTree&) override { changed = true; }
};
