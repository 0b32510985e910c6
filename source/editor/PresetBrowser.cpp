/*
 * Builds the preset menu, carries out the item picked from it and runs the file dialogs for saving
 * and loading. open() gives each entry a numeric id, the panel's browse hook hands the picked id
 * to choose(), and the id's range decides what runs. The processor reports a failed save or load
 * as text, which is passed on as a notice.
 */
#include "PresetBrowser.h"

#include "PatchBay.h"
#include "PresetFiles.h"
#include "Processor.h"

namespace
{
enum PresetItem
{
    newItem = 100,
    saveItem = 101,
    loadItem = 102,
    seriesItem = 103,
    firstUserItem = 1000, // programs are 1 … 23
};
} // namespace

PresetBrowser::PresetBrowser (VelmoraFXProcessor& processor, PatchBay& patchBay, Panel panelAround)
    : fx (processor), bay (patchBay), around (std::move (panelAround)), folder (velmorafx::presets::folder())
{
}

void PresetBrowser::open()
{
    juce::PopupMenu items;
    items.addItem (newItem, "New / INIT");
    items.addItem (saveItem, "Save preset...");
    items.addItem (loadItem, "Load preset...");
    items.addItem (seriesItem, "Series / insert setup");
    const int current = fx.getCurrentProgram();
    // The id is the program index plus one, since a popup menu keeps 0 for no choice; choose()
    // takes the one off again.
    for (int i = 0; i < fx.getNumPrograms(); ++i)
        items.addItem (i + 1, fx.getProgramName (i), true, i == current);
    // Kept in a member because the ids are positions in this list: id 1002 means userPresets[2],
    // the third file as listed when the menu was opened.
    userPresets = velmorafx::presets::list (folder);
    for (int i = 0; i < userPresets.size(); ++i)
        items.addItem (firstUserItem + i, "User / " + userPresets[i].getFileNameWithoutExtension());
    around.browse (items, [this] (int id) { choose (id); });
}

void PresetBrowser::choose (int itemId)
{
    if (itemId == newItem)
        initialise();
    else if (itemId == saveItem || itemId == loadItem)
        file (itemId == saveItem);
    else if (itemId == seriesItem)
        seriesSetup();
    else if (itemId >= firstUserItem)
    {
        if (itemId - firstUserItem < userPresets.size())
            loadFrom (userPresets[itemId - firstUserItem]);
    }
    else
    {
        fx.setCurrentProgram (itemId - 1);
    }
    around.changed();
}

void PresetBrowser::initialise()
{
    fx.initialise();
    bay.drop();
    around.changed();
}

void PresetBrowser::seriesSetup()
{
    fx.seriesSetup();
    bay.drop();
    around.changed();
}

juce::File PresetBrowser::dialogStart (bool save) const
{
    const auto name = juce::File::createLegalFileName (fx.presetName().trim());
    // Only a save with a name left after trimming and removing illegal characters suggests a file;
    // otherwise the dialog starts in the folder itself.
    return save && name.isNotEmpty() ? folder.getChildFile (name + velmorafx::presets::extension) : folder;
}

void PresetBrowser::file (bool save)
{
    if (save)
        folder.createDirectory();
    // launchAsync returns at once, so the chooser is a member that outlasts this call while its
    // dialog is open.
    chooser = std::make_unique<juce::FileChooser> (save ? "Save VelmoraFX preset" : "Load VelmoraFX preset", dialogStart (save),
                                                   velmorafx::presets::pattern, true);
    using Browser = juce::FileBrowserComponent;
    const int modes = Browser::canSelectFiles | (save ? Browser::saveMode | Browser::warnAboutOverwriting : Browser::openMode);
    chooser->launchAsync (modes, [this, save] (const juce::FileChooser& done) {
        const auto chosen = done.getResult();
        if (chosen == juce::File())
            return; // cancelled
        if (save)
            saveTo (chosen);
        else
            loadFrom (chosen);
    });
}

void PresetBrowser::saveTo (const juce::File& chosen)
{
    if (const auto problem = fx.savePreset (chosen); problem.isNotEmpty())
        around.notify ("Preset " + chosen.getFileNameWithoutExtension() + " not saved: " + problem);
    around.changed();
}

bool PresetBrowser::loadFrom (const juce::File& preset)
{
    // An empty text means success; a failed load returns before changed() is called here.
    if (const auto problem = fx.loadPreset (preset); problem.isNotEmpty())
    {
        around.notify ("Preset not loaded: " + problem);
        return false;
    }
    around.changed();
    return true;
}
