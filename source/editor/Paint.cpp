#include "HardwareEditor.h"

#include "PanelGeometry.h"

void HardwareEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (panel::ViewTransform::forWindow (getWidth(), getHeight()).imageToWindow());
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    if (approved.isValid())
        g.drawImageAt (approved, 0, 0);
    paintCables (g);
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
}
