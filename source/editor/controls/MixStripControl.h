#pragma once

#include "DraggedValueControl.h"
#include "PanelDrag.h"

// A delay's mix strip. The keyboard steps it as any value. The pointer (in image pixels) jumps it to
// the press (with Shift it stays, and the drag moves it ten points per track length from where it
// was) and drags it; the wheel moves it a point per step.
class MixStripControl : public DraggedValueControl
{
public:
    MixStripControl (PanelEdits& edits, juce::RangedAudioParameter& amount, int strip);

    bool hits (juce::Point<float> point) const override { return imageArea().contains (point); }
    void pointerDrag (const PanelPointer& pointer) override;
    bool wheel (const PanelPointer& pointer, float step) override;
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::LeftRightResizeCursor; }
    bool keepsHeldCable() const override { return true; }

private:
    void grab (const PanelPointer& pointer) override;
    // The amount at a point of the track: 0 left of it, 100 right of it, whole points between.
    float amountAt (juce::Point<float> point) const noexcept;
    void moveTo (float amount);

    int strip;
    MixDrag drag {};
};
