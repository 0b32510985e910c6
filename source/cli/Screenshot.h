#pragma once

#include "Options.h"

// `velmorafx screenshot OUT.png [--program INDEX|NAME] [--preset FILE] [--set ID=VALUE]... [--size WxH]`:
// paints the hardware editor offscreen, as a host would show it, into a PNG file. Returns the exit code.
int runScreenshot (const ParsedOptions& parsed);
