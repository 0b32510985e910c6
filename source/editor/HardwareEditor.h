#pragma once

#include <array>
#include <optional>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BaseLayer.h"
#include "FilterScreenControl.h"
#include "HardwareMenu.h"
#include "InputRouter.h"
#include "KnobControl.h"
#include "NumberDisplayControl.h"
#include "MixStripControl.h"
#include "PanelControl.h"
#include "PanelEdits.h"
#include "PanelResources.h"
#include "PanelTables.h"
#include "PanelTargets.h"
#include "ParameterWatch.h"
#include "PatchBay.h"
#include "PresetBrowser.h"
#include "Processor.h"
#include "SpriteCache.h"
#include "ValueEntry.h"
#include "ValueReadout.h"
#include "WheelState.h"

namespace panel
{
struct Lamp;
}

// The editor window: a photograph of the hardware rack with everything that can differ from the
// photographed state painted over it. Nothing on it is a standard widget; knobs, keys, displays and
// cables are records in image-pixel space (see PanelGeometry.h) drawn from embedded artwork.
// Message thread only.
class HardwareEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    using Knob = panel::Knob;
    using Key = panel::Key;
    using Legend = panel::Legend;
    using NumberField = panel::NumberField;

    explicit HardwareEditor (VelmoraFXProcessor& owner);
    // With the panel's resources looked up through `resources` instead of the embedded ones.
    HardwareEditor (VelmoraFXProcessor& owner, panel::ResourceLookup lookup);
    ~HardwareEditor() override;

    void paint (juce::Graphics& g) override;
    // The ring around the control the keyboard is on.
    void paintOverChildren (juce::Graphics& g) override;
    // Places the keyboard's controls over their parts of the artwork.
    void resized() override;

    // The 41 ms look at the preset name, the parameters' changes and the meters; repaints only on a
    // change.
    void timerCallback() override;

    // The mouse and the keyboard, passed on to the input router (see InputRouter): presses go to the
    // control under them, drags to what the press opened, Escape abandons any drag; Tab and Shift+Tab
    // move the focus through the controls, and keys nobody uses go on to the host.
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    // The pointer over a jack highlights the jack's cables.
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

    using Param = velmorafx::param::Index;

    // The parameter knob `index` shows and turns; a delay's Time knob follows its timing mode.
    Param knobParameter (int index) const;

    // Parameter access by index (the parameter table's order): the parameter, its plain value, and a
    // host-notifying write wrapped in its own change gesture.
    juce::RangedAudioParameter& param (Param index) const;
    float value (Param index) const noexcept { return fx.value (index); }
    void set (Param index, float plainValue);
    // Back to the default, in its own gesture; hands the filter or a delay to its current controls.
    void resetParameter (Param index);
    // A typed or stepped value: kept inside the range, the filter edges a ratio apart.
    void numericSet (Param index, float plainValue);

    // Opens the text box for typing a value into number field `index`.
    void editField (int index);

    // Menus: one at the pointer, and the context menu of an image point (a jack's, the output
    // section's or a module's).
    void menuFor (const juce::PopupMenu& items, HardwareMenu::Callback callback);
    // A menu's choice as one step of the edit history.
    HardwareMenu::Callback asEdit (HardwareMenu::Callback callback);
    void openContextMenu (juce::Point<float> point);

    // Shows `text` in a notice beside `actedOn` (image pixels: the jack of a refused cable, the preset
    // display for a preset that failed), legible at the smallest window, for 4.5 s unless told or
    // until the user's next action.
    void notify (const juce::String& text, juce::Rectangle<float> actedOn, double forMilliseconds = 4500.0);
    // Where the notice shows (image pixels), empty when none does.
    juce::Rectangle<float> noticeBox() const;
    void dismissNotice();
    // The notice shown, empty when none.
    const juce::String& notice() const noexcept { return message; }

    // What the panel shows and holds, for whoever looks at it from outside: the meters' levels (0 … 1),
    // the patch bay (the cable in the hand and its loose end), the parameter the typed entry is open
    // for, and how many cable overlays have been decoded.
    float meterLevel (bool output) const noexcept { return output ? meterOut : meterIn; }
    const PatchBay& patchBay() const noexcept { return bay; }
    // What the preset display reads: the name of what was chosen, marked " *" once the setting differs.
    juce::String presetDisplayText() const;
    // The preset row: its browser, NEW, and the preset files behind SAVE and LOAD.
    PresetBrowser& presetBrowser() noexcept { return browser; }
    Param typedEntryParameter() const noexcept { return entry.parameter(); }
    size_t decodedCableOverlays() const noexcept { return cableCache.size(); }
    // The value read-out shown beside the control touched: its text and its box (image pixels);
    // empty when none shows.
    juce::String readoutText() const;
    // What the panel draws dimmed: the modules switched off and the cables carrying nothing audible.
    panel::SignalFlow signalFlow() const;
    juce::Rectangle<float> readoutBox() const;

    // The millisecond clock the read-out and the notices go by (a monotonic one unless a test
    // gives its own).
    void useClock (std::function<double()> clock) { now = std::move (clock); }
    // What waits on time alone, on a timer of its own that runs only while there is some (so the
    // idle tick of the panel's timer does not look for it): the read-out coming and going and the
    // window's size to remember. Repaints when the read-out changed.
    void timedWork();

