// The X headers give this file the framework's X symbols (and X's macros, kept out of the tests).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "XErrors.h"

void velmorafx::test::ignoreXErrors()
{
    juce::X11Symbols::getInstance()->xSetErrorHandler ([] (::Display*, XErrorEvent*) { return 0; });
}
