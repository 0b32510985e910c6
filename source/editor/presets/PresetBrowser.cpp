/*
 * Builds the preset menu, carries out the choice made in it, steps through the entries and runs
 * the file dialog for saving and loading. Menu choices, steps and dialog answers that name a file
 * to load meet in loadFrom(), where an error text from the processor becomes a notice. Menu and
 * dialog answer later through callbacks, so what those need is kept in members: the listed files
 * and the chooser.
 */
#include "PresetBrowser.h"

#include "PresetFiles.h"
#include "Processor.h"

namespace
{
// The id alone tells choose() what was picked: 3 is the program with index 2, 1002 the user preset
// with index 2. Program ids have to stay below 100 to keep clear of the commands.
enum PresetItem
{
    newItem = 100,
    saveItem = 101,
    loadItem = 102,
    seriesItem = 103,
    firstUserItem = 1000, // programs are 1 … 23
};
} // namespace

PresetBrowser::PresetBrowser (VelmoraFXProcessor& processor, Panel panelAround)
    : fx (processor), around (std::move (panelAround)), folder (velmorafx::presets::folder())
{
}

void PresetBrowser::open()
{
    juce::PopupMenu items;
    items.addItem (newItem, "New / INIT");
    items.addItem (saveItem, "Save preset...");
    items.addItem (loadItem, "Load preset...");
    items.addItem (seriesItem, "Series / insert setup");
    // The tick is on the entry last chosen, on none after NEW or a setup.
    const auto origin = fx.presetOrigin();
    for (int i = 0; i < fx.getNumPrograms(); ++i)
        items.addItem (i + 1, fx.getProgramName (i), true, origin.isEntry (i));
    // choose() turns ids back into positions in this list, so it has to stay as it was when the
    // menu was built; step() lists the folder into a variable of its own.
    userPresets = velmorafx::presets::list (folder);
    // A file that would not load is listed apart and greyed; choosing it says why.
    std::vector<int> unusable;
    // Positions are collected rather than files, so a preset moved to the lower section keeps the
    // id that matches its place in `userPresets`.
    for (int i = 0; i < userPresets.size(); ++i)
    {
        if (! loads (userPresets[i]))
            unusable.push_back (i);
        else
            items.addItem (firstUserItem + i, "User / " + userPresets[i].getFileNameWithoutExtension(), true,
                           origin.isEntry (userPresets[i]));
    }
    if (! unusable.empty())
        items.addSectionHeader ("CANNOT BE LOADED");
    for (const int i : unusable)
        items.addItem (firstUserItem + i, "User / " + userPresets[i].getFileNameWithoutExtension(), false);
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

bool PresetBrowser::loads (const juce::File& preset)
{
    juce::MemoryBlock bytes;
    juce::String problem;
    // The file is really read, into a buffer that is then thrown away; the problem text is dropped
    // too, as just the yes or no matters here.
    return velmorafx::presets::read (preset, fx.parameters(), bytes, problem).has_value();
}

void PresetBrowser::step (int delta)
{
    // The presets that load, in the browser's order.
    auto presets = velmorafx::presets::list (folder);
    presets.removeIf ([this] (const juce::File& preset) { return ! loads (preset); });
    const int programs = fx.getNumPrograms(), entries = programs + presets.size();
    const auto origin = fx.presetOrigin();
    // A program is known by its index; a user preset is looked up in the list and placed after the
    // programs. One that no longer loads is not found and counts as none.
    int at = origin.program >= 0 ? origin.program : -1;
    for (int i = 0; at < 0 && i < presets.size(); ++i)
        if (origin.isEntry (presets[i]))
            at = programs + i;
    // The remainder of a negative number is negative, hence the second round. With 25 entries, one
    // back from 0 gives -1, then 24; one on from 24 gives 0.
    const int next = at < 0 ? (delta > 0 ? 0 : entries - 1) : ((at + delta) % entries + entries) % entries;
    if (next < programs)
        fx.setCurrentProgram (next);
    else
        loadFrom (presets[next - programs]);
    around.changed();
}

void PresetBrowser::initialise()
{
    fx.initialise();
    // The cable in the hand goes before the refresh, so the panel is not redrawn with a cable from
    // the old routing.
    around.routingReplaced();
    around.changed();
}

void PresetBrowser::seriesSetup()
{
    fx.seriesSetup();
    around.routingReplaced();
    around.changed();
}

juce::File PresetBrowser::dialogStart (bool save) const
{
    const auto name = juce::File::createLegalFileName (fx.presetName().trim());
    // Characters a file name cannot hold are removed, so "A/B" is offered as "AB"; if nothing is
    // left, the dialog starts in the folder with no name.
    return save && name.isNotEmpty() ? folder.getChildFile (name + velmorafx::presets::extension) : folder;
}

void PresetBrowser::file (bool save)
{
    if (save)
        folder.createDirectory();
    // launchAsync() returns at once, so the chooser has to live on in the member. Opening another
    // dialog replaces it, and the earlier one's answer is lost.
    chooser = std::make_unique<juce::FileChooser> (save ? "Save VelmoraFX preset" : "Load VelmoraFX preset", dialogStart (save),
                                                   velmorafx::presets::pattern, true);
    using Browser = juce::FileBrowserComponent;
    const int modes = Browser::canSelectFiles | (save ? Browser::saveMode | Browser::warnAboutOverwriting : Browser::openMode);
    chooser->launchAsync (modes, [this, save] (const juce::FileChooser& done) { answer (save, done.getResult()); });
}

void PresetBrowser::answer (bool save, const juce::File& chosen)
{
    if (chosen == juce::File())
        return; // cancelled
    // The answer comes after the press that asked for it: a load is a step of the history of its own.
    const VelmoraFXProcessor::EditScope step { fx };
    if (save)
        saveTo (chosen);
    else
        loadFrom (chosen);
}

void PresetBrowser::saveTo (const juce::File& chosen)
{
    if (const auto problem = fx.savePreset (chosen); problem.isNotEmpty())
        around.notify ("Preset " + chosen.getFileNameWithoutExtension() + " not saved: " + problem);
    around.changed();
}

bool PresetBrowser::loadFrom (const juce::File& preset)
{
    if (const auto problem = fx.loadPreset (preset); problem.isNotEmpty())
    {
        around.notify ("Preset not loaded: " + problem);
        return false;
    }
    // Reported here because answer() ends without a report of its own.
    around.changed();
    return true;
}
