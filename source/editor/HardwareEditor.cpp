#include "HardwareEditor.h"

#include <algorithm>

#include "DisplayRules.h"
#include "PanelGeometry.h"
#include "PanelSections.h"
#include "PanelTargets.h"

HardwareEditor::HardwareEditor (VelmoraFXProcessor& owner) : HardwareEditor (owner, panel::embeddedResources()) {}

HardwareEditor::HardwareEditor (VelmoraFXProcessor& owner, panel::ResourceLookup lookup)
    : juce::AudioProcessorEditor (owner), fx (owner), painter (std::move (lookup)),
      bay (owner, { [this] (const juce::String& text, PatchBay::Jack jack) {
                       const juce::Point<float> centre { panel::jackX (jack.port), jack.output ? panel::outputJackY : panel::inputJackY };
                       notify (text, juce::Rectangle<float> (2.0f * panel::jackRadius, 2.0f * panel::jackRadius).withCentre (centre));
                   },
                    [this] (const juce::PopupMenu& items, HardwareMenu::Callback chosen) { menuFor (items, std::move (chosen)); },
                    [this] { repaint(); } }),
      browser (owner,
               { [this] (const juce::PopupMenu& items, HardwareMenu::Callback chosen) { menu.open (*this, items, {}, asEdit (std::move (chosen)), true); },
                 [this] (const juce::String& text) { notify (text, panel::regionBox ({ panel::PanelTarget::presetDisplay })); },
                 [this] { repaint(); },
                 [this] { bay.drop(); } }),
      inputRouter (owner, bay, readout,
             { *this, [this] (juce::Point<float> point) { openContextMenu (point); }, [this] { dismissNotice(); },
               [this] (bool forward) { return controls.moveFocus (forward); }, [this] { return now(); }, [this] { timeMatters(); } }),
      controls ({ *this, owner, edits, bay, browser, inputRouter, entry,
                  [this] (juce::Point<float> point) { openContextMenu (point); }, [this] { sectionMenus.openCompare(); },
                  [this] (ValueReadout::Subject subject) {
                      readout.touch (subject, now());
                      timeMatters();
                      repaint();
                  },
                  [this] (float height) { return panelFont (height); }, [this] { repaint(); } })
{
    // A click on the panel takes the keyboard, so that Escape reaches a drag and a click beside
    // the value box closes it; keys the panel does not use go on to the host.
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    entry.placeIn (*this);

    // Hosts give windows of every shape, and some ignore a fixed aspect ratio; the panel is fitted
    // into whatever it gets (see ViewTransform), so any shape above the smallest legible one will do.
    // It opens at the size its instance's last editor had, else at the user's last.
    const auto size = fx.editorSize().opening ({ 1320, 888 });
    setResizable (true, false);
    setResizeLimits (panel::minimumWindowWidth, panel::minimumWindowHeight, panel::maximumWindowWidth, panel::maximumWindowHeight);
    setSize (std::clamp (size.x, panel::minimumWindowWidth, panel::maximumWindowWidth),
             std::clamp (size.y, panel::minimumWindowHeight, panel::maximumWindowHeight));
    opened = true;
    fx.editorSize().resized ({ getWidth(), getHeight() });

    startTimer (41);
}

HardwareEditor::~HardwareEditor()
{
    stopTimer();
    inputRouter.close(); // a window closed in the middle of a drag leaves no gesture open
    fx.editorSize().flush();
}

void HardwareEditor::mouseDown (const juce::MouseEvent& event) { inputRouter.mouseDown (event, view()); }
void HardwareEditor::mouseDrag (const juce::MouseEvent& event) { inputRouter.mouseDrag (event, view()); }
void HardwareEditor::mouseUp (const juce::MouseEvent& event) { inputRouter.mouseUp (event, view()); }
void HardwareEditor::mouseDoubleClick (const juce::MouseEvent& event) { inputRouter.mouseDoubleClick (event, view()); }
void HardwareEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheelDetails)
{
    inputRouter.mouseWheelMove (event, wheelDetails, view());
}
void HardwareEditor::mouseMove (const juce::MouseEvent& event) { inputRouter.mouseMove (event, view()); }
void HardwareEditor::mouseExit (const juce::MouseEvent&) { inputRouter.mouseExit(); }
bool HardwareEditor::keyPressed (const juce::KeyPress& key) { return inputRouter.keyPressed (key); }

void HardwareEditor::resized()
{
    if (opened)
    {
        fx.editorSize().resized ({ getWidth(), getHeight() });
        timeMatters();
    }
    controls.place (view());
}

void HardwareEditor::paintOverChildren (juce::Graphics& g) { controls.paintFocusRing (g); }

// The painter is shown the editor's state as it stands; it draws and changes nothing.
void HardwareEditor::paint (juce::Graphics& g)
{
    const auto flow = signalFlow();
    const auto& shown = readout.shown();
    painter.paint (g, getWidth(), getHeight(),
                   { fx, bay, flow, presetDisplayText(), noticeShown, readoutText(),
                     shown ? std::optional (shown->beside) : std::nullopt, meters });
}

