#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "Modules.h"
#include "Patch.h"
#include "Settings.h"

namespace velmorafx
{
namespace tails
{
// A module's `TailMemory`, or nothing for one that keeps none.
template <typename Module, typename = void>
struct MemoryOf
{
    struct type
    {
    };
};
template <typename Module>
struct MemoryOf<Module, std::void_t<typename Module::TailMemory>>
{
    using type = typename Module::TailMemory;
};
template <typename Tuple>
struct Memories;
template <typename... Module>
struct Memories<std::tuple<Module...>>
{
    using type = std::tuple<typename MemoryOf<Module>::type...>;
};
} // namespace tails

// How long each module keeps running after its input falls silent, in samples at `sampleRate`, for
// a snapshot at a tempo of `bpm` (20 … 400): the one rule behind the engine's tail gates and the
// tail reported to a host. Each gated module declares its own tail (`tailLength`, with what it keeps
// between blocks in its `TailMemory`); an ungated one runs only while switched on: 0.
class TailLengths
{
public:
    using Lengths = std::array<std::int64_t, numModules>;

    Lengths operator() (const Settings& s, float bpm, float sampleRate) noexcept
    {
        return lengths (s, bpm, sampleRate, std::make_index_sequence<numModules> {});
    }

private:
    template <std::size_t P>
    using ModuleAt = std::tuple_element_t<P, ModuleTuple>;

    template <std::size_t P>
    std::int64_t lengthAt (const Settings& s, float bpm, float sampleRate) noexcept
    {
        if constexpr (Contract<ModuleAt<P>>::gated)
            return ModuleAt<P>::tailLength (s, (int) P, bpm, sampleRate, std::get<P> (memories));
        else
            return 0;
    }
    template <std::size_t... P>
    Lengths lengths (const Settings& s, float bpm, float sampleRate, std::index_sequence<P...>) noexcept
    {
        return { lengthAt<P> (s, bpm, sampleRate)... };
    }

    // What each module keeps between blocks for its tail, in port order.
    typename tails::Memories<ModuleTuple>::type memories;
};

// The longest of the tails in seconds: how long a host is told the effect keeps sounding once its
// input stops. Every module counts whatever its switches and the routing (automation may turn a
// module on at any time, and a host may ask only once).
double longestTailSeconds (const Settings& s, float bpm, float sampleRate) noexcept;
} // namespace velmorafx
