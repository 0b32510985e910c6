#include "HardwareEditor.h"

#include <algorithm>
#include <cmath>

#include "PanelSections.h"

// Every write from the panel notifies the host; the audio thread picks the value up at its next
// block.

juce::RangedAudioParameter& HardwareEditor::param (Param index) const
{
    return *static_cast<juce::RangedAudioParameter*> (fx.getParameters()[(int) index]);
}

void HardwareEditor::set (Param index, float plainValue)
{
    auto& p = param (index);
    p.beginChangeGesture();
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue)); // out-of-range values end at the nearer end
    p.endChangeGesture();
    repaint();
}

void HardwareEditor::resetParameter (Param index)
{
    fx.resetToDefault (index);
    wheel.wheelRest = 0;
    repaint();
}

void HardwareEditor::numericSet (Param index, float plainValue)
{
    plainValue = fx.filterEdgeInPair (index, param (index).getNormalisableRange().getRange().clipValue (plainValue));
    markCurrentGeneration (index);
    set (index, plainValue);
}
