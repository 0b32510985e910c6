#pragma once

#include <array>

// The selection lamps above the keys. The photograph shows one lamp of each group lit; a lamp is
// only repainted where its state differs from the photograph, except the stereo-mode lamps, which
// are always erased and redrawn.
namespace panel
{
struct Lamp
{
    float x = 0, y = 0; // centre, panel units
    bool lit = false;
    bool litInArtwork = false;
    bool always = false; // erase and draw regardless of the photograph
};

// SYNC, TIME, STRAIGHT, DOT, TRIPLET, MONO, STEREO, PONG of the delay whose column is at x0.
std::array<Lamp, 8> delayLamps (float x0, float mode, float feel, float spatial);

// WARM, CRUNCH, FUZZ, ROOM, HALL, PLATE, TIGHT, WIDE, CHORUS.
std::array<Lamp, 9> modeLamps (float driveMode, float verbMode, float doubleMode);
} // namespace panel
