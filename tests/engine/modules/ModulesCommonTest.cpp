// What every module must do in the engine, checked for each row of the module table: a module added
// to the table is held to it without a test of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "ModuleTable.h"

namespace velmorafx
{
namespace
{
constexpr float rate = 48000.0f;

// The module alone between input and output, switched on at full amount, fully wet.
struct Solo
{
    int module;
    Settings settings = test::soloSnapshot (module);
    Engine engine;

    explicit Solo (int m) : module (m)
    {
        engine.requestPatch (test::patchOf ({ { inputPort, m }, { m, outputPort } }));
        engine.prepare (rate, settings);
    }

    // Runs both channels in place in blocks of the sizes given, in turn.
    void run (std::vector<float>& left, std::vector<float>& right, const std::vector<int>& blocks)
    {
        std::size_t k = 0;
        for (std::size_t i = 0; i < left.size(); ++k)
        {
            const int n = (int) std::min ((std::size_t) blocks[k % blocks.size()], left.size() - i);
            engine.process (left.data() + i, right.data() + i, n, settings, 120.0f);
            i += (std::size_t) n;
        }
    }
};

float peakOf (const std::vector<float>& v, std::size_t from = 0, std::size_t to = std::numeric_limits<std::size_t>::max())
{
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min (to, v.size()); ++i)
        peak = std::max (peak, std::abs (v[i]));
    return peak;
}

class ModulesCommon : public ::testing::TestWithParam<int>
{
};

TEST_P (ModulesCommon, SilenceInGivesSilenceOut)
{
    Solo solo (GetParam());
    std::vector<float> left ((std::size_t) rate, 0.0f), right ((std::size_t) rate, 0.0f);
    solo.run (left, right, { 512 });
    EXPECT_EQ (peakOf (left), 0.0f);
    EXPECT_EQ (peakOf (right), 0.0f);
}

// Non-finite samples are taken as 0: the output stays finite and, once they are past, the module
// sounds exactly as it would have with zeros in their place.
TEST_P (ModulesCommon, NonFiniteInputIsTakenAsSilence)
{
    const std::size_t length = (std::size_t) rate / 2;
    auto left = test::noise (length, 1), right = test::noise (length, 2);
    auto cleanLeft = left, cleanRight = right;
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (std::size_t k = 0; k < 30; ++k)
    {
        const std::size_t i = 1000 + 701 * k;
        (k % 2 == 0 ? left : right)[i] = bad[k % 3];
        (k % 2 == 0 ? cleanLeft : cleanRight)[i] = 0.0f;
    }
    Solo withBad (GetParam()), withZeros (GetParam());
    withBad.run (left, right, { 512 });
    withZeros.run (cleanLeft, cleanRight, { 512 });
    for (std::size_t i = 0; i < length; ++i)
    {
        ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << "sample " << i;
        ASSERT_EQ (left[i], cleanLeft[i]) << "sample " << i;
        ASSERT_EQ (right[i], cleanRight[i]) << "sample " << i;
    }
}

TEST_P (ModulesCommon, TheOutputDoesNotDependOnTheBlockSize)
{
    const std::size_t length = (std::size_t) rate;
    auto left = test::noise (length, 3), right = test::noise (length, 4);
    auto otherLeft = left, otherRight = right;
    Solo whole (GetParam()), uneven (GetParam());
    whole.run (left, right, { 512 });
    uneven.run (otherLeft, otherRight, { 1, 17, 64, 100, 511, 2048, 33 });
    EXPECT_GT (peakOf (left), 0.001f) << "the module made no sound to compare";
    for (std::size_t i = 0; i < length; ++i)
    {
        ASSERT_EQ (left[i], otherLeft[i]) << "sample " << i;
        ASSERT_EQ (right[i], otherRight[i]) << "sample " << i;
    }
}

// The engine's latency covers every module: what a module makes of a click peaks no earlier than
// the engine's latency, and with the module on, the dry signal leaves exactly that late.
TEST_P (ModulesCommon, TheLatencyCoversTheModule)
{
    const int m = GetParam();
    EXPECT_LE (Modules::latency (m), Engine::latency);
    {
        Solo solo (m);
        std::vector<float> left ((std::size_t) rate, 0.0f), right ((std::size_t) rate, 0.0f);
        left[0] = right[0] = 0.5f;
        solo.run (left, right, { 512 });
        const auto loudest = std::max_element (left.begin(), left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
        ASSERT_GT (std::abs (*loudest), 0.0f) << "the module made no sound";
        EXPECT_GE (loudest - left.begin(), Engine::latency);
    }
    Solo dry (m);
    dry.settings.mix = 0.0f;
    dry.engine.prepare (rate, dry.settings);
    auto left = test::noise (4096, 7), right = test::noise (4096, 8);
    const auto inLeft = left, inRight = right;
    dry.run (left, right, { 512 });
    for (std::size_t i = (std::size_t) Engine::latency; i < left.size(); ++i)
    {
        ASSERT_EQ (left[i], inLeft[i - (std::size_t) Engine::latency]) << "sample " << i;
        ASSERT_EQ (right[i], inRight[i - (std::size_t) Engine::latency]) << "sample " << i;
    }
}

// A gated module runs on for its tail and then rests, silent; its tail outlasts what it sounds, so
// the gate closes on a sound already faded away. An ungated one has no tail, and still fades away.
TEST_P (ModulesCommon, TheTailEndsInSilence)
{
    const int m = GetParam();
    Solo solo (m);
    const std::size_t burst = (std::size_t) rate / 10;
    auto left = test::noise (burst, 5), right = test::noise (burst, 6);
    solo.run (left, right, { 512 });
    float peak = std::max (peakOf (left), peakOf (right));

    const std::int64_t tail = solo.engine.tailLength (m);
    if (! moduleRow (m).insertSwitch)
    {
        EXPECT_EQ (tail, 0);
        std::vector<float> l ((std::size_t) rate, 0.0f), r ((std::size_t) rate, 0.0f);
        solo.run (l, r, { 512 });
        ASSERT_GT (peak, 0.001f) << "the module made no sound";
        EXPECT_LT (std::max (peakOf (l, l.size() - 4800), peakOf (r, r.size() - 4800)), peak * 1e-6f);
        return;
    }
    ASSERT_GT (tail, 0);

    // In blocks of 64 until the gate closes, keeping the last 10 ms before it did.
    const int block = 64;
    const std::size_t keep = (std::size_t) rate / 100;
    std::vector<float> recent;
    std::int64_t elapsed = 0;
    while (solo.engine.remainingTail (m) > 0 || elapsed == 0)
    {
        ASSERT_LT (elapsed, tail + 2 * block) << "the tail of " << tail << " samples did not end";
        std::vector<float> l (block, 0.0f), r (block, 0.0f);
        solo.run (l, r, { block });
        peak = std::max ({ peak, peakOf (l), peakOf (r) });
        recent.push_back (std::max (peakOf (l), peakOf (r)));
        if (recent.size() * block > keep)
            recent.erase (recent.begin());
        elapsed += block;
    }
    ASSERT_GT (peak, 0.001f) << "the module made no sound";
    EXPECT_GE (elapsed + block, tail) << "the gate closed before the tail ran out";
    EXPECT_LT (*std::max_element (recent.begin(), recent.end()), peak * 0.001f) << "the gate cut off what was still sounding";

    // What was on its way to the output through the engine's latency arrives; then nothing.
    std::vector<float> l (4096, 0.0f), r (4096, 0.0f);
    solo.run (l, r, { 512 });
    EXPECT_EQ (std::max (peakOf (l, (std::size_t) Engine::latency), peakOf (r, (std::size_t) Engine::latency)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (EveryModule, ModulesCommon, ::testing::Range (0, numModules), [] (const auto& row) {
    std::string name = moduleRow (row.param).name;
    name.erase (std::remove (name.begin(), name.end(), ' '), name.end());
    return name;
});
} // namespace
} // namespace velmorafx
