#include "HardwareEditor.h"

#include "PanelSections.h"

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
