/*
 * Remembers the editor's size in memory for this instance and in an XML file for the user.
 * resized() marks a change as waiting, settleAt() writes it once it has rested, and flush() writes
 * it without that delay.
 */
#include "EditorSize.h"

#include <utility>

#include "PresetFiles.h"

juce::File EditorSize::defaultUserFile() { return velmorafx::presets::folder().getParentDirectory().getChildFile ("Editor.settings"); }

juce::Point<int> EditorSize::opening (juce::Point<int> fallback) const
{
    if (instance)
        return *instance;
    if (const auto user = read (userFile))
        return *user;
    return fallback;
}

void EditorSize::resized (juce::Point<int> size)
{
    if (instance == size)
        return;
    const bool first = ! instance.has_value();
    instance = size;
    // The size an editor opens at was chosen before; only a change is the user's new choice.
    if (! first)
    {
        waiting = true;
        // Each new size restarts the wait: after changes at 0 and 400 ms, the write is due from
        // 900 ms.
        resizedAt = juce::Time::getMillisecondCounterHiRes();
    }
}

void EditorSize::settleAt (double nowMs)
{
    if (waiting && nowMs - resizedAt >= 500.0)
        flush();
}

void EditorSize::flush()
{
    // The flag is cleared whatever the other tests say, so a write that fails is not repeated
    // until the size changes again.
    if (! std::exchange (waiting, false) || ! instance || userFile == juce::File())
        return;
    juce::XmlElement settings ("VELMORAFX_SETTINGS");
    settings.setAttribute ("editorWidth", instance->x);
    settings.setAttribute ("editorHeight", instance->y);
    userFile.getParentDirectory().createDirectory();
    settings.writeTo (userFile); // a setting that cannot be written is simply not remembered
}

std::optional<juce::Point<int>> EditorSize::read (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
        return std::nullopt;
    const auto settings = juce::parseXMLIfTagMatches (file, "VELMORAFX_SETTINGS");
    if (settings == nullptr)
        return std::nullopt;
    const int width = settings->getIntAttribute ("editorWidth"), height = settings->getIntAttribute ("editorHeight");
    // A missing attribute reads as 0, so an incomplete file counts as holding no size.
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return juce::Point<int> { width, height };
}
