/*
 * Edits a number in the units its display shows and converts to the parameter's plain value when
 * writing. A press records the starting number and, on the upper part of a display with step keys,
 * a possible step of one; the drag or the release then writes through `writeDisplayed`. Keyboard
 * steps take another path, with the frequencies moving by parts of an octave.
 */
#include "NumberDisplayControl.h"

#include <cmath>

#include "PanelGeometry.h"

NumberDisplayControl::NumberDisplayControl (PanelEdits& e, juce::RangedAudioParameter& p, const panel::NumberField& f,
                                            juce::Rectangle<float> imageArea, Steps keySteps)
    : DraggedValueControl (e, { &p }, imageArea, keySteps), field (f)
{
}

bool NumberDisplayControl::hits (juce::Point<float> point) const
{
    using namespace velmorafx::param;
    const float cx = panel::toImageX (field.x), cy = panel::toImageY (field.y);
    const juce::Rectangle<float> display { cx - 56.89655f, cy - 15.172414f, 113.7931f, 30.344828f };
    const juce::Rectangle<float> stepKeys { cx - 55.0f, panel::toImageY (field.y + 0.25f) - 18.333332f, 110.0f, 36.666664f };
    const auto p = field.parameter;
    const bool printedSteps = p == predelay || p == decay || p == hpf || p == lpf;
    return display.contains (point) || (printedSteps && stepKeys.contains (point));
}

void NumberDisplayControl::grab (const PanelPointer& pointer)
{
    const auto point = pointer.point;
    // A press on the upper part of a display (its "-" and "+" keys) steps it by one display unit
    // when released without moving; the filter edges and doubler times have no step keys.
    using namespace velmorafx::param;
    const float centreX = panel::toImageX (field.x), centreY = panel::toImageY (field.y);
    const auto p = field.parameter;
    const bool hasStepKeys = ! (p == filterHP || p == filterLP || p == doubleLeftMs || p == doubleRightMs);
    // More than 10 pixels above the centre is the key area: right of the centre steps up, the rest
    // down. Zero means that the release has no step to make.
    const float step = hasStepKeys && centreY - 10.0f > point.y ? (point.x > centreX ? 1.0f : -1.0f) : 0.0f;
    // Held in displayed units: with a scale of 100, a plain 0.5 starts as 50, and a written 51
    // goes back as 0.51.
    drag = FieldDrag { plain() * field.scale, step };
}

void NumberDisplayControl::writeDisplayed (float display)
{
    auto& p = parameter();
    float plainValue = p.getNormalisableRange().getRange().clipValue (display / field.scale);
    if (onTouch)
        onTouch (p);
    // Runs after the clip, so the rule is given a value within the range; its answer is written as
    // it stands.
    if (constrain)
        plainValue = constrain (p, plainValue);
    writeInGesture (plainValue);
    edited();
}

void NumberDisplayControl::pointerDrag (const PanelPointer& pointer)
{
    if (dragging())
        writeDisplayed (std::round (drag.value (field.parameter, pressPoint.y - pointer.point.y, pointer.mods.isShiftDown())));
}

void NumberDisplayControl::pointerUp (const PanelPointer& pointer)
{
    if (! dragging())
        return;
    // Counts from the number at the press, so a tiny movement written before the release does not
    // add to the step. It must come before pointerAbandon, while the gesture is still open.
    if (drag.step != 0.0f && pointer.point.getDistanceFrom (pressPoint) < 4.0f)
        writeDisplayed (drag.start + drag.step);
    pointerAbandon();
}

bool NumberDisplayControl::doubleClick (const PanelPointer&)
{
    if (onTypedEntry)
        onTypedEntry();
    return true;
}

bool NumberDisplayControl::step (Step s)
{
    using namespace velmorafx::param;
    const auto p = field.parameter;
    const bool frequency = p == filterHP || p == filterLP || p == hpf || p == lpf;
    const float octaves = s == Step::up ? 1.0f / 12.0f : s == Step::down ? -1.0f / 12.0f
                        : s == Step::fineUp ? 1.0f / 120.0f : s == Step::fineDown ? -1.0f / 120.0f
                        : s == Step::coarseUp ? 1.0f : s == Step::coarseDown ? -1.0f : 0.0f;
    // Home and End leave `octaves` at zero and so take the ordinary step, as do displays that show
    // no frequency.
    if (! frequency || octaves == 0.0f)
        return ValueControl::step (s);
    // In whole hertz, as the display shows them: a step too small to reach the next one takes it.
    const float now = plain();
    float next = std::round (now * std::exp2 (octaves));
    // From 20 Hz a fine step gives about 20.12, which rounds back to 20, so the value goes to 21
    // instead.
    if (next == now)
        next = now + (octaves > 0.0f ? 1.0f : -1.0f);
    write (next);
    return true;
}
