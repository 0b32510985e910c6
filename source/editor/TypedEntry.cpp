#include "HardwareEditor.h"

#include "DisplayRules.h"

// One text box serves every number field: a double-click places it over the field with the value
// shown there, Return writes what was typed, Escape or a click elsewhere leaves the value alone.

void HardwareEditor::editField (int index)
{
    if (index < 0 || index >= (int) numberFields.size())
        return;
    const auto& field = numberFields[(size_t) index];
    entry.parameter = field.parameter;
    entry.editScale = field.scale;

    const auto box = ValueEntry::boxFor (field, panel::ViewTransform::forWindow (getWidth(), getHeight()));
    valueEditor.setBounds (box);
    valueEditor.setFont (panelFont ((float) box.getHeight() * 0.62f)); // the displays' own typeface
    valueEditor.setText (juce::String (panel::roundedNumber ((double) value (field.parameter) * field.scale)), false);
    valueEditor.setVisible (true);
    valueEditor.toFront (true);
    valueEditor.grabKeyboardFocus();
    valueEditor.selectAll();
}

void HardwareEditor::commitTypedValue()
{
    if (const auto typed = ValueEntry::displayValue (valueEditor.getText()))
        numericSet (entry.parameter, (float) (*typed / entry.editScale));
    closeTypedEntry();
}

void HardwareEditor::closeTypedEntry() { valueEditor.setVisible (false); }
