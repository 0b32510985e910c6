#include "HardwareEditor.h"

#include "PanelDrawing.h"

// A key of a control as a step of the edit history, the A/B keys' own menu and highlight. The
// history itself is the processor's (VelmoraFXProcessor::EditScope): every press, key, wheel run,
// typed entry and menu choice of the panel is one step of it (undo and redo from the keyboard: see
// InputRouter::undoKey).

bool HardwareEditor::KeyEdits::keyPressed (const juce::KeyPress& key, juce::Component* control)
{
    // Listeners hear a key before the control does; the control's own answer decides whether the key
    // goes on, and a key it does not use changes nothing the second time it is offered.
    const VelmoraFXProcessor::EditScope step { fx };
    return control->keyPressed (key);
}

void HardwareEditor::compareMenu()
{
    juce::PopupMenu items;
    items.addItem (1, "Copy A to B");
    items.addItem (2, "Copy B to A");
    menuFor (items, [this] (int id) {
        fx.copySlot (id == 1 ? 0 : 1);
        repaint();
    });
}

// The key of the slot in use is lit, as BYPASS is while it is on.
void HardwareEditor::paintCompareKeys (juce::Graphics& g)
{
    // The colour set here would tint the layers drawn after it.
    const juce::Graphics::ScopedSaveState kept (g);
    const auto box = panel::regionBox ({ panel::PanelTarget::compareKey, fx.compareSlot() });
    panel::fillRounded (g, box.reduced (0.0f, 4.425f), 2.0f, juce::Colour (0x40f6d2a0));
}
