#pragma once

#include <vector>

#include "PanelEdits.h"
#include "ParameterControl.h"

// The keys of one parameter on the panel, each with its own box (image pixels). A press on a key
// does what the key does (see SelectorControl::pressKey), Alt-click sets the parameter back to its
// default. The output section's BYPASS and the delays' insert keys are switches apart from the
// patch bay: a press leaves a held cable in the hand and writes the toggle in its own gesture.
class KeyRowControl : public SelectorControl
{
public:
    enum class Place
    {
        module, apart
    };
    KeyRowControl (PanelEdits& edits, juce::RangedAudioParameter& parameter, juce::Rectangle<float> imageArea, Kind press,
                   std::vector<float> keyValues, std::vector<juce::Rectangle<float>> keyBoxes, Place place = Place::module);

    bool hits (juce::Point<float> point) const override;
    void pointerDown (const PanelPointer& pointer) override;
    bool keepsHeldCable() const override { return place == Place::apart; }

    // Set by the editor: what a press brings with it (the panel shows it at once).
    std::function<void()> onEdit;

private:
    PanelEdits& edits;
    std::vector<juce::Rectangle<float>> boxes; // in the order of `values`
    Place place;
};
