#include "PanelGeometry.h"

#include <algorithm>
#include <array>

#include "ModuleTable.h"

namespace panel
{
namespace
{
// Jack x in panel units, by routing port: the modules, then the input and output stages.
constexpr std::array<float, 8> jackUnits { -0.97f, 0.93f, 2.83f, -4.77f, -2.87f, 4.73f, -6.67f, 6.63f };

// Faceplates left to right: Filter, Distortion, Delay 1, Delay 2, Reverb, Doubling.
constexpr std::array<float, velmorafx::numModules> columnCentres { -5.95f, -3.57f, -1.19f, 1.19f, 3.57f, 5.95f };
constexpr int lastColumn = velmorafx::numModules - 1;
} // namespace

float jackX (int port) noexcept { return toImageX (jackUnits[(size_t) std::clamp (port, 0, 7)]); }

float columnX (int column) noexcept { return columnCentres[(size_t) std::clamp (column, 0, lastColumn)]; }

int columnModule (int column) noexcept { return velmorafx::moduleInColumn (std::clamp (column, 0, lastColumn)); }

int columnAt (float imageX) noexcept { return std::clamp ((int) ((imageX / unit - 8.7f + 7.14f) / 2.38f), 0, lastColumn); }

ViewTransform ViewTransform::forWindow (int width, int height) noexcept
{
    const double w = width, h = height;
    const double s = std::min (w / imageWidth, h / imageHeight);
    return { (float) s, (float) ((w - imageWidth * s) / 2.0), (float) ((h - imageHeight * s) / 2.0) };
}

juce::Point<float> ViewTransform::toImage (juce::Point<float> window) const noexcept
{
    return { (window.x - offsetX) / scale, (window.y - offsetY) / scale };
}

juce::Point<float> ViewTransform::toWindow (juce::Point<float> image) const noexcept
{
    return { image.x * scale + offsetX, image.y * scale + offsetY };
}

juce::AffineTransform ViewTransform::imageToWindow() const noexcept
{
    return juce::AffineTransform::scale (scale).translated (offsetX, offsetY);
}
} // namespace panel
