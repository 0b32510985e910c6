#pragma once

#include "PanelControl.h"
#include "Patch.h"

// A jack of the patch bay. The pointer takes it within the bay's reach of its centre and hands the
// press to the bay (see PatchBay::press). Return on an output jack picks a cable up, Return on an
// input jack plugs a cable in the hand into it; Delete clears the jack's cables. It says what it
// connects.
class JackControl : public PanelControl
{
public:
    struct Actions
    {
        std::function<void (int port, bool output, juce::Point<float> at)> press; // the pointer
        std::function<bool (int port, bool output)> plug;  // Return: whether something happened
        std::function<void (int port, bool output)> clear; // Delete
        std::function<void (int port, bool output)> focused;
        std::function<velmorafx::Patch()> patch;           // the routing shown
    };

    JackControl (int port, bool output, Actions actions);

    juce::String valueText() const override;
    void focusGained (FocusChangeType cause) override;

    bool hits (juce::Point<float> point) const override;
    void pointerDown (const PanelPointer& pointer) override { act.press (port, output, pointer.point); }
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::CrosshairCursor; }

    // "Delay 1 out", "Output in": a routing port's name on the panel.
    static juce::String jackName (int port, bool output);

protected:
    bool activate() override { return act.plug (port, output); }
    std::unique_ptr<juce::AccessibilityValueInterface> valueInterface() override;
    bool reset() override
    {
        act.clear (port, output);
        valueChanged();
        return true;
    }

private:
    int port;
    bool output;
    Actions act;
};
