#include "PanelGeometry.h"

#include <algorithm>

#include "ModuleTable.h"

namespace panel
{
namespace
{
static_assert (jackUnits.size() == velmorafx::numPorts, "one jack column per routing port");
static_assert (columnCentres.size() == velmorafx::numModules, "one faceplate per module");
constexpr int lastColumn = velmorafx::numModules - 1;
} // namespace

float jackX (int port) noexcept { return toImageX (jackUnits[(size_t) std::clamp (port, 0, velmorafx::numPorts - 1)]); }

float columnX (int column) noexcept { return columnCentres[(size_t) std::clamp (column, 0, lastColumn)]; }

int columnModule (int column) noexcept { return velmorafx::moduleInColumn (std::clamp (column, 0, lastColumn)); }

int columnAt (float imageX) noexcept { return std::clamp ((int) ((imageX / unit - centreUnitsX + 7.14f) / 2.38f), 0, lastColumn); }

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
