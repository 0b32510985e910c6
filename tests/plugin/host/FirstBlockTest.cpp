#include "ProcessorHarness.h"

#include <functional>
#include <sstream>

using namespace velmorafx;

// Whatever a host sets before the first block after a prepare plays from the first sample as it
// plays later: nothing fades in from silence at the start of playback.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int later = 24000; // 0.5 s
constexpr int response = 24000;
constexpr double tolerance = 1.0e-6; // of the response's peak

using Arrangement = std::function<void (VelmoraFXProcessor&)>;

enum class Order
{
    beforePrepare,
    afterPrepare
};

// The output for an impulse at `at` after `setup`, made as `order` says, as a host hears it. The
// doubler's wobble is held still: it turns with time whether or not anything plays, so a later hit
// meets it elsewhere in its cycle.
juce::AudioBuffer<float> impulseThrough (const Arrangement& setup, Order order, int at)
{
    VelmoraFXProcessor p;
    auto set = [&] {
        setup (p);
        test::setPlain (p, "spread", 0);
    };
    if (order == Order::beforePrepare)
        set();
    test::prepare (p, rate, blockSize);
    if (order == Order::afterPrepare)
        set();
    juce::AudioBuffer<float> b (2, later + response);
    b.clear();
    b.setSample (0, at, 0.5f);
    b.setSample (1, at, 0.5f);
    test::processAsHeard (p, b, blockSize);
    return b;
}

// The largest difference between the responses to an impulse at 0 and at 0.5 s, relative to the
// later response's peak.
double firstHitError (const Arrangement& setup, Order order)
{
    const auto first = impulseThrough (setup, order, 0);
    const auto second = impulseThrough (setup, order, later);
    double peak = 0.0, error = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < response; ++i)
        {
            const double expected = second.getSample (c, later + i);
            peak = std::max (peak, std::abs (expected));
            error = std::max (error, std::abs ((double) first.getSample (c, i) - expected));
        }
    return peak > 0.0 ? error / peak : error;
}

// One row per setup: its error set before and after prepare; all of them within the tolerance.
void expectFirstHitsAsLaterOnes (const std::vector<std::pair<std::string, Arrangement>>& setups)
{
    std::ostringstream table;
    bool allEqual = true;
    table << "setup | set before prepare | set after prepare (error relative to the response's peak)\n";
    for (const auto& [name, setup] : setups)
    {
        table << name;
        for (const Order order : { Order::beforePrepare, Order::afterPrepare })
        {
            const double error = firstHitError (setup, order);
            allEqual = allEqual && error <= tolerance;
            table << " | " << error;
        }
        table << '\n';
    }
    EXPECT_TRUE (allEqual) << table.str();
}

juce::MemoryBlock stateOf (const Arrangement& setup)
{
    VelmoraFXProcessor p;
    setup (p);
    juce::MemoryBlock state;
    p.getStateInformation (state);
    return state;
}
} // namespace

TEST (FirstBlock, EveryProgramPlaysItsFirstHitAsItsLaterOnes)
{
    VelmoraFXProcessor names;
    std::vector<std::pair<std::string, Arrangement>> programs;
    for (int program = 0; program < VelmoraFXProcessor::numPrograms; ++program)
        programs.emplace_back (names.getProgramName (program).toStdString(), [program] (VelmoraFXProcessor& p) { p.setCurrentProgram (program); });
    expectFirstHitsAsLaterOnes (programs);
}

// Restored states, cables and plain parameter writes, each of which used to fade in: a routing
// other than the default, modules switched on or off, the filter's slopes, the mix and gains.
TEST (FirstBlock, RestoredStatesCablesAndWritesPlayTheirFirstHitAsTheirLaterOnes)
{
    const Arrangement telephone = [] (VelmoraFXProcessor& p) { p.setCurrentProgram (11); };
    const Arrangement driveLast = [] (VelmoraFXProcessor& p) {
        p.commitPatch (VelmoraFXProcessor::cablePatch ({ { inputPort, 0 }, { 0, 2 }, { inputPort, 3 }, { 2, 4 }, { 3, 4 }, { 4, outputPort } }));
        test::setPlain (p, "on4", 1);
        test::setPlain (p, "drive", 60);
    };
    const Arrangement writes = [] (VelmoraFXProcessor& p) {
        test::setPlain (p, "mix", 100);
        test::setPlain (p, "output", -6);
        test::setPlain (p, "on3", 1);
        test::setPlain (p, "filterHPSlope", 2);
        test::setPlain (p, "filterLP", 3000);
        test::setPlain (p, "insert0", 1);
        test::setPlain (p, "amount0", 40);
        test::setPlain (p, "level2", 150);
    };
    const auto telephoneState = stateOf (telephone), driveLastState = stateOf (driveLast);
    expectFirstHitsAsLaterOnes ({
        { "restored \"Telephone - Full Wet\"", [&] (VelmoraFXProcessor& p) { p.setStateInformation (telephoneState.getData(), (int) telephoneState.getSize()); } },
        { "custom cables, distortion last", driveLast },
        { "restored custom cables", [&] (VelmoraFXProcessor& p) { p.setStateInformation (driveLastState.getData(), (int) driveLastState.getSize()); } },
        { "series setup", [] (VelmoraFXProcessor& p) { p.seriesSetup(); } },
        { "parameter writes", writes },
    });
}
