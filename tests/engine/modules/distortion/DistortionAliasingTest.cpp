#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AliasRenders.h"
#include "Distortion.h"
#include "../../../support/AliasMeasure.h"

using namespace velmorafx;

// What the distortion makes above Nyquist is filtered away instead of folding back: every character
// at full and half drive keeps the energy off the harmonic series of a sine below these bounds.
TEST (DistortionAliasing, EveryCharacterStaysBelowTheBoundsAtFullAndHalfDrive)
{
    struct Bound
    {
        double hz, db;
    };
    const Bound bounds[] = { { 440.0, -85.0 }, { 1031.0, -70.0 }, { 2011.0, -60.0 }, { 4987.0, -45.0 } };
    for (const float drive : { 1.0f, 0.5f })
        for (int character = 0; character < 3; ++character)
            for (const auto& b : bounds)
            {
                SCOPED_TRACE (testing::Message() << "character " << character << ", drive " << drive << ", " << b.hz << " Hz");
                EXPECT_LE (test::aliasDb (test::distortedSine (character, drive, b.hz), b.hz, 48000.0), b.db);
            }
}

// At low frequencies the output is still the character's curve, sample by sample as the plain
// shaper (and its DC blocker) gives it: a 100 Hz sine at any drive differs from that by at least
// 40 dB less than the output's level.
TEST (DistortionAliasing, LowFrequenciesKeepTheCharacterCurve)
{
    constexpr float rate = 48000.0f;
    for (int character = 0; character < 3; ++character)
        for (const float drive : { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "character " << character << ", drive " << drive);
            const auto y = test::distortedSine (character, drive, 100.0, rate);
            Distortion plain;
            plain.prepare (rate);
            plain.update (character, drive);
            const double dcCoefficient = 1.0 - std::exp (-2.0 * M_PI * 20.0 / rate);
            double dc = 0.0, difference = 0.0, power = 0.0;
            const auto from = (std::size_t) (0.5 * rate);
            for (std::size_t i = 0; i < from + y.size(); ++i)
            {
                const double shaped = plain.steady (0.5f * (float) std::sin (2.0 * M_PI * 100.0 * (double) i / rate));
                dc += (shaped - dc) * dcCoefficient;
                if (i < from)
                    continue;
                const double expected = shaped - dc, e = y[i - from] - expected;
                difference += e * e;
                power += expected * expected;
            }
            EXPECT_LT (10.0 * std::log10 (difference / power), -40.0);
        }
}

// The filters around the four-fold rate leave the top octave: the small-signal response ("Warm" at
// drive 0, relative to 1 kHz) stays within these bounds at every common rate.
TEST (DistortionResponse, TheTopOctavePassesAtEveryRate)
{
    struct Point
    {
        float rate;
        double hz, lowest, highest; // dB
    };
    const Point points[] = {
        { 48000.0f, 10000.0, -0.5, 0.5 }, { 48000.0f, 14000.0, -0.5, 0.5 }, { 48000.0f, 16000.0, -0.5, 0.5 },
        { 48000.0f, 18000.0, -1.0, 0.5 }, { 48000.0f, 20000.0, -3.0, 0.5 },
        { 44100.0f, 10000.0, -0.5, 0.5 }, { 44100.0f, 14000.0, -0.5, 0.5 }, { 44100.0f, 17000.0, -1.0, 0.5 },
        { 44100.0f, 19000.0, -3.0, 0.5 },
    };
    for (const auto& p : points)
    {
        SCOPED_TRACE (testing::Message() << p.rate << " Hz, " << p.hz << " Hz");
        const double db = test::distortionResponseDb (p.hz, p.rate);
        EXPECT_GE (db, p.lowest);
        EXPECT_LE (db, p.highest);
    }
    for (const float rate : { 88200.0f, 96000.0f, 192000.0f })
        for (const double hz : { 5000.0, 10000.0, 16000.0, 20000.0 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << hz << " Hz");
            EXPECT_NEAR (test::distortionResponseDb (hz, rate), 0.0, 0.5);
        }
}
