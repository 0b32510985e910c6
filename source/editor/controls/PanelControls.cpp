#include "PanelControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ActionControl.h"
#include "ControlGroup.h"
#include "ControlOrder.h"
#include "DelayFamily.h"
#include "InputRouter.h"
#include "JackControl.h"
#include "KeyRowControl.h"
#include "KnobControl.h"
#include "PanelSections.h"
#include "PanelTargets.h"
#include "ParameterControl.h"
#include "PatchBay.h"
#include "PresetBrowser.h"

namespace
{
using controlorder::placeOf;
using controlorder::Reach;
using panel::PanelTarget;

// Knob and display steps from the range: a hundredth of it (fine: one unit, coarse: a tenth), in
// whole units of what the panel shows.
ValueControl::Steps stepsFor (const juce::RangedAudioParameter& p, float displayScale)
{
    const float units = p.getNormalisableRange().getRange().getLength() * displayScale;
    const auto whole = [displayScale] (float n) { return std::max (1.0f, std::round (n)) / displayScale; };
    return { 1.0f / displayScale, whole (units / 100.0f), whole (units / 10.0f) };
}

juce::Rectangle<float> keyBox (const panel::Key& key) { return panel::unitBox (key.x, key.y, key.width, key.height); }

// A control for a setting with no place of its own on the panel: a switch, a choice or a value.
std::unique_ptr<ParameterControl> settingControl (juce::RangedAudioParameter& p, juce::Rectangle<float> area)
{
    if (dynamic_cast<juce::AudioParameterBool*> (&p) != nullptr)
        return std::make_unique<SelectorControl> (p, area, SelectorControl::Kind::toggle, std::vector<float> { 0.0f, 1.0f });
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&p))
    {
        std::vector<float> values;
        for (int i = 0; i < choice->choices.size(); ++i)
            values.push_back ((float) i);
        return std::make_unique<SelectorControl> (p, area, SelectorControl::Kind::select, values);
    }
    return std::make_unique<ValueControl> (std::vector<juce::RangedAudioParameter*> { &p }, area, stepsFor (p, 1.0f));
}
} // namespace

PanelControls::PanelControls (Window around) : window (std::move (around))
{
    layer.setInterceptsMouseClicks (false, false);
    window.component.addAndMakeVisible (layer);

    Built built;
    built.touch = [this] (juce::RangedAudioParameter& p) { window.edits.markCurrentGeneration ((Param) p.getParameterIndex()); };
    for (int s = 0; s < panel::numSections; ++s)
        built.groups[(size_t) s] = std::make_unique<ControlGroup> ((panel::Section) s);
    addKnobs (built);
    addKeys (built);
    addDisplays (built);
    addFilterHandles (built);
    addMixStrips (built);
    addJacks (built);
    addActions (built);
    addSettings (built);
    order (built);
}

void PanelControls::addKnobs (Built& built)
{
    const auto& knobs = panel::knobPlacements;
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& knob = knobs[i];
        const juce::Point<float> centre { panel::toImageX (knob.x), panel::toImageY (knob.y) };
        const float r = knob.radius * panel::unit;
        const auto area = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);
        const auto stepsOf = [] (const juce::RangedAudioParameter& p) { return stepsFor (p, 1.0f); };
        std::unique_ptr<KnobControl> control;
        using namespace velmorafx::param;
        if (const int n = knob.parameter == delay1Division ? 1 : knob.parameter == delay2Division ? 2 : 0; n > 0)
        {
            auto* division = &param (knob.parameter);
            auto* ms = &param (velmorafx::delayParameter (n, velmorafx::delayMs));
            const auto mode = velmorafx::delayParameter (n, velmorafx::delayMode);
            control = std::make_unique<KnobControl> (window.edits, (int) i, std::vector<juce::RangedAudioParameter*> { division, ms }, centre, r,
                                                     stepsOf (*division), [this, mode] { return window.edits.value (mode) > 0.5f ? 0 : 1; });
            // The one of the two the knob does not drive now, for assistive technology.
            auto other = std::make_unique<ValueControl> (std::vector<juce::RangedAudioParameter*> { division, ms }, area,
                                                         stepsFor (*division, 1.0f), [this, mode] { return window.edits.value (mode) > 0.5f ? 1 : 0; });
            other->onTouch = built.touch;
            built.group (panel::sectionOf (knob.parameter)).add (std::move (other));
        }
        else
        {
            auto& p = param (knob.parameter);
            control = std::make_unique<KnobControl> (window.edits, (int) i, std::vector<juce::RangedAudioParameter*> { &p }, centre, r, stepsOf (p));
        }
        control->onTouch = built.touch;
        control->onEdit = window.changed;
        built.reach.push_back ({ Reach::knob, (int) i, control.get() });
        built.add (std::move (control), knob.parameter == input || knob.parameter == mix || knob.parameter == output);
    }
}

