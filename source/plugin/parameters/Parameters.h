#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ModuleTable.h"

namespace velmorafx::param
{
// Every parameter in host order; the value is its index.
enum Index : int
{
    on0, amount0, on1, amount1, on2, amount2, on3, amount3, on4, amount4, on5, amount5,
    shortNote, shortModifier, slap, shortFeedback, longNote, longModifier, longFeedback, feed,
    verbMode, decay, predelay, hpf, lpf, filterMode, frequency, shape, driveMode, drive, doubleMode, spread,
    patch, edge0, edge1, edge2, edge3, edge4, edge5, edge6,
    input, output, mix, duck, recovery, returnMode, bypass, shortTone, longTone,
    delay1Flavor, delay1Mode, delay1Division, delay1Feel, delay1Spatial, delay1Ms, delay1Feedback, delay1Feed, delay1Legacy,
    delay2Flavor, delay2Mode, delay2Division, delay2Feel, delay2Spatial, delay2Ms, delay2Feedback, delay2Feed, delay2Legacy,
    delay1Tone, delay2Tone, filterHP, filterLP, filterHPRes, filterLPRes, filterHPSlope, filterLPSlope,
    doubleLeftMs, doubleRightMs, level0, level1, level2, level3, level4, level5,
    insert0, insert1, insert2, insert5,
    count
};

// Each module's own parameters: on and amount in pairs, the levels in a row, and an insert switch
// for each module that has one, in module order (insertOf only for those: moduleRow (m).insertSwitch).
constexpr Index onOf (int m) noexcept { return (Index) (on0 + 2 * m); }
constexpr Index amountOf (int m) noexcept { return (Index) (amount0 + 2 * m); }
constexpr Index levelOf (int m) noexcept { return (Index) (level0 + m); }
constexpr Index insertOf (int m) noexcept { return (Index) (insert0 + insertSwitchRank (m)); }
static_assert (on5 == onOf (numModules - 1) && level5 == levelOf (numModules - 1) && count == insert0 + insertSwitchCount(),
               "one on, amount and level parameter per module, one insert parameter per insert switch");

// The "patch" choices: the built-in routings, and the custom cables the edge parameters hold.
enum PatchChoice : int
{
    parallel = 0,
    distortionReverb = 1,
    filterDoubling = 2,
    delayReverbFilter = 3,
    allSixSerial = 4,
    customCables = 5,
    reverbDistortion = 6
};

// edge0 … edge6: the cables out of ports 0 … 6, one bit per port they lead to (the output has none).
constexpr int numEdges = 7;

// The parameter id of each index, e.g. id (delay2Feedback) is "delay2Feedback".
const char* id (Index index) noexcept;

// Index of a parameter id, or -1 when there is none.
int indexOf (const juce::String& parameterId) noexcept;

// The module (its port) a parameter belongs to, or -1 for the patch bay's and the output stage's.
int moduleOf (Index index) noexcept;

// The 87 parameters in host order.
juce::AudioProcessorValueTreeState::ParameterLayout layout();
} // namespace velmorafx::param

// A switch that always reads back as exactly 0 or 1, whatever in-between value a host wrote.
class StableFXBool : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;
    float getValue() const override { return get() ? 1.0f : 0.0f; }
};
