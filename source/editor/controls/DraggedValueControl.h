#pragma once

#include <functional>
#include <optional>

#include "PanelEdits.h"
#include "ParameterControl.h"

// A value the pointer drags (a knob, a mix strip, a number display). Alt-click sets it back to its
// default through the editor's reset; any other press opens one gesture that lasts until the
// release and starts the drag (`grab`); a double-click sets it back to its default; the value
// read-out shows it beside the control.
class DraggedValueControl : public ValueControl
{
public:
    DraggedValueControl (PanelEdits& edits, std::vector<juce::RangedAudioParameter*> parameters, juce::Rectangle<float> imageArea,
                         Steps keySteps, std::function<int()> mode = {});

    void pointerDown (const PanelPointer& pointer) override;
    // Ends the drag's gesture; nothing when no drag is open.
    void pointerUp (const PanelPointer&) override { pointerAbandon(); }
    void pointerAbandon() override;
    bool doubleClick (const PanelPointer&) override;
    std::optional<ValueReadout::Subject> readoutSubject (juce::Point<float>) const override;

    // Set by the editor: what the control's edits bring with them (the panel shows them at once).
    std::function<void()> onEdit;

protected:
    // What the drag keeps from the press, once its gesture is open.
    virtual void grab (const PanelPointer& pointer) = 0;
    bool dragging() const noexcept { return held; }
    // The parameter it drives now.
    velmorafx::param::Index driven() const { return (velmorafx::param::Index) parameter().getParameterIndex(); }
    void edited()
    {
        if (onEdit)
            onEdit();
    }

    PanelEdits& edits;
    juce::Point<float> pressPoint;

private:
    bool held = false;
};
