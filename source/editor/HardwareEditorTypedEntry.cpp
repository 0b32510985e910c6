#include "HardwareEditor.h"

// Typed entry over a number field: the one box (see ValueEntry.h), opened by a double-click on the
// display or by Space or Return on its control.

void HardwareEditor::editField (int index)
{
    if (index < 0 || index >= (int) numberFields.size())
        return;
    const auto& field = numberFields[(size_t) index];
    // The delay mixes' displays leave the keyboard to their mix strips.
    PanelControl* control = displays[(size_t) index];
    for (auto* strip : mixStrips)
        if (! control->getWantsKeyboardFocus() && strip->isFor (param (field.parameter)))
            control = strip;
    entry.open (field, view(), panelFont (1.0f), value (field.parameter), control);
}