private:
    panel::ViewTransform view() const { return panel::ViewTransform::forWindow (getWidth(), getHeight()); }

    // The user took hold of the control of `index`: the processor decides whether that hands a delay
    // or the filter to its current controls.
    void markCurrentGeneration (Param index) { fx.markCurrentGeneration (index); }

    // The keyboard's controls in the panel's order (see HardwareEditorControls.cpp), and the focus
    // moving on; the pointer's reach over them in the order a press is offered to them.
    void buildControls();
    bool moveFocus (bool forward);

    // The menus behind presses.
    void outputMenu();
    void compareMenu();
    void moduleMenu (int module);

    juce::Font panelFont (float height) const;

    // Drawing through the sprite cache, in image pixels: part of a full-size layer, and centred text.
    void drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin = {});
    void print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight, juce::Colour colour,
                bool ellipsis = false);

    void paintBase (juce::Graphics& g, const panel::ViewTransform& view, float pixelScale, const panel::SignalFlow& flow);
    void paintCables (juce::Graphics& g, const velmorafx::Patch& patch, const velmorafx::Patch& quiet);
    // How much of its brightness module m's faceplate keeps (less when it is off).
    float moduleShade (int module) const;
    std::uint64_t litKeys() const; // bit i: key i is the selected one of its row
    void paintSelectedKeys (juce::Graphics& g, std::uint64_t lit);
    void paintDraggedCable (juce::Graphics& g);
    void paintHoveredCables (juce::Graphics& g);
    void paintRoutingLabel (juce::Graphics& g);
    void paintKnobs (juce::Graphics& g);
    void paintLegends (juce::Graphics& g);
    void drawValues (juce::Graphics& g);
    void text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y,
               juce::Colour colour, float width);
    void led (juce::Graphics& g, float x, float y, bool lit, bool litInArtwork);
    void drawLamp (juce::Graphics& g, const panel::Lamp& lamp);
    void paintReverbDigits (juce::Graphics& g);
    void paintMixStrips (juce::Graphics& g);
    void paintFilterScreen (juce::Graphics& g);
    void paintModulePower (juce::Graphics& g);
    void paintPresetDisplay (juce::Graphics& g);
    void paintCompareKeys (juce::Graphics& g);
    void paintStatus (juce::Graphics& g);
    void paintMeters (juce::Graphics& g);
    void paintReadout (juce::Graphics& g);

    // Starts the timed work's own timer, when it is not running.
    void timeMatters();

    VelmoraFXProcessor& fx;
    panel::ResourceLookup resources;

    // The panel model. Images are empty when their resource is missing and are then not drawn.
    juce::Image approved, underlay, noCables, meterLit, meterDark;
    std::array<juce::Image, 10> digits;
    juce::Typeface::Ptr typeface;
    panel::CableCache cableCache;
    std::vector<Knob> knobs;
    std::vector<Key> keys;
    std::vector<Legend> legends;
    std::vector<NumberField> numberFields;

    bool opened = false; // sized as it opens: until then a resize is not the user's
    int shownPresetName = -1; // the processor's count of preset-name changes last shown
    ParameterWatch parameterChanges { fx };
    float meterIn = 0, meterOut = 0;
    juce::String message;
    double messageUntil = 0;
    juce::Rectangle<float> messageBeside;

    std::function<double()> now { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    ValueReadout readout;
    struct TimedWorkTimer : juce::Timer
    {
        explicit TimedWorkTimer (HardwareEditor& e) : editor (e) {}
        void timerCallback() override { editor.timedWork(); }
        HardwareEditor& editor;
    } timedWorkTimer { *this };
    WheelState wheel;
    PanelEdits edits { [this] (Param index) { return value (index); },
                       [this] (Param index, float plainValue) { set (index, plainValue); },
                       [this] (Param index) { resetParameter (index); },
                       [this] (int run, const std::function<void()>& edit) {
                           const VelmoraFXProcessor::EditScope step { fx, run };
                           edit();
                       },
                       wheel };
    ValueEntry entry { [this] (Param index, float plainValue) {
        const VelmoraFXProcessor::EditScope step { fx };
        numericSet (index, plainValue);
    } };
    // A key used by a control of the keyboard's is one step of the edit history.
    struct KeyEdits : juce::KeyListener
    {
        explicit KeyEdits (VelmoraFXProcessor& p) : fx (p) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component* control) override;
        VelmoraFXProcessor& fx;
    } keyEdits { fx };

    HardwareMenu menu;

    panel::BaseLayer base;
    panel::SpriteCache sprites;
    std::vector<juce::Rectangle<float>> legendBoxes; // empty for legends that are not printed
    std::vector<float> legendHeights;                // their type heights, image pixels
    std::vector<juce::Rectangle<float>> darkenedPlates; // the faceplates of the modules that are off
    // The controls live in a layer of no size of its own: they draw nothing, and a layer that is never
    // painted costs the panel's paint nothing.
    juce::Component controlLayer;
    std::vector<std::unique_ptr<PanelControl>> controls;
    std::array<MixStripControl*, 2> mixStrips {}; // among the controls
    std::vector<NumberDisplayControl*> displays;   // likewise, in the number field table's order
    FilterScreenControl filterScreen { fx, edits };
    PatchBay bay;
    PresetBrowser browser;
    InputRouter inputRouter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareEditor)
};
