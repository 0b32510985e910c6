#pragma once

#include <juce_graphics/juce_graphics.h>

#include "PanelLayout.h"

// The panel's coordinate systems. Panel units are the artwork's scene units (origin at the panel
// centre, y up); image pixels are the 2200 × 1480 artwork's own pixels (y down); window pixels are
// the editor's. Every draw and hit test works in image pixels. The artwork's size and scale are
// PanelLayout.h's imageWidth, imageHeight and unit (image pixels per panel unit).
namespace panel
{
// The window sizes the editor accepts: down to 0.4 of the artwork, where the smallest print is still
// legible, and up to twice it, beyond any screen the panel is shown on.
constexpr int minimumWindowWidth = 880;
constexpr int minimumWindowHeight = 592;
constexpr int maximumWindowWidth = 2 * imageWidth;
constexpr int maximumWindowHeight = 2 * imageHeight;

// Single precision, in this order (the artwork's generator converts alike), so that every part of
// the editor lands on the same pixel.
inline float toImageX (float x) noexcept { return (x + centreUnitsX) * unit; }
inline float toImageY (float y) noexcept { return centreImageY - y * unit; }

// The jack column of each routing port (image x); the rows are PanelLayout.h's outputJackY and
// inputJackY.
float jackX (int port) noexcept;

// Faceplate column c (0 … 5, left to right) and the module it carries.
float columnX (int column) noexcept;
int columnModule (int column) noexcept;
// The faceplate column under image x: six columns 2.38 units wide from panel x −7.14, the outermost
// taking everything beyond them.
int columnAt (float imageX) noexcept;

// The letterboxed fit of the artwork into a window: scale, then offset.
struct ViewTransform
{
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    static ViewTransform forWindow (int width, int height) noexcept;

    juce::Point<float> toImage (juce::Point<float> window) const noexcept;
    juce::Point<float> toWindow (juce::Point<float> image) const noexcept;
    juce::AffineTransform imageToWindow() const noexcept;
};
} // namespace panel
