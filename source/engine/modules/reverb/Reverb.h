#pragma once

#include <array>
#include <cstdint>

#include "EarlyReflections.h"
#include "Pass.h"
#include "Quad.h"
#include "ReverbTables.h"
#include "ReverbTone.h"
#include "Settings.h"
#include "SpanRing.h"
#include "Stereo.h"

namespace velmorafx
{
// Module 2: the sixteen-line feedback-delay-network reverb with its three environments. The
// input passes the pre-delay and early reflections, four allpasses per channel and the network
// of lines with three-band decay and Hadamard feedback, then an output tone stage per environment.
//
// It runs in chunks no longer than a pass and than its shortest line, line allpass and input
// diffuser: no sample written in a chunk is read in the same chunk through those, so each stage
// runs over the whole chunk in turn. The stages along the signal (delay lines, allpasses, taps) run
// line by line over the chunk; the network's mixing runs sample by sample with the sixteen lines
// side by side.
class Reverb
{
public:
    static constexpr std::size_t numLines = reverbtables::numLines;
    using Lines = std::array<float, numLines>;

    // The tail: twice the decay time (of the low band where that is longer) plus a second.
    struct TailMemory
    {
    };
    static std::int64_t tailLength (const Settings& s, int port, float bpm, float sampleRate, TailMemory&) noexcept;

    // Sizes every line for `sampleRate`, clears them and restarts the modulation oscillators. Allocates.
    void prepare (float sampleRate);
    // Clears the signal memory; the modulation oscillators keep turning where they were.
    void reset() noexcept;

    // Per block while the reverb may run: every length, gain and coefficient of the environment
    // (verbMode limited to 0 … 2), recomputed only when the reverb's controls or the sample rate
    // changed since the last time.
    void update (const Settings& settings) noexcept;

    // One sample of reverb: early reflections plus tail, without the dry input.
    Stereo process (Stereo input) noexcept
    {
        Stereo y;
        runChunk (&input.left, &input.right, &y.left, &y.right, 1);
        return y;
    }
    // Samples from … to − 1 of a pass.
    void process (Signal in, Lanes& out, int from, int to) noexcept;

    struct DecayGains
    {
        float low, mid, high;
    };
    float lineLength (int k) const noexcept { return length[(std::size_t) k]; }
    // How far back an unmodulated line (Room, Plate) reads.
    int lineReadDistance (int k) const noexcept { return readDistance[(std::size_t) k]; }
    int lineRingSize (int k) const noexcept { return lines[(std::size_t) k].size(); }
    // The sixteen line allpasses share one ring size, and so do the eight input diffusers.
    int lineDiffuserRingSize() const noexcept { return lineDiffusers.size(); }
    int inputDiffuserRingSize() const noexcept { return diffusers.size(); }
    // The longest run of samples processed stage by stage.
    int chunkLength() const noexcept { return chunk; }
    DecayGains decayGains (int k) const noexcept;
    Stereo oscillator (int k) const noexcept { return { oscX[(std::size_t) k], oscY[(std::size_t) k] }; }
    // How many samples a Hall line's read point swings either side of its length.
    float modulationDepthSamples() const noexcept { return depth; }
    const EarlyReflections& earlyReflections() const noexcept { return early; }

private:
    void runChunk (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n) noexcept;
    void diffuse (int n) noexcept;
    void readModulated (int n) noexcept;
    void readLine (std::size_t k, int n, float shortest, float longest) noexcept;
    void readDiffused (int n) noexcept;
    void toSamples (int n) noexcept;
    void mix (int n) noexcept;
    void writeLines (int n) noexcept;
    void renormaliseOscillators() noexcept;

    float sampleRate = 48000.0f;

    EarlyReflections early;
    static constexpr std::size_t numInputDiffusers = 2 * reverbtables::diffusersPerChannel;
    SpanRing diffusers; // a row each: four left, then four right
    std::array<int, numInputDiffusers> diffuserDelay {};
    float diffuserGain = 0.7f;

    std::array<SpanRing, numLines> lines;
    SpanRing lineDiffusers; // a row for each line
    Lines length {};
    Lines readLimit {}; // the longest interpolated read of each line
    std::array<int, numLines> readDistance {};
    std::array<int, numLines> lineDiffuserDelay {};
    Lines gainMid {}, lowDelta {}, highDelta {}; // per pass through a line: mid gain, low and high minus mid
    Lines low {}, high {};                     // crossover states

    Lines oscX {}, oscY {}, oscSin {}, oscCos {};
    int oscCounter = 0;
    float depth = 3.5f;
    bool modulated = false;

    float crossLow = 0.0f, crossHigh = 0.0f;
    ReverbTone tone;

    int chunk = 1;
    // A chunk's signal between the stages: the input stage's output (the diffusers work on its
    // delayed lanes in place); the lines' reads one line per row, then one sample per row (lines
    // 4j … 4j + 3 in quad j); what the lines take in, one sample per row (lines c, c + 4, c + 8 and
    // c + 12 in quad c); the network's output before the tone stage.
    EarlyReflections::Output front {};
    alignas (16) float lineMajor[numLines][passLength] {};
    Quad reads[passLength][4] {};
    Quad feedback[passLength][4] {};
    Lanes late {};

    // The controls the coefficients were last computed for; prepare() forgets them.
    struct Controls
    {
        int verbMode;
        float decay, predelay, hpf, lpf;
        bool operator== (const Controls& o) const noexcept
        {
            return verbMode == o.verbMode && decay == o.decay && predelay == o.predelay && hpf == o.hpf && lpf == o.lpf;
        }
    };
    Controls computedFor {};
    bool computed = false;
};
} // namespace velmorafx
