/*
 * Runs one paint of the whole panel. The sprite cache is set up for the current view and the
 * switched-off modules first, then the base is painted in window pixels, and the remaining layers
 * follow in image pixels under a single transform. Later calls cover earlier ones, so their order
 * is the stacking order.
 */
#include "PanelPainter.h"

#include "ModuleTable.h"
#include "PanelColours.h"
#include "PanelGeometry.h"
#include "PanelSections.h"
#include "Processor.h"

namespace panel
{
float Shown::value (velmorafx::param::Index index) const noexcept { return fx.value (index); }

// The painters bind to the artwork and sprite cache through their member initialisers, so those
// two must stay declared ahead of them.
PanelPainter::PanelPainter (ResourceLookup resources) : artwork (std::move (resources)) {}

void PanelPainter::paint (juce::Graphics& g, int width, int height, const Shown& shown)
{
    const auto view = ViewTransform::forWindow (width, height);
    // Read before the image transform is added below, so it does not include the view's own
    // scaling.
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    sprites.prepare (view, pixelScale);
    // Rebuilt on each paint, so a module that was switched back on drops out of the list.
    darkenedPlates.clear(); // kept between paints, so a paint allocates nothing
    for (int m = 0; m < velmorafx::numModules; ++m)
        if (shown.flow.off[(size_t) m])
            darkenedPlates.push_back (faceplateBox (m));
    sprites.shade (darkenedPlates, colours::offModuleKeeps);
    base.paintBase (g, width, height, view, pixelScale, shown);

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (view.imageToWindow());
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    base.paintLooseCables (g, shown.bay);
    values.paintRoutingLabel (g, shown);
    knobs.paintKnobs (g, shown);
    knobs.paintLegends (g);
    values.paintValues (g, shown);
    displays.paintMixStrips (g, shown);
    displays.paintFilterScreen (g, shown);
    displays.paintModulePower (g, shown);
    displays.paintPresetDisplay (g, shown);
    displays.paintCompareKeys (g, shown);
    displays.paintStatus (g, shown);
    displays.paintMeters (g, shown);
    displays.paintReadout (g, shown);
}
} // namespace panel
