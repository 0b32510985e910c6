#pragma once

#include <optional>

#include <juce_graphics/juce_graphics.h>

#include "Parameters.h"

// The parts of the panel a parameter belongs to: the six modules (in the order of their switches,
// on0 … on5), the patch bay and the output section.
namespace panel
{
enum class Section
{
    delay1, delay2, reverb, filter, distortion, doubling, patchBay, output
};
constexpr int numSections = 8;

Section sectionOf (velmorafx::param::Index index) noexcept;

// Module m's switch, amount and level, and its insert switch where the module table gives it one.
velmorafx::param::Index moduleOn (int module) noexcept;
velmorafx::param::Index moduleAmount (int module) noexcept;
velmorafx::param::Index moduleLevel (int module) noexcept;
std::optional<velmorafx::param::Index> moduleInsert (int module) noexcept;

// "Delay 1", "Patch bay", "Output section".
const char* sectionName (Section section) noexcept;

// Where it lies, in image pixels: a module's faceplate column, the patch bay, the output section.
juce::Rectangle<float> sectionBox (Section section) noexcept;
} // namespace panel
