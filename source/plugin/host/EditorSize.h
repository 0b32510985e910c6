#pragma once

#include <optional>

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

// The editor window's size while no editor is open: the instance's own (the size its editor last had)
// and the user's (the last size chosen in any instance), kept in a settings file beside the preset
// folder. Neither is part of the saved state. Message thread.
class EditorSize
{
public:
    // Marrowick/VelmoraFX/Editor.settings in the user's application-data folder.
    static juce::File defaultUserFile();

    explicit EditorSize (juce::File userSettings = defaultUserFile()) : userFile (std::move (userSettings)) {}

    // The size an editor opens at: the instance's, else the user's, else `fallback`.
    juce::Point<int> opening (juce::Point<int> fallback) const;
    // The editor now has `size`; the user's setting follows once `settle` or `flush` writes it.
    void resized (juce::Point<int> size);
    // Writes the user's setting when a size is waiting and was given half a second ago or more (so a
    // resize dragged by the user writes once, not at every step); `flush` writes it now. Costs the
    // editor's idle timer tick one test.
    void settle()
    {
        if (waiting)
            settleAt (juce::Time::getMillisecondCounterHiRes());
    }
    void settleAt (double nowMs);
    bool waitingToWrite() const noexcept { return waiting; }
    void flush();

    // Where the user's setting lives; an empty file keeps none (a command-line screenshot, a benchmark).
    void setUserFile (const juce::File& file) { userFile = file; }
    const juce::File& userSettings() const noexcept { return userFile; }

    // The user's setting as the file holds it, none when it holds none.
    static std::optional<juce::Point<int>> read (const juce::File& file);

private:
    juce::File userFile;
    std::optional<juce::Point<int>> instance;
    bool waiting = false;
    double resizedAt = 0;
};
