#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "PanelGeometry.h"
#include "PanelPointer.h"
#include "Processor.h"
#include "ValueReadout.h"

class PatchBay;

// The window's mouse and keys, mapped into image pixels. Presses, double-clicks and wheel turns go
// to the panel's parts by their hit tests, front-most first (see PointerTarget), drags and the
// release to what the press opened. What none of them takes is handled here: the right button or
// Ctrl opens a context menu, a held cable is re-plugged or dropped, the jack under the pointer is
// highlighted, the read-out follows the hover, the cursor shows what a press would take; Escape
// abandons any drag, Tab moves the focus, the undo keys undo. Each press, from its press to its
// release, is one step of the edit history. Message thread.
class InputRouter
{
public:
    // What it asks of the window around it.
    struct Window
    {
        juce::Component& component;                       // repainted, and showing the cursor
        std::function<void (juce::Point<float>)> contextMenu; // at an image point
        std::function<void()> dismissNotice;
        std::function<bool (bool forward)> moveFocus;     // Tab and Shift+Tab
        std::function<double()> now;                      // the read-out's clock, milliseconds
        std::function<void()> timeMatters;                // the read-out waits on time
    };

    InputRouter (VelmoraFXProcessor& processor, PatchBay& bay, ValueReadout& readout, Window window);

    // The parts of the panel the pointer reaches, front-most first.
    void reach (std::vector<PointerTarget*> targets);
    // The front-most part under an image point, nullptr when none.
    PointerTarget* targetAt (juce::Point<float> point) const;

    void mouseDown (const juce::MouseEvent& event, const panel::ViewTransform& view);
    void mouseDrag (const juce::MouseEvent& event, const panel::ViewTransform& view);
    void mouseUp (const juce::MouseEvent& event, const panel::ViewTransform& view);
    void mouseDoubleClick (const juce::MouseEvent& event, const panel::ViewTransform& view);
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel, const panel::ViewTransform& view);
    void mouseMove (const juce::MouseEvent& event, const panel::ViewTransform& view);
    void mouseExit();
    bool keyPressed (const juce::KeyPress& key);
    // Ctrl+Z undoes the last edit, Ctrl+Shift+Z and Ctrl+Y redo; false for any other key.
    bool undoKey (const juce::KeyPress& key);

    // Ends every gesture the last press opened, and the read-out it held.
    void finishDrag();
    // Ends the edit step of a press still open (the window closing).
    void close();

    // Where the pointer last pressed, dragged or let go, image pixels: menus open there (one opened
    // from the keyboard moves it to the control's place).
    juce::Point<float> pointer;

private:
    PanelPointer at (const juce::MouseEvent& event, const panel::ViewTransform& view);
    void showReadout (juce::Point<float> point, bool held);

    VelmoraFXProcessor& fx;
    PatchBay& bay;
    ValueReadout& readout;
    Window window;
    std::vector<PointerTarget*> targets;
    PointerTarget* pressed = nullptr; // what the last press opened, until its release
    juce::Point<float> pressPoint;
    std::optional<VelmoraFXProcessor::EditScope> pressEdit;
};
