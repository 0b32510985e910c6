#include "HardwareEditor.h"

#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelSections.h"
#include "PanelGeometry.h"

void HardwareEditor::paint (juce::Graphics& g)
{
    const auto view = panel::ViewTransform::forWindow (getWidth(), getHeight());
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto flow = signalFlow();
    sprites.prepare (view, pixelScale);
    darkenedPlates.clear(); // kept between paints, so a paint allocates nothing
    for (int m = 0; m < velmorafx::numModules; ++m)
        if (flow.off[(size_t) m])
            darkenedPlates.push_back (panel::faceplateBox (m));
    sprites.shade (darkenedPlates, panel::colours::offModuleKeeps);
    paintBase (g, view, pixelScale, flow);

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
    paintCompareKeys (g);
    paintStatus (g);
    paintMeters (g);
    paintReadout (g);
}

// The window in the rack's dark colour, the photograph fitted into it, the cables where they differ
// from the photographed ones or some carry nothing audible, and the faceplates of the modules that
// are off darkened, kept as one window-sized image until the size, the cables or the switches change.
void HardwareEditor::paintBase (juce::Graphics& g, const panel::ViewTransform& view, float pixelScale, const panel::SignalFlow& flow)
{
    const auto patch = bay.shownPatch();
    const bool redrawn = patch != velmorafx::Patch::fromWord (velmorafx::parallelPatchWord) || bay.hand().source().has_value()
                         || flow.quiet != velmorafx::Patch {};
    const auto lit = litKeys();
    const panel::BaseLayerKey key { getWidth(), getHeight(), pixelScale, redrawn, redrawn ? patch : velmorafx::Patch {}, flow, lit };

    if (! (base.image.isValid() && base.key == key))
    {
        juce::Image image (juce::Image::RGB, std::max (1, juce::roundToInt ((float) getWidth() * pixelScale)),
                           std::max (1, juce::roundToInt ((float) getHeight() * pixelScale)), false);
        juce::Graphics layer (image);
        layer.addTransform (juce::AffineTransform::scale (pixelScale));
        layer.fillAll (panel::colours::surround);
        layer.addTransform (view.imageToWindow());
        layer.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        if (approved.isValid())
            layer.drawImageAt (approved, 0, 0);
        if (redrawn)
            paintCables (layer, patch, flow.quiet);
        paintSelectedKeys (layer, lit);
        for (int m = 0; m < velmorafx::numModules; ++m)
            if (flow.off[(size_t) m])
            {
                // Square corners: the well around the plates' rounded ones is as dark as the shade.
                layer.setColour (juce::Colours::black.withAlpha (1.0f - panel::colours::offModuleKeeps));
                layer.fillRect (panel::faceplateBox (m));
            }
        base = { key, image };
    }
    g.drawImageTransformed (base.image, juce::AffineTransform::scale (1.0f / pixelScale));
}

panel::SignalFlow HardwareEditor::signalFlow() const
{
    std::array<panel::ModuleUse, velmorafx::numModules> modules;
    for (int m = 0; m < velmorafx::numModules; ++m)
    {
        const auto insert = panel::moduleInsert (m);
        modules[(size_t) m] = { value (panel::moduleOn (m)) > 0.5f, insert && value (*insert) > 0.5f,
                                value (panel::moduleAmount (m)) / 100.0f, value (panel::moduleLevel (m)) / 100.0f };
    }
    return panel::signalFlow (bay.shownPatch(), modules);
}

float HardwareEditor::moduleShade (int module) const
{
    return value (panel::moduleOn (module)) > 0.5f ? 1.0f : panel::colours::offModuleKeeps;
}
