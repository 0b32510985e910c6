#include "HardwareEditor.h"

#include <cmath>

#include "FilterScreen.h"
#include "PanelSections.h"

// A press goes to the first thing under it in the dispatch order of panel::targetAt. Right button
// or Ctrl opens a context menu instead; Alt resets what is pressed; Shift makes drags fine.

juce::Point<float> HardwareEditor::toImage (const juce::MouseEvent& event) const
{
    return panel::ViewTransform::forWindow (getWidth(), getHeight()).toImage (event.position);
}

void HardwareEditor::mouseDown (const juce::MouseEvent& event)
{
    pointer = pressPoint = toImage (event);
    bay.move (pointer); // a held cable's end is where the press is, also with no move before it
    // A press can only come while another drag is open when a release went missing; never leave
    // the host with a gesture that is not closed.
    finishDrag();
    pressEdit.reset();
    pressEdit.emplace (fx);
    readout.hover ({}, now()); // hovering ends with a press, until the pointer moves again
    dismissNotice(); // a notice stays until the next action
    bay.hover ({});  // a press, and the drag it may start, ends the jack's highlight

    const auto& mods = event.mods;
    if (mods.isRightButtonDown() || mods.isCtrlDown())
    {
        openContextMenu (pointer);
        return;
    }
    if (bay.replug (pointer))
        return;

    using panel::PanelTarget;
    const auto target = panel::targetAt (pointer, knobs, keys, numberFields);
    switch (target.kind)
    {
        case PanelTarget::presetDisplay:
        case PanelTarget::newKey:
        case PanelTarget::saveKey:
        case PanelTarget::loadKey:
        case PanelTarget::clearPatching:
        case PanelTarget::bypassKey:
        case PanelTarget::insertKey:
        case PanelTarget::mixStrip:
        case PanelTarget::undoKey:
        case PanelTarget::redoKey:
        case PanelTarget::compareKey:
        case PanelTarget::previousPreset:
        case PanelTarget::nextPreset:
            pressFixedRegion (target, mods);
            if (target.kind == PanelTarget::mixStrip)
                showReadout (pointer, ! mods.isAltDown());
            return;
        default:
            break;
    }

    // From here on a press drops any cable that was held.
    bay.drop();
    switch (target.kind)
    {
        case PanelTarget::outputJack: bay.press ({ target.index, true }, pointer); break;
        case PanelTarget::inputJack: bay.press ({ target.index, false }, pointer); break;
        case PanelTarget::numberField: pressField (target.index, mods); break;
        case PanelTarget::knob: pressKnob (target.index, mods); break;
        case PanelTarget::key: pressKey (target.index, mods); break;
        case PanelTarget::filterDisplay: pressFilterDisplay (mods); break;
        default: break;
    }
    // A drag shows its value until it ends; an Alt reset shows the value it went back to.
    if (target.kind == PanelTarget::numberField || target.kind == PanelTarget::knob || target.kind == PanelTarget::filterDisplay)
        showReadout (pointer, ! mods.isAltDown());
}

void HardwareEditor::pressFixedRegion (const panel::PanelTarget& target, const juce::ModifierKeys& mods)
{
    using panel::PanelTarget;
    switch (target.kind)
    {
        case PanelTarget::presetDisplay: browser.open(); break;
        case PanelTarget::newKey: browser.initialise(); break;
        case PanelTarget::saveKey: browser.file (true); break;
        case PanelTarget::loadKey: browser.file (false); break;
        case PanelTarget::clearPatching: bay.clearAll(); break;
        case PanelTarget::bypassKey: toggleOrReset (velmorafx::param::bypass, mods.isAltDown()); break;
        case PanelTarget::insertKey: toggleOrReset (*panel::moduleInsert (target.index), mods.isAltDown()); break;
        case PanelTarget::mixStrip: pressMixStrip (target.index, mods); break;
        case PanelTarget::undoKey: fx.undo(); break;
        case PanelTarget::redoKey: fx.redo(); break;
        case PanelTarget::compareKey: fx.selectSlot (target.index); break;
        case PanelTarget::previousPreset: browser.step (-1); break;
        case PanelTarget::nextPreset: browser.step (1); break;
        default: break;
    }
}

void HardwareEditor::toggleOrReset (Param index, bool reset)
{
    if (reset)
        resetParameter (index);
    else
        set (index, 1.0f - value (index));
}

void HardwareEditor::pressMixStrip (int strip, const juce::ModifierKeys& mods)
{
    if (mods.isAltDown())
        resetParameter (panel::moduleAmount (strip));
    else
        mixStrips[(size_t) strip]->press (pointer, mods);
}

void HardwareEditor::pressField (int index, const juce::ModifierKeys& mods)
{
    const auto& field = numberFields[(size_t) index];
    if (mods.isAltDown())
    {
        resetParameter (field.parameter);
        return;
    }
    displays[(size_t) index]->press (pointer);
}

void HardwareEditor::pressKnob (int index, const juce::ModifierKeys& mods)
{
    if (mods.isAltDown())
        resetParameter (knobParameter (index));
    else
        knobControls[(size_t) index]->press (pointer);
}

void HardwareEditor::pressKey (int index, const juce::ModifierKeys& mods)
{
    const auto& key = keys[(size_t) index];
    if (mods.isAltDown())
    {
        resetParameter (key.parameter);
        return;
    }
    // The display under a step key takes its presses first.
    auto& p = param (key.parameter);
    for (auto* row : keyRows)
        if (row->isFor (p))
            row->pressKey (key.value);
    repaint();
}

void HardwareEditor::pressFilterDisplay (const juce::ModifierKeys& mods)
{
filterScreen.press (pointer, mods);
}
