#include "Processor.h"

#include "CustomCables.h"
#include "DoublerVoices.h"

// The setups the user makes in one step, and the cable edits: each write is a host change in its
// own gesture, and each names what the preset display shows.

using namespace velmorafx;
using namespace velmorafx::param;

void VelmoraFXProcessor::initialise()
{
    resetEveryParameter();
    for (int m = 0; m < numModules; ++m)
        write (onOf (m), 1.0f);
    // The defaults already are the built-in Parallel routing: it stays that, not a copy of it as
    // custom cables, so the patch bay's label and the host's Patch parameter say the same.
    namePreset ("INIT", true);
}

void VelmoraFXProcessor::seriesSetup()
{
    initialise();
    commitPatch (serialPatch());
    for (int m = 0; m < numModules; ++m)
        if (moduleRow (m).insertSwitch)
            write (insertOf (m), 1.0f);
    write (on3, 0.0f); // filter and distortion off
    write (on4, 0.0f);
    write (amount0, 25.0f);
    write (amount1, 25.0f);
    write (amount2, 20.0f);
    write (amount5, 35.0f);
    write (delay1Division, 3.0f); // 1/8
    write (delay2Division, 4.0f); // 1/4
    write (mix, 100.0f);
    namePreset ("Series / Insert", true);
}

void VelmoraFXProcessor::writePatch (const Patch& custom)
{
    writeCustomCables (custom, [this] (Index index, float plain) { write (index, plain); });
}

void VelmoraFXProcessor::commitPatch (const Patch& edited)
{
    writePatch (edited);
    namePreset ("Custom Patch");
}

void VelmoraFXProcessor::clearPatching()
{
    commitPatch ({});
    namePreset ("Empty Patch");
}

void VelmoraFXProcessor::selectDoublerCharacter (int character)
{
    const auto voices = doublerVoicesFor (character);
    write (doubleLeftMs, voices.left);
    write (doubleRightMs, voices.right);
    write (doubleMode, (float) character);
}
