#include "HardwareEditor.h"

#include <algorithm>
#include <cmath>

// Every write from the panel notifies the host; the audio thread picks the value up at its next
// block. Ids without a parameter read as 0 and are never written.

juce::RangedAudioParameter* HardwareEditor::param (const juce::String& id) const
{
    return fx.parameters().getParameter (id);
}

float HardwareEditor::value (const juce::String& id) const
{
    const auto* raw = fx.parameters().getRawParameterValue (id);
    return raw != nullptr ? raw->load (std::memory_order_relaxed) : 0.0f;
}

void HardwareEditor::set (const juce::String& id, float plainValue)
{
    if (auto* p = param (id))
    {
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue)); // out-of-range values end at the nearer end
        p->endChangeGesture();
    }
    repaint();
}

void HardwareEditor::resetParameter (const juce::String& id)
{
    if (auto* p = param (id))
    {
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->getDefaultValue());
        p->endChangeGesture();
        markModern (id);
    }
    wheel.wheelRest = 0;
    repaint();
}

void HardwareEditor::numericSet (const juce::String& id, float plainValue)
{
    if (auto* p = param (id))
        plainValue = fx.filterEdgeInPair ((velmorafx::param::Index) velmorafx::param::indexOf (id),
                                          p->getNormalisableRange().getRange().clipValue (plainValue));
    markModern (id);
    set (id, plainValue);
}

void HardwareEditor::setDelayMix (int strip, juce::Point<float> point)
{
    const float f = (point.x - panel::mixTrackStart (strip)) / panel::mixTrackLength;
    set ("amount" + juce::String (strip), f < 0.0f ? 0.0f : std::round (std::min (f, 1.0f) * 100.0f));
}

void HardwareEditor::beginGesture (const juce::String& id)
{
    if (auto* p = param (id))
        p->beginChangeGesture();
}

void HardwareEditor::endGesture (const juce::String& id)
{
    if (auto* p = param (id))
        p->endChangeGesture();
}

void HardwareEditor::sendSnapped (const juce::String& id, float plainValue)
{
    // The parameter's own conversion snaps to its steps and clamps to its range.
    if (auto* p = param (id))
        p->setValueNotifyingHost (p->convertTo0to1 (std::round (plainValue)));
}

void HardwareEditor::markModern (const juce::String& id)
{
    if (const int index = velmorafx::param::indexOf (id); index >= 0)
        fx.markCurrentGeneration ((velmorafx::param::Index) index);
}
