#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "FilterScreenControl.h"
#include "MixStripControl.h"
#include "NumberDisplayControl.h"
#include "PanelControl.h"
#include "PanelEdits.h"
#include "PanelGeometry.h"
#include "PanelTables.h"
#include "Processor.h"
#include "ValueEntry.h"
#include "ValueReadout.h"

class InputRouter;
class PatchBay;
class PresetBrowser;

// The controls the keyboard and assistive technology reach, one for each thing on the panel that can
// be set or pressed, and the pointer's reach over those on the panel: made and wired from the panel's
// tables, in the keyboard's order and in the order a press is offered to them, placed for a view, the
// focus moved through them and its ring drawn. Each key a control uses is one step of the edit
// history. Message thread.
class PanelControls
{
public:
    using Param = velmorafx::param::Index;

    // What the controls ask of the window around them.
    struct Window
    {
        juce::Component& component;  // holds the controls' layer, the focus and the typed entry's box
        VelmoraFXProcessor& fx;
        PanelEdits& edits;
        PatchBay& bay;               // the jacks' presses, the Clear patching key
        PresetBrowser& browser;      // the preset row's keys
        InputRouter& router;         // handed the pointer's reach; a display's typed entry ends its drag
        ValueEntry& entry;           // the typed entry's box
        std::function<void (juce::Point<float>)> contextMenu;   // at an image point
        std::function<void()> compareMenu;                      // the A/B keys' own
        std::function<void (ValueReadout::Subject)> keyChange;  // a key moved a value: the read-out
        std::function<juce::Font (float height)> font;          // the panel's
        std::function<void()> changed;                          // an edit the panel shows at once
    };

    explicit PanelControls (Window window);

    // Places the controls over their parts of the artwork for the window's view.
    void place (const panel::ViewTransform& view);
    // Tab and Shift+Tab: the focus on to the next or previous control, or the first or last when the
    // window has it; false when there are none.
    bool moveFocus (bool forward);
    // The ring around the control the keyboard is on, in the window's pixels.
    void paintFocusRing (juce::Graphics& g) const;
    // Opens the text box for typing a value into number field `index`.
    void editField (int index);

private:
    // Made by kind in this order, then put in order: the settings come last, being the parameters
    // none of the others drives, and controls with the same place in the panel's order keep this one.
    struct Built;
    void addKnobs (Built& built);
    void addKeys (Built& built);
    void addDisplays (Built& built);
    void addFilterHandles (Built& built);
    void addMixStrips (Built& built);
    void addJacks (Built& built);
    void addActions (Built& built);
    void addSettings (Built& built);
    void order (Built& built);

    juce::RangedAudioParameter& param (Param index) const { return window.edits.param (index); }

    Window window;
    const std::vector<panel::NumberField> numberFields = panel::numberFieldTable();

    // A key used by a control of the keyboard's is one step of the edit history.
    struct KeyEdits : juce::KeyListener
    {
        explicit KeyEdits (VelmoraFXProcessor& p) : fx (p) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component* control) override;
        VelmoraFXProcessor& fx;
    } keyEdits { window.fx };

    // The controls live in a layer of no size of its own: they draw nothing, and a layer that is never
    // painted costs the panel's paint nothing.
    juce::Component layer;
    std::vector<std::unique_ptr<PanelControl>> controls;
    std::array<MixStripControl*, 2> mixStrips {}; // among the controls
    std::vector<NumberDisplayControl*> displays;   // likewise, in the number field table's order
    FilterScreenControl filterScreen { window.fx, window.edits };
};
