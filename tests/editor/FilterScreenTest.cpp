#include <cmath>

#include <gtest/gtest.h>

#include "FilterScreen.h"

using namespace panel;

TEST (FilterScreen, OnlyThePhotographedSettingLeavesTheScreenAlone)
{
    const FilterSetting photographed { 250.0f, 6000.0f, 0.0f, 0.0f, 1.0f, 1.0f };
    EXPECT_TRUE (isPhotographedFilter (photographed));
    auto moved = photographed;
    moved.hpRes = 1.0f;
    EXPECT_FALSE (isPhotographedFilter (moved));
    moved = photographed;
    moved.lpSlope = 2.0f;
    EXPECT_FALSE (isPhotographedFilter (moved));
    EXPECT_FALSE (isPhotographedFilter ({})); // missing frequencies read as 0
}

TEST (FilterScreen, CurveOfA24DbHighPassAtTheMiddleOfTheAxis)
{
    // 632.46 Hz is 20 × 1000^0.5, the frequency of point 80. Two Butterworth sections are 6 dB
    // down at their corner; the low-pass corner at 20 kHz does the same at the last point.
    const float corner = 20.0f * std::sqrt (1000.0f);
    const auto points = filterCurve ({ corner, 20000.0f, 0.0f, 0.0f, 1.0f, 1.0f });
    const auto y = [] (double db) { return (float) (1.98 + 0.024 * db); };

    EXPECT_FLOAT_EQ (points[0].x, -6.76f);
    EXPECT_FLOAT_EQ (points[160].x, -5.14f);
    EXPECT_NEAR (points[80].x, -5.95f, 1.0e-5f);
    EXPECT_FLOAT_EQ (points[0].y, 1.5f);                // far below −20 dB: held at the bottom edge
    EXPECT_NEAR (points[80].y, y (-6.02), 0.002f);
    EXPECT_NEAR (points[120].y, y (0.0), 0.002f);       // passband
    EXPECT_NEAR (points[160].y, y (-6.02), 0.02f);
    for (size_t i = 1; i <= 80; ++i)
        EXPECT_GE (points[i].y, points[i - 1].y) << i; // rising through the high-pass skirt
}

TEST (FilterScreen, ResonanceAndSlopeShapeTheCurve)
{
    const auto flat = filterCurve ({ 632.4555f, 20000.0f, 0.0f, 0.0f, 1.0f, 1.0f });
    const auto resonant = filterCurve ({ 632.4555f, 20000.0f, 100.0f, 0.0f, 1.0f, 1.0f });
    EXPECT_GT (resonant[80].y, flat[80].y + 0.2f); // a peak at the corner

    const auto gentle = filterCurve ({ 632.4555f, 20000.0f, 0.0f, 0.0f, 0.0f, 1.0f });
    const auto steep = filterCurve ({ 632.4555f, 20000.0f, 0.0f, 0.0f, 2.0f, 1.0f });
    EXPECT_GT (gentle[75].y, flat[75].y);
    EXPECT_LT (steep[75].y, flat[75].y);
}

TEST (FilterScreen, HandlesSitOnTheLogAxis)
{
    EXPECT_NEAR (filterHandle (20.0f, 0.0f).x, -6.76f, 1.0e-5f);
    EXPECT_NEAR (filterHandle (20.0f, 0.0f).y, 1.835f, 1.0e-6f);
    EXPECT_NEAR (filterHandle (20000.0f, 100.0f).x, -5.14f, 1.0e-5f);
    EXPECT_NEAR (filterHandle (20000.0f, 100.0f).y, 2.035f, 1.0e-6f);
}
