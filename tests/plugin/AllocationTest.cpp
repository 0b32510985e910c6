/*
 * Replaces the global new and delete operators to count allocations, then plays blocks through one
 * processor while parameters change, expecting a count of zero. Counting is switched on just
 * around each processBlock call, so setup and the parameter changes themselves may allocate.
 */
#include "ProcessorHarness.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations made while `armed` is set, on any thread.
namespace
{
std::atomic<bool> armed { false };
std::atomic<int> allocations { 0 };
} // namespace

void* operator new (std::size_t size)
{
    if (armed.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would look like a failure here, so at least one
    // byte is requested.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    std::abort();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[] (std::size_t size) { return operator new (size); }
// Memory comes from malloc above, so every delete form must hand it to free.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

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
        // Eight blocks per change also cover work that starts later than the first block after it;
        // 15 changes make 120 counted calls.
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
