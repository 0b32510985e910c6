#include "Reverb.h"

#include <algorithm>
#include <cmath>

#include "Hadamard.h"
#include "Smoothing.h"

namespace velmorafx
{
std::int64_t Reverb::tailLength (const Settings& s, int, float, float sampleRate, TailMemory&) noexcept
{
    const float lowScale = reverbtables::environments[(std::size_t) limited (s.verbMode, 0, 2)].lowScale;
    return (std::int64_t) ((std::max (lowScale, 1.0f) * s.decay * 2.0f + 1.0f) * sampleRate);
}

using namespace reverbtables;

namespace
{
constexpr float ln1000 = 6.907755f; // a 60 dB decay
constexpr float hadamardScale = 0.25f; // 1 / √16 makes the feedback matrix orthogonal
} // namespace

void Reverb::prepare (float rate)
{
    sampleRate = rate;
    computed = false;
    early.prepare (rate);
    const double sr = rate;
    diffusers.resize ((int) (diffuserSeconds * sr) + ringGuard, (int) numInputDiffusers);
    for (std::size_t k = 0; k < numLines; ++k)
    {
        lines[k].resize ((int) (lineLengths[k] * sr / 48000.0 * lineHeadroom) + lineGuard);
        readLimit[k] = (float) (lines[k].size() - 2);
    }
    lineDiffusers.resize ((int) (lineDiffuserSeconds * sr) + ringGuard, (int) numLines);

    oscX = modulationStartX;
    oscY = modulationStartY;
    for (std::size_t k = 0; k < numLines; ++k)
    {
        const double step = modulationRates[k] / sr;
        oscSin[k] = (float) std::sin (step);
        oscCos[k] = (float) std::cos (step);
    }
    oscCounter = 0;
}

void Reverb::reset() noexcept
{
    early.reset();
    diffusers.clear();
    for (auto& l : lines)
        l.clear();
    lineDiffusers.clear();
    low = {};
    high = {};
    tone.reset();
}

void Reverb::update (const Settings& s) noexcept
{
    const int mode = limited (s.verbMode, 0, 2);
    const Controls controls { mode, s.decay, s.predelay, s.hpf, s.lpf };
    if (computed && controls == computedFor)
        return;
    computed = true;
    computedFor = controls;

    const Environment& env = environments[(std::size_t) mode];
    const float sr = sampleRate;
    modulated = env.modulated;

    crossLow = onePole (env.lowHz, sr);
    crossHigh = onePole (env.highHz, sr);
    tone.update (env, s.hpf, s.lpf, sr);
    depth = modulationDepth * sr / 48000.0f;

    for (std::size_t k = 0; k < numLines; ++k)
    {
        length[k] = (float) lineLengths[k] * sr / 48000.0f * env.lengthScale;
        const int offset = (int) std::lround ((float) lineDiffuserOffsets[k] * sr / 48000.0f);
        readDistance[k] = ringDistance (std::trunc (length[k]), lines[k].size());
        lineDiffuserDelay[k] = ringDistance ((float) offset, lineDiffusers.size());

        const float loop = modulated ? length[k] : length[k] + (float) offset;
        const float v = -ln1000 * loop / sr;
        gainMid[k] = std::exp (v / s.decay);
        lowDelta[k] = std::exp (v / (s.decay * env.lowScale)) - gainMid[k];
        highDelta[k] = std::exp (v / (s.decay * env.highScale)) - gainMid[k];
    }

    diffuserGain = env.allpassGain;
    const float samplesPerMs = env.diffuserTimeScale * 0.001f * sr;
    for (std::size_t i = 0; i < diffusersPerChannel; ++i)
    {
        diffuserDelay[i] = ringDistance (diffuserLeftMs[i] * samplesPerMs, diffusers.size());
        const std::size_t r = i + diffusersPerChannel;
        diffuserDelay[r] = ringDistance (diffuserRightMs[i] * samplesPerMs, diffusers.size());
    }

    early.update (s.predelay);

    // A chunk may not reach a sample it writes itself through a line, a line's allpass or an input
    // diffuser. A Hall line reads from up to `depth` (and a rounding) nearer than its length.
    int shortest = passLength;
    for (std::size_t k = 0; k < numLines; ++k)
        shortest = std::min (shortest, modulated ? (int) (length[k] - depth) - 1 : std::min (readDistance[k], lineDiffuserDelay[k]));
    for (const int d : diffuserDelay)
        shortest = std::min (shortest, d);
    chunk = std::max (1, shortest);
}

Reverb::DecayGains Reverb::decayGains (int k) const noexcept
{
    const auto i = (std::size_t) k;
    return { gainMid[i] + lowDelta[i], gainMid[i], gainMid[i] + highDelta[i] };
}

void Reverb::process (Signal in, Lanes& out, int from, int to) noexcept
{
    for (int i = from; i < to; i += chunk)
    {
        const int n = std::min (chunk, to - i);
        runChunk (in.left + i, in.right + i, out.left + i, out.right + i, n);
    }
}

void Reverb::runChunk (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n) noexcept
{
    early.process (inLeft, inRight, n, front);
    diffuse (n);
    if (modulated)
        readModulated (n);
    else
        readDiffused (n);
    mix (n);
    writeLines (n);
    tone.process (late, front.early, outLeft, outRight, n);
}

namespace
{
Quad quad (const Reverb::Lines& lines, std::size_t j) noexcept { return loadQuad (lines.data() + 4 * j); }
void store (Reverb::Lines& lines, std::size_t j, Quad q) noexcept { storeQuad (lines.data() + 4 * j, q); }

// A sample-major block's n samples into one row per line: quad j holds four lines, and its line r
// goes to the row `row (j, r)`.
template <typename Row>
void toRows (const Quad (*block)[4], int n, Row&& row) noexcept
{
    for (int i = 0; i < n; i += 4)
        for (std::size_t j = 0; j < 4; ++j)
        {
            Quad q[4];
            for (std::size_t r = 0; r < 4; ++r)
                q[r] = block[i + (int) r][j];
            transpose (q[0], q[1], q[2], q[3]);
            for (std::size_t r = 0; r < 4; ++r)
                storeQuad (row (j, r) + i, q[r]);
        }
}

// n samples of `in` through an allpass with gain g whose line is read at `past` and written at
// `into`, into `out` (which may be `in`), in whole quads.
void allpass (const float* in, float* out, const float* past, float* into, Quad g, int n) noexcept
{
    for (int i = 0; i < n; i += 4)
    {
        const Quad x = loadQuad (in + i);
        const Quad y = loadQuad (past + i) - g * x;
        storeQuad (into + i, x + g * y);
        storeQuad (out + i, y);
    }
}
} // namespace

// The network over the chunk, sample by sample with the lines side by side: the three-band decay
// of the line outputs in `reads`, the Hadamard feedback and the diffused input into `feedback`,
// the stereo pick-up into `late`.
void Reverb::mix (int n) noexcept
{
    Quad lowState[4], highState[4];
    for (std::size_t j = 0; j < 4; ++j)
    {
        lowState[j] = quad (low, j);
        highState[j] = quad (high, j);
    }
    const Quad cl = splat (crossLow), ch = splat (crossHigh), scale = splat (hadamardScale);
    // Each diffused channel enters line k with a sign by bit 2 (left) and bit 3 (right) of k: in
    // the column order of the transform's output, the same four signs for every column.
    const Quad leftSigns { 1.0f, -1.0f, 1.0f, -1.0f }, rightSigns { 1.0f, 1.0f, -1.0f, -1.0f };
    for (int i = 0; i < n; ++i)
    {
        Quad o[4];
        for (std::size_t j = 0; j < 4; ++j)
        {
            const Quad x = reads[i][j];
            lowState[j] += (x - lowState[j]) * cl;
            highState[j] += (x - highState[j]) * ch;
            o[j] = quad (gainMid, j) * x + quad (lowDelta, j) * lowState[j] + quad (highDelta, j) * (x - highState[j]);
        }
        // Rows 1 and 2 of the Hadamard matrix are the sign patterns of the stereo pick-up (alternating
        // lines, alternating pairs), so the transform yields the output along with the feedback.
        walshHadamardByColumns (o);
        late.left[i] = hadamardScale * o[1][0];
        late.right[i] = hadamardScale * o[2][0];

        const Quad in = splat (injectionGain) * (leftSigns * splat (front.delayed.left[i]) + rightSigns * splat (front.delayed.right[i]));
        for (std::size_t c = 0; c < 4; ++c)
            feedback[i][c] = scale * o[c] + in;
    }
    for (std::size_t j = 0; j < 4; ++j)
    {
        store (low, j, lowState[j]);
        store (high, j, highState[j]);
    }
}

// Four allpasses in series per channel, each over the whole chunk (in whole quads), on the
// pre-delayed input in place.
void Reverb::diffuse (int n) noexcept
{
    const Quad g = splat (diffuserGain);
    for (std::size_t s = 0; s < numInputDiffusers; ++s)
    {
        float* x = s < diffusersPerChannel ? front.delayed.left : front.delayed.right;
        allpass (x, x, diffusers.back (diffuserDelay[s], s), diffusers.next (s), g, n);
    }
    diffusers.advance (n);
}

// Hall: each line's read point wanders by up to ±depth samples on its own slow oscillator, which
// keeps the long lines from ringing at fixed modes. The oscillators turn sample by sample, all
// sixteen at once; the reads then go line by line over the chunk.
void Reverb::readModulated (int n) noexcept
{
    Quad x[4], y[4], shortest[4], longest[4];
    for (std::size_t j = 0; j < 4; ++j)
    {
        x[j] = quad (oscX, j);
        y[j] = quad (oscY, j);
        shortest[j] = splat (HUGE_VALF);
        longest[j] = splat (0.0f);
    }
    const Quad swing = splat (depth), one = splat (1.0f);
    for (int i = 0; i < n; ++i)
    {
        for (std::size_t j = 0; j < 4; ++j)
        {
            const Quad c = quad (oscCos, j), s = quad (oscSin, j), previousY = y[j];
            y[j] = previousY * c - x[j] * s;
            x[j] = x[j] * c + previousY * s;
            const Quad delay = minimum (maximum (quad (length, j) + x[j] * swing, one), quad (readLimit, j));
            reads[i][j] = delay;
            shortest[j] = minimum (shortest[j], delay);
            longest[j] = maximum (longest[j], delay);
        }
        if (++oscCounter >= renormalisePeriod)
        {
            for (std::size_t j = 0; j < 4; ++j)
            {
                store (oscX, j, x[j]);
                store (oscY, j, y[j]);
            }
            renormaliseOscillators();
            oscCounter = 0;
            for (std::size_t j = 0; j < 4; ++j)
            {
                x[j] = quad (oscX, j);
                y[j] = quad (oscY, j);
            }
        }
    }
    for (std::size_t j = 0; j < 4; ++j)
    {
        store (oscX, j, x[j]);
        store (oscY, j, y[j]);
    }

    toRows (reads, n, [this] (std::size_t j, std::size_t r) { return lineMajor[4 * j + r]; });
    for (std::size_t k = 0; k < numLines; ++k)
        readLine (k, n, shortest[k / 4][k % 4], longest[k / 4][k % 4]);
    toSamples (n);
}

// Line k linearly interpolated at the delays in its row (between `shortest` and `longest`),
// replaced by what it reads there.
void Reverb::readLine (std::size_t k, int n, float shortest, float longest) noexcept
{
    float* d = lineMajor[k];
    const SpanRing& line = lines[k];
    const int whole = (int) shortest;
    if ((int) longest == whole)
    {
        // The usual case: the read point moves by far less than a sample over a chunk, so both
        // samples each read lies between are one run along the line.
        const float* newer = line.back (whole);
        const float* older = line.back (whole + 1);
        const Quad w = splat ((float) whole);
        for (int i = 0; i < n; i += 4)
        {
            const Quad a = loadQuad (newer + i);
            storeQuad (d + i, a + (loadQuad (older + i) - a) * (loadQuad (d + i) - w));
        }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const int at = (int) d[i];
        const float a = line.back (at)[i];
        d[i] = a + (line.back (at + 1)[i] - a) * (d[i] - (float) at);
    }
}

// The chunk's line reads, one row per line in `lineMajor`, into `reads`.
void Reverb::toSamples (int n) noexcept
{
    for (int i = 0; i < n; i += 4)
        for (std::size_t j = 0; j < 4; ++j)
        {
            Quad q[4];
            for (std::size_t r = 0; r < 4; ++r)
                q[r] = loadQuad (lineMajor[4 * j + r] + i);
            transpose (q[0], q[1], q[2], q[3]);
            for (std::size_t r = 0; r < 4; ++r)
                reads[i + (int) r][j] = q[r];
        }
}

// Room, Plate: a short allpass in every line thickens the echo density instead of modulation.
// Line by line over the chunk, like the lines themselves.
void Reverb::readDiffused (int n) noexcept
{
    const Quad g = splat (lineDiffuserGain);
    for (std::size_t k = 0; k < numLines; ++k)
        allpass (lines[k].back (readDistance[k]), lineMajor[k], lineDiffusers.back (lineDiffuserDelay[k], k),
                 lineDiffusers.next (k), g, n);
    lineDiffusers.advance (n);
    toSamples (n);
}

// What the network fed back in this chunk, into the lines.
void Reverb::writeLines (int n) noexcept
{
    std::array<float*, numLines> into;
    for (std::size_t k = 0; k < numLines; ++k)
        into[k] = lines[k].next();
    // Quad c of the feedback holds lines c, c + 4, c + 8 and c + 12.
    toRows (feedback, n, [&into] (std::size_t c, std::size_t r) { return into[4 * r + c]; });
    for (auto& line : lines)
        line.advance (n);
}

// Rounding makes the rotated vectors drift in length; pulling them back to the unit circle now
// and then keeps the modulation depth constant.
void Reverb::renormaliseOscillators() noexcept
{
    for (std::size_t k = 0; k < numLines; ++k)
    {
        const float scale = 1.0f / std::sqrt (oscX[k] * oscX[k] + oscY[k] * oscY[k]);
        oscX[k] *= scale;
        oscY[k] *= scale;
    }
}
} // namespace velmorafx
