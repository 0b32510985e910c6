#include "EngineBench.h"

#include "../../tests/engine/EngineHarness.h"

using namespace velmorafx;

// The frame and graph with every module switched off: the floor every module's cost adds to. In
// blocks of 512 and of 32, whose difference is the work done once per block.
static void DryPath (benchmark::State& state)
{
    Settings s = test::defaultSnapshot();
    s.on = {};
    bench::runEngine (state, s, Patch::fromWord (parallelPatchWord), nullptr, (int) state.range (0));
}
BENCHMARK (DryPath)->ArgName ("block")->Arg (512)->Arg (32);