void PanelControls::addKeys (Built& built)
{
    const auto keys = panel::keyTable();
    // One control for all the keys of a parameter; the reverb displays' step keys belong to the displays.
    std::vector<Param> keyParameters;
    for (const auto& key : keys)
        if (key.press != panel::Key::Press::step
            && std::find (keyParameters.begin(), keyParameters.end(), key.parameter) == keyParameters.end())
            keyParameters.push_back (key.parameter);
    for (const auto parameter : keyParameters)
    {
        juce::Rectangle<float> area;
        std::vector<float> values;
        std::vector<juce::Rectangle<float>> boxes;
        auto kind = SelectorControl::Kind::select;
        int firstKey = -1;
        for (size_t k = 0; k < keys.size(); ++k)
            if (const auto& key = keys[k]; key.parameter == parameter)
            {
                firstKey = firstKey < 0 ? (int) k : firstKey;
                area = area.isEmpty() ? keyBox (key) : area.getUnion (keyBox (key));
                values.push_back (key.value);
                boxes.push_back (keyBox (key));
                kind = key.press == panel::Key::Press::toggle ? SelectorControl::Kind::toggle
                       : key.press == panel::Key::Press::cycle ? SelectorControl::Kind::cycle
                                                               : kind;
            }
        // A module's switch strip, less its top: the ring then stays clear of the module's title.
        if (kind == SelectorControl::Kind::toggle)
            area = area.withTrimmedTop (9.0f);
        auto control = std::make_unique<KeyRowControl> (window.edits, param (parameter), area, kind, values, boxes);
        control->onTouch = built.touch;
        control->onEdit = window.changed;
        if (parameter == velmorafx::param::doubleMode)
            control->select = [this] (float v) {
                window.fx.selectDoublerCharacter ((int) v); // each character brings its own voice times
                window.changed();
            };
        built.reach.push_back ({ Reach::key, firstKey, control.get() });
        built.add (std::move (control));
    }
    for (const auto& [target, parameter] : { std::pair { PanelTarget { PanelTarget::bypassKey }, velmorafx::param::bypass },
                                             std::pair { PanelTarget { PanelTarget::insertKey, 0 }, velmorafx::param::insert0 },
                                             std::pair { PanelTarget { PanelTarget::insertKey, 1 }, velmorafx::param::insert1 } })
    {
        const auto box = panel::regionBox (target);
        auto control = std::make_unique<KeyRowControl> (window.edits, param (parameter), box, SelectorControl::Kind::toggle,
                                                        std::vector<float> { 0.0f, 1.0f }, std::vector { box }, KeyRowControl::Place::apart);
        built.reach.push_back ({ Reach::region, panel::regionRank (target), control.get() });
        built.add (std::move (control), target.kind == PanelTarget::bypassKey);
    }
}

