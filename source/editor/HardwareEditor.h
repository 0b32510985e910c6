#pragma once

#include <array>
#include <optional>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "HardwareMenu.h"
#include "InputRouter.h"
#include "Meters.h"
#include "PanelControls.h"
#include "PanelEdits.h"
#include "PanelNotice.h"
#include "PanelPainter.h"
#include "PanelResources.h"
#include "PanelTargets.h"
#include "ParameterWatch.h"
#include "PatchBay.h"
#include "PresetBrowser.h"
#include "Processor.h"
#include "SectionMenus.h"
#include "ValueEntry.h"
#include "ValueReadout.h"

// The editor window: a photograph of the hardware rack with everything that can differ from the
// photographed state painted over it. Nothing on it is a standard widget; knobs, keys, displays and
// cables are records in image-pixel space (see PanelGeometry.h) drawn from embedded artwork by the
// editor's painter (PanelPainter.h), which it shows its state. The editor is the window's wiring: its
// controls (PanelControls), their writes (PanelEdits), the input router, the patch bay, the preset
// row, the menus, the notice, the read-out and the meters, each connected to what it asks of the
// window. Message thread only.
class HardwareEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit HardwareEditor (VelmoraFXProcessor& owner);
    // With the panel's resources looked up through `resources` instead of the embedded ones.
    HardwareEditor (VelmoraFXProcessor& owner, panel::ResourceLookup lookup);
    ~HardwareEditor() override;

    // The panel as the painter draws it from the processor, the patch bay, the read-out and the notice.
    void paint (juce::Graphics& g) override;
    // The ring around the control the keyboard is on.
    void paintOverChildren (juce::Graphics& g) override;
    // Places the controls over their parts of the artwork.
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
    const juce::String& notice() const noexcept { return noticeShown.text(); }

    // What the panel shows and holds, for whoever looks at it from outside: the meters' levels (0 … 1),
    // the patch bay (the cable in the hand and its loose end), the parameter the typed entry is open
    // for, and how many cable overlays have been decoded.
    float meterLevel (bool output) const noexcept { return output ? meters.out : meters.in; }
    const PatchBay& patchBay() const noexcept { return bay; }
    // What the preset display reads: the name of what was chosen, marked " *" once the setting differs.
    juce::String presetDisplayText() const;
    // The preset row: its browser, NEW, and the preset files behind SAVE and LOAD.
    PresetBrowser& presetBrowser() noexcept { return browser; }
    Param typedEntryParameter() const noexcept { return entry.parameter(); }
    size_t decodedCableOverlays() const noexcept { return painter.decodedCableOverlays(); }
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
    float value (Param index) const noexcept { return fx.value (index); }

    juce::Font panelFont (float height) const { return painter.font (height); }

    // Starts the timed work's own timer, when it is not running.
    void timeMatters();

    VelmoraFXProcessor& fx;
    panel::PanelPainter painter;

    bool opened = false; // sized as it opens: until then a resize is not the user's
    int shownPresetName = -1; // the processor's count of preset-name changes last shown
    ParameterWatch parameterChanges { fx };
    panel::MeterLevels meters;
    panel::PanelNotice noticeShown;

    std::function<double()> now { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    ValueReadout readout;
    struct TimedWorkTimer : juce::Timer
    {
        explicit TimedWorkTimer (HardwareEditor& e) : editor (e) {}
        void timerCallback() override { editor.timedWork(); }
        HardwareEditor& editor;
    } timedWorkTimer { *this };
    PanelEdits edits { fx, [this] { repaint(); } };
    ValueEntry entry { [this] (Param index, float plainValue) {
        const VelmoraFXProcessor::EditScope step { fx };
        edits.numericSet (index, plainValue);
    } };

    HardwareMenu menu;
    SectionMenus sectionMenus { fx, { [this] (const juce::PopupMenu& items, HardwareMenu::Callback chosen) { menuFor (items, std::move (chosen)); },
                                      [this] (Param index, float plainValue) { edits.set (index, plainValue); }, [this] { repaint(); } } };

    PatchBay bay;
    PresetBrowser browser;
    InputRouter inputRouter;
    // Made last, of all the above: the controls reach the edits, the patch bay, the preset row and
    // the router.
    PanelControls controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareEditor)
};
