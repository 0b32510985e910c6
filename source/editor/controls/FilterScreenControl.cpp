/*
 * Turns a drag over the filter screen into changes of the three parameters of one handle. The
 * press picks the handle, stores its starting values in `held` and opens a gesture on each part.
 * Every later move is worked out from those starts and the travel since `pressPoint`, not from the
 * previous move. An empty `held` means that no drag is open, and the release and the abandon both
 * close the gestures through the same method.
 */
#include "FilterScreenControl.h"

#include <algorithm>
#include <cmath>

#include "FilterScreen.h"
#include "PanelGeometry.h"
#include "PanelTargets.h"

FilterScreenControl::FilterScreenControl (VelmoraFXProcessor& processor, PanelEdits& e) : fx (processor), edits (e)
{
    for (size_t i = 0; i < attachments.size(); ++i)
    {
        // Needs the six filter parameters to follow one another from filterHP; `attachment`
        // subtracts filterHP again to find the slot.
        auto* p = static_cast<juce::RangedAudioParameter*> (fx.getParameters()[velmorafx::param::filterHP + (int) i]);
        attachments[i] = std::make_unique<juce::ParameterAttachment> (*p, [] (float) {}); // the editor's timer shows changes
    }
}

juce::ParameterAttachment& FilterScreenControl::attachment (velmorafx::param::Index index)
{
    return *attachments[(size_t) (index - velmorafx::param::filterHP)];
}

velmorafx::param::Index FilterScreenControl::handleAt (juce::Point<float> point) const noexcept
{
    const float u = point.x / panel::unit - 8.7f;
    const float highPassX = panel::filterAxisX (value (velmorafx::param::filterHP));
    const float lowPassX = panel::filterAxisX (value (velmorafx::param::filterLP));
    return std::abs (u - lowPassX) <= std::abs (u - highPassX) ? velmorafx::param::filterLP : velmorafx::param::filterHP;
}

std::optional<velmorafx::param::Index> FilterScreenControl::heldEdge() const noexcept
{
    if (! held)
        return std::nullopt;
    return held->edge();
}

juce::Rectangle<float> FilterScreenControl::screen() noexcept { return panel::unitBox (-5.95f, 1.96f, 1.73f, 1.19f); }

void FilterScreenControl::pointerDown (const PanelPointer& pointer)
{
    pointerAbandon(); // a press can only come with a drag open when a release went missing
    const auto point = pointer.point;
    // The zeros are filled in just below: the handle must know its side before it can name the
    // parameters to read.
    HandleDrag handle { handleAt (point) == velmorafx::param::filterLP, 0, 0, 0, pointer.mods.isAltDown() };
    handle.frequencyStart = value (handle.edge());
    handle.resonanceStart = value (handle.resonanceParameter());
    handle.slopeStart = value (handle.slopeParameter());
    held = handle;
    pressPoint = point;
    for (const auto part : handle.parts())
        attachment (part).beginGesture();
    fx.markCurrentGeneration (handle.edge());
}

void FilterScreenControl::pointerDrag (const PanelPointer& pointer)
{
    if (! held)
        return;
    const auto point = pointer.point;
    // Whole plain values; the parameters' own conversion snaps them to their steps and range.
    const auto send = [this] (velmorafx::param::Index index, float plain) { attachment (index).setValueAsPartOfGesture (std::round (plain)); };
    // Image y grows downwards, so this order makes an upward drag positive.
    const float up = pressPoint.y - point.y;
    // A drag begun with Alt stays on the slope after the key is let go. One begun without it can
    // change over at any move, and the values it leaves keep what was last sent.
    if (held->slopeDrag || pointer.mods.isAltDown())
    {
        send (held->slopeParameter(), held->slope (up));
    }
    else
    {
        const float f = held->frequency (point.x - pressPoint.x);
        // The outer limit is applied before the pair rule: a low-pass drag that works out at 23000
        // goes in as 20000.
        send (held->edge(), fx.filterEdgeInPair (held->edge(), held->lowPass ? std::min (f, 20000.0f) : std::max (f, 20.0f)));
        send (held->resonanceParameter(), held->resonance (up));
    }
    if (onEdit)
        onEdit();
}

void FilterScreenControl::pointerUp (const PanelPointer& pointer)
{
    if (! held)
        return;
    // Copied now because pointerAbandon empties `held`, and the resets below still need the parts.
    const auto parts = held->parts();
    const bool altClick = pointer.mods.isAltDown() && pointer.point.getDistanceFrom (pressPoint) < 4.0f;
    pointerAbandon();
    if (altClick)
        for (const auto part : parts)
            edits.reset (part);
}

void FilterScreenControl::pointerAbandon()
{
    if (! held)
        return;
    for (const auto part : held->parts())
        attachment (part).endGesture();
    held.reset();
}

std::optional<ValueReadout::Subject> FilterScreenControl::readoutSubject (juce::Point<float> point) const
{
    using namespace velmorafx::param;
    // While a drag is open its own edge stays the subject, even when the pointer comes nearer to
    // the other handle.
    const auto edge = heldEdge().value_or (handleAt (point));
    return ValueReadout::Subject { edge, screen(), edge == filterHP ? filterHPRes : filterLPRes };
}
