#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "Patch.h"

// Where the signal goes, as the panel shows it at a glance: which modules are switched off (drawn
// dimmed) and which cables carry nothing that reaches the output audibly (drawn dim). It follows
// the engine's rules for a steady signal, tails aside: a module switched off in return use passes
// nothing, in insert use (and the filter and distortion, which have no return use) it passes its
// input on; the output hears only what a module made or passed as an insert, never the bare input.
namespace panel
{
// One module's switches and knobs, amount and level as fractions (0 … 1, level up to 2).
struct ModuleUse
{
    bool on = false, insert = false;
    float amount = 0, level = 0;
};

struct SignalFlow
{
    std::array<bool, velmorafx::numModules> off {};
    velmorafx::Patch quiet; // the patch's cables that carry nothing audible to the output

    friend bool operator== (const SignalFlow& a, const SignalFlow& b) noexcept { return a.off == b.off && a.quiet == b.quiet; }
    friend bool operator!= (const SignalFlow& a, const SignalFlow& b) noexcept { return ! (a == b); }
};

SignalFlow signalFlow (const velmorafx::Patch& patch, const std::array<ModuleUse, velmorafx::numModules>& modules);

// Module m's faceplate in the artwork (image pixels).
juce::Rectangle<float> faceplateBox (int module) noexcept;
} // namespace panel
