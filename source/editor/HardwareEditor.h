#pragma once

#include <array>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BaseLayer.h"
#include "PanelResources.h"
#include "PanelTables.h"
#include "Processor.h"
#include "SpriteCache.h"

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
    void resized() override {}

    // The 41 ms poll of the program, the parameters and the meters; repaints only on a change.
    void timerCallback() override;

    // The parameter knob `index` shows and turns; a delay's Time knob follows its timing mode.
    juce::String knobId (int index) const;

    // Every control back to its initial state: defaults, all modules on, the Parallel routing.
    void initialise();

    // Parameter access by id: the parameter or nullptr, its plain value (0 when there is none),
    // and a host-notifying write wrapped in its own change gesture.
    juce::RangedAudioParameter* param (const juce::String& id) const;
    float value (const juce::String& id) const;
    void set (const juce::String& id, float plainValue);

    // The routing shown in the patch bay, and a cable edit written back as the patch parameters.
    velmorafx::Patch currentPatch() const;
    void patchCommit (const velmorafx::Patch& patch);

    // The panel model. Images are empty when their resource is missing and are then not drawn.
    juce::Image approved, underlay, noCables, meterLit, meterDark;
    std::array<juce::Image, 10> digits;
    juce::Typeface::Ptr typeface;
    panel::CableCache cableCache;
    std::vector<Knob> knobs;
    std::vector<Key> keys;
    std::vector<Legend> legends;
    std::vector<NumberField> numberFields;

    juce::String presetName;
    int shownProgram = -1;
    std::vector<float> parameterCache;
    float meterIn = 0, meterOut = 0;
    juce::String message;
    double messageUntil = 0;

    // Cable and pointer state of the interaction, −1 when idle; the pointer is in image pixels.
    int dragSource = -1, dragInputPort = -1, movingSource = -1, movingDest = -1;
    juce::Point<float> pointer;

    // Typed value entry over a number field; hidden until used.
    juce::TextEditor valueEditor;

private:
    void addKnob (const juce::String& name, float x, float y, float radius);
    juce::Font panelFont (float height) const;
    juce::String programName (int index);

    // Drawing through the sprite cache, in image pixels: part of a full-size layer, and centred text.
    void drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin = {});
    void print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight, juce::Colour colour,
                bool ellipsis = false);

    void paintBase (juce::Graphics& g, const panel::ViewTransform& view, float pixelScale);
    void paintCables (juce::Graphics& g, const velmorafx::Patch& patch);
    void paintDraggedCable (juce::Graphics& g);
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
    void paintStatus (juce::Graphics& g);
    void paintMeters (juce::Graphics& g);

    VelmoraFXProcessor& fx;
    panel::ResourceLookup resources;
    panel::BaseLayer base;
    panel::SpriteCache sprites;
    std::vector<juce::Rectangle<float>> legendBoxes; // empty for legends that are not printed

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareEditor)
};
