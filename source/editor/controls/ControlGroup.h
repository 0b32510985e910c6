#pragma once

#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "PanelControl.h"
#include "PanelSections.h"

// A part of the panel (a module, the patch bay, the output section) as assistive technology meets
// it, holding controls for the settings the panel shows only in menus, as cables or not at all.
// Neither it nor its controls are Tab stops, so the keyboard's way through the panel stays that of
// what it shows; the keyboard reaches the menus' settings through the context menu.
class ControlGroup : public PanelControl
{
public:
    explicit ControlGroup (panel::Section section);

    void add (std::unique_ptr<PanelControl> control);
    bool isEmpty() const noexcept { return members.empty(); }
    bool hasControlFor (const juce::RangedAudioParameter& p) const;

    // Its controls cover it.
    void resized() override;

private:
    std::vector<std::unique_ptr<PanelControl>> members;
};
