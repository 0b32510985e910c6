#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "EngineHarness.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

// The engine runs each block in passes of up to 64 samples; how the host cuts the signal into
// blocks must not change a single bit of the output, even while smoothers move, modules fall
// silent and their tails run out mid-pass, and a routing change completes inside a block. The
// tails left at the end must agree too.
TEST (Passes, BlockSizeDoesNotChangeTheOutput)
{
    struct Case
    {
        float rate; // at 400 Hz the doubler's tail (40 samples) is shorter than a pass
        const char* what;
    };
    for (const Case c : { Case { 48000.0f, "48 kHz" }, Case { 400.0f, "400 Hz" } })
    {
        Settings start = test::defaultSnapshot();
        start.on = { true, true, true, true, true, true };
        Settings s = start;
        s.insert = { true, false, false, false, false, true };
        s.on[3] = false; // the filter passes its input on but no flag
        s.amount = { 0.5f, 0.8f, 0.7f, 1.0f, 0.6f, 0.9f };
        s.level = { 1.0f, 1.2f, 0.8f, 1.0f, 1.5f, 1.0f };
        s.mix = 0.8f;
        s.on[1] = false; // Delay 2 fades out of return use; its tail keeps it running

        // Input → Filter → {Delay 1, Reverb} → Output, Delay 1 → Delay 2 → Output, Input → Doubling → Distortion → Output.
        const Patch first = patchOf ({ { 6, 3 }, { 3, 0 }, { 3, 2 }, { 0, 7 }, { 2, 7 }, { 0, 1 }, { 1, 7 }, { 6, 5 }, { 5, 4 }, { 4, 7 } });
        const Patch second = Patch::fromWord (parallelPatchWord);
        constexpr int length = 25600, change = 12800;

        auto render = [&] (int block) {
            Engine engine;
            engine.requestPatch (first);
            engine.prepare (c.rate, start);
            // Silence from 6000 to 9000 lets tails run out; the last 20 samples leave the short
            // tails part run.
            std::vector<float> l = test::noise (length, 1), r = test::noise (length, 2);
            for (int i = 0; i < length; ++i)
                if ((i >= 6000 && i < 9000) || i >= length - 20)
                    l[(std::size_t) i] = r[(std::size_t) i] = 0.0f;
            for (int i = 0; i < length; i += block)
            {
                if (i == change)
                    engine.requestPatch (second);
                engine.process (l.data() + i, r.data() + i, std::min (block, length - i), s, 120.0f);
            }
            l.insert (l.end(), r.begin(), r.end());
            for (int m = 0; m < numModules; ++m)
                l.push_back ((float) engine.remainingTail (m));
            return l;
        };

        const auto reference = render (1);
        for (const int block : { 32, 100, 512 })
        {
            const auto y = render (block);
            int firstDifference = -1;
            for (std::size_t i = 0; i < y.size() && firstDifference < 0; ++i)
                if (std::memcmp (&y[i], &reference[i], sizeof (float)) != 0)
                    firstDifference = (int) i;
            EXPECT_EQ (firstDifference, -1) << c.what << ", blocks of " << block;
        }
    }
}

// A block whose snapshot equals the last one's, byte for byte, skips the update and leaves a
// resting filter as it is. An engine given the same controls in snapshots that differ only in the
// sign of a zero input gain (equal values, other bytes) updates every block; both must give the same bits through control changes, a
// slope fade, a routing change that takes the filter out and back, a tempo change and a reverb
// switched off, run out and switched on again.
TEST (Passes, SkippedUpdatesChangeNothing)
{
    constexpr float rate = 8000.0f;
    constexpr int length = 40000, block = 100;
    const Patch withoutFilter = patchOf ({ { 6, 0 }, { 6, 1 }, { 6, 2 }, { 6, 5 }, { 6, 4 }, { 0, 7 }, { 1, 7 }, { 2, 7 }, { 5, 7 }, { 4, 7 } });

    auto render = [&] (bool updateEveryBlock) {
        Settings s = test::defaultSnapshot();
        s.on = { true, true, true, true, true, true };
        s.decay = 0.2f;
        Engine engine;
        engine.prepare (rate, s);
        std::vector<float> l = test::noise (length, 3), r = test::noise (length, 4);
        for (int i = 7000; i < 30000; ++i)
            l[(std::size_t) i] = r[(std::size_t) i] = 0.0f;
        for (int i = 0; i < length; i += block)
        {
            if (i == 1000)
                engine.requestPatch (withoutFilter);
            if (i == 3000)
                engine.requestPatch (Patch::fromWord (parallelPatchWord));
            if (i == 4000)
                s.filterHPSlope = 2;
            if (i == 5000)
                s.filterLP = 3000.0f;
            if (i == 6000)
                s.filterHPSlope = 0;
            if (i == 9000)
                s.on[reverbPort] = false;
            if (i == 26000)
                s.on[reverbPort] = true;
            s.input = updateEveryBlock && (i / block) % 2 == 1 ? -0.0f : 0.0f;
            engine.process (l.data() + i, r.data() + i, block, s, i < 20000 ? 120.0f : 90.0f);
        }
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };

    const auto updated = render (true), skipped = render (false);
    int firstDifference = -1;
    for (std::size_t i = 0; i < updated.size() && firstDifference < 0; ++i)
        if (std::memcmp (&updated[i], &skipped[i], sizeof (float)) != 0)
            firstDifference = (int) i;
    EXPECT_EQ (firstDifference, -1);
}

