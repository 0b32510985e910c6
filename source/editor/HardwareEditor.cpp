#include "HardwareEditor.h"

#include "PanelGeometry.h"
#include "PresetFiles.h"
#include "TextLayout.h"

HardwareEditor::HardwareEditor (VelmoraFXProcessor& owner) : HardwareEditor (owner, panel::embeddedResources()) {}

HardwareEditor::HardwareEditor (VelmoraFXProcessor& owner, panel::ResourceLookup lookup)
    : juce::AudioProcessorEditor (owner), fx (owner), resources (std::move (lookup)), presetFolder (velmorafx::presets::folder())
{
    using panel::decodeImage;
    for (size_t d = 0; d < digits.size(); ++d)
        digits[d] = decodeImage (resources, "digit" + juce::String ((int) d) + "_png");
    // Drawn over black as the base of every frame; stored without alpha it scales much faster.
    approved = decodeImage (resources, "approved_png").convertedToFormat (juce::Image::RGB);
    underlay = decodeImage (resources, "underlay_png");
    noCables = decodeImage (resources, "nocables_png");
    meterLit = decodeImage (resources, "meterlit_png");
    meterDark = decodeImage (resources, "meterdark_png");
    typeface = panel::makeTypeface (resources, "FigtreeRegular_ttf");
    legends = panel::parseTextLayout (panel::resourceText (resources, "textlayout_json"));

    for (const auto& k : panel::knobTable())
        addKnob (k.name, k.x, k.y, k.radius);
    keys = panel::keyTable();
    numberFields = panel::numberFieldTable();
    controlLayer.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (controlLayer);
    buildControls();

    // A click on the panel takes the keyboard, so that Escape reaches a drag and a click beside
    // the value box closes it; keys the panel does not use go on to the host.
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    ValueEntry::configure (valueEditor);
    valueEditor.onReturnKey = [this] { commitTypedValue(); };
    valueEditor.onEscapeKey = [this] { closeTypedEntry(); };
    valueEditor.onFocusLost = [this] { closeTypedEntry(); };
    addChildComponent (valueEditor);

    setResizable (true, false);
    getConstrainer()->setFixedAspectRatio ((double) panel::imageWidth / (double) panel::imageHeight);
    setResizeLimits (880, 592, panel::imageWidth, panel::imageHeight);
    setSize (1320, 888);

    startTimer (41);
}

HardwareEditor::~HardwareEditor()
{
    stopTimer();
    finishDrag(); // a window closed in the middle of a drag leaves no gesture open
}

void HardwareEditor::addKnob (const juce::String& name, float x, float y, float radius)
{
    knobs.push_back ({ name, x, y, radius, {} });
}

juce::String HardwareEditor::knobId (int index) const
{
    if (index < 0 || index >= (int) knobs.size())
        return {};
    const auto& name = knobs[(size_t) index].name;
    if (name.startsWith ("amount"))
        return "level" + name.substring (6);
    if (name.endsWith ("Time"))
    {
        const auto prefix = name.dropLastCharacters (4);
        return prefix + (value (prefix + "Mode") > 0.5f ? "Division" : "Ms");
    }
    return name;
}

juce::Font HardwareEditor::panelFont (float height) const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}
