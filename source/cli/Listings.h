#pragma once

#include "Options.h"

// `velmorafx params`, `programs` and `presets`: what there is to choose from, one line each.
int runParams (const ParsedOptions& parsed);
int runPrograms (const ParsedOptions& parsed);
int runPresets (const ParsedOptions& parsed);
