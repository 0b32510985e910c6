#pragma once

#include <optional>

#include <juce_graphics/juce_graphics.h>

#include "Parameters.h"

// The parts of the panel a parameter belongs to: the modules, each the section of its port's number
// (the order of their switches, on0 … on5), then the patch bay and the output section.
namespace panel
{
enum class Section
{
    patchBay = velmorafx::numModules,
    output
};
constexpr int numSections = velmorafx::numModules + 2;
constexpr Section moduleSection (int module) noexcept { return (Section) module; }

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
