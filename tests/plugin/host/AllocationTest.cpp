#include "ProcessorHarness.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

// Counts heap allocations and frees made on a thread while it has `armed` set: the thread that plays
// the audio thread, not the framework's timer thread beside it.
namespace
{
thread_local bool armed = false;
std::atomic<int> allocations { 0 };

void countIfArmed()
{
    if (armed)
        allocations.fetch_add (1, std::memory_order_relaxed);
}

void release (void* p)
{
    if (p != nullptr)
        countIfArmed();
    std::free (p);
}
} // namespace

void* operator new (std::size_t size)
{
    countIfArmed();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    std::abort();
}
void* operator new[] (std::size_t size) { return operator new (size); }
// The no-throw forms too (std::stable_sort's buffer is one): left to the runtime, they would hand out
// memory that the delete above frees with std::free, which a sanitizer's allocator reports.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    countIfArmed();
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

using namespace velmorafx;

TEST (AudioThread, ProcessBlockNeverAllocates)
{
    VelmoraFXProcessor p;
    for (const char* id : { "on0", "on1", "on3", "on4", "on5", "insert1" })
        test::setPlain (p, id, 1);
    test::prepare (p, 48000.0, 512);

    const struct
    {
        const char* id;
        float value;
    } changes[] = {
        { "patch", 4 }, { "delay1Division", 2 }, { "verbMode", 1 }, { "filterHPSlope", 2 }, { "patch", 5 },
        { "edge6", 1 }, { "edge0", 128 }, { "duck", 80 }, { "bypass", 1 }, { "returnMode", 1 }, { "doubleMode", 2 },
        { "filterLP", 900 }, { "delay2Spatial", 1 }, { "decay", 8 }, { "patch", 6 },
    };

    auto block = test::tone (512, 0.5f);
    juce::MidiBuffer midi;
    int total = 0;
    for (const auto& change : changes)
    {
        test::setPlain (p, change.id, change.value);
        for (int i = 0; i < 8; ++i)
        {
            allocations = 0;
            armed = true;
            p.processBlock (block, midi);
            armed = false;
            total += allocations.load();
        }
    }
    EXPECT_EQ (total, 0);
}

namespace
{
class SweptTempo : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }
    double bpm = 120.0;
};

// One sweep: sets the delays' controls and the tempo for the point t (0 … 1) of the sweep.
struct Sweep
{
    const char* what;
    std::function<void (VelmoraFXProcessor&, SweptTempo&, double t)> at;
};

struct SweepResult
{
    int allocations = 0;
    float largestStep = 0.0f;
};

// Both delays on, fully wet, a 60 Hz hum through them for `seconds`, the sweep set before every
// block. With `growing`, delay lines grow between blocks every 10 blocks (53 ms), as the processor's
// timer grows them; allocations are counted inside the blocks only.
SweepResult runSweep (VelmoraFXProcessor& p, const Sweep& sweep, double seconds, bool growing)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    SweptTempo tempo;
    p.setPlayHead (&tempo);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    SweepResult result;
    const int blocks = (int) (seconds * rate) / block;
    const int settling = (int) rate / block; // a second at the sweep's start, not measured
    float last[2] {};
    for (int k = -settling; k < blocks; ++k)
    {
        sweep.at (p, tempo, std::max (0.0, (double) k / blocks));
        if (growing && k % 10 == 0)
            p.prepareDelayLines();
        for (int i = 0; i < block; ++i)
        {
            const auto x = (float) (0.5 * std::sin (twoPi * 60.0 * ((k + settling) * block + i) / rate));
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, -x);
        }
        allocations = 0;
        armed = true;
        p.processBlock (buffer, midi);
        armed = false;
        result.allocations += allocations.load();
        for (int c = 0; c < 2 && k >= 0; ++c)
            for (int i = 0; i < block; ++i)
            {
                const float y = buffer.getSample (c, i);
                result.largestStep = std::max (result.largestStep, std::abs (y - last[c]));
                last[c] = y;
            }
    }
    p.setPlayHead (nullptr);
    return result;
}

void setBoth (VelmoraFXProcessor& p, const char* member, float plain)
{
    test::setPlain (p, (juce::String ("delay1") + member).toRawUTF8(), plain);
    test::setPlain (p, (juce::String ("delay2") + member).toRawUTF8(), plain);
}
} // namespace

