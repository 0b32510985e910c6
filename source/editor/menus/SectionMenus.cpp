#include "SectionMenus.h"

#include <array>
#include <cmath>

#include "DelayFamily.h"
#include "PanelSections.h"
#include "Processor.h"

SectionMenus::SectionMenus (VelmoraFXProcessor& processor, Panel panel) : fx (processor), around (std::move (panel)) {}

float SectionMenus::value (velmorafx::param::Index index) const noexcept { return fx.value (index); }

void SectionMenus::openOutput()
{
    using namespace velmorafx::param;
    const int duckPercent = (int) value (duck), recoveryMs = (int) value (recovery);
    juce::PopupMenu items;
    items.addItem (1, "Wet only / Return", true, value (returnMode) > 0.5f);
    items.addItem (2, "Duck: " + juce::String (duckPercent) + "%");
    items.addItem (3, "Recovery: " + juce::String (recoveryMs) + " ms");
    around.open (items, [this] (int id) {
        if (id == 1)
            around.set (returnMode, 1.0f - value (returnMode));
        else if (id == 2)
            around.set (duck, std::fmod (value (duck) + 25.0f, 125.0f)); // 0, 25, 50, 75, 100, 0
        else if (id == 3)
            around.set (recovery, value (recovery) >= 1000.0f ? 50.0f : value (recovery) + 50.0f); // wraps to the range's 80 ms
    });
}

void SectionMenus::openModule (int module)
{
    const auto level = panel::moduleLevel (module), amount = panel::moduleAmount (module);
    const auto insert = panel::moduleInsert (module);
    const auto ticked = [this] (velmorafx::param::Index index, int v) { return (int) value (index) == v; };

    juce::PopupMenu items;
    items.addSectionHeader (juce::String (panel::sectionName ((panel::Section) module)).toUpperCase()); // the menu's title
    if (insert) // the delays, the reverb and the doubler can run as inserts
    {
        items.addSectionHeader ("USE");
        items.addItem (50, "Return - wet signal only", true, value (*insert) <= 0.5f);
        items.addItem (51, "Insert - blend + bypass", true, value (*insert) > 0.5f);
    }
    const char* const levels[] = { "Mute", "25%", "50%", "100% \xc2\xb7 unity", "200% \xc2\xb7 +6 dB" };
    const std::array<int, 5> levelValues { 0, 25, 50, 100, 200 };
    items.addSectionHeader ("LEVEL");
    for (int i = 0; i < 5; ++i)
        items.addItem (10 + i, juce::String::fromUTF8 (levels[i]), true, ticked (level, levelValues[(size_t) i]));
    items.addSectionHeader ("AMOUNT");
    for (int i = 0; i < 5; ++i)
        items.addItem (30 + i, juce::String (i * 25) + "%", true, ticked (amount, i * 25));
    const bool delay = module == 0 || module == 1;
    const auto delayFeed = velmorafx::delayParameter (module + 1, velmorafx::delayFeed);
    if (delay)
    {
        items.addSectionHeader ("FEED");
        for (int i = 0; i < 5; ++i)
            items.addItem (20 + i, "Feed " + juce::String (i * 25) + "%", true, ticked (delayFeed, i * 25));
    }

    around.open (items, [this, level, amount, insert, delayFeed, levelValues] (int id) {
        if (id >= 50)
            around.set (*insert, id == 51 ? 1.0f : 0.0f);
        else if (id >= 30)
            around.set (amount, (float) (id - 30) * 25.0f);
        else if (id >= 20)
            around.set (delayFeed, (float) (id - 20) * 25.0f);
        else
            around.set (level, (float) levelValues[(size_t) (id - 10)]);
    });
}

void SectionMenus::openCompare()
{
    juce::PopupMenu items;
    items.addItem (1, "Copy A to B");
    items.addItem (2, "Copy B to A");
    around.open (items, [this] (int id) {
        fx.copySlot (id == 1 ? 0 : 1);
        around.changed();
    });
}
