#include "EngineBench.h"

#include "../../tests/engine/EngineHarness.h"

using namespace velmorafx;

// The frame and graph with every module switched off: the floor every module's cost adds to.
static void DryPath (benchmark::State& state)
{
    Settings s = test::defaultSnapshot();
    s.on = {};
    bench::runEngine (state, s, Patch::fromWord (parallelPatchWord));
}
BENCHMARK (DryPath);
