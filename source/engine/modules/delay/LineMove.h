#pragma once

#include <algorithm>
#include <memory>

#include "DelayLines.h"

namespace velmorafx
{
// How a delay takes longer lines on offer at a block's start: their history moved a part a block
// while the old lines play on (live), moved whole (an offline render keeps no deadline), or swapped
// in without moving anything, when nothing has been written into the lines in play since they were
// cleared.
enum class LineTaking
{
    inParts,
    whole,
    fresh
};

// Moves a delay's history into longer lines a part at a time, so that no block pays for copying
// seconds of audio at once (at 192 kHz a whole move took several milliseconds, longer than a block).
// The lines in play stay in play meanwhile: each block's part goes oldest first and at least four
// blocks' worth, so it keeps ahead of the writes that would overwrite what is still to copy, and
// catches up with the samples written since the start; the longer lines take over once they hold
// everything the lines in play hold.
class LineMove
{
public:
    bool moving() const noexcept { return longer != nullptr; }

    // Audio thread: starts moving the history of `playing` into `target` (longer and silent).
    void begin (DelayLines* target, const DelayLines& playing) noexcept
    {
        longer.reset (target);
        fromLength = playing.length();
        startIndex = playing.a.writeIndex();
        next = -fromLength;
    }
    // Audio thread, before a block of `blockLength` samples is written into `playing`: copies the
    // next part, or all that is left when `atOnce` (no deadline to keep, as in an offline render).
    // Returns the longer lines, now holding all `playing` holds and taken out of the move, or
    // nullptr while parts remain.
    DelayLines* step (const DelayLines& playing, int blockLength, bool atOnce, int fade) noexcept
    {
        const int written = (playing.a.writeIndex() - startIndex + fromLength) % fromLength;
        const int left = written - next;
        const int count = atOnce ? left : std::min (left, std::max (partLength, 4 * blockLength));
        longer->a.takeHistoryPart (playing.a, next, count, written, fade);
        longer->b.takeHistoryPart (playing.b, next, count, written, fade);
        next += count;
        if (next < written)
            return nullptr;
        longer->a.endHistoryMove (fromLength, written);
        longer->b.endHistoryMove (fromLength, written);
        return longer.release();
    }
    // After `playing` was cleared: the move starts again from its silence, the parts already
    // copied silenced.
    void restart (const DelayLines& playing) noexcept
    {
        if (next > -fromLength)
        {
            longer->a.clearStart (next + fromLength);
            longer->b.clearStart (next + fromLength);
        }
        startIndex = playing.a.writeIndex();
        next = -fromLength;
    }
    // Off the audio thread: frees the lines of a move not finished.
    void abandon() noexcept { longer.reset(); }

private:
    // Samples a block copies at least (per line): lines of a second at 48 kHz, as prepare leaves
    // a default instance, move in one block; 18 s at 192 kHz over some 50.
    static constexpr int partLength = 65536;

    std::unique_ptr<DelayLines> longer;
    int fromLength = 0;
    int startIndex = 0; // the playing lines' write point when the move (re)started
    int next = 0;       // the next sample to copy, counted as in Ring::takeHistoryPart
};
} // namespace velmorafx
