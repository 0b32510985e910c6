/*
 * Declares the plug-in's parameters to the host and answers which id and module stand behind each
 * index. A constant table, ordered like Index, serves the lookups in both directions, while
 * layout() builds the JUCE parameters through three small helpers that set steps, texts and switch
 * behaviour. Table, enum and layout() are tied together by position and by the spelling of the
 * ids, so they have to change together. Compile-time checks cover the table's size and the modules
 * of the indexed families; the order inside layout() is kept by hand.
 */
#include "Parameters.h"

#include <cmath>

#include "HostTexts.h"

namespace velmorafx::param
{
namespace
{
// Every parameter's id and the module it belongs to, in host order; the patch bay's and the output
// stage's belong to none.
struct Declaration
{
    const char* id;
    int module;
};

constexpr int none = -1;
// Rows match Index by position. A row too many does not compile; one too few leaves insert5's
// place zeroed, and module 0 there fails the check below.
constexpr Declaration declarations[count] = {
    { "on0", delay1Port }, { "amount0", delay1Port }, { "on1", delay2Port }, { "amount1", delay2Port },
    { "on2", reverbPort }, { "amount2", reverbPort }, { "on3", filterPort }, { "amount3", filterPort },
    { "on4", distortionPort }, { "amount4", distortionPort }, { "on5", doublingPort }, { "amount5", doublingPort },
    { "shortNote", delay1Port }, { "shortModifier", delay1Port }, { "slap", delay1Port }, { "shortFeedback", delay1Port },
    { "longNote", delay2Port }, { "longModifier", delay2Port }, { "longFeedback", delay2Port }, { "feed", delay2Port },
    { "verbMode", reverbPort }, { "decay", reverbPort }, { "predelay", reverbPort }, { "hpf", reverbPort },
    { "lpf", reverbPort }, { "filterMode", filterPort }, { "frequency", filterPort }, { "shape", filterPort },
    { "driveMode", distortionPort }, { "drive", distortionPort }, { "doubleMode", doublingPort }, { "spread", doublingPort },
    { "patch", none }, { "edge0", none }, { "edge1", none }, { "edge2", none }, { "edge3", none }, { "edge4", none },
    { "edge5", none }, { "edge6", none },
    { "input", none }, { "output", none }, { "mix", none }, { "duck", none }, { "recovery", none },
    { "returnMode", none }, { "bypass", none }, { "shortTone", delay1Port }, { "longTone", delay2Port },
    { "delay1Flavor", delay1Port }, { "delay1Mode", delay1Port }, { "delay1Division", delay1Port },
    { "delay1Feel", delay1Port }, { "delay1Spatial", delay1Port }, { "delay1Ms", delay1Port },
    { "delay1Feedback", delay1Port }, { "delay1Feed", delay1Port }, { "delay1Legacy", delay1Port },
    { "delay2Flavor", delay2Port }, { "delay2Mode", delay2Port }, { "delay2Division", delay2Port },
    { "delay2Feel", delay2Port }, { "delay2Spatial", delay2Port }, { "delay2Ms", delay2Port },
    { "delay2Feedback", delay2Port }, { "delay2Feed", delay2Port }, { "delay2Legacy", delay2Port },
    { "delay1Tone", delay1Port }, { "delay2Tone", delay2Port },
    { "filterHP", filterPort }, { "filterLP", filterPort }, { "filterHPRes", filterPort }, { "filterLPRes", filterPort },
    { "filterHPSlope", filterPort }, { "filterLPSlope", filterPort },
    { "doubleLeftMs", doublingPort }, { "doubleRightMs", doublingPort },
    { "level0", delay1Port }, { "level1", delay2Port }, { "level2", reverbPort }, { "level3", filterPort },
    { "level4", distortionPort }, { "level5", doublingPort },
    { "insert0", delay1Port }, { "insert1", delay2Port }, { "insert2", reverbPort }, { "insert5", doublingPort },
};

// The module parameters the families in Parameters.h reach by index belong where their id says.
constexpr bool familiesBelongToTheirModules() noexcept
{
    // The insert test stands behind insertSwitch because insertOf has a place only for modules
    // with a switch; the filter and the distortion have none.
    for (int m = 0; m < numModules; ++m)
        if (declarations[onOf (m)].module != m || declarations[amountOf (m)].module != m || declarations[levelOf (m)].module != m
            || (moduleRow (m).insertSwitch && declarations[insertOf (m)].module != m))
            return false;
    return true;
}
static_assert (familiesBelongToTheirModules());


using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

void addFloat (Layout& layout, const juce::String& pid, const juce::String& name, float min, float max, float def)
{
    // Decay holds seconds and needs millisecond steps: counted in ones from 0.3, a program's 4.4
    // would snap to 4.3. The others move in whole units. For the delay times the skew solves (299
    // / 3999) ^ skew = 0.5, which gives about 0.267.
    juce::NormalisableRange<float> range (min, max, pid == "decay" ? 0.001f : 1.0f);
    // The delay times put 300 ms at the middle of the knob's travel.
    if (pid.startsWith ("delay") && pid.endsWith ("Ms"))
        range.skew = -std::log (2.0f) / std::log ((300.0f - min) / (max - min));

    // Copied into both lambdas, which live on in the parameter after this function returns.
    const auto unit = unitOf (pid, name);
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { pid, 1 }, name, range, def,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction ([unit] (float v, int) { return valueToText (unit, v); })
            .withValueFromStringFunction ([unit] (const juce::String& t) { return textToValue (unit, t); })));
}

