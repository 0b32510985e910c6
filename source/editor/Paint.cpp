/*
 * Builds a frame from back to front: first the cached base, drawn in window coordinates, then the
 * changing parts in image pixels under the view's transform, each call painting over the ones
 * before it.
 */
#include "HardwareEditor.h"

#include "PanelColours.h"
#include "PanelGeometry.h"

void HardwareEditor::paint (juce::Graphics& g)
{
    const auto view = panel::ViewTransform::forWindow (getWidth(), getHeight());
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    sprites.prepare (view, pixelScale);
    paintBase (g, view, pixelScale);

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (view.imageToWindow());
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    paintHoveredCables (g);
    paintDraggedCable (g);
    paintRoutingLabel (g);
    paintKnobs (g);
    paintLegends (g);
    drawValues (g);
    paintMixStrips (g);
    paintFilterScreen (g);
    paintModulePower (g);
    paintPresetDisplay (g);
    paintStatus (g);
    paintMeters (g);
    paintReadout (g);
}

// The window in the rack's dark colour, the photograph fitted into it and the cables where they differ from the
// photographed ones, kept as one window-sized image until the size or the cables change.
void HardwareEditor::paintBase (juce::Graphics& g, const panel::ViewTransform& view, float pixelScale)
{
    const auto patch = bay.shownPatch();
    // A cable in the hand forces the cables to be drawn even when the shown patch equals the
    // photographed one.
    const bool redrawn = patch != velmorafx::Patch::fromWord (velmorafx::parallelPatchWord) || bay.hand().source().has_value();
    // With no cables to draw, the key carries a default Patch; the redrawn flag beside it keeps
    // that apart from a real patch with the same value.
    const panel::BaseLayerKey key { getWidth(), getHeight(), pixelScale, redrawn, redrawn ? patch : velmorafx::Patch {} };

    if (! (base.image.isValid() && base.key == key))
    {
        // Sized in physical pixels, so an 800 by 500 window at scale 1.5 gets a 1200 by 750 image;
        // the minimum of 1 keeps the image valid for an empty window.
        juce::Image image (juce::Image::RGB, std::max (1, juce::roundToInt ((float) getWidth() * pixelScale)),
                           std::max (1, juce::roundToInt ((float) getHeight() * pixelScale)), false);
        juce::Graphics layer (image);
        layer.addTransform (juce::AffineTransform::scale (pixelScale));
        layer.fillAll (panel::colours::surround);
        // Added after the pixel scale, so drawing goes from image to window coordinates first and
        // is scaled to physical pixels last.
        layer.addTransform (view.imageToWindow());
        layer.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        if (approved.isValid())
            layer.drawImageAt (approved, 0, 0);
        if (redrawn)
            paintCables (layer, patch);
        base = { key, image };
    }
    g.drawImageTransformed (base.image, juce::AffineTransform::scale (1.0f / pixelScale));
}
