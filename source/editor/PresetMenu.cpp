#include "HardwareEditor.h"

#include "DisplayRules.h"
#include "PresetFiles.h"

// The preset browser behind the preset display, and the preset files behind SAVE and LOAD.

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
        if (itemId - firstUserItem < userPresets.size())
            loadPresetFrom (userPresets[itemId - firstUserItem]);
    }
    else
    {
        fx.setCurrentProgram (itemId - 1);
        shownProgram = itemId - 1;
        presetName = programName (itemId - 1);
    }
    repaint();
}

void HardwareEditor::seriesSetup()
{
    initialise();
    patchCommit (panel::serialPatch());
    for (const char* id : { "insert0", "insert1", "insert2", "insert5" })
        set (id, 1);
    set ("on3", 0); // filter and distortion off
    set ("on4", 0);
    set ("amount0", 25);
    set ("amount1", 25);
    set ("amount2", 20);
    set ("amount5", 35);
    set ("delay1Division", 3); // 1/8
    set ("delay2Division", 4); // 1/4
    set ("mix", 100);
    presetName = "Series / Insert";
}

void HardwareEditor::file (bool save)
{
    if (save)
        presetFolder.createDirectory();
    chooser = std::make_unique<juce::FileChooser> (save ? "Save VelmoraFX preset" : "Load VelmoraFX preset", presetFolder,
                                                   velmorafx::presets::pattern, true);
    using Browser = juce::FileBrowserComponent;
    const int modes = Browser::canSelectFiles | (save ? Browser::saveMode | Browser::warnAboutOverwriting : Browser::openMode);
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
    const auto target = chosen.withFileExtension (velmorafx::presets::extension);
    juce::MemoryBlock bytes;
    fx.getStateInformation (bytes);
    // An empty state would make an empty preset of an older, good one: leave the file alone.
    auto problem = bytes.isEmpty() ? "the plug-in gave no state to save" : velmorafx::presets::write (target, bytes);
    if (problem.isNotEmpty())
    {
        notify ("Preset " + target.getFileNameWithoutExtension() + " not saved: " + problem);
        return;
    }
    shownProgram = fx.getCurrentProgram();
    presetName = target.getFileNameWithoutExtension();
    repaint();
}

bool HardwareEditor::loadPresetFrom (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String problem;
    if (! velmorafx::presets::read (file, fx.parameters(), bytes, problem))
    {
        notify ("Preset not loaded: " + problem);
        return false;
    }
    fx.setStateInformation (bytes.getData(), (int) bytes.getSize());
    shownProgram = fx.getCurrentProgram();
    presetName = file.getFileNameWithoutExtension();
    repaint();
    return true;
}
