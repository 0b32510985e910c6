#include "HardwareEditor.h"

#include <algorithm>

#include "DelayFamily.h"
#include "PanelGeometry.h"
#include "PanelTargets.h"
#include "TextLayout.h"

HardwareEditor::HardwareEditor (VelmoraFXProcessor& owner) : HardwareEditor (owner, panel::embeddedResources()) {}

HardwareEditor::HardwareEditor (VelmoraFXProcessor& owner, panel::ResourceLookup lookup)
    : juce::AudioProcessorEditor (owner), fx (owner), resources (std::move (lookup)),
      bay (owner, { [this] (const juce::String& text, PatchBay::Jack jack) {
                       const juce::Point<float> centre { panel::jackX (jack.port), jack.output ? panel::outputJackY : panel::inputJackY };
                       notify (text, juce::Rectangle<float> (2.0f * panel::jackRadius, 2.0f * panel::jackRadius).withCentre (centre));
                   },
                    [this] (const juce::PopupMenu& items, HardwareMenu::Callback chosen) { menuFor (items, std::move (chosen)); },
                    [this] { repaint(); } }),
      browser (owner, bay,
               { [this] (const juce::PopupMenu& items, HardwareMenu::Callback chosen) { menu.open (*this, items, {}, asEdit (std::move (chosen)), true); },
                 [this] (const juce::String& text) { notify (text, panel::regionBox ({ panel::PanelTarget::presetDisplay })); },
                 [this] { repaint(); } }),
      inputRouter (owner, bay, readout,
             { *this, [this] (juce::Point<float> point) { openContextMenu (point); }, [this] { dismissNotice(); },
               [this] (bool forward) { return moveFocus (forward); }, [this] { return now(); }, [this] { timeMatters(); } })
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

    for (const auto& k : panel::knobPlacements)
        knobs.push_back ({ k.name, k.parameter, k.x, k.y, k.radius, {} });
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

HardwareEditor::Param HardwareEditor::knobParameter (int index) const
{
    const auto parameter = knobs[(size_t) index].parameter;
    for (const int n : { 1, 2 })
        if (parameter == velmorafx::delayParameter (n, velmorafx::delayDivision))
            return value (velmorafx::delayParameter (n, velmorafx::delayMode)) > 0.5f ? parameter
                                                                                      : velmorafx::delayParameter (n, velmorafx::delayMs);
    return parameter;
}

juce::Font HardwareEditor::panelFont (float height) const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}
