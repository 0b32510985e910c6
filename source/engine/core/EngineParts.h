#pragma once

#include "Pass.h"

namespace velmorafx
{
// What a port carries when its module is outside the routing or asleep. One object for all the
// files of the Engine: a port is told silent by its address.
inline constexpr Lanes silentLanes {};
inline constexpr Signal silence { silentLanes.left, silentLanes.right };
} // namespace velmorafx
