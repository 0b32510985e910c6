/*
 * Works out by example which ports fall behind when the distortion runs, and which sources must
 * then be taken delayed so that early and late paths meet in step. Each test compiles a patch in
 * an engine, copies out the routing and hands it to a LatencyAlignment, which rewrites the
 * routing's source lists in place. A predicate says which modules run, so the tests switch the
 * distortion without touching any settings. The results are read back as a bit mask of late ports
 * and as text.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "EngineHarness.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
// `patch` compiled with nothing running, so that no source is delayed yet.
CompiledRouting compiledFor (const Patch& patch)
{
    Settings s = test::defaultSnapshot();
    s.on = {};
    Engine engine;
    engine.requestPatch (patch);
    engine.prepare (48000.0f, s);
    // Returned by value, as the engine holding the routing ends with this call.
    return engine.routing();
}

// The active modules' and the output's sources, "module<-source,…", a delayed source marked '.
std::string sourcesOf (const CompiledRouting& r)
{
    std::string text;
    // A source at or above numPorts means the delayed copy of port source - numPorts: with 8
    // ports, 13 prints as 5'.
    auto list = [&] (int port, const int* sources, int count) {
        text += (text.empty() ? "" : " ") + std::to_string (port) + "<-";
        for (int k = 0; k < count; ++k)
            text += (k == 0 ? "" : ",") + std::to_string (sources[k] % numPorts) + (sources[k] >= numPorts ? "'" : "");
    };
    for (int m = 0; m < numModules; ++m)
        if (r.active[(std::size_t) m])
            list (m, r.sources[(std::size_t) m].data(), r.sourceCount[(std::size_t) m]);
    list (outputPort, r.outputSources.data(), r.outputSourceCount);
    return text;
}

// The late ports, one bit per port.
unsigned lateOf (const LatencyAlignment& a)
{
    unsigned mask = 0;
    for (int p = 0; p < numPorts; ++p)
        mask |= a.isLate (p) ? 1u << p : 0u;
    return mask;
}

// Builds the mask in lateOf's form: { 2, 4 } gives 4 + 16 = 20.
constexpr unsigned bits (std::initializer_list<int> ports)
{
    unsigned mask = 0;
    for (const int p : ports)
        mask |= 1u << p;
    return mask;
}
} // namespace

// Which ports are late when the distortion runs, and which sources a late module or the output then
// takes delayed: exactly the early ones where they meet a late one.
TEST (LatencyAlignment, LatePortsAndDelayedSourcesForEachRouting)
{
    struct Case
    {
        const char* what;
        Patch patch;
        bool distortionRuns;
        unsigned late;
        // Kept apart from `late`: no expected mask holds the output's bit, even where the wet is
        // late.
        bool wetLate;
        const char* sources;
    };
    const Patch parallel = Patch::fromWord (parallelPatchWord);
    // In the third case 4 is late and makes 2 late, while 5 hangs on the input and stays early.
    // The output meets both, so it takes 5 delayed. In Parallel all four of its sources are late,
    // and nothing needs delaying.
    const Case cases[] = {
        { "Parallel", parallel, true, bits ({ 0, 1, 2, 4, 5 }), true, "0<-4 1<-4 2<-4 3<-6 4<-3 5<-4 7<-0,1,2,5" },
        { "Parallel, distortion not running", parallel, false, 0, false, "0<-4 1<-4 2<-4 3<-6 4<-3 5<-4 7<-0,1,2,5" },
        { "the distortion's path beside the doubling", patchOf ({ { 6, 4 }, { 4, 2 }, { 2, 7 }, { 6, 5 }, { 5, 7 } }), true,
          bits ({ 2, 4 }), true, "2<-4 4<-6 5<-6 7<-2,5'" },
        { "Delay 1 fed by the distortion and the input", patchOf ({ { 6, 4 }, { 4, 0 }, { 6, 0 }, { 0, 7 } }), true, bits ({ 0, 4 }),
          true, "0<-4,6' 4<-6 7<-0" },
        { "the filter into the distortion and Delay 2",
          patchOf ({ { 6, 3 }, { 3, 4 }, { 3, 1 }, { 4, 2 }, { 2, 7 }, { 1, 7 } }), true, bits ({ 2, 4 }), true, "1<-3 2<-4 3<-6 4<-3 7<-1',2" },
        { "without the distortion", patchOf ({ { 6, 3 }, { 3, 5 }, { 5, 7 } }), true, 0, false, "3<-6 5<-3 7<-5" },
    };
    auto modules = std::make_unique<Modules>();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CompiledRouting routing = compiledFor (c.patch);
        LatencyAlignment alignment;
        // The last case lets the distortion run but has no cable to it; the test of `active` keeps
        // it from making anything late.
        alignment.align (routing, *modules, [&] (int m) { return c.distortionRuns && m == distortionPort && routing.active[(std::size_t) m]; });
        EXPECT_EQ (lateOf (alignment), c.late);
        EXPECT_EQ (alignment.wetIsLate(), c.wetLate);
        EXPECT_EQ (alignment.waits (distortionPort), c.late != 0);
        EXPECT_EQ (sourcesOf (routing), c.sources);
    }
}

// Switched on while playing, the distortion aligns the routing as a compile would and what follows
// it holds still for the latency; switched off, its paths stay late until the next compile.
TEST (LatencyAlignment, FollowsTheDistortionSwitchedOnAndOff)
{
    const Patch patch = patchOf ({ { 6, 4 }, { 4, 2 }, { 2, 7 }, { 6, 5 }, { 5, 7 } });
    auto modules = std::make_unique<Modules>();
    CompiledRouting routing = compiledFor (patch);
    LatencyAlignment alignment;
    bool distortionOn = false;
    // Captures the flag by reference, so flipping distortionOn is the switch.
    auto runs = [&] (int m) { return distortionOn && m == distortionPort; };
    alignment.align (routing, *modules, runs);
    alignment.followSwitches (routing, *modules, runs);
    EXPECT_EQ (lateOf (alignment), 0u);
    EXPECT_EQ (alignment.passLength (64), 64);

    distortionOn = true;
    alignment.followSwitches (routing, *modules, runs);
    EXPECT_EQ (lateOf (alignment), bits ({ 2, 4 }));
    EXPECT_EQ (sourcesOf (routing), "2<-4 4<-6 5<-6 7<-2,5'");
    // The 64 samples asked for are cut to what is left of the hold, so that no pass runs across
    // its end.
    EXPECT_EQ (alignment.passLength (64), Engine::latency);
    // Only what follows the distortion holds: the reverb does, the doubling beside it does not.
    EXPECT_TRUE (alignment.holdsStill (reverbPort));
    EXPECT_FALSE (alignment.holdsStill (distortionPort));
    EXPECT_FALSE (alignment.holdsStill (doublingPort));
    // Reporting the whole latency as passed ends the hold.
    alignment.passed (Engine::latency);
    EXPECT_EQ (alignment.passLength (64), 64);
    EXPECT_FALSE (alignment.holdsStill (reverbPort));

    distortionOn = false;
    alignment.followSwitches (routing, *modules, runs);
    EXPECT_EQ (lateOf (alignment), bits ({ 2, 4 }));
    EXPECT_TRUE (alignment.waits (distortionPort));
    EXPECT_EQ (alignment.passLength (64), 64);

    // The old lists still carry 5', so a fresh compile replaces them before align works out the
    // late ports anew.
    routing = compiledFor (patch);
    alignment.align (routing, *modules, runs);
    EXPECT_EQ (lateOf (alignment), 0u);
    EXPECT_FALSE (alignment.waits (distortionPort));
    EXPECT_EQ (sourcesOf (routing), "2<-4 4<-6 5<-6 7<-2,5");
}
