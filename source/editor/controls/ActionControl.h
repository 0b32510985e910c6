#pragma once

#include "PanelControl.h"

// A key on the panel that does something rather than setting a parameter (NEW, SAVE, LOAD, CLEAR
// PATCHING, the preset display, undo and redo, the A/B keys): a press of the pointer on it, Space or
// Return does it. The keys sit apart from the patch bay, so a press on them leaves a cable in the
// hand. A key may have a right-click menu of its own (`menu`).
class ActionControl : public PanelControl
{
public:
    ActionControl (const juce::String& title, juce::Rectangle<float> imageArea, std::function<void()> action)
        : PanelControl (title, imageArea, juce::AccessibilityRole::button), run (std::move (action))
    {
    }

    std::function<void()> menu;

    bool hits (juce::Point<float> point) const override { return imageArea().contains (point); }
    void pointerDown (const PanelPointer&) override { run(); }
    bool keepsHeldCable() const override { return true; }
    bool contextMenu() override
    {
        if (! menu)
            return false;
        menu();
        return true;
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
