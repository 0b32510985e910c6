/*
 * Synthesises five seconds of stereo test material by mixing short voices into one cleared buffer.
 * Voices add to what is already there, so notes may overlap, and each is cut off at the buffer's
 * end. Nothing depends on time or global state, so one sample rate gives the same samples on every
 * run.
 */
#include "DemoSignal.h"

#include <cmath>

namespace
{
// A plucked string: a few decaying harmonics with a soft attack, panned.
void addPluck (juce::AudioBuffer<float>& out, double rate, double start, double hz, float pan)
{
    const int first = (int) (start * rate);
    const int length = std::min (out.getNumSamples() - first, (int) (1.2 * rate));
    for (int i = 0; i < length; ++i)
    {
        const double t = i / rate;
        double v = 0.0;
        // Harmonic h starts at level 1/h and decays faster the higher it is: the rate is 5.5 per
        // second for h = 1 and 15.5 for h = 5.
        for (int h = 1; h <= 5; ++h)
            v += std::sin (juce::MathConstants<double>::twoPi * hz * h * t) * std::exp (-t * (3.0 + 2.5 * h)) / h;
        // The attack ramp reaches full level after 1/800 s, which is 60 samples at 48000 Hz, and
        // avoids a click.
        v *= 0.35 * std::min (1.0, t * 800.0);
        // A pan of -0.4 gives gains of 1.4 left and 0.6 right.
        out.addSample (0, first + i, (float) (v * (1.0 - pan)));
        out.addSample (1, first + i, (float) (v * (1.0 + pan)));
    }
}

// A drum-like hit: a falling low thump plus a short noise burst.
void addHit (juce::AudioBuffer<float>& out, double rate, double start)
{
    const int first = (int) (start * rate);
    const int length = std::min (out.getNumSamples() - first, (int) (0.5 * rate));
    juce::uint32 seed = 12345;
    double phase = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const double t = i / rate;
        // The pitch falls from 165 Hz towards 55 Hz, so the phase is summed step by step;
        // multiplying the current frequency by t would give the wrong pitch.
        phase += juce::MathConstants<double>::twoPi * (55.0 + 110.0 * std::exp (-t * 30.0)) / rate;
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed map to -1 up to just below 1.
        const double noise = (double) (seed >> 8) / 8388608.0 - 1.0;
        const double v = 0.6 * std::sin (phase) * std::exp (-t * 9.0) + 0.3 * noise * std::exp (-t * 40.0);
        out.addSample (0, first + i, (float) v);
        out.addSample (1, first + i, (float) v);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate)
{
    juce::AudioBuffer<float> out (2, (int) (5.0 * sampleRate));
    // A new buffer's contents are undefined, and the voices add to them.
    out.clear();
    const double notes[] = { 220.0, 277.18, 329.63, 440.0, 329.63, 392.0 };
    // The notes start 0.375 s apart, from 0.1 s to 1.975 s, alternating left and right.
    for (int i = 0; i < 6; ++i)
        addPluck (out, sampleRate, 0.1 + 0.375 * i, notes[i], i % 2 == 0 ? -0.4f : 0.4f);
    addHit (out, sampleRate, 2.6);
    addPluck (out, sampleRate, 3.1, 164.81, 0.0f);
    return out;
}