void addSwitch (Layout& layout, const juce::String& pid, const juce::String& name, bool def)
{
    layout.add (std::make_unique<StableFXBool> (juce::ParameterID { pid, 1 }, name, def));
}

// The plain value is the position in the list, and hosts see it scaled by the list's length: index
// 1 is 0.5 among three choices but 0.333 among four. Lengthening a list therefore shifts recorded
// automation, and reordering it changes what the programs' indexes mean.
void addChoice (Layout& layout, const juce::String& pid, const juce::String& name, const juce::StringArray& choices, int def)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { pid, 1 }, name, choices, def));
}

// Shared by the older modifiers and the current feel, so familyFromOlder can pass the index on
// unchanged.
const juce::StringArray modifiers { "Straight", "Dotted", "Triplet" };
// familyFromOlder reads these positions: 0 turns Legacy on, 1 to 3 become Flavor 0 to 2, and 3
// also selects Ping-Pong.
const juce::StringArray delayTones { "Original", "Velmora Slap", "Velmora Medium", "Velmora Long" };
const juce::StringArray slopes { "12 dB/oct", "24 dB/oct", "48 dB/oct" };
} // namespace

const char* id (Index index) noexcept { return declarations[index].id; }

int moduleOf (Index index) noexcept { return declarations[index].module; }

// Compares the whole id, case included, row by row. Callers must test for -1 before using the
// result as an index.
int indexOf (const juce::String& parameterId) noexcept
{
    for (int i = 0; i < count; ++i)
        if (parameterId == declarations[i].id)
            return i;
    return -1;
}

