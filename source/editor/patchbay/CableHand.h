#pragma once

#include <optional>
#include <variant>

// The cable in the user's hand in the patch bay, as one value: none; a new cable from an output jack
// (dragged, or held from the keyboard); a cable drawn backwards from an empty input; or a plugged
// cable picked up from its input (dragged, or held after the choice of which cable).
class CableHand
{
public:
    struct FromOutput
    {
        int source;
    };
    struct FromInput
    {
        int destination;
    };
    struct PickedUp
    {
        int source, destination;
    };

    CableHand() = default;
    template <typename Held>
    CableHand (Held held) : state (held)
    {
    }

    bool empty() const noexcept { return std::holds_alternative<std::monostate> (state); }
    // The output a loose cable hangs from: a new cable's or a picked-up one's.
    std::optional<int> source() const noexcept
    {
        if (const auto* fresh = std::get_if<FromOutput> (&state))
            return fresh->source;
        if (const auto* lifted = std::get_if<PickedUp> (&state))
            return lifted->source;
        return std::nullopt;
    }
    // The input a cable drawn backwards hangs from.
    std::optional<int> backwardsFrom() const noexcept
    {
        if (const auto* backwards = std::get_if<FromInput> (&state))
            return backwards->destination;
        return std::nullopt;
    }
    // The plugged cable that is lifted: the patch bay leaves it out while it is in the hand.
    std::optional<PickedUp> pickedUp() const noexcept
    {
        if (const auto* lifted = std::get_if<PickedUp> (&state))
            return *lifted;
        return std::nullopt;
    }

private:
    std::variant<std::monostate, FromOutput, FromInput, PickedUp> state;
};
