#pragma once

#include "Ring.h"
#include "Settings.h"

namespace velmorafx
{
// The two lines of one delay (A heard on the left, B on the right), always of one length.
struct DelayLines
{
    Ring a, b;

    // Allocates and zero-fills; call only while not processing.
    void resize (int length)
    {
        a.resize (length);
        b.resize (length);
    }
    void clear() noexcept
    {
        a.clear();
        b.clear();
    }
    void writeSilence (int n) noexcept
    {
        a.writeSilence (n);
        b.writeSilence (n);
    }
    int length() const noexcept { return a.size(); }
    void swap (DelayLines& other) noexcept
    {
        a.swap (other.a);
        b.swap (other.b);
    }
};

// The line length delay n (0 or 1) needs for `s` at `bpm`: its time target, the stereo lag, the
// interpolation's neighbour and the history's fade (below).
int neededLineLength (const Settings& s, int n, float bpm, float sampleRate) noexcept;

// What to allocate for lines that must hold `needed`: twice as much, so that a slower tempo or a
// longer time within that needs no new lines, but at least a second and at most the longest time
// any setting reads.
int lineLengthFor (int needed, float sampleRate) noexcept;

// How far back (20 ms) the history taken over into longer lines fades in from the silence before
// it: a glide back across it steps no more than over a tone of 8 Hz. The delay reads no further
// back than its lines hold less this, so what it reads never fades.
inline int historyFade (float sampleRate) noexcept { return (int) (0.02f * sampleRate); }
} // namespace velmorafx
