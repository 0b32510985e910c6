#pragma once

#include <functional>
#include <optional>

#include "PanelDrag.h"
#include "PanelEdits.h"
#include "ParameterControl.h"

// A delay's mix strip. The keyboard steps it as any value. The pointer (in image pixels) jumps it to
// the press (with Shift it stays, and the drag moves it ten points per track length from where it
// was) and drags it, in one gesture from the press to the release; Alt-click and double-click set it
// back to its default; the wheel moves it a point per step.
class MixStripControl : public ValueControl
{
public:
    MixStripControl (PanelEdits& edits, juce::RangedAudioParameter& amount, int strip);

    bool hits (juce::Point<float> point) const override { return imageArea().contains (point); }
    void pointerDown (const PanelPointer& pointer) override;
    void pointerDrag (const PanelPointer& pointer) override;
    // Ends the drag's gesture; nothing when no drag is open.
    void pointerUp (const PanelPointer&) override { pointerAbandon(); }
    void pointerAbandon() override;
    bool doubleClick (const PanelPointer&) override;
    bool wheel (const PanelPointer& pointer, float step) override;
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::LeftRightResizeCursor; }
    std::optional<ValueReadout::Subject> readoutSubject (juce::Point<float>) const override;
    bool keepsHeldCable() const override { return true; }

    // Set by the editor: what the strip's edits bring with them (the panel shows them at once).
    std::function<void()> onEdit;

private:
    // The amount at a point of the track: 0 left of it, 100 right of it, whole points between.
    float amountAt (juce::Point<float> point) const noexcept;
    void moveTo (float amount);
    velmorafx::param::Index amount() const { return (velmorafx::param::Index) parameter().getParameterIndex(); }

    PanelEdits& edits;
    int strip;
    std::optional<MixDrag> held;
    juce::Point<float> pressPoint;
};
