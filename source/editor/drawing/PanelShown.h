#pragma once

#include <optional>

#include <juce_graphics/juce_graphics.h>

#include "Meters.h"
#include "PanelNotice.h"
#include "Parameters.h"
#include "SignalFlow.h"

class PatchBay;
class VelmoraFXProcessor;

namespace panel
{
// What one paint shows, read only: every painter of the panel draws from it.
struct Shown
{
    const VelmoraFXProcessor& fx;        // the parameters, the routing, the A/B slot in use
    const PatchBay& bay;                 // the patch as shown, the cable in the hand, the jack under the pointer
    const SignalFlow& flow;              // the modules and cables drawn dimmed
    const juce::String& presetText;      // what the preset display reads
    const PanelNotice& notice;
    const juce::String& readoutText;     // the value read-out's text,
    std::optional<juce::Rectangle<float>> readoutBeside; // and what it is beside, when one shows
    MeterLevels meters;

    float value (velmorafx::param::Index index) const noexcept;
};
} // namespace panel
