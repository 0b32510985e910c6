/*
 * Connects one on-screen control to one or more parameters, with a chooser picking which of them
 * is current. Discrete edits from keys, resets and steps go through write(), which clips the
 * value, announces the touch, applies the constraint and sends a complete gesture. Drags instead
 * open a gesture, write into it and close it. ValueControl moves by amounts along a range, while
 * SelectorControl moves between discrete values and can hand the choice to a select callback in
 * place of write().
 */
#include "ParameterControl.h"

#include <algorithm>
#include <utility>

// Assistive technology reads the value as the panel shows it and writes it as one gesture.
struct AccessibleValue : juce::AccessibilityValueInterface
{
    explicit AccessibleValue (ParameterControl& c) : control (c) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return control.plain(); }
    juce::String getCurrentValueAsString() const override { return control.valueText(); }
    void setValue (double newValue) override { control.set ((float) newValue); }
    void setValueAsString (const juce::String& text) override
    {
        // The text becomes a normalised value first, then a plain one, because set() is given
        // plain values here as in setValue().
        auto& p = control.parameter();
        control.set (p.convertFrom0to1 (p.getValueForText (text)));
    }
    AccessibleValueRange getRange() const override
    {
        const auto& range = control.parameter().getNormalisableRange();
        return { { range.start, range.end }, range.interval };
    }

    ParameterControl& control;
};

// The list must not be empty: the base takes its name from the first parameter, before the list is
// moved into drives.
ParameterControl::ParameterControl (std::vector<juce::RangedAudioParameter*> parameters, juce::Rectangle<float> imageArea,
                                    juce::AccessibilityRole accessibilityRole, std::function<int()> chooser)
    : PanelControl (parameters.front()->getName (64), imageArea, accessibilityRole), drives (std::move (parameters)), which (std::move (chooser))
{
    // Attachments are made in the order of drives, and attachment() relies on the matching
    // positions.
    for (auto* p : drives)
        attachments.push_back (std::make_unique<juce::ParameterAttachment> (*p, [this] (float) { valueChanged(); }));
}

juce::RangedAudioParameter& ParameterControl::parameter() const
{
    // A chooser's answer outside the list lands on the nearest end: with two parameters, 5 gives
    // index 1. Without a chooser the first one is used.
    const int index = which ? std::clamp (which(), 0, (int) drives.size() - 1) : 0;
    return *drives[(size_t) index];
}

float ParameterControl::plain() const
{
    auto& p = parameter();
    return p.convertFrom0to1 (p.getValue());
}

void ParameterControl::write (float plainValue)
{
    auto& p = parameter();
    plainValue = p.getNormalisableRange().getRange().clipValue (plainValue);
    // onTouch runs before constrain, so the constraint is worked out from the state the touch
    // leaves behind.
    if (onTouch)
        onTouch (p);
    if (constrain)
        plainValue = constrain (p, plainValue);
    attachment().setValueAsCompleteGesture (plainValue);
}

juce::ParameterAttachment& ParameterControl::attachment() const
{
    const auto at = std::find (drives.begin(), drives.end(), &parameter());
    return *attachments[(size_t) (at - drives.begin())];
}

void ParameterControl::beginGesture()
{
    // A gesture still open is closed first, so that begins and ends stay paired for the host.
    endGesture();
    // The attachment is remembered so that the end reaches the parameter that got the begin, even
    // if the chooser's answer changes in between.
    gesture = &attachment();
    gesture->beginGesture();
}

void ParameterControl::writeInGesture (float plainValue)
{
    // Without an open gesture the value is dropped.
    if (gesture != nullptr)
        gesture->setValueAsPartOfGesture (parameter().getNormalisableRange().getRange().clipValue (plainValue));
}

void ParameterControl::endGesture()
{
    if (gesture != nullptr)
        std::exchange (gesture, nullptr)->endGesture();
}