// The filter glides its edges at the host's block rate, so how a host cuts the signal into blocks
// changes its output only while the edges move. Resting on its settings, and through a slope
// change (its fades run per sample), it is bit for bit the same in any block size. Moving, its
// coefficients step once a block, so it differs from the glide taken every sample (blocks of 1) by
// up to about 0.0004 of full scale per sample of block length (0.25 peak noise in, resonance 80);
// once the edges have landed the difference dies away with the filter's memory of the glide.
TEST (Passes, FilterRunningKeepsWhatBlockSizesCanKeep)
{
    struct Case
    {
        const char* what;
        std::function<void (Settings&)> change; // at sample 12800, a block boundary for every size
        float boundPerBlockSample; // largest difference while the edges glide, per sample of block length; 0: exact
    };
    const Case cases[] = {
        { "resting on its settings", [] (Settings&) {}, 0.0f },
        { "slope changes", [] (Settings& s) {
              s.filterHPSlope = 2;
              s.filterLPSlope = 0;
          }, 0.0f },
        { "edges and resonances moving", [] (Settings& s) {
              s.filterHP = 1500.0f;
              s.filterLP = 2500.0f;
              s.filterHPRes = 0.0f;
              s.filterLPRes = 80.0f;
          }, 5.0e-4f },
    };
    constexpr int length = 38400, change = 12800, landed = 25600; // landed: 0.27 s after the change
    for (const auto& c : cases)
    {
        auto render = [&] (int block) {
            Settings s = test::soloSnapshot (filterPort);
            s.filterHP = 200.0f;
            s.filterLP = 6000.0f;
            s.filterHPRes = 40.0f;
            s.filterLPSlope = 2;
            Engine engine;
            engine.requestPatch (patchOf ({ { inputPort, filterPort }, { filterPort, outputPort } }));
            engine.prepare (48000.0f, s);
            std::vector<float> l = test::noise (length, 5), r = test::noise (length, 6);
            for (int i = 0; i < length; i += block)
            {
                if (i == change)
                    c.change (s);
                engine.process (l.data() + i, r.data() + i, std::min (block, length - i), s, 120.0f);
            }
            return std::pair { l, r };
        };
        const auto reference = render (1);
        for (const int block : { 32, 100, 512 })
        {
            SCOPED_TRACE (testing::Message() << c.what << ", blocks of " << block);
            const auto y = render (block);
            float moving = 0.0f, settled = 0.0f;
            for (std::size_t i = 0; i < (std::size_t) length; ++i)
            {
                const float d = std::max (std::abs (y.first[i] - reference.first[i]), std::abs (y.second[i] - reference.second[i]));
                ((int) i < landed ? moving : settled) = std::max ((int) i < landed ? moving : settled, d);
            }
            EXPECT_LE (moving, c.boundPerBlockSample * (float) block);
            EXPECT_LE (settled, c.boundPerBlockSample == 0.0f ? 0.0f : 1.0e-6f);
            if (c.boundPerBlockSample == 0.0f)
            {
                EXPECT_EQ (y.first, reference.first);
                EXPECT_EQ (y.second, reference.second);
            }
        }
    }
}