// The delays' lines start sized for their settings and grow off the audio thread as the time, the
// tempo and the timing choices sweep across their whole range: nothing allocates inside a block,
// and the output steps no more than the same sweep through lines long enough from the start.
TEST (AudioThread, DelayLinesGrowOffTheAudioThreadWithoutASound)
{
    const Sweep sweeps[] = {
        { "free time 1 ms to 4 s and back",
          [] (VelmoraFXProcessor& p, SweptTempo&, double t) {
              setBoth (p, "Mode", 0);
              setBoth (p, "Ms", (float) (1.0 + 3999.0 * (t < 0.5 ? 2.0 * t : 2.0 - 2.0 * t)));
          } },
        { "dotted 1/1, tempo 400 to 20 bpm",
          [] (VelmoraFXProcessor& p, SweptTempo& tempo, double t) {
              setBoth (p, "Division", 6);
              setBoth (p, "Feel", 1);
              tempo.bpm = 400.0 - 380.0 * t;
          } },
        { "every division, feel and timing mode at 20 to 400 bpm",
          [] (VelmoraFXProcessor& p, SweptTempo& tempo, double t) {
              const int step = (int) (t * 200.0);
              setBoth (p, "Division", (float) (step % 7));
              setBoth (p, "Feel", (float) (step % 3));
              test::setPlain (p, "delay1Mode", (float) ((step / 21) % 2));
              test::setPlain (p, "delay2Spatial", (float) ((step / 5) % 3));
              tempo.bpm = 20.0 + 380.0 * std::abs (std::sin (7.0 * t));
          } },
    };
    for (const auto& sweep : sweeps)
    {
        SCOPED_TRACE (sweep.what);
        auto setUp = [] (VelmoraFXProcessor& p) {
            for (const char* id : { "on0", "on1" })
                test::setPlain (p, id, 1);
            test::setPlain (p, "on2", 0);
            test::setPlain (p, "mix", 100);
        };
        VelmoraFXProcessor grown, longAlready;
        setUp (grown);
        setUp (longAlready);
        // Lines for the longest time of all, dotted 1/1 at 20 bpm, before prepare.
        SweptTempo slowest;
        slowest.bpm = 20.0;
        longAlready.setPlayHead (&slowest);
        longAlready.setNonRealtime (true); // its long lines taken over whole in its first block
        setBoth (longAlready, "Division", 6);
        setBoth (longAlready, "Feel", 1);
        test::prepare (longAlready, 48000.0, 256);
        longAlready.prepareDelayLines();
        juce::AudioBuffer<float> one (2, 1);
        juce::MidiBuffer midi;
        longAlready.processBlock (one, midi);
        test::prepare (grown, 48000.0, 256);
        ASSERT_GT (longAlready.signalEngine().delay (0).lineLength(), 17 * 48000);
        EXPECT_LT (grown.signalEngine().delay (0).lineLength(), 2 * 48000);

        const auto result = runSweep (grown, sweep, 8.0, true);
        const auto reference = runSweep (longAlready, sweep, 8.0, false);
        EXPECT_EQ (result.allocations, 0);
        EXPECT_EQ (reference.allocations, 0);
        EXPECT_GT (reference.largestStep, 0.0f);
        EXPECT_LE (result.largestStep, 1.2f * reference.largestStep);
    }
}

// As a host plays: blocks on an audio thread of their own, the message thread dispatching the
// processor's timer beside it. A time set beyond the lines reaches its target once the timer has
// grown them, and the audio thread neither allocates nor frees meanwhile.
TEST (AudioThread, TheTimerGrowsTheLinesWhileAnAudioThreadPlays)
{
    VelmoraFXProcessor p;
    test::setPlain (p, "on0", 1);
    test::prepare (p, 48000.0, 256);
    const int prepared = p.signalEngine().delay (0).lineLength();
    test::setPlain (p, "delay1Mode", 0);
    test::setPlain (p, "delay1Ms", 4000);

    std::atomic<bool> reached { false }, stop { false };
    std::atomic<int> counted { 0 };
    std::thread audio ([&] {
        auto block = test::tone (256, 0.5f);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            allocations = 0;
            armed = true;
            p.processBlock (block, midi);
            armed = false;
            counted += allocations.load();
            if (p.signalEngine().delay (0).timeTarget == 4.0 * 48000.0)
                reached = true;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (! reached.load() && juce::Time::getMillisecondCounter() < deadline)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    stop = true;
    audio.join();
    EXPECT_TRUE (reached.load());
    EXPECT_GT (p.signalEngine().delay (0).lineLength(), prepared);
    EXPECT_EQ (counted.load(), 0);
}

// A VST3 host hands its automation over on the audio thread, inside the block: the parameter takes
// the value and tells its listeners there. The current delay and filter controls retire the older
// ones as they move, and that too must not allocate.
TEST (AudioThread, AutomationOfTheCurrentDelayAndFilterControlsNeverAllocates)
{
    VelmoraFXProcessor p;
    test::prepare (p, 48000.0, 512);
    int total = 0;
    for (const char* id : { "delay1Ms", "delay2Feedback", "delay1Tone", "filterHP", "filterLPSlope", "decay" })
    {
        auto* parameter = p.parameters().getParameter (id);
        for (const float v : { 0.25f, 0.5f, 0.75f })
        {
            allocations = 0;
            armed = true;
            parameter->setValue (v); // as the VST3 wrapper hands a host's automation over
            parameter->sendValueChangedMessageToListeners (v);
            armed = false;
            total += allocations.load();
        }
    }
    EXPECT_EQ (total, 0);
}
