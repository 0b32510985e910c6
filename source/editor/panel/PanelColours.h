#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's printing and lamp colours.
namespace panel::colours
{
inline const juce::Colour lightLegend { 0xffedf0e7 };
inline const juce::Colour darkLegend { 0xff151a17 };
inline const juce::Colour lightValue { 0xffdadbd0 };
inline const juce::Colour driveValue { 0xffffb58e };
inline const juce::Colour reverbName { 0xffb9e5eb };
inline const juce::Colour lamp { 0xffe7a477 };
inline const juce::Colour presetText { 0xffdfdfd1 };
// How much of its brightness a switched-off module's faceplate keeps, and a cable that carries
// nothing audible.
constexpr float offModuleKeeps = 0.5f;
constexpr float quietCableOpacity = 0.35f;
// `colour` under the darkening of a switched-off module: its coverage as it was.
inline juce::Colour shaded (juce::Colour colour, float keep)
{
    return juce::Colour::fromRGBA ((juce::uint8) (colour.getRed() * keep), (juce::uint8) (colour.getGreen() * keep),
                                   (juce::uint8) (colour.getBlue() * keep), colour.getAlpha());
}
// The rack's dark rim, around the panel where the window is not its shape.
inline const juce::Colour surround { 0xff0a0b0b };
} // namespace panel::colours
