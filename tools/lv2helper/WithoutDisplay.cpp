// Compiled into JUCE's juce_lv2_helper, the build's LV2 description step: the helper loads the
// built plug-in and makes its editor to write the .ttl files, and the editor would connect to the X
// display, ":0" when DISPLAY is unset. A build would then hang on a server that stops answering and
// fail on one that goes away. Before the helper's main runs, DISPLAY becomes a name without a ':',
// which names no server: the framework's connection fails at once, without trying any socket, and
// the editor is made without a display, as in a headless host. What the helper writes does not
// depend on a display.
#include <cstdlib>

namespace
{
__attribute__ ((constructor)) void withoutDisplay()
{
    setenv ("DISPLAY", "no-display-while-building", 1);
}
} // namespace
