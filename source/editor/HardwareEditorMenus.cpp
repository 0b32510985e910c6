/*
 * Builds the panel's context menus and turns each choice into parameter changes. A click is first
 * stored as the pointer position, then routed to the target under it, a nearby jack, or the output
 * or module menu. The output and module menus read the current values for their ticks and labels,
 * then hand their items and a callback to one shared opener. That opener places the menu at the
 * stored pointer and wraps the callback as an undoable edit, so the position has to be set first.
 */
#include "HardwareEditor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "DelayFamily.h"
#include "PanelSections.h"

// The context menus behind a right-click or Ctrl-click: a jack's (the patch bay's), the output
// section's and each module's.

void HardwareEditor::menuFor (const juce::PopupMenu& items, HardwareMenu::Callback callback)
{
    // The stored pointer is in image coordinates, so it is scaled to the window before the menu is
    // placed.
    const auto at = panel::ViewTransform::forWindow (getWidth(), getHeight()).toWindow (inputRouter.pointer);
    menu.open (*this, items, { (int) at.x, (int) at.y }, asEdit (std::move (callback)), false);
}

// The returned function owns the callback, which therefore outlives this call. The scope opens
// when an item is chosen, not when the menu appears, and lasts until the callback returns, so
// everything that choice sets falls inside it.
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
    // Outputs are tested before inputs, so an output wins where both are within reach.
    if (const int port = panel::hitPort (point, true, menuJackRadius); port >= 0)
        return bay.jackMenu ({ port, true });
    if (const int port = panel::hitPort (point, false, menuJackRadius); port >= 0)
        return bay.jackMenu ({ port, false });

    // The output section lies under the patch bay, the modules' faceplates above it.
    if (point.y > 1250.0f)
        outputMenu();
    else
        moduleMenu (panel::columnModule (panel::columnAt (point.x)));
}

void HardwareEditor::outputMenu()
{
    using namespace velmorafx::param;
    const int duckPercent = (int) value (duck), recoveryMs = (int) value (recovery);
    juce::PopupMenu items;
    items.addItem (1, "Wet only / Return", true, value (returnMode) > 0.5f);
    items.addItem (2, "Duck: " + juce::String (duckPercent) + "%");
    items.addItem (3, "Recovery: " + juce::String (recoveryMs) + " ms");
    // Values are read again at the moment of choice, so a step starts from the current setting: a
    // duck of 30 becomes 55.
    menuFor (items, [this] (int id) {
        if (id == 1)
            set (returnMode, 1.0f - value (returnMode));
        else if (id == 2)
            set (duck, std::fmod (value (duck) + 25.0f, 125.0f)); // 0, 25, 50, 75, 100, 0
        else if (id == 3)
            set (recovery, value (recovery) >= 1000.0f ? 50.0f : value (recovery) + 50.0f); // wraps to the range's 80 ms
    });
}

void HardwareEditor::moduleMenu (int module)
{
    const auto level = panel::moduleLevel (module), amount = panel::moduleAmount (module);
    const auto insert = panel::moduleInsert (module);
    // The fraction is dropped before comparing, so 25.7 ticks 25%, while a value between the
    // presets, such as 30, ticks nothing.
    const auto ticked = [this] (Param index, int v) { return (int) value (index) == v; };

    juce::PopupMenu items;
    items.addSectionHeader (juce::String (panel::sectionName ((panel::Section) module)).toUpperCase()); // the menu's title
    if (insert) // the delays, the reverb and the doubler can run as inserts
    {
        items.addSectionHeader ("USE");
        items.addItem (50, "Return - wet signal only", true, value (*insert) <= 0.5f);
        items.addItem (51, "Insert - blend + bypass", true, value (*insert) > 0.5f);
    }
    const char* const levels[] = { "Mute", "25%", "50%", "100% \xc2\xb7 unity", "200% \xc2\xb7 +6 dB" };
    // Runs parallel to `levels`: the same index gives an item's label, its tick and the value it
    // sets.
    const std::array<int, 5> levelValues { 0, 25, 50, 100, 200 };
    items.addSectionHeader ("LEVEL");
    for (int i = 0; i < 5; ++i)
        items.addItem (10 + i, juce::String::fromUTF8 (levels[i]), true, ticked (level, levelValues[(size_t) i]));
    items.addSectionHeader ("AMOUNT");
    for (int i = 0; i < 5; ++i)
        items.addItem (30 + i, juce::String (i * 25) + "%", true, ticked (amount, i * 25));
    const bool delay = module == 0 || module == 1;
    // Delays are counted from 1 here and modules from 0.
    const auto delayFeed = velmorafx::delayParameter (module + 1, velmorafx::delayFeed);
    if (delay)
    {
        items.addSectionHeader ("FEED");
        for (int i = 0; i < 5; ++i)
            items.addItem (20 + i, "Feed " + juce::String (i * 25) + "%", true, ticked (delayFeed, i * 25));
    }

    // Ids are grouped by tens and tested from the highest down, so each branch needs only its
    // lower bound: 23 sets the feed to 75, 32 the amount to 50. Ids 50 and 51 exist only when
    // `insert` holds a parameter, which is what makes the dereference valid. The rest index
    // `levelValues` and must lie within 10 to 14.
    menuFor (items, [this, level, amount, insert, delayFeed, levelValues] (int id) {
        if (id >= 50)
            set (*insert, id == 51 ? 1.0f : 0.0f);
        else if (id >= 30)
            set (amount, (float) (id - 30) * 25.0f);
        else if (id >= 20)
            set (delayFeed, (float) (id - 20) * 25.0f);
        else
            set (level, (float) levelValues[(size_t) (id - 10)]);
    });
}
