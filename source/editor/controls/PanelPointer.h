#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ValueReadout.h"

// One pointer event as a part of the panel receives it: where, in image pixels, with which keys
// held, and how many window pixels an image pixel is at the window's size now.
struct PanelPointer
{
    juce::Point<float> point;
    juce::ModifierKeys mods;
    float windowScale = 1;
};

// A part of the panel the pointer reaches. The editor offers every event to its parts front-most
// first (see InputRouter): the first part whose `hits` says yes takes a press and keeps its drag and
// release; a double-click or a wheel turn goes to the first part under it that uses it.
class PointerTarget
{
public:
    virtual ~PointerTarget() = default;

    virtual bool hits (juce::Point<float> imagePoint) const = 0;
    virtual void pointerDown (const PanelPointer&) {}
    virtual void pointerDrag (const PanelPointer&) {}
    virtual void pointerUp (const PanelPointer&) {}
    // The press ends without its release (Escape, an undo, a press that lost its release): whatever
    // the release would still have done is not done.
    virtual void pointerAbandon() {}
    // Whether it used the double-click, or the wheel's `step` (see WheelState::step).
    virtual bool doubleClick (const PanelPointer&) { return false; }
    virtual bool wheel (const PanelPointer&, float /*step*/) { return false; }

    virtual juce::MouseCursor::StandardCursorType cursor() const { return juce::MouseCursor::PointingHandCursor; }
    // What the value read-out shows for it at a point (held while its press lasts), if anything.
    virtual std::optional<ValueReadout::Subject> readoutSubject (juce::Point<float>) const { return std::nullopt; }
    // The keys and displays of the preset row, the output keys and the mix strips sit apart from the
    // patch bay: a press on them leaves a cable in the hand.
    virtual bool keepsHeldCable() const { return false; }
    // A right-click's own menu, where it has one; false leaves it to the panel's context menus.
    virtual bool contextMenu() { return false; }
};
