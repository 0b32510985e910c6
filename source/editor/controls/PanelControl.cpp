/*
 * Gives a panel control its keyboard, focus and accessibility behaviour. A key press is sorted by
 * its modifiers and code into a step, a reset, an activation or the context menu, and the virtual
 * methods carry it out. Each returns whether it used the key; steps and resets pass that answer
 * through `keyChanged`, which tells the listener. The bounds set by `place` also mark out the
 * focus ring and the area repainted when the focus moves.
 */
#include "PanelControl.h"

PanelControl::PanelControl (const juce::String& title, juce::Rectangle<float> imageArea, juce::AccessibilityRole accessibilityRole)
    : area (imageArea), role (accessibilityRole)
{
    setTitle (title);
    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (false, false);
}

void PanelControl::place (const panel::ViewTransform& view)
{
    const auto topLeft = view.toWindow (area.getTopLeft()), bottomRight = view.toWindow (area.getBottomRight());
    // Rounded outwards to whole pixels, then grown by 3 on each side: an edge pair of 10.4 and
    // 20.2 becomes 10 and 21, then 7 and 24.
    setBounds (juce::Rectangle<float> (topLeft, bottomRight).getSmallestIntegerContainer().expanded (3));
}

void PanelControl::paintFocusRing (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (0xfff2b24a));
    // The inset of 1 is half the line's thickness of 2, so the stroke stays inside `area` and a
    // repaint of that area covers it.
    g.drawRoundedRectangle (area.toFloat().reduced (1.0f), 3.0f, 2.0f);
}

// The ring is the window's to draw: the window repaints where it comes and goes.
void PanelControl::focusGained (FocusChangeType)
{
    auto* window = getTopLevelComponent();
    // The bounds are converted because the repaint is asked of the top-level component, in its own
    // coordinates.
    window->repaint (window->getLocalArea (this, getLocalBounds()));
}

void PanelControl::focusLost (FocusChangeType cause) { focusGained (cause); }

bool PanelControl::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool shift = mods.isShiftDown();
    // Reported as unused, so that shortcuts with these modifiers can travel on to other key
    // handlers.
    if (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::F10Key && shift)
    {
        if (onContextMenu == nullptr)
            return false;
        onContextMenu (*this);
        return true;
    }
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        return keyChanged (step (shift ? Step::fineUp : Step::up));
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        return keyChanged (step (shift ? Step::fineDown : Step::down));
    // Has to follow the arrows and F10, which give Shift a meaning; with any key below, Shift
    // leaves the key unused.
    if (shift)
        return false;
    if (code == juce::KeyPress::pageUpKey)
        return keyChanged (step (Step::coarseUp));
    if (code == juce::KeyPress::pageDownKey)
        return keyChanged (step (Step::coarseDown));
    if (code == juce::KeyPress::homeKey)
        return keyChanged (step (Step::first));
    if (code == juce::KeyPress::endKey)
        return keyChanged (step (Step::last));
    if (code == juce::KeyPress::spaceKey || code == juce::KeyPress::returnKey)
        return activate();
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        return keyChanged (reset());
    return false;
}

bool PanelControl::keyChanged (bool used)
{
    // The step or reset has already run when its result arrives here, so the listener sees the
    // control after the change.
    if (used && onKeyChange)
        onKeyChange (*this);
    return used;
}

void PanelControl::valueChanged()
{
    // JUCE gives no handler for a component that is not accessible, and then there is nobody to
    // tell.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

juce::AccessibilityActions PanelControl::actions()
{
    return juce::AccessibilityActions().addAction (juce::AccessibilityActionType::focus, [this] { grabKeyboardFocus(); });
}

std::unique_ptr<juce::AccessibilityHandler> PanelControl::createAccessibilityHandler()
{
    struct Handler : juce::AccessibilityHandler
    {
        Handler (PanelControl& c, juce::AccessibilityRole r, juce::AccessibilityActions a, Interfaces i)
            : juce::AccessibilityHandler (c, r, std::move (a), std::move (i)), control (c)
        {
        }
        juce::String getTitle() const override { return control.accessibleTitle(); }
        // The controls sit in a layer of no size that is never painted (see PanelControls), which
        // the framework would otherwise take for hidden; they cover their artwork on the screen.
        juce::AccessibleState getCurrentState() const override
        {
            return juce::AccessibilityHandler::getCurrentState().withAccessibleOffscreen();
        }
        PanelControl& control;
    };
    // The actions and the value interface are asked for once, when the handler is made; a null
    // interface means the control offers no value.
    return std::make_unique<Handler> (*this, role, actions(), juce::AccessibilityHandler::Interfaces { valueInterface() });
}
