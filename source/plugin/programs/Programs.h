#pragma once

namespace velmorafx
{
// The built-in programs' count: their table holds exactly this many, and a saved state's program
// is one of them.
constexpr int programCount = 23;
} // namespace velmorafx
