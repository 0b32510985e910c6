#pragma once

#include <juce_core/juce_core.h>

// `velmorafx screenshot OUT.png [--program INDEX|NAME] [--preset FILE] [--set ID=VALUE]... [--size WxH]`:
// paints the hardware editor offscreen, as a host would show it, into a PNG file. Returns an empty
// string on success, otherwise a one-line description of what was wrong.
juce::String screenshotCommand (const juce::StringArray& args);
