#pragma once

#include <vector>

#include "PanelTables.h"

// The legend layout exported from the panel's 3-D scene: a JSON array of objects with "text", "x",
// "y", "size" and "bounds" ([left, bottom, right, top]) in panel units.
namespace panel
{
// One legend per object that has a "bounds" array, in file order; anything else is skipped. Text
// that is not a JSON array gives no legends.
std::vector<Legend> parseTextLayout (const juce::String& json);

// Whether the editor prints a legend at run time: faceplate legends, the patch-bay "DISTORTION" and the
// labels of the bottom knobs, never the placeholders the artwork was photographed with.
bool isPrintedLegend (const Legend& legend);

// Texts that only stand for a value in the photographed state.
bool isPlaceholder (const juce::String& text);

// Dark on the light faceplates (filter, the two delays) and on the doubler's cream keys, light
// elsewhere; the power mark is always light.
juce::Colour legendColour (const Legend& legend);

// The type size (panel units) of the legend with text `key` nearest to (x, y), or 0.13 when none.
float typeSizeFor (const std::vector<Legend>& legends, const juce::String& key, float x, float y);
} // namespace panel
