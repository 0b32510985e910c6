#pragma once

#include <array>
#include <memory>
#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

#include "PanelDrag.h"
#include "PanelEdits.h"
#include "PanelPointer.h"
#include "Processor.h"

// The filter screen, under the pointer in image pixels. A press takes the handle nearer along the
// frequency axis (the low-pass one on a tie); the drag moves its frequency sideways and its resonance
// up, or its slope while Alt is held (at the press or now), in one gesture on each of the three from
// the press to the release; an Alt-click sets the three back to their defaults once their gestures
// have ended. The keyboard and assistive technology reach the handles through their resonance
// controls.
class FilterScreenControl : public PointerTarget
{
public:
    using Parts = std::array<velmorafx::param::Index, 3>;

    FilterScreenControl (VelmoraFXProcessor& processor, PanelEdits& edits);

    // The edge whose handle a press at `point` takes (filterHP or filterLP).
    velmorafx::param::Index handleAt (juce::Point<float> point) const noexcept;
    // The edge of the handle being dragged, if any.
    std::optional<velmorafx::param::Index> heldEdge() const noexcept;

    bool hits (juce::Point<float> point) const override { return screen().contains (point); }
    void pointerDown (const PanelPointer& pointer) override;
    void pointerDrag (const PanelPointer& pointer) override;
    void pointerUp (const PanelPointer& pointer) override;
    void pointerAbandon() override;
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::DraggingHandCursor; }
    std::optional<ValueReadout::Subject> readoutSubject (juce::Point<float> point) const override;

    // Its place on the panel, image pixels.
    static juce::Rectangle<float> screen() noexcept;

    // Set by the editor: what the drag brings with it (the panel shows it at once).
    std::function<void()> onEdit;

private:
    juce::ParameterAttachment& attachment (velmorafx::param::Index index);
    float value (velmorafx::param::Index index) const noexcept { return fx.value (index); }

    VelmoraFXProcessor& fx;
    PanelEdits& edits;
    // The six parameters of the two handles, in parameter order from filterHP.
    std::array<std::unique_ptr<juce::ParameterAttachment>, 6> attachments;
    std::optional<HandleDrag> held;
    juce::Point<float> pressPoint;
};
