#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "HardwareMenu.h"
#include "Parameters.h"

class VelmoraFXProcessor;

// The context menus of the panel's sections: the output section's (wet only, duck, recovery), each
// module's (its use, level, amount and a delay's feed) and the A/B keys' (a slot copied to the
// other). What each offers, ticked as the parameters stand, and what a choice writes.
class SectionMenus
{
public:
    // What the menus ask of the panel around them.
    struct Panel
    {
        std::function<void (const juce::PopupMenu&, HardwareMenu::Callback)> open; // a menu at the pointer
        std::function<void (velmorafx::param::Index, float)> set; // a plain value written in a gesture of its own
        std::function<void()> changed;
    };

    SectionMenus (VelmoraFXProcessor& processor, Panel panel);

    void openOutput();
    void openModule (int module);
    void openCompare();

private:
    float value (velmorafx::param::Index index) const noexcept;

    VelmoraFXProcessor& fx;
    Panel around;
};
