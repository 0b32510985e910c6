#include <gtest/gtest.h>

#include "DisplayRules.h"
#include "Lamps.h"
#include "Meters.h"
#include "Processor.h"

using namespace panel;

TEST (DisplayRules, NumbersAreTruncatedTowardZero)
{
    EXPECT_EQ (wholeNumber (250.9f), 250);
    EXPECT_EQ (wholeNumber (-3.7f), -3);
    EXPECT_EQ (wholeNumber (std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ (delayTimeText (0.0f, 4.0f, 250.9f), "250 ms");
    EXPECT_EQ (delayTimeText (1.0f, 3.0f, 250.9f), "1/8");
    EXPECT_EQ (delayTimeText (1.0f, 9.0f, 250.9f), "1/1"); // clamped to the last division
    EXPECT_EQ (delayTimeText (1.0f, -1.0f, 250.9f), "1/64");
    EXPECT_EQ (slopeText (0.0f), "12 dB");
    EXPECT_EQ (slopeText (2.7f), "48 dB");
    EXPECT_EQ (reverbName (0.0f), "VELMORA ROOM");
    EXPECT_EQ (reverbName (5.0f), "VELMORA PLATE");
}

TEST (DisplayRules, ReverbTimeInMillisecondsAndOnTheDigits)
{
    EXPECT_EQ (decayText (0.3f), "300 ms");
    EXPECT_EQ (reverbDigits (0.3f), "0300");
    EXPECT_EQ (decayText (2.3f), "2300 ms");
    EXPECT_EQ (reverbDigits (2.3f), ""); // the photograph already shows 2300
    EXPECT_EQ (reverbDigits (2.301f), "2301");
    EXPECT_EQ (reverbDigits (0.0f), "0000");   // a missing decay reads as 0
    EXPECT_EQ (reverbDigits (12.345f), "1234"); // only four cells exist
}

TEST (DisplayRules, RoutingLabelNamesOnlyTheExactParallelAndSerialPatches)
{
    using velmorafx::Patch;
    EXPECT_EQ (routingLabel (Patch {}), "NO CABLES");
    EXPECT_EQ (routingLabel (Patch::fromWord (velmorafx::parallelPatchWord)), "PARALLEL ROUTING");
    EXPECT_EQ (routingLabel (VelmoraFXProcessor::patchFor (0)), "PARALLEL ROUTING");
    // Input → Filter → Distortion → Delay 1 → Delay 2 → Reverb → Doubling → Output, cable by cable.
    Patch serial;
    for (const auto& [from, to] : { std::pair { 6, 3 }, std::pair { 3, 4 }, std::pair { 4, 0 }, std::pair { 0, 1 },
                                    std::pair { 1, 2 }, std::pair { 2, 5 }, std::pair { 5, 7 } })
        serial.connect (from, to);
    EXPECT_EQ (routingLabel (serial), "SERIAL ROUTING");
    // The factory chain of all six with the doubler before the reverb is another serial order.
    EXPECT_EQ (routingLabel (VelmoraFXProcessor::patchFor (4)), "CUSTOM ROUTING");

    auto custom = Patch::fromWord (velmorafx::parallelPatchWord);
    custom.connect (0, 1);
    EXPECT_EQ (routingLabel (custom), "CUSTOM ROUTING");
}

namespace
{
// Which lamps end up lit, and which of them the photograph cannot show as they are.
template <typename Lamps>
std::string litPattern (const Lamps& lamps)
{
    std::string s;
    for (const auto& l : lamps)
        s += l.lit ? '1' : '0';
    return s;
}

template <typename Lamps>
std::string redrawPattern (const Lamps& lamps)
{
    std::string s;
    for (const auto& l : lamps)
        s += l.lit != l.litInArtwork || l.always ? 'R' : '.';
    return s;
}
} // namespace

TEST (Lamps, DelayLampsFollowModeFeelAndSpatial)
{
    // SYNC TIME | STRAIGHT DOT TRIPLET | MONO STEREO PONG
    const auto photographed = delayLamps (-1.19f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ (litPattern (photographed), "10100010");
    EXPECT_EQ (redrawPattern (photographed), ".....RRR"); // the stereo lamps are always redrawn

    const auto other = delayLamps (1.19f, 0.0f, 2.0f, 1.0f);
    EXPECT_EQ (litPattern (other), "01001001");
    EXPECT_EQ (redrawPattern (other), "RRR.RRRR");
    EXPECT_FLOAT_EQ (other[0].x, 1.19f - 0.42f);
    EXPECT_FLOAT_EQ (other[7].x, 1.19f + 0.67f);
    EXPECT_FLOAT_EQ (other[7].y, -0.65f);

    EXPECT_EQ (litPattern (delayLamps (0.0f, 0.0f, 0.0f, 2.0f)), "01100100"); // MONO
}

TEST (Lamps, ModeLampsAgainstThePhotographedCrunchPlateWide)
{
    // WARM CRUNCH FUZZ | ROOM HALL PLATE | TIGHT WIDE CHORUS
    const auto photographed = modeLamps (1.0f, 2.0f, 1.0f);
    EXPECT_EQ (litPattern (photographed), "010001010");
    EXPECT_EQ (redrawPattern (photographed), ".........");

    const auto room = modeLamps (0.0f, 0.0f, 2.0f);
    EXPECT_EQ (litPattern (room), "100100001");
    EXPECT_EQ (redrawPattern (room), "RR.R.R.RR");

    // The environment lamps treat anything below Room as Room and anything above Plate as Plate.
    EXPECT_EQ (litPattern (modeLamps (5.0f, -1.0f, 0.0f)).substr (0, 6), "000100");
    EXPECT_EQ (litPattern (modeLamps (0.0f, 7.0f, 0.0f)).substr (3, 3), "001");
}

TEST (Meters, SegmentsLitForAPeakLevel)
{
    EXPECT_EQ (litMeterSegments (1.0f), 23);
    EXPECT_EQ (litMeterSegments (4.0f), 23);
    EXPECT_EQ (litMeterSegments (0.5f), 20);
    EXPECT_EQ (litMeterSegments (0.001f), 0);
    EXPECT_EQ (litMeterSegments (0.0f), 0);
    EXPECT_EQ (litMeterSegments (-1.0f), 0);
    EXPECT_EQ (litMeterSegments (std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ (litMeterSegments (std::numeric_limits<float>::infinity()), 23);
}
