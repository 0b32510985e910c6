#include "Processor.h"

#include "CustomCables.h"
#include "DoublerVoices.h"
#include "OlderDelays.h"

using namespace velmorafx;
using namespace velmorafx::param;

namespace
{
// Choice indexes by the texts the programs use.
enum : int { room = 0, hall = 1, plate = 2 };
enum : int { crunch = 1, fuzz = 2 };
enum : int { tight = 0, wide = 1, chorus = 2 };
enum : int { bandPass = 1, telephone = 2 };
enum : int { velmoraSlap = 1, velmoraMedium = 2, velmoraLong = 3 };
constexpr int dotted = 1, eighth = 0;
constexpr float on = 1.0f, off = 0.0f;

struct Setting
{
    Index id;
    float plain;
};

using Cables = VelmoraFXProcessor::Cables;
const Cables inputFilterOutput { { inputPort, filterPort }, { filterPort, outputPort } };
const Cables inputDistortionOutput { { inputPort, distortionPort }, { distortionPort, outputPort } };

struct Program
{
    const char* name;
    std::initializer_list<Setting> settings;
    Cables cables = {}; // when given, the patch is these cables as "Custom cables"
    int filterPreset = -1;
};

// Every program starts from the defaults plus these.
const std::initializer_list<Setting> shared {
    { on0, off }, { on2, on }, { amount2, 100 }, { mix, 50 }, { verbMode, plate },
    { decay, 2.3f }, { predelay, 0 }, { hpf, 64 }, { lpf, 14202 },
};

const Program programs[VelmoraFXProcessor::numPrograms] = {
    { "Velmora Plate", {} },
    { "Tape Slap", { { on0, on }, { on2, off }, { slap, 115 }, { shortFeedback, 18 } } },
    { "Quarter Space", { { on1, on }, { amount1, 90 }, { amount2, 55 }, { longFeedback, 38 }, { duck, 15 } } },
    { "Wide Support", { { on2, off }, { on5, on }, { doubleMode, wide }, { output, -3 } } },
    { "Velmora Hall", { { verbMode, hall }, { decay, 4.4f }, { predelay, 4 }, { hpf, 160 }, { lpf, 6100 } } },
    { "Distorted Reverb",
      { { on4, on }, { verbMode, hall }, { decay, 4.4f }, { predelay, 4 }, { hpf, 160 }, { lpf, 6100 },
        { driveMode, fuzz }, { drive, 85 }, { patch, reverbDistortion }, { input, 6 }, { output, -6 } } },
    { "Filtered Doubles",
      { { on2, off }, { on3, on }, { on5, on }, { filterMode, bandPass }, { frequency, 1300 }, { shape, -65 },
        { doubleMode, wide }, { patch, filterDoubling } },
      {}, 3 },
    { "Delay Bloom + Telephone",
      { { on1, on }, { on3, on }, { longModifier, dotted }, { longFeedback, 50 }, { verbMode, hall }, { decay, 4.4f },
        { predelay, 4 }, { hpf, 160 }, { lpf, 6100 }, { filterMode, telephone }, { frequency, 1100 }, { shape, -80 },
        { patch, delayReverbFilter } },
      {}, 4 },
    { "All Six Texture",
      { { on0, on }, { on1, on }, { on3, on }, { on4, on }, { amount4, 65 }, { on5, on }, { shortFeedback, 15 },
        { longFeedback, 35 }, { driveMode, crunch }, { drive, 75 }, { patch, allSixSerial } } },
    { "Chorus Support", { { on2, off }, { on5, on }, { doubleMode, chorus }, { spread, 65 }, { output, -3 } } },
    { "Velmora Room", { { verbMode, room }, { decay, 0.82f }, { predelay, 55 }, { hpf, 67 }, { lpf, 7824 } } },
    { "Telephone - Full Wet",
      { { on2, off }, { on3, on }, { filterMode, telephone }, { frequency, 1200 }, { shape, -100 }, { mix, 100 } },
      inputFilterOutput, 4 },
    { "Dark Filter - Full Wet", { { on2, off }, { on3, on }, { frequency, 2000 }, { shape, -100 }, { mix, 100 } },
      inputFilterOutput, 1 },
    { "Bright Filter - Full Wet", { { on2, off }, { on3, on }, { frequency, 2000 }, { shape, 100 }, { mix, 100 } },
      inputFilterOutput, 2 },
    { "Driven Room Feed",
      { { on4, on }, { verbMode, room }, { decay, 0.82f }, { predelay, 55 }, { hpf, 67 }, { lpf, 7824 },
        { driveMode, crunch }, { drive, 100 }, { patch, distortionReverb }, { input, 9 }, { output, -9 } } },
    { "Gritty Hall Tail",
      { { on4, on }, { verbMode, hall }, { decay, 4.4f }, { predelay, 4 }, { hpf, 160 }, { lpf, 6100 },
        { driveMode, fuzz }, { drive, 100 }, { patch, reverbDistortion }, { input, 6 }, { output, -6 } } },
    { "Tape Delay",
      { { on0, on }, { on2, off }, { slap, 77 }, { shortFeedback, 26 }, { longFeedback, 39 },
        { shortTone, velmoraSlap }, { longTone, velmoraLong } } },
    { "Tape - Clear",
      { { on1, on }, { on2, off }, { slap, 77 }, { shortFeedback, 26 }, { longNote, eighth },
        { longTone, velmoraMedium }, { delay2Tone, 85 } } },
    { "Tape - Dark",
      { { on1, on }, { on2, off }, { slap, 77 }, { shortFeedback, 26 }, { longFeedback, 39 },
        { longTone, velmoraLong }, { delay2Tone, 20 } } },
    { "Tight Support", { { on2, off }, { on5, on }, { output, -3 } } },
    { "Warm Drive", { { on2, off }, { on4, on }, { drive, 100 } }, inputDistortionOutput },
    { "Crunch Drive", { { on2, off }, { on4, on }, { driveMode, crunch }, { drive, 100 } }, inputDistortionOutput },
    { "Fuzz Drive", { { on2, off }, { on4, on }, { driveMode, fuzz }, { drive, 100 } }, inputDistortionOutput },
};

struct FilterPreset
{
    float hp, lp, hpRes, lpRes, hpSlope, lpSlope;
};

const FilterPreset filterPresets[] = {
    { 20, 20000, 0, 0, 1, 1 },   { 90, 2200, 0, 0, 1, 1 },   { 500, 18000, 10, 0, 0, 0 },
    { 500, 3000, 0, 0, 1, 1 },   { 850, 2600, 10, 18, 1, 1 }, { 350, 3500, 65, 75, 2, 2 },
};
// Where a program is written: the live parameters (host-notifying writes) or a sketch of them that
// reads back what the live ones would hold, so that a restored state can be compared with its program.
struct ProgramTarget
{
    virtual ~ProgramTarget() = default;
    virtual float value (Index index) const = 0;
    virtual void write (Index index, float plain) = 0;
};

void writeFilterPreset (int k, ProgramTarget& target)
{
    const auto& f = filterPresets[k];
    target.write (filterHP, f.hp);
    target.write (filterLP, f.lp);
    target.write (filterHPRes, f.hpRes);
    target.write (filterLPRes, f.lpRes);
    target.write (filterHPSlope, f.hpSlope);
    target.write (filterLPSlope, f.lpSlope);
}

bool isFilterPreset (int k) noexcept { return k >= 0 && k < (int) std::size (filterPresets); }

// A program's own writes, after the reset to the defaults and the return mode written back.
void writeProgram (const Program& program, ProgramTarget& target)
{
    for (const auto& s : shared)
        target.write (s.id, s.plain);
    for (const auto& s : program.settings)
        target.write (s.id, s.plain);
    if (program.cables.size() > 0)
        writeCustomCables (VelmoraFXProcessor::cablePatch (program.cables),
                           [&target] (Index index, float plain) { target.write (index, plain); });

    // The programs are written in the older delay controls; the current delay families follow from them.
    constexpr DelayMember order[] = { delayFlavor, delayMode,     delayMs,   delayDivision,
                                      delayFeel,   delayFeedback, delayFeed, delaySpatial };
    for (int n = 1; n <= 2; ++n)
    {
        const auto d = familyFromOlder (n, [&target] (Index i) { return target.value (i); });
        for (auto member : order)
            target.write (delayParameter (n, member), d[member]);
    }

    const auto voices = doublerVoicesFor ((int) target.value (doubleMode));
    target.write (doubleLeftMs, voices.left);
    target.write (doubleRightMs, voices.right);

    if (isFilterPreset (program.filterPreset))
        writeFilterPreset (program.filterPreset, target);
}
} // namespace

