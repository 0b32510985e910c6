#pragma once

namespace velmorafx
{
// The value carried between the engine's ports: one sample of the left and right channel.
struct Stereo
{
    float left = 0.0f;
    float right = 0.0f;

    Stereo& operator+= (Stereo o) noexcept { left += o.left; right += o.right; return *this; }
    friend Stereo operator+ (Stereo a, Stereo b) noexcept { return { a.left + b.left, a.right + b.right }; }
    friend Stereo operator* (Stereo a, float g) noexcept { return { a.left * g, a.right * g }; }
};
} // namespace velmorafx
