#pragma once

namespace velmorafx
{
// The voice times in milliseconds that each doubler character brings: the tight character (0) its
// close pair, every other character the wider one.
struct DoublerVoices
{
    float left, right;
};

constexpr DoublerVoices doublerVoicesFor (int character) noexcept
{
    return character == 0 ? DoublerVoices { 16.0f, 21.0f } : DoublerVoices { 23.0f, 28.0f };
}
} // namespace velmorafx