void PanelControls::addDisplays (Built& built)
{
    for (size_t i = 0; i < numberFields.size(); ++i)
    {
        const auto& field = numberFields[i];
        auto& p = param (field.parameter);
        const auto area = juce::Rectangle<float> (113.7931f, 30.344828f).withCentre ({ panel::toImageX (field.x), panel::toImageY (field.y) });
        // A display's arrows step what it shows by one unit (the frequencies step musically, see
        // NumberDisplayControl), Page Up and Down a tenth of its range.
        auto steps = stepsFor (p, field.scale);
        steps.normal = steps.fine;
        auto control = std::make_unique<NumberDisplayControl> (window.edits, p, field, area, steps);
        control->onTouch = built.touch;
        control->constrain = [this] (juce::RangedAudioParameter& parameter, float v) {
            return window.fx.filterEdgeInPair ((Param) parameter.getParameterIndex(), v);
        };
        control->onActivate = [this, i] { editField ((int) i); };
        control->onTypedEntry = [this, i] {
            window.router.finishDrag();
            editField ((int) i);
        };
        control->onEdit = window.changed;
        displays.push_back (control.get());
        built.reach.push_back ({ Reach::display, (int) i, control.get() });
        if (field.parameter == velmorafx::param::amount0 || field.parameter == velmorafx::param::amount1)
        {
            // The delay mixes' displays take the pointer; the keyboard and assistive technology have
            // the mix strips for them.
            control->setWantsKeyboardFocus (false);
            control->setAccessible (false);
        }
        built.add (std::move (control));
    }
}

// The filter screen's handles: their resonances (their frequencies are the displays', their slopes
// the keys'), the high-pass on the screen's left half, the low-pass on its right.
void PanelControls::addFilterHandles (Built& built)
{
    const auto screen = panel::unitBox (-5.95f, 1.96f, 1.73f, 1.19f);
    for (const auto& [resonance, half] : { std::pair { velmorafx::param::filterHPRes, screen.withWidth (screen.getWidth() / 2) },
                                           std::pair { velmorafx::param::filterLPRes, screen.withTrimmedLeft (screen.getWidth() / 2) } })
    {
        auto* p = &param (resonance);
        auto control = std::make_unique<ValueControl> (std::vector<juce::RangedAudioParameter*> { p }, half, stepsFor (*p, 1.0f));
        control->onTouch = built.touch;
        built.add (std::move (control));
    }
}

void PanelControls::addMixStrips (Built& built)
{
    for (int strip = 0; strip < 2; ++strip)
    {
        auto control = std::make_unique<MixStripControl> (window.edits, param (panel::moduleAmount (strip)), strip);
        control->onEdit = window.changed;
        mixStrips[(size_t) strip] = control.get();
        built.reach.push_back ({ Reach::region, panel::regionRank ({ PanelTarget::mixStrip, strip }), control.get() });
        built.add (std::move (control));
    }
}

void PanelControls::addJacks (Built& built)
{
    auto& bay = window.bay;
    const JackControl::Actions jackActions { [&bay] (int port, bool output, juce::Point<float> at) { bay.press ({ port, output }, at); },
                                             [&bay] (int port, bool output) { return bay.plug ({ port, output }); },
                                             [&bay] (int port, bool output) { bay.clear ({ port, output }); },
                                             [&bay] (int port, bool output) { bay.focus ({ port, output }); },
                                             [this] { return window.fx.currentPatch(); } };
    for (const bool output : { true, false })
        for (int port = 0; port < velmorafx::numPorts; ++port)
        {
            if (! (output ? velmorafx::sendsCables (port) : velmorafx::takesCables (port)))
                continue;
            auto jack = std::make_unique<JackControl> (port, output, jackActions);
            built.reach.push_back ({ output ? Reach::outputJack : Reach::inputJack, port, jack.get() });
            built.add (std::move (jack));
        }
}

// The keys that run something: the patch bay's Clear, the preset row's, undo and redo, the A/B
// compare; and the filter screen, which is reached last.
void PanelControls::addActions (Built& built)
{
    const auto action = [&built] (const char* title, PanelTarget target, std::function<void()> run) -> ActionControl& {
        auto control = std::make_unique<ActionControl> (title, panel::regionBox (target), std::move (run));
        auto& created = *control;
        built.reach.push_back ({ Reach::region, panel::regionRank (target), control.get() });
        built.add (std::move (control));
        return created;
    };
    auto& fx = window.fx;
    auto& browser = window.browser;
    action ("Clear patching", { PanelTarget::clearPatching }, [&bay = window.bay] { bay.clearAll(); });
    action ("Preset", { PanelTarget::presetDisplay }, [&browser] { browser.open(); });
    action ("New", { PanelTarget::newKey }, [&browser] { browser.initialise(); });
    action ("Save preset", { PanelTarget::saveKey }, [&browser] { browser.file (true); });
    action ("Load preset", { PanelTarget::loadKey }, [&browser] { browser.file (false); });
    action ("Undo", { PanelTarget::undoKey }, [&fx] { fx.undo(); });
    action ("Redo", { PanelTarget::redoKey }, [&fx] { fx.redo(); });
    // The A/B keys' right-click menu copies one slot to the other.
    action ("Compare A", { PanelTarget::compareKey, 0 }, [&fx] { fx.selectSlot (0); }).menu = window.compareMenu;
    action ("Compare B", { PanelTarget::compareKey, 1 }, [&fx] { fx.selectSlot (1); }).menu = window.compareMenu;
    action ("Previous preset", { PanelTarget::previousPreset }, [&browser] { browser.step (-1); });
    action ("Next preset", { PanelTarget::nextPreset }, [&browser] { browser.step (1); });
    filterScreen.onEdit = window.changed;
    built.reach.push_back ({ Reach::filterScreen, 0, &filterScreen });
}

