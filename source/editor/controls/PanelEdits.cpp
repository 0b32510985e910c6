/*
 * Plain values are written to the host's parameters, each set in a gesture of its own, and the
 * panel is then told through changed().
 */
#include "PanelEdits.h"

PanelEdits::PanelEdits (VelmoraFXProcessor& processor, std::function<void()> changedNow)
    : fx (processor), changed (std::move (changedNow))
{
}

juce::RangedAudioParameter& PanelEdits::param (Param index) const
{
    // The cast is unchecked, so the processor's list must follow Param's order and hold ranged
    // parameters.
    return *static_cast<juce::RangedAudioParameter*> (fx.getParameters()[(int) index]);
}

void PanelEdits::set (Param index, float plainValue)
{
    auto& p = param (index);
    p.beginChangeGesture();
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue)); // out-of-range values end at the nearer end
    p.endChangeGesture();
    changed();
}

void PanelEdits::reset (Param index)
{
    fx.resetToDefault (index);
    wheel.wheelRest = 0;
    changed();
}

void PanelEdits::numericSet (Param index, float plainValue)
{
    plainValue = fx.filterEdgeInPair (index, param (index).getNormalisableRange().getRange().clipValue (plainValue));
    markCurrentGeneration (index);
    set (index, plainValue);
}

void PanelEdits::asStep (int run, const std::function<void()>& edit)
{
    // The scope lives until the function returns, so the writes made by edit() fall inside it.
    const VelmoraFXProcessor::EditScope step { fx, run };
    edit();
}