panel::SignalFlow HardwareEditor::signalFlow() const
{
    std::array<panel::ModuleUse, velmorafx::numModules> modules;
    for (int m = 0; m < velmorafx::numModules; ++m)
    {
        const auto insert = panel::moduleInsert (m);
        modules[(size_t) m] = { value (panel::moduleOn (m)) > 0.5f, insert && value (*insert) > 0.5f,
                                value (panel::moduleAmount (m)) / 100.0f, value (panel::moduleLevel (m)) / 100.0f };
    }
    return panel::signalFlow (bay.shownPatch(), modules);
}

juce::String HardwareEditor::presetDisplayText() const
{
    const auto name = fx.presetName();
    return (name.isNotEmpty() ? name : fx.getProgramName (fx.getCurrentProgram())) + (fx.presetModified() ? " *" : "");
}

HardwareEditor::Param HardwareEditor::knobParameter (int index) const
{
    return panel::knobParameter (panel::knobPlacements[(size_t) index].parameter, [this] (Param p) { return value (p); });
}

void HardwareEditor::notify (const juce::String& text, juce::Rectangle<float> actedOn, double forMilliseconds)
{
    noticeShown.show (text, actedOn, now() + forMilliseconds); // cleared by the timer, or by the next action
    repaint();
}

void HardwareEditor::dismissNotice()
{
    if (noticeShown.dismiss())
        repaint();
}

juce::Rectangle<float> HardwareEditor::noticeBox() const { return noticeShown.box (panelFont (panel::PanelNotice::fontHeight)); }

void HardwareEditor::timerCallback()
{
    bool changed = parameterChanges.takeChange();

    if (const int names = fx.presetNameChanges(); names != shownPresetName)
    {
        shownPresetName = names;
        changed = true;
    }

    const bool metersMoved = meters.follow (fx.inputPeak.load (std::memory_order_relaxed), fx.outputPeak.load (std::memory_order_relaxed));

    if (! (changed || metersMoved || ! bay.hand().empty() || noticeShown.showing()))
        return;
    if (noticeShown.showing() && noticeShown.expired (now()))
        dismissNotice();
    repaint();
}

// The context menus behind a right-click or Ctrl-click, by what lies under the point: a control's
// own (the A/B keys'), a jack's (the patch bay's), the output section's and each module's
// (SectionMenus).
void HardwareEditor::menuFor (const juce::PopupMenu& items, HardwareMenu::Callback callback)
{
    const auto at = panel::ViewTransform::forWindow (getWidth(), getHeight()).toWindow (inputRouter.pointer);
    menu.open (*this, items, { (int) at.x, (int) at.y }, asEdit (std::move (callback)), false);
}

HardwareMenu::Callback HardwareEditor::asEdit (HardwareMenu::Callback callback)
{
    return [this, callback = std::move (callback)] (int id) {
        const VelmoraFXProcessor::EditScope step { fx };
        callback (id);
    };
}

void HardwareEditor::openContextMenu (juce::Point<float> point)
{
    inputRouter.pointer = point; // where the menu opens
    if (auto* target = inputRouter.targetAt (point); target != nullptr && target->contextMenu())
        return;
    constexpr float menuJackRadius = 40.0f;
    if (const int port = panel::hitPort (point, true, menuJackRadius); port >= 0)
        return bay.jackMenu ({ port, true });
    if (const int port = panel::hitPort (point, false, menuJackRadius); port >= 0)
        return bay.jackMenu ({ port, false });

    // The output section lies under the patch bay, the modules' faceplates above it.
    if (point.y > 1250.0f)
        sectionMenus.openOutput();
    else
        sectionMenus.openModule (panel::columnModule (panel::columnAt (point.x)));
}

// The value read-out beside the control touched: what it says, where its box goes, and its coming
// and going (the painter draws it).
juce::String HardwareEditor::readoutText() const
{
    const auto& shown = readout.shown();
    if (! shown)
        return {};
    const auto valueOf = [this] (Param index) { return value (index); };
    auto text = panel::readoutText (shown->parameter, valueOf);
    if (shown->also)
        text << juce::String::fromUTF8 (" \xc2\xb7 ") << panel::readoutText (*shown->also, valueOf);
    return text;
}

juce::Rectangle<float> HardwareEditor::readoutBox() const
{
    const auto& shown = readout.shown();
    if (! shown)
        return {};
    return painter.readoutBox (readoutText(), shown->beside);
}

void HardwareEditor::timedWork()
{
    fx.editorSize().settle();
    if (readout.tick (now()))
        repaint();
    if (! (readout.pending() || fx.editorSize().waitingToWrite()))
        timedWorkTimer.stopTimer();
}

void HardwareEditor::timeMatters()
{
    if (! timedWorkTimer.isTimerRunning())
        timedWorkTimer.startTimer (41);
}