int VelmoraFXProcessor::getNumPrograms() { return numPrograms; }

const juce::String VelmoraFXProcessor::getProgramName (int index)
{
    return index >= 0 && index < numPrograms ? programs[index].name : "";
}

// Program names are fixed.
void VelmoraFXProcessor::changeProgramName (int, const juce::String&) {}

struct VelmoraFXProcessor::LiveProgramTarget final : ProgramTarget
{
    explicit LiveProgramTarget (VelmoraFXProcessor& p) : fx (p) {}
    float value (Index index) const override { return fx.value (index); }
    void write (Index index, float plain) override { fx.write (index, plain); }
    VelmoraFXProcessor& fx;
};

void VelmoraFXProcessor::setFilterPreset (int k)
{
    if (! isFilterPreset (k))
        return;
    filterModern.store (true);
    LiveProgramTarget live { *this };
    writeFilterPreset (k, live);
}

void VelmoraFXProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    // The return mode belongs to how the plug-in is inserted, not to the sound, so it survives.
    const bool keepReturn = value (returnMode) > 0.5f;
    resetEveryParameter();
    write (returnMode, keepReturn ? on : off);

    currentProgram.store (index);
    filterModern.store (true);
    delay1Modern.store (true);
    delay2Modern.store (true);

    LiveProgramTarget live { *this };
    writeProgram (programs[index], live);
    nameProgram (index);

    lineGrowth.grow (settings(), hostBpm.load (std::memory_order_relaxed));

    // Only the program changed of what the host shows: the parameters' names and the latency stay.
    // The VST3 wrapper answers by asking the host for a restart, which a host must get on its own
    // thread: on any other the wrapper would hand it to the framework's message thread inside the
    // plug-in, and the host may have deleted the instance by the time it lands. A host that changes
    // the program from its own threads knows of it already, and the values reach it with the next
    // block; a change from the editor comes on the message thread, where the host hears of it at once.
    if (juce::MessageManager::existsAndIsCurrentThread())
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

std::array<float, param::count> VelmoraFXProcessor::programValues (int index, bool keepReturn) const
{
    struct Sketch final : ProgramTarget
    {
        explicit Sketch (const juce::Array<juce::AudioProcessorParameter*>& p) : parameters (p)
        {
            for (int i = 0; i < param::count; ++i)
                values[(size_t) i] = ranged (i).convertFrom0to1 (ranged (i).getDefaultValue());
        }
        juce::RangedAudioParameter& ranged (int i) const { return *static_cast<juce::RangedAudioParameter*> (parameters[i]); }
        float value (Index index) const override { return values[(size_t) index]; }
        // What the live parameter holds after the same write: the plain value through its range.
        void write (Index index, float plain) override
        {
            auto& p = ranged (index);
            values[(size_t) index] = p.convertFrom0to1 (p.convertTo0to1 (plain));
        }
        const juce::Array<juce::AudioProcessorParameter*>& parameters;
        std::array<float, param::count> values {};
    };

    Sketch sketch { getParameters() };
    if (index >= 0 && index < numPrograms)
    {
        sketch.write (returnMode, keepReturn ? on : off);
        writeProgram (programs[index], sketch);
    }
    return sketch.values;
}
