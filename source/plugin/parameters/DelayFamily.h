#pragma once

#include <array>

#include "Parameters.h"

namespace velmorafx
{
// The members of a current delay family, in parameter order.
enum DelayMember : int
{
    delayFlavor, delayMode, delayDivision, delayFeel, delaySpatial, delayMs, delayFeedback, delayFeed, delayLegacy,
    delayMembers
};

// Delay n's (1 or 2) parameter for `member`.
constexpr param::Index delayParameter (int n, DelayMember member) noexcept
{
    return (param::Index) ((n == 1 ? (int) param::delay1Flavor : (int) param::delay2Flavor) + (int) member);
}

// A current delay family's plain values, by member.
using DelayFamily = std::array<float, delayMembers>;
} // namespace velmorafx
