#pragma once

#include <array>
#include <mutex>

#include "Settings.h"

namespace velmorafx
{
class Engine;

// Keeps the delays' lines long enough for the settings, off the audio thread: the engine sizes them
// at prepare for the settings it is given, and whenever a setting or the tempo reads further back,
// grow() makes longer lines and puts them on offer; the audio thread takes them at its next block.
// Any number of threads other than the audio thread may call in at once.
class LineGrowth
{
public:
    explicit LineGrowth (Engine& played) noexcept : engine (played) {}

    // Prepares the engine (Engine::prepare) with no growth in between; lines still on offer for
    // another preparation are dropped. Allocates.
    void prepare (float sampleRate, const Settings& snapshot);

    // Longer lines on offer for every delay whose lines are too short for `snapshot` at `bpm` (the
    // tempo the engine plays at, 20 … 400); frees the lines the audio thread gave back. Does nothing before the
    // first prepare. Allocates.
    void grow (const Settings& snapshot, float bpm);

private:
    Engine& engine;
    std::mutex lock;
    bool prepared = false;
    float rate = 48000.0f;
    std::array<int, 2> offeredLength {}; // of the lines last prepared or put on offer, per delay
};
} // namespace velmorafx
