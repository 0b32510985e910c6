#pragma once

#include <algorithm>

#include <juce_audio_processors/juce_audio_processors.h>

#include "PanelControl.h"

// A control that writes a parameter through its attachment: every keyboard step and every write of
// assistive technology is one host gesture of its own, and a change from anywhere (the host, the
// pointer, a program) reaches the control as it happens, without polling. A delay's Time knob drives
// its division or its milliseconds: such a control holds an attachment for each and `which` picks
// the one it drives now.
class ParameterControl : public PanelControl
{
public:
    ParameterControl (std::vector<juce::RangedAudioParameter*> parameters, juce::Rectangle<float> imageArea,
                      juce::AccessibilityRole role, std::function<int()> which = {});

    juce::RangedAudioParameter& parameter() const;
    // Whether it drives `p`, now or in another mode.
    bool isFor (const juce::RangedAudioParameter& p) const { return std::find (drives.begin(), drives.end(), &p) != drives.end(); }
    juce::String accessibleTitle() const override { return parameter().getName (64); }
    juce::String valueText() const override { return parameter().getCurrentValueAsText(); }

    // Set by the editor: a written value may be bent by the product's rules (the filter pair), and
    // taking hold of a control may hand its delay or the filter to its current controls.
    std::function<float (juce::RangedAudioParameter&, float plain)> constrain;
    std::function<void (juce::RangedAudioParameter&)> onTouch;

protected:
    float plain() const;
    // Writes a plain value, limited to the range, in one gesture; nothing when it does not change.
    void write (float plainValue);
    // A drag's writes: one gesture from begin to end around any number of writes, each limited to the
    // range; a write that does not change the value sends nothing. The gesture stays with the
    // parameter it began on, whatever the mode does meanwhile.
    void beginGesture();
    void writeInGesture (float plainValue);
    void endGesture();
    // What assistive technology's write does: the write, or what a selection brings with it.
    virtual void set (float plainValue) { write (plainValue); }
    // Delete or Backspace: the default, written as any key's value is, so nothing is sent when it
    // already stands there. (The pointer's Alt-click and double-click go through the editor's reset
    // instead, which the host sees as a gesture even then; see PanelEdits.)
    bool reset() override;

    std::unique_ptr<juce::AccessibilityValueInterface> valueInterface() override;

private:
    friend struct AccessibleValue;

    // The attachment of the parameter it drives now.
    juce::ParameterAttachment& attachment() const;
    juce::ParameterAttachment* gesture = nullptr; // the one a drag's gesture is open on

    std::vector<juce::RangedAudioParameter*> drives;
    std::vector<std::unique_ptr<juce::ParameterAttachment>> attachments;
    std::function<int()> which;
};

// Knobs, number displays and mix strips: a step of `normal` plain units, `fine` with Shift and
// `coarse` with Page Up or Down. A number display opens its typed
// entry with Space or Return (`onActivate`).
class ValueControl : public ParameterControl
{
public:
    struct Steps
    {
        float fine, normal, coarse;
    };
    ValueControl (std::vector<juce::RangedAudioParameter*> parameters, juce::Rectangle<float> imageArea, Steps steps,
                  std::function<int()> which = {});

    std::function<void()> onActivate;

protected:
    bool step (Step s) override;
    bool activate() override;

private:
    Steps steps;
};

// The keys of one parameter: a switch toggles, a slope key cycles, a row of keys selects one of its
// values. Space or Return presses it (a row moves to its next key), the arrows move along a row or
// switch a switch, Delete goes back to the default.
class SelectorControl : public ParameterControl
{
public:
    enum class Kind
    {
        toggle, cycle, select
    };
    SelectorControl (juce::RangedAudioParameter& parameter, juce::Rectangle<float> imageArea, Kind kind, std::vector<float> values);

    // Set by the editor where a selection brings more than its own value (a doubler character).
    std::function<void (float value)> select;

protected:
    // A press of the pointer on its key of `keyValue` (see KeyRowControl): a switch toggles, a slope
    // key cycles, a key of a row selects its value. Each press is one gesture; a press that changes
    // nothing sends nothing.
    void pressKey (float keyValue);
    bool step (Step s) override;
    bool activate() override;
    void set (float plainValue) override { choose (plainValue); }

    std::vector<float> values; // a row's values in key order

private:
    void choose (float value);

    Kind kind;
};
