#include "NumberDisplayControl.h"

#include <cmath>

#include "PanelGeometry.h"

NumberDisplayControl::NumberDisplayControl (juce::RangedAudioParameter& p, const panel::NumberField& f, juce::Rectangle<float> imageArea,
                                            Steps keySteps)
    : ValueControl ({ &p }, imageArea, keySteps), field (f)
{
}

void NumberDisplayControl::press (juce::Point<float> point)
{
    abandon(); // a press can only come with a drag open when a release went missing
    // A press on the upper part of a display (its "-" and "+" keys) steps it by one display unit
    // when released without moving; the filter edges and doubler times have no step keys.
    using namespace velmorafx::param;
    const float centreX = panel::toImageX (field.x), centreY = panel::toImageY (field.y);
    const auto p = field.parameter;
    const bool hasStepKeys = ! (p == filterHP || p == filterLP || p == doubleLeftMs || p == doubleRightMs);
    const float step = hasStepKeys && centreY - 10.0f > point.y ? (point.x > centreX ? 1.0f : -1.0f) : 0.0f;
    pressPoint = point;
    held = FieldDrag { plain() * field.scale, step };
    beginGesture();
}

void NumberDisplayControl::writeDisplayed (float display)
{
    auto& p = parameter();
    float plainValue = p.getNormalisableRange().getRange().clipValue (display / field.scale);
    if (onTouch)
        onTouch (p);
    if (constrain)
        plainValue = constrain (p, plainValue);
    writeInGesture (plainValue);
    if (onEdit)
        onEdit();
}

void NumberDisplayControl::drag (juce::Point<float> point, const juce::ModifierKeys& mods)
{
    if (held)
        writeDisplayed (std::round (held->value (field.parameter, pressPoint.y - point.y, mods.isShiftDown())));
}

void NumberDisplayControl::release (juce::Point<float> point)
{
    if (! held)
        return;
    if (held->step != 0.0f && point.getDistanceFrom (pressPoint) < 4.0f)
        writeDisplayed (held->start + held->step);
    abandon();
}

void NumberDisplayControl::abandon()
{
    if (! held)
        return;
    held.reset();
    endGesture();
}

bool NumberDisplayControl::step (Step s)
{
    using namespace velmorafx::param;
    const auto p = field.parameter;
    const bool frequency = p == filterHP || p == filterLP || p == hpf || p == lpf;
    const float octaves = s == Step::up ? 1.0f / 12.0f : s == Step::down ? -1.0f / 12.0f
                        : s == Step::fineUp ? 1.0f / 120.0f : s == Step::fineDown ? -1.0f / 120.0f
                        : s == Step::coarseUp ? 1.0f : s == Step::coarseDown ? -1.0f : 0.0f;
    if (! frequency || octaves == 0.0f)
        return ValueControl::step (s);
    // In whole hertz, as the display shows them: a step too small to reach the next one takes it.
    const float now = plain();
    float next = std::round (now * std::exp2 (octaves));
    if (next == now)
        next = now + (octaves > 0.0f ? 1.0f : -1.0f);
    write (next);
    return true;
}
