/*
 * Repaints the whole editor on a timer tick, but only when a parameter, the preset name, a meter,
 * a held cable or a notice calls for it.
 */
#include "HardwareEditor.h"

void HardwareEditor::timerCallback()
{
    bool changed = parameterChanges.takeChange();

    if (const int names = fx.presetNameChanges(); names != shownPresetName)
    {
        shownPresetName = names;
        changed = true;
    }

    // Sits ahead of the early return so that the meters take in the peaks on every tick.
    const bool metersMoved = meters.follow (fx.inputPeak.load (std::memory_order_relaxed), fx.outputPeak.load (std::memory_order_relaxed));

    if (! (changed || metersMoved || ! bay.hand().empty() || noticeShown.showing()))
        return;
    if (noticeShown.showing() && noticeShown.expired (now()))
        dismissNotice();
    repaint();
}
