#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "PanelGeometry.h"
#include "PanelPointer.h"

// A part of the panel that the keyboard and assistive technology reach: it takes the focus in the
// panel's order, draws the focus ring over its part of the artwork, turns keys into changes of its
// own and says what it is and what it shows. The window's pointer events pass through it to the
// editor, which offers them to the controls by their hit tests (see PointerTarget); the editor draws
// the artwork under it and, over everything, the ring of the focused control.
class PanelControl : public juce::Component, public PointerTarget
{
public:
    PanelControl (const juce::String& title, juce::Rectangle<float> imageArea, juce::AccessibilityRole role);

    // Where it sits, in image pixels, and its bounds in a window with this view.
    juce::Rectangle<float> imageArea() const noexcept { return area; }
    void place (const panel::ViewTransform& view);
    // A control the pointer does not reach (a setting shown only in a menu, a group) hits nothing.
    bool hits (juce::Point<float>) const override { return false; }

    // What it is and what it shows, as assistive technology reads them out.
    virtual juce::String accessibleTitle() const { return getTitle(); }
    virtual juce::String valueText() const { return {}; }

    // The menu key or Shift+F10: the context menu of the control's place on the panel.
    std::function<void (PanelControl&)> onContextMenu;
    // A key stepped it or set it back (the value read-out shows what it did).
    std::function<void (PanelControl&)> onKeyChange;

    // The focus ring, drawn by the editor around `area` (its window pixels).
    static void paintFocusRing (juce::Graphics& g, juce::Rectangle<int> area);

    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

protected:
    // A keyboard step: arrows one step, with Shift a fine one, Page Up and Down a coarse one, Home
    // and End to the ends of the range. Each returns whether the key was used.
    enum class Step
    {
        up, down, fineUp, fineDown, coarseUp, coarseDown, first, last
    };
    virtual bool step (Step) { return false; }
    // Space or Return.
    virtual bool activate() { return false; }
    // Delete or Backspace.
    virtual bool reset() { return false; }

    // Passes on whether a key was used, telling `onKeyChange` when it was.
    bool keyChanged (bool used);

    // What it shows has changed: tells assistive technology.
    void valueChanged();

    // Assistive technology's view of the value, or none for a control that only acts.
    virtual std::unique_ptr<juce::AccessibilityValueInterface> valueInterface() { return nullptr; }
    virtual juce::AccessibilityActions actions();

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    juce::Rectangle<float> area;
    juce::AccessibilityRole role;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelControl)
};
