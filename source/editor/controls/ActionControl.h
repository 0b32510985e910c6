#pragma once

#include "PanelControl.h"

// A key on the panel that does something rather than setting a parameter (NEW, SAVE, LOAD, CLEAR
// PATCHING, the preset display): Space or Return does it.
class ActionControl : public PanelControl
{
public:
    ActionControl (const juce::String& title, juce::Rectangle<float> imageArea, std::function<void()> action)
        : PanelControl (title, imageArea, juce::AccessibilityRole::button), run (std::move (action))
    {
    }

protected:
    bool activate() override
    {
        run();
        return true;
    }
    juce::AccessibilityActions actions() override
    {
        return PanelControl::actions().addAction (juce::AccessibilityActionType::press, [this] { run(); });
    }

private:
    std::function<void()> run;
};
