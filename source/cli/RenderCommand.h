#pragma once

#include "Options.h"

// `velmorafx render [INPUT] OUTPUT [options]`. Returns the exit code.
int runRender (const ParsedOptions& parsed);
