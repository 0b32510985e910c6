#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "HardwareMenu.h"

class VelmoraFXProcessor;

// The preset row: the browser behind the preset display (NEW, SAVE, LOAD, the series/insert setup,
// the built-in programs and the user's presets), the NEW key, and the preset files behind SAVE and
// LOAD with their file dialog. A preset that cannot be written, read or used changes nothing and
// says why in the notice.
class PresetBrowser
{
public:
    // What the browser asks of the panel around it.
    struct Panel
    {
        std::function<void (const juce::PopupMenu&, HardwareMenu::Callback)> browse; // the browser's menu
        std::function<void (const juce::String&)> notify;
        std::function<void()> changed;
        std::function<void()> routingReplaced; // a setup replaced the routing: no cable may stay in the hand
    };

    PresetBrowser (VelmoraFXProcessor& processor, Panel panel);

    void open();
    // The save or load dialog, and what its answer does.
    void file (bool save);
    // The dialog's answer: a file chosen to save to or to load, or none when it was cancelled.
    void answer (bool save, const juce::File& chosen);
    // Where the dialog starts: for a save, the current preset's name in the preset folder.
    juce::File dialogStart (bool save) const;
    void saveTo (const juce::File& chosen);
    bool loadFrom (const juce::File& preset);
    // A setup of the processor's (INIT, series/insert), with no cable left in the hand.
    void initialise();
    void seriesSetup();
    // The entry `delta` places on from the one last chosen, through the programs and then the user's
    // presets in the browser's order, round at the ends; from none, the first or the last.
    void step (int delta);

    // Where the user's presets are saved and listed.
    void setFolder (const juce::File& presetFolder) { folder = presetFolder; }

private:
    void choose (int itemId);
    // Whether a preset file holds a state the processor would take.
    bool loads (const juce::File& preset);

    VelmoraFXProcessor& fx;
    Panel around;
    juce::File folder;
    juce::Array<juce::File> userPresets; // as listed when the browser last opened
    // Owns the dialog's answer: with the browser gone, the answer is never delivered.
    std::unique_ptr<juce::FileChooser> chooser;
};