// Every parameter the panel shows nowhere (only in a menu, as cables, or not at all, as the older
// delay and filter controls) has its control in its section's group, after the section's own.
void PanelControls::addSettings (Built& built)
{
    for (int index = 0; index < velmorafx::param::count; ++index)
    {
        auto& p = param ((Param) index);
        const auto drivesIt = [&p] (const auto& placed) {
            auto* control = dynamic_cast<const ParameterControl*> (placed.second.get());
            return control != nullptr && control->isFor (p);
        };
        const auto section = panel::sectionOf ((velmorafx::param::Index) index);
        if (std::any_of (built.made.begin(), built.made.end(), drivesIt) || built.group (section).hasControlFor (p))
            continue;
        auto control = settingControl (p, panel::sectionBox (section));
        control->onTouch = built.touch;
        built.group (section).add (std::move (control));
    }
    for (auto& g : built.groups)
        if (! g->isEmpty())
        {
            auto place = placeOf (*g, false);
            place.row = std::numeric_limits<int>::max();
            built.made.emplace_back (place, std::move (g));
        }
}

void PanelControls::place (const panel::ViewTransform& view)
{
    for (auto& control : controls)
        control->place (view);
}

void PanelControls::paintFocusRing (juce::Graphics& g) const
{
    auto* focused = dynamic_cast<PanelControl*> (juce::Component::getCurrentlyFocusedComponent());
    if (focused != nullptr && layer.isParentOf (focused))
        PanelControl::paintFocusRing (g, window.component.getLocalArea (focused, focused->getLocalBounds()));
}

bool PanelControls::moveFocus (bool forward)
{
    if (controls.empty())
        return false;
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused == &window.component || ! window.component.isParentOf (focused))
        (forward ? controls.front() : controls.back())->grabKeyboardFocus();
    else
        focused->moveKeyboardFocusToSibling (forward);
    return true;
}

// Typed entry over a number field: the one box (see ValueEntry.h), opened by a double-click on the
// display or by Space or Return on its control.
void PanelControls::editField (int index)
{
    if (index < 0 || index >= (int) numberFields.size())
        return;
    const auto& field = numberFields[(size_t) index];
    // The delay mixes' displays leave the keyboard to their mix strips.
    PanelControl* control = displays[(size_t) index];
    for (auto* strip : mixStrips)
        if (! control->getWantsKeyboardFocus() && strip->isFor (param (field.parameter)))
            control = strip;
    const auto view = panel::ViewTransform::forWindow (window.component.getWidth(), window.component.getHeight());
    window.entry.open (field, view, window.font (1.0f), window.edits.value (field.parameter), control);
}

// A key of a control as a step of the edit history. The history itself is the processor's
// (VelmoraFXProcessor::EditScope): every press, key, wheel run, typed entry and menu choice of the
// panel is one step of it (undo and redo from the keyboard: see InputRouter::undoKey).
bool PanelControls::KeyEdits::keyPressed (const juce::KeyPress& key, juce::Component* control)
{
    // Listeners hear a key before the control does; the control's own answer decides whether the key
    // goes on, and a key it does not use changes nothing the second time it is offered.
    const VelmoraFXProcessor::EditScope step { fx };
    return control->keyPressed (key);
}
