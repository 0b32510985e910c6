// velmorafx_reference_renders: reference renders for work that must keep the sound. Every program,
// every routing with all six modules on, program and routing changes while playing, and automation
// ramps in several block sizes, rendered through the processor. Record them before a change, compare
// a new build against them after (bench/reference-renders.sh runs both):
//   velmorafx_reference_renders record DIR
//   velmorafx_reference_renders compare DIR
// The comparison prints every render's largest difference and fails when one exceeds 1e-6 of full
// scale or a render is missing.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>

#include "Processor.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int length = 96000;       // 2 s
constexpr int settleLength = 48000; // silence before the signal in the "settled" renders
constexpr float tolerance = 1.0e-6f;

void setPlain (VelmoraFXProcessor& p, const char* id, float plain)
{
    auto* parameter = p.parameters().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// Fading noise, a sweeping tone and silence, a different sequence per channel.
juce::AudioBuffer<float> signal()
{
    juce::AudioBuffer<float> b (2, length);
    b.clear();
    for (int c = 0; c < 2; ++c)
    {
        juce::Random random (c + 7);
        for (int i = 0; i < 12000; ++i)
            b.setSample (c, i, (2.0f * random.nextFloat() - 1.0f) * 0.5f * (1.0f - (float) i / 12000.0f));
        double phase = 0.0;
        for (int i = 24000; i < 60000; ++i)
        {
            phase += 0.01 + 0.05 * (double) (i - 24000) / 36000.0 + 0.003 * c;
            b.setSample (c, i, 0.3f * (float) std::sin (phase));
        }
    }
    return b;
}

// Called before each block with the block's first sample index.
using Automation = std::function<void (VelmoraFXProcessor&, int)>;

struct Scenario
{
    std::string name;
    std::function<void (VelmoraFXProcessor&)> setUp;
    std::vector<int> blocks; // repeated until the render ends
    bool settled = false;    // 1 s of silence after prepare, outside the compared render
    Automation automate = nullptr;
};

void allSixOn (VelmoraFXProcessor& p)
{
    for (const char* id : { "on0", "on1", "on2", "on3", "on4", "on5" })
        setPlain (p, id, 1.0f);
    setPlain (p, "filterHP", 80.0f);
    setPlain (p, "filterLP", 9000.0f);
}

float ramp (int start, float from, float to)
{
    // Up over the first half, then held, so every smoother has time to land.
    const float t = std::min (1.0f, (float) start / (0.5f * (float) length));
    return from + (to - from) * t;
}

void automateEverything (VelmoraFXProcessor& p, int start)
{
    setPlain (p, "mix", ramp (start, 20.0f, 100.0f));
    setPlain (p, "input", ramp (start, 0.0f, -6.0f));
    setPlain (p, "output", ramp (start, 0.0f, 3.0f));
    setPlain (p, "delay1Ms", ramp (start, 120.0f, 300.0f));
    setPlain (p, "delay2Feedback", ramp (start, 10.0f, 60.0f));
    setPlain (p, "decay", ramp (start, 1.0f, 3.0f));
    setPlain (p, "filterLP", ramp (start, 9000.0f, 2000.0f));
    setPlain (p, "filterHPRes", ramp (start, 0.0f, 60.0f));
    setPlain (p, "drive", ramp (start, 10.0f, 70.0f));
    setPlain (p, "spread", ramp (start, 20.0f, 90.0f));
    setPlain (p, "level2", ramp (start, 100.0f, 150.0f));
    setPlain (p, "amount5", ramp (start, 100.0f, 40.0f));
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;
    VelmoraFXProcessor probe;
    for (int program = 0; program < probe.getNumPrograms(); ++program)
    {
        auto select = [program] (VelmoraFXProcessor& p) { p.setCurrentProgram (program); };
        list.push_back ({ "program-" + std::to_string (program), select, { 512 } });
        list.push_back ({ "program-" + std::to_string (program) + "-settled", select, { 512 }, true });
    }
    for (int routing = 0; routing <= 6; ++routing)
        list.push_back ({ "routing-" + std::to_string (routing) + "-all-on",
                          [routing] (VelmoraFXProcessor& p) {
                              allSixOn (p);
                              setPlain (p, "patch", (float) routing);
                          },
                          { 512 }, true });

    list.push_back ({ "program-changes", [] (VelmoraFXProcessor& p) { p.setCurrentProgram (0); }, { 512 }, true,
                      [] (VelmoraFXProcessor& p, int start) {
                          static const int programs[] = { 0, 5, 12, 20, 3 };
                          if (start % 19968 == 0)
                              p.setCurrentProgram (programs[(start / 19968) % 5]);
                      } });
    list.push_back ({ "routing-changes", allSixOn, { 256 }, true, [] (VelmoraFXProcessor& p, int start) {
                         if (start % 12032 == 0)
                             setPlain (p, "patch", (float) ((start / 12032) % 7));
                     } });
    const std::vector<std::pair<std::string, std::vector<int>>> blockings {
        { "1", { 1 } }, { "32", { 32 } }, { "512", { 512 } }, { "varying", { 1, 7, 64, 333, 512, 13, 128, 2 } }
    };
    for (const auto& [name, blocks] : blockings)
        list.push_back ({ "ramps-block-" + name, allSixOn, blocks, true, automateEverything });
    return list;
}

juce::AudioBuffer<float> render (const Scenario& scenario)
{
    VelmoraFXProcessor p;
    scenario.setUp (p);
    p.setRateAndBufferSizeDetails (rate, 512);
    p.prepareToPlay (rate, 512);
    juce::MidiBuffer midi;
    if (scenario.settled)
    {
        for (int start = 0; start < settleLength; start += 512)
        {
            juce::AudioBuffer<float> silence (2, std::min (512, settleLength - start));
            silence.clear();
            p.processBlock (silence, midi);
        }
    }

    // Heard as a host that makes up for the reported latency hears it: the signal and that many
    // zeros go through, and the render starts that many samples in.
    const int latency = p.getLatencySamples();
    const auto input = signal();
    juce::AudioBuffer<float> b (2, length + latency);
    b.clear();
    for (int c = 0; c < 2; ++c)
        b.copyFrom (c, 0, input, c, 0, length);
    std::size_t k = 0;
    for (int start = 0; start < length + latency; ++k)
    {
        if (scenario.automate)
            scenario.automate (p, start);
        const int n = std::min (scenario.blocks[k % scenario.blocks.size()], length + latency - start);
        juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, start, n);
        p.processBlock (view, midi);
        start += n;
    }
    juce::AudioBuffer<float> heard (2, length);
    for (int c = 0; c < 2; ++c)
        heard.copyFrom (c, 0, b, c, latency, length);
    return heard;
}

