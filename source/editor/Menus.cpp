#include "HardwareEditor.h"

// The context menus, the presets menu and preset files. Until they exist these presses do nothing.

void HardwareEditor::advanced (juce::Point<float>) {}

void HardwareEditor::presetsMenu() {}

void HardwareEditor::file (bool) {}

void HardwareEditor::whichCableMenu (int, const std::vector<int>&) {}
