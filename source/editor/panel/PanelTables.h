#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "PanelLayout.h"
#include "Parameters.h"

// The panel's records: where every knob, key, legend and number display sits, in panel units.
namespace panel
{
// A push-key: the faceplates' as the artwork places them (PanelLayout.h), and the module header
// strips that switch their modules.
using Key = KeyPlacement;

// A printed legend from the text-layout file; `bounds` is its extent in image pixels.
struct Legend
{
    juce::String text;
    float x = 0, y = 0;
    float size = 0;
    juce::Rectangle<float> bounds;
};

// A numeric display: the number windows' as the artwork places them (PanelLayout.h), and the
// delays' mix readouts.
using NumberField = FieldPlacement;

// The forty-one keys and ten number fields, in hit-test order (the knobs: knobPlacements).
std::vector<Key> keyTable();
std::vector<NumberField> numberFieldTable();
} // namespace panel
