#pragma once

#include "Processor.h"

// For each of `ids` (parameters the user set) that the processor's current settings leave without any
// effect on the sound, one line saying why: a delay's time in Sync mode, a module's control while the
// module is off, an older control while the current ones drive its module.
juce::StringArray silentSettings (VelmoraFXProcessor& processor, const juce::StringArray& ids);
