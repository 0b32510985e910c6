// What the panel draws dimmed, for a table of settings and routings: the modules switched off, and
// the cables whose signal reaches the output nowhere audibly (as the editor's drawing state has it).

#include <gtest/gtest.h>

#include "PointerHarness.h"
#include "SignalFlow.h"

using namespace velmorafx::test;

namespace
{
// Ports: 0 Delay 1, 1 Delay 2, 2 Reverb, 3 Filter, 4 Distortion, 5 Doubling, 6 Input, 7 Output.
using Cables = std::vector<std::pair<int, int>>;

// Each pair is a source port and a destination port. The same helper builds the routing given to
// the processor and the set of cables expected to be quiet, so a row states both in one notation.
velmorafx::Patch patchOf (const Cables& cables)
{
    velmorafx::Patch p;
    for (const auto& [s, d] : cables)
        p.connect (s, d);
    return p;
}

// In the parallel routing the signal runs from Input through Filter and Distortion, then fans out
// to both delays, the reverb and the doubler, each with its own cable to the Output. In the serial
// one there is a single path, so one module that passes nothing silences the whole chain.
const Cables parallel { { 6, 3 }, { 3, 4 }, { 4, 0 }, { 4, 1 }, { 4, 2 }, { 4, 5 }, { 0, 7 }, { 1, 7 }, { 2, 7 }, { 5, 7 } };
const Cables serial { { 6, 3 }, { 3, 4 }, { 4, 0 }, { 0, 1 }, { 1, 2 }, { 2, 5 }, { 5, 7 } };
} // namespace

TEST (SignalFlow, DimsTheModulesThatAreOffAndTheCablesThatCarryNothingAudible)
{
    struct Row
    {
        const char* what;
        Cables routing;
        std::vector<std::pair<const char*, float>> settings; // over the defaults: only the reverb on, all in return use
        // Module numbers in ascending order, because the loop below collects them that way and
        // vectors compare element by element.
        std::vector<int> off;
        Cables quiet;
    };
    // In the first row Delay 1, Delay 2 and Doubling are off in return use and pass nothing, so
    // the cable into and the cable out of each are quiet: 3 x 2 = 6 of the ten. Filter and
    // Distortion are off too, but their cables stay live because the input still reaches the
    // reverb through them.
    const std::vector<Row> rows = {
        { "the default panel", parallel, {}, { 0, 1, 3, 4, 5 }, { { 4, 0 }, { 4, 1 }, { 4, 5 }, { 0, 7 }, { 1, 7 }, { 5, 7 } } },
        { "the filter alone: it feeds only modules that are off and in return use", parallel, { { "on3", 1 }, { "on2", 0 } },
          { 0, 1, 2, 4, 5 }, parallel },
        { "every module on", parallel, { { "on0", 1 }, { "on1", 1 }, { "on3", 1 }, { "on4", 1 }, { "on5", 1 } }, {}, {} },
        { "Delay 1 off as an insert passes its input on", parallel, { { "insert0", 1 } }, { 0, 1, 3, 4, 5 },
          { { 4, 1 }, { 4, 5 }, { 1, 7 }, { 5, 7 } } },
        { "the reverb on at level 0 passes nothing", parallel, { { "on0", 1 }, { "level2", 0 } }, { 1, 3, 4, 5 },
          { { 4, 1 }, { 4, 2 }, { 4, 5 }, { 1, 7 }, { 2, 7 }, { 5, 7 } } },
        { "a serial chain ending in a doubler that is off", serial,
          { { "on0", 1 }, { "on1", 1 }, { "on3", 1 }, { "on4", 1 } }, { 5 }, serial },
        { "a serial chain whose doubler is off as an insert", serial,
          { { "on0", 1 }, { "on1", 1 }, { "on3", 1 }, { "on4", 1 }, { "insert5", 1 } }, { 5 }, {} },
        { "the filter on with amount 0 straight to the output: the bare input is not heard", { { 6, 3 }, { 3, 7 } },
          { { "on3", 1 }, { "amount3", 0 } }, { 0, 1, 4, 5 }, { { 6, 3 }, { 3, 7 } } },
        { "an off distortion into a live delay", { { 6, 4 }, { 4, 0 }, { 0, 7 } }, { { "on0", 1 } }, { 1, 3, 4, 5 }, {} },
        { "a live delay's second cable into an off reverb in return use", { { 6, 0 }, { 0, 7 }, { 0, 2 }, { 2, 7 } },
          { { "on0", 1 }, { "on2", 0 } }, { 1, 2, 3, 4, 5 }, { { 0, 2 }, { 2, 7 } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // A new session for each row, so that settings and cables of one row cannot leak into the
        // next; a row lists only what differs from the defaults.
        EditorSession session;
        session.processor.commitPatch (patchOf (row.routing));
        for (const auto& [id, v] : row.settings)
            setPlain (session.processor, id, v);
        const auto flow = session.editor.signalFlow();
        std::vector<int> off;
        // Ports 0 to 5 are the modules; 6 and 7, the Input and Output, have no switch to be off.
        for (int m = 0; m < 6; ++m)
            if (flow.off[(size_t) m])
                off.push_back (m);
        EXPECT_EQ (off, row.off);
        EXPECT_EQ (flow.quiet, patchOf (row.quiet));
    }
}
