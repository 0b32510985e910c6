/*
 * Runs the preset menu inside the editor: presets() numbers the entries, choosePreset() turns the
 * picked id back into an action, and file() opens a dialog whose callback ends in savePresetTo()
 * or loadPresetFrom(). Those two show the processor's error text as a notice when there is one.
 */
#include "HardwareEditor.h"

#include "PresetFiles.h"

// The preset browser behind the preset display, and the preset files behind SAVE and LOAD.

namespace
{
enum PresetItem
{
    // Program ids grow from 1 and must stay below this value: a hundredth program would get id 100
    // and be taken for newItem.
    newItem = 100,
    saveItem = 101,
    loadItem = 102,
    seriesItem = 103,
    firstUserItem = 1000, // programs are 1 … 23
};
} // namespace

void HardwareEditor::presets()
{
    juce::PopupMenu items;
    items.addItem (newItem, "New / INIT");
    items.addItem (saveItem, "Save preset...");
    items.addItem (loadItem, "Load preset...");
    items.addItem (seriesItem, "Series / insert setup");
    const int current = fx.getCurrentProgram();
    for (int i = 0; i < fx.getNumPrograms(); ++i)
        items.addItem (i + 1, fx.getProgramName (i), true, i == current);
    userPresets = velmorafx::presets::list (presetFolder);
    for (int i = 0; i < userPresets.size(); ++i)
        items.addItem (firstUserItem + i, "User / " + userPresets[i].getFileNameWithoutExtension());
    menu.open (*this, items, {}, [this] (int id) { choosePreset (id); }, true);
}

void HardwareEditor::choosePreset (int itemId)
{
    if (itemId == newItem)
        initialise();
    else if (itemId == saveItem || itemId == loadItem)
        file (itemId == saveItem);
    else if (itemId == seriesItem)
        seriesSetup();
    else if (itemId >= firstUserItem)
    {
        // Turns the id back into a list position, so 1000 is the first file; an id past the end of
        // the list loads nothing.
        if (itemId - firstUserItem < userPresets.size())
            loadPresetFrom (userPresets[itemId - firstUserItem]);
    }
    else
    {
        fx.setCurrentProgram (itemId - 1);
    }
    repaint();
}

void HardwareEditor::initialise()
{
    fx.initialise();
    bay.drop();
    repaint();
}

void HardwareEditor::seriesSetup()
{
    fx.seriesSetup();
    bay.drop();
    repaint();
}

void HardwareEditor::file (bool save)
{
    // Saving needs the folder to exist before the dialog starts in it; loading creates nothing.
    if (save)
        presetFolder.createDirectory();
    chooser = std::make_unique<juce::FileChooser> (save ? "Save VelmoraFX preset" : "Load VelmoraFX preset", presetFolder,
                                                   velmorafx::presets::pattern, true);
    using Browser = juce::FileBrowserComponent;
    const int modes = Browser::canSelectFiles | (save ? Browser::saveMode | Browser::warnAboutOverwriting : Browser::openMode);
    // The editor can be closed while the dialog is open, so the callback holds a SafePointer,
    // which becomes null when the editor is deleted, instead of a plain this.
    chooser->launchAsync (modes, [editor = juce::Component::SafePointer<HardwareEditor> (this), save] (const juce::FileChooser& done) {
        const auto chosen = done.getResult();
        if (editor == nullptr || chosen == juce::File())
            return; // closed meanwhile, or cancelled
        if (save)
            editor->savePresetTo (chosen);
        else
            editor->loadPresetFrom (chosen);
    });
}

void HardwareEditor::savePresetTo (const juce::File& chosen)
{
    if (const auto problem = fx.savePreset (chosen); problem.isNotEmpty())
        notify ("Preset " + chosen.getFileNameWithoutExtension() + " not saved: " + problem);
    repaint();
}

bool HardwareEditor::loadPresetFrom (const juce::File& file)
{
    // On failure notify() already repaints, so the early return needs no repaint of its own.
    if (const auto problem = fx.loadPreset (file); problem.isNotEmpty())
    {
        notify ("Preset not loaded: " + problem);
        return false;
    }
    repaint();
    return true;
}
