#pragma once

#include <cstddef>
#include <array>
#include <cstdint>

namespace velmorafx
{
// Port numbering shared by the routing, the parameters and the editor.
enum Port : int
{
    delay1Port = 0,
    delay2Port = 1,
    reverbPort = 2,
    filterPort = 3,
    distortionPort = 4,
    doublingPort = 5,
    inputPort = 6,
    outputPort = 7
};

constexpr int numModules = 6;
constexpr int numPorts = 8;

// Cables leave every port but the output and arrive at every port but the input: the patch bay's
// row of output jacks and its row of input jacks.
constexpr bool sendsCables (int port) noexcept { return port != outputPort; }
constexpr bool takesCables (int port) noexcept { return port != inputPort; }

// A routing: bit d of byte s is a cable from port s to port d.
struct Patch
{
    std::array<std::uint8_t, numPorts> bytes {};

    static Patch fromWord (std::uint64_t word) noexcept;
    std::uint64_t word() const noexcept;

    bool connects (int from, int to) const noexcept { return (bytes[(std::size_t) from] >> to) & 1u; }
    void connect (int from, int to) noexcept { bytes[(std::size_t) from] = (std::uint8_t) (bytes[(std::size_t) from] | (1u << to)); }
    void disconnect (int from, int to) noexcept { bytes[(std::size_t) from] = (std::uint8_t) (bytes[(std::size_t) from] & ~(1u << to)); }

    // Whether the routing may be played: no feedback loops, no cables into the input or out of the
    // output, and the input never wired straight to the output.
    bool valid() const noexcept;

    // Orders the modules so that every module comes after the modules feeding it (lowest-numbered
    // ready module first). Returns false when the module cables contain a loop.
    bool evaluationOrder (std::array<int, numModules>& order) const noexcept;

    friend bool operator== (const Patch& a, const Patch& b) noexcept { return a.bytes == b.bytes; }
    friend bool operator!= (const Patch& a, const Patch& b) noexcept { return ! (a == b); }
};

// The default routing: Input → Filter → Distortion → {Delay 1, Delay 2, Reverb, Doubling} → Output.
constexpr std::uint64_t parallelPatchWord = 0x0008802710808080ull;
} // namespace velmorafx