// Additions must run in the order of Index: programValues picks parameters out of getParameters()
// by index and would otherwise convert through the wrong range. The defaults matter as well,
// because every program is laid over them.
Layout layout()
{
    Layout l;
    // Adds the on and amount pairs that onOf and amountOf reach by doubling the module number.
    // Only module 2, the reverb, starts switched on.
    for (int m = 0; m < numModules; ++m)
    {
        const juce::String module = moduleRow (m).name;
        addSwitch (l, "on" + juce::String (m), module + " On", m == 2);
        addFloat (l, "amount" + juce::String (m), module + (m < 2 ? " Mix %" : " Amount %"), 0.0f, 100.0f, 100.0f);
    }
    // Slap, index 0, makes familyFromOlder choose free time. The others are synced, and index plus
    // 1 is their place in the division list: 1/16 is 1 here and 2 there.
    addChoice (l, "shortNote", "Short timing", { "Slap", "1/16", "1/8" }, 0);
    addChoice (l, "shortModifier", "Short modifier", modifiers, 0);
    addFloat (l, "slap", "Slap ms", 40.0f, 250.0f, 95.0f);
    addFloat (l, "shortFeedback", "Short feedback %", 0.0f, 45.0f, 8.0f);
    // Here the offset is 3: 1/4 is 1 in this list and 4 among the divisions.
    addChoice (l, "longNote", "Long timing", { "1/8", "1/4", "1/2" }, 1);
    addChoice (l, "longModifier", "Long modifier", modifiers, 0);
    addFloat (l, "longFeedback", "Long feedback %", 0.0f, 75.0f, 25.0f);
    addFloat (l, "feed", "Long feed % (automate for throws)", 0.0f, 100.0f, 100.0f);
    addChoice (l, "verbMode", "Reverb environment", { "Velmora Room", "Velmora Hall", "Velmora Plate" }, 2);
    addFloat (l, "decay", "Decay ms", 0.3f, 8.0f, 2.3f);
    addFloat (l, "predelay", "Pre-delay ms", 0.0f, 150.0f, 0.0f);
    addFloat (l, "hpf", "Reverb HPF Hz", 40.0f, 600.0f, 64.0f);
    addFloat (l, "lpf", "Reverb LPF Hz", 2000.0f, 18000.0f, 14202.0f);
    addChoice (l, "filterMode", "Legacy filter character", { "Tone", "Band-pass", "Telephone" }, 0);
    addFloat (l, "frequency", "Legacy filter frequency Hz", 200.0f, 8000.0f, 1000.0f);
    addFloat (l, "shape", "Legacy filter shape", -100.0f, 100.0f, 0.0f);
    addChoice (l, "driveMode", "Distortion character", { "Warm", "Crunch", "Fuzz" }, 0);
    addFloat (l, "drive", "Distortion drive %", 0.0f, 100.0f, 25.0f);
    addChoice (l, "doubleMode", "Doubling character", { "Tight", "Wide", "Chorus" }, 0);
    addFloat (l, "spread", "Doubling spread %", 0.0f, 100.0f, 80.0f);
    // The positions are those of PatchChoice and of the lists in buildFactoryPatches, so a new
    // routing goes at the end of all three.
    addChoice (l, "patch", "Patch",
               { "Parallel", "Distortion > Reverb", "Filter > Doubling", "Delay > Reverb + Filter", "All six serial",
                 "Custom cables", "Reverb > Distortion" },
               0);
    // Bit n stands for a cable to port n, so 128 leads to the output and the input's 8 to the
    // filter. The distortion's 39 is 1 + 2 + 4 + 32: both delays, the reverb and the doubling.
    // Together the masks are the cabling of the parallel patch.
    const int edgeDefaults[numEdges] = { 128, 128, 128, 16, 39, 128, 8 };
    for (int k = 0; k < numEdges; ++k)
        l.add (std::make_unique<juce::AudioParameterInt> (
            juce::ParameterID { "edge" + juce::String (k), 1 }, "Cable mask " + juce::String (k), 0, 255, edgeDefaults[k],
            juce::AudioParameterIntAttributes()
                .withStringFromValueFunction ([] (int mask, int) { return cablesToText (mask); })
                .withValueFromStringFunction ([] (const juce::String& t) { return textToCables (t); })));
    addFloat (l, "input", "Input dB", -24.0f, 12.0f, 0.0f);
    addFloat (l, "output", "Output dB", -24.0f, 12.0f, 0.0f);
    addFloat (l, "mix", "Mix %", 0.0f, 100.0f, 50.0f);
    addFloat (l, "duck", "Duck %", 0.0f, 100.0f, 0.0f);
    addFloat (l, "recovery", "Duck recovery ms", 80.0f, 1000.0f, 250.0f);
    addSwitch (l, "returnMode", "Return (wet only)", false);
    addSwitch (l, "bypass", "Bypass", false);
    addChoice (l, "shortTone", "Short tone", delayTones, 0);
    addChoice (l, "longTone", "Long tone", delayTones, 0);
    for (int n = 1; n <= 2; ++n)
    {
        const juce::String p = "delay" + juce::String (n), name = "Delay " + juce::String (n) + " ";
        addChoice (l, p + "Flavor", name + "legacy character", { "Tape", "Bright", "Dark" }, 0);
        addChoice (l, p + "Mode", name + "timing mode", { "Time", "Sync" }, 1);
        addChoice (l, p + "Division", name + "division", { "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" }, 4);
        addChoice (l, p + "Feel", name + "feel", modifiers, 0);
        addChoice (l, p + "Spatial", name + "stereo mode", { "Stereo", "Ping-Pong", "Mono" }, 0);
        addFloat (l, p + "Ms", name + "time ms", 1.0f, 4000.0f, 250.0f);
        addFloat (l, p + "Feedback", name + "feedback %", 0.0f, 75.0f, 25.0f);
        addFloat (l, p + "Feed", name + "feed %", 0.0f, 100.0f, 100.0f);
        addSwitch (l, p + "Legacy", "Legacy original delay " + juce::String (n), false);
    }
    // Outside the loop because Index puts both tones after the second family; inside it, delay 1's
    // would push all of delay 2 one place on.
    addFloat (l, "delay1Tone", "Delay 1 Tone %", 0.0f, 100.0f, 50.0f);
    addFloat (l, "delay2Tone", "Delay 2 Tone %", 0.0f, 100.0f, 50.0f);
    // filterEdgeInPair holds this edge and the next a ratio apart, and its correction by one
    // interval counts on the whole-hertz step addFloat gives them.
    addFloat (l, "filterHP", "Filter HP Hz", 20.0f, 17850.0f, 20.0f);
    addFloat (l, "filterLP", "Filter LP Hz", 23.0f, 20000.0f, 20000.0f);
    addFloat (l, "filterHPRes", "Filter HP resonance %", 0.0f, 100.0f, 0.0f);
    addFloat (l, "filterLPRes", "Filter LP resonance %", 0.0f, 100.0f, 0.0f);
    addChoice (l, "filterHPSlope", "Filter HP slope", slopes, 1);
    addChoice (l, "filterLPSlope", "Filter LP slope", slopes, 1);
    addFloat (l, "doubleLeftMs", "Doubler left voice ms", 10.0f, 50.0f, 16.0f);
    addFloat (l, "doubleRightMs", "Doubler right voice ms", 10.0f, 50.0f, 21.0f);
    for (int m = 0; m < numModules; ++m)
        addFloat (l, "level" + juce::String (m), "Module " + juce::String (m) + " Level % (100 unity, 200 +6dB)",
                  0.0f, 200.0f, 100.0f);
    // Relies on moduleTable being in port order, so that the switches come out as 0, 1, 2 and 5,
    // the order insertOf counts in.
    for (const auto& module : moduleTable)
        if (module.insertSwitch)
            addSwitch (l, "insert" + juce::String (module.port), juce::String (module.name) + " Insert (dry/wet + bypass)", false);
    return l;
}
} // namespace velmorafx::param
