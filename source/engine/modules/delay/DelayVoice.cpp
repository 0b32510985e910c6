/*
 * Turns a voicing index, a sample rate and a tone into the coefficients of a chain of second-order
 * filter sections: high-pass, peak, high shelf, then one or more equal low-passes. The work is
 * done in double precision by helpers that return unnormalised biquads, and assign() rounds the
 * normalised result to float. Setup returns early when nothing has changed, so it can be called
 * every block. The chain sits inside the delay's feedback loop, so each repeat is filtered again.
 */
#include "DelayVoice.h"

#include <algorithm>

#include "Smoothing.h"

namespace velmorafx
{
namespace
{
// The three voicings ("Velmora Slap", "Velmora Medium", "Velmora Long"). Frequencies in Hz, gains in dB.
struct Voicing
{
    double highPassHz, highPassQ;
    double peakHz, peakQ, peakDb;
    double shelfHz, shelfDb;
    double lowPassHz;
    double outputGain, loopGain, drive;
    int sections;
};

constexpr Voicing voicings[] = {
    { 79.708725, 0.4530023, 985.5589, 0.31099805, 10.173265, 2456.956, 1.5912243, 15549.647, 0.38408515, 0.31129017, 2.3, 4 },
    { 441.2802, 0.5922486, 601.93323, 0.987773, -6.4705367, 3876.642, -9.016566, 22000.0, 1.2012471, 1.1895099, 3.5, 4 },
    { 204.55269, 0.45, 5000.0, 1.7843451, -14.034885, 10000.0, 3.0, 4073.2432, 0.81255656, 1.0987878, 2.8, 7 },
};

// The tone control's effect on a voicing: where its shelf and low-pass sit, and the trim that keeps
// the loop gain from rising with a brighter tone.
struct ToneSetting
{
    double shelfDb, lowPassHz, loopTrim, outputGain;
};

// Tone 50 gives the voicing's own values from both branches, so the control has no jump there. For
// the first voicing, tone 0 gives −7 dB and 2600 Hz, tone 100 gives +3 dB and 20000 Hz.
ToneSetting toneSetting (const Voicing& v, bool toneApplies, float tone) noexcept
{
    ToneSetting t { v.shelfDb, v.lowPassHz, 1.0, v.outputGain };
    if (! toneApplies)
        return t;

    // Limited to 0 … 100, a NaN tone counting as 0.
    const double clampedTone = tone > 0.0f ? std::min ((double) tone, 100.0) : 0.0;
    if (clampedTone < 50.0)
    {
        const double r = clampedTone / 50.0;
        t.shelfDb = (v.shelfDb + 7.0) * r - 7.0;
        t.lowPassHz = 2600.0 * std::pow (v.lowPassHz / 2600.0, r);
    }
    else
    {
        const double r = (clampedTone - 50.0) / 50.0;
        t.shelfDb = (3.0 - v.shelfDb) * r + v.shelfDb;
        t.lowPassHz = v.lowPassHz * std::pow (20000.0 / v.lowPassHz, r);
        // At tone 100 the first voicing's shelf rises by 1.41 dB, so the loop is trimmed to about
        // 0.85.
        t.loopTrim = std::pow (10.0, -(t.shelfDb - v.shelfDb + 0.01 * r) / 20.0);
        // Makes up outside the loop for what the trim takes away inside it.
        t.outputGain = v.outputGain / t.loopTrim;
    }
    return t;
}

// Unnormalised biquad coefficients of the common audio-equaliser forms.
struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

struct Angle
{
    double cosine, sine;
};

Angle angleOf (double hz, double sampleRate) noexcept
{
    // Keeps the angle below half the sample rate, beyond which the sine turns negative and the
    // filter unstable: 22000 Hz at 44100 becomes 19845 Hz.
    const double w = twoPi * std::min (hz, 0.45 * sampleRate) / sampleRate;
    return { std::cos (w), std::sin (w) };
}

Biquad highPass (Angle w, double q) noexcept
{
    const double alpha = w.sine / (2.0 * q);
    const double b0 = (1.0 + w.cosine) / 2.0;
    return { b0, -(1.0 + w.cosine), b0, 1.0 + alpha, -2.0 * w.cosine, 1.0 - alpha };
}

Biquad peak (Angle w, double q, double db) noexcept
{
    // Divides by 40, not 20, because the gain at the centre is a squared.
    const double a = std::pow (10.0, db / 40.0);
    const double alpha = w.sine / (2.0 * q);
    return { 1.0 + alpha * a, -2.0 * w.cosine, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * w.cosine, 1.0 - alpha / a };
}

Biquad highShelf (Angle w, double db) noexcept
{
    const double a = std::pow (10.0, db / 40.0);
    const double alpha = w.sine / 1.414;
    const double k = 2.0 * std::sqrt (a) * alpha;
    const double c = w.cosine;
    return { a * ((a + 1.0) + (a - 1.0) * c + k), -2.0 * a * ((a - 1.0) + (a + 1.0) * c), a * ((a + 1.0) + (a - 1.0) * c - k),
             (a + 1.0) - (a - 1.0) * c + k, 2.0 * ((a - 1.0) - (a + 1.0) * c), (a + 1.0) - (a - 1.0) * c - k };
}

Biquad lowPass (Angle w) noexcept
{
    const double alpha = w.sine / 1.414;
    const double b0 = (1.0 - w.cosine) / 2.0;
    return { b0, 1.0 - w.cosine, b0, 1.0 + alpha, -2.0 * w.cosine, 1.0 - alpha };
}

// `f` normalised by a0, with `gain` on the numerator, as the coefficients of section `s`.
void assign (DelayVoice::Section& s, Biquad f, double gain = 1.0) noexcept
{
    // The gain scales only the numerator, so the poles and the filter's stability don't depend on
    // it.
    s.b0 = (float) (f.b0 * gain / f.a0);
    s.b1 = (float) (f.b1 * gain / f.a0);
    s.b2 = (float) (f.b2 * gain / f.a0);
    s.a1 = (float) (f.a1 / f.a0);
    s.a2 = (float) (f.a2 / f.a0);
}
} // namespace

void DelayVoice::setup (int flavour, float sampleRate, float newTone) noexcept
{
    if (flavour == voicing && sampleRate == rate && newTone == tone)
        return;
    // A tone change alone keeps the filter states, so the repeats sound on through it; states from
    // another voicing or rate don't fit the new coefficients.
    const bool clearStates = flavour != voicing || sampleRate != rate;
    voicing = flavour;
    rate = sampleRate;
    tone = newTone;
    // Voicing 0 has no table entry and leaves the sections alone. It has been stored above, so a
    // later return to 1 … 3 counts as a change and clears the states.
    if (flavour < 1 || flavour > 3)
        return;

    const Voicing& v = voicings[flavour - 1];
    const ToneSetting t = toneSetting (v, flavour == 1, newTone);
    const double sr = sampleRate;
    count = v.sections;
    gain = (float) t.outputGain;
    drive = (float) v.drive;

    // The loop gain is folded into the first section, so it acts on every trip round the loop.
    assign (sections[0], highPass (angleOf (v.highPassHz, sr), v.highPassQ), v.loopGain * t.loopTrim);
    assign (sections[1], peak (angleOf (v.peakHz, sr), v.peakQ, v.peakDb));
    assign (sections[2], highShelf (angleOf (v.shelfHz, sr), t.shelfDb));
    const Biquad low = lowPass (angleOf (t.lowPassHz, sr));
    // One low-pass for the first two voicings (4 sections), four in series for the third (7
    // sections).
    for (std::size_t k = 3; k < (std::size_t) count; ++k)
        assign (sections[k], low);

    if (clearStates)
        clear();
}

void DelayVoice::clear() noexcept
{
    for (auto& s : sections)
        s.z1 = s.z2 = {};
}
} // namespace velmorafx