std::string fileFor (const std::string& folder, const std::string& name) { return folder + "/" + name + ".f32"; }


// Compares one render with its recording; false when it is missing or differs beyond the tolerance.
bool compare (const Scenario& scenario, const juce::AudioBuffer<float>& b, const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    std::vector<float> expected ((std::size_t) (2 * length));
    in.read (reinterpret_cast<char*> (expected.data()), (std::streamsize) (expected.size() * sizeof (float)));
    if (! in.good())
    {
        std::cout << scenario.name << ": no recording in " << path << '\n';
        return false;
    }
    float largest = 0.0f;
    int first = -1, worst = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
        {
            const float d = std::abs (b.getSample (c, i) - expected[(std::size_t) (c * length + i)]);
            if (d > tolerance && (first < 0 || i < first))
                first = i;
            if (d > largest)
            {
                largest = d;
                worst = i;
            }
        }
    std::cout << scenario.name << ": largest difference " << largest << " at sample " << worst
              << ", first above tolerance " << first << '\n';
    return largest <= tolerance;
}
} // namespace

int main (int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "record" && mode != "compare")
    {
        std::cerr << "usage: velmorafx_reference_renders record|compare DIR\n";
        return 2;
    }
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2]));
    if (mode == "record" && ! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    int failed = 0, count = 0;
    for (const auto& scenario : scenarios())
    {
        const auto b = render (scenario);
        const auto path = fileFor (folder.getFullPathName().toStdString(), scenario.name);
        ++count;
        if (mode == "compare")
        {
            failed += compare (scenario, b, path) ? 0 : 1;
            continue;
        }
        std::ofstream out (path, std::ios::binary);
        for (int c = 0; c < 2; ++c)
            out.write (reinterpret_cast<const char*> (b.getReadPointer (c)), (std::streamsize) (length * sizeof (float)));
        if (! out.good())
        {
            std::cerr << "could not write " << path << '\n';
            return 1;
        }
    }
    if (mode == "record")
        std::cout << "recorded " << count << " renders in " << folder.getFullPathName() << '\n';
    else
        std::cout << count - failed << " of " << count << " renders reproduced\n";
    return failed == 0 ? 0 : 1;
}