bool ParameterControl::reset()
{
    auto& p = parameter();
    // Going through write() means the default also passes onTouch and constrain.
    write (p.convertFrom0to1 (p.getDefaultValue()));
    return true;
}

std::unique_ptr<juce::AccessibilityValueInterface> ParameterControl::valueInterface()
{
    return std::make_unique<AccessibleValue> (*this);
}

ValueControl::ValueControl (std::vector<juce::RangedAudioParameter*> parameters, juce::Rectangle<float> imageArea, Steps s,
                            std::function<int()> chooser)
    : ParameterControl (std::move (parameters), imageArea, juce::AccessibilityRole::slider, std::move (chooser)), steps (s)
{
}

bool ValueControl::step (Step s)
{
    const auto range = parameter().getNormalisableRange().getRange();
    const float v = plain();
    switch (s)
    {
        // Steps may overshoot because write() clips: in a range of 0 to 100, 98 plus 5 ends at
        // 100.
        case Step::up: write (v + steps.normal); break;
        case Step::down: write (v - steps.normal); break;
        case Step::fineUp: write (v + steps.fine); break;
        case Step::fineDown: write (v - steps.fine); break;
        case Step::coarseUp: write (v + steps.coarse); break;
        case Step::coarseDown: write (v - steps.coarse); break;
        case Step::first: write (range.getStart()); break;
        case Step::last: write (range.getEnd()); break;
    }
    return true;
}

bool ValueControl::activate()
{
    if (! onActivate)
        return false;
    onActivate();
    return true;
}

SelectorControl::SelectorControl (juce::RangedAudioParameter& p, juce::Rectangle<float> imageArea, Kind k, std::vector<float> keyValues)
    : ParameterControl ({ &p }, imageArea, k == Kind::toggle ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::comboBox),
      values (std::move (keyValues)), kind (k)
{
}

void SelectorControl::choose (float value)
{
    if (! select)
    {
        write (value);
        return;
    }
    // write() is bypassed on this path, so the touch has to be announced here.
    if (onTouch)
        onTouch (parameter());
    select (value);
}

bool SelectorControl::step (Step s)
{
    const bool up = s == Step::up || s == Step::fineUp || s == Step::coarseUp || s == Step::last;
    const float v = plain();
    switch (kind)
    {
        case Kind::toggle: choose (up ? 1.0f : 0.0f); break;
        // Steps stop at 0 and 2, whereas activate() wraps round.
        case Kind::cycle: choose (std::clamp (v + (up ? 1.0f : -1.0f), 0.0f, 2.0f)); break;
        case Kind::select:
        {
            // The match is exact, and a value not in the list counts as position 0, so a step up
            // from it picks the second entry. The list needs at least one entry.
            const auto at = std::find (values.begin(), values.end(), v);
            const auto position = at == values.end() ? 0 : (int) (at - values.begin());
            const int last = (int) values.size() - 1;
            const int next = s == Step::first ? 0 : s == Step::last ? last : std::clamp (position + (up ? 1 : -1), 0, last);
            choose (values[(size_t) next]);
            break;
        }
    }
    return true;
}

bool SelectorControl::activate()
{
    const float v = plain();
    if (kind == Kind::toggle)
        choose (v > 0.5f ? 0.0f : 1.0f);
    else if (kind == Kind::cycle)
        choose ((float) (((int) v + 1) % 3));
    else
    {
        const auto at = std::find (values.begin(), values.end(), v);
        // The last entry and an unlisted value both lead to the first: with 0, 2 and 5, a value of
        // 2 gives 5, while 5 or 3 gives 0.
        const auto next = at == values.end() || std::next (at) == values.end() ? values.begin() : std::next (at);
        choose (*next);
    }
    return true;
}

void SelectorControl::pressKey (float keyValue)
{
    // Only a select has a value per key; the other kinds ignore keyValue and advance.
    if (kind == Kind::select)
        choose (keyValue);
    else
        activate();
}

