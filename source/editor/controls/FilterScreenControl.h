#pragma once

#include <array>
#include <memory>
#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

#include "PanelDrag.h"
#include "Processor.h"

// The filter screen under the pointer, passed on by the editor in image pixels. A press takes the
// handle nearer along the frequency axis (the low-pass one on a tie); the drag moves its frequency
// sideways and its resonance up, or its slope while Alt is held (at the press or now), in one
// gesture on each of the three from the press to the release. The keyboard and assistive
// technology reach the handles through their resonance controls.
class FilterScreenControl
{
public:
    using Parts = std::array<velmorafx::param::Index, 3>;

    explicit FilterScreenControl (VelmoraFXProcessor& processor);

    // The edge whose handle a press at `point` takes (filterHP or filterLP).
    velmorafx::param::Index handleAt (juce::Point<float> point) const noexcept;
    // The edge of the handle being dragged, if any.
    std::optional<velmorafx::param::Index> heldEdge() const noexcept;
    void press (juce::Point<float> point, const juce::ModifierKeys& mods);
    void drag (juce::Point<float> point, const juce::ModifierKeys& mods);
    // Ends the press's gestures; an Alt-click returns the handle's three parameters, which the
    // editor resets. Nothing when no press is open.
    std::optional<Parts> release (juce::Point<float> point, const juce::ModifierKeys& mods);
    void abandon();
    bool dragging() const noexcept { return held.has_value(); }

private:
    juce::ParameterAttachment& attachment (velmorafx::param::Index index);
    float value (velmorafx::param::Index index) const noexcept { return fx.value (index); }

    VelmoraFXProcessor& fx;
    // The six parameters of the two handles, in parameter order from filterHP.
    std::array<std::unique_ptr<juce::ParameterAttachment>, 6> attachments;
    std::optional<HandleDrag> held;
    juce::Point<float> pressPoint;
};
