#include "HardwareEditor.h"

#include <cmath>

#include "Meters.h"

void HardwareEditor::timerCallback()
{
    bool changed = parameterChanges.takeChange();

    if (const int names = fx.presetNameChanges(); names != shownPresetName)
    {
        shownPresetName = names;
        changed = true;
    }

    const auto fall = [] (float& meter, const std::atomic<float>& peak) {
        const float before = meter;
        meter = std::max (meter * panel::meterFall, peak.load (std::memory_order_relaxed));
        return std::abs (meter - before) > 0.0001f;
    };
    const bool inMoved = fall (meterIn, fx.inputPeak);
    const bool outMoved = fall (meterOut, fx.outputPeak);

    if (! (changed || inMoved || outMoved || ! bay.hand().empty() || noticeShown.showing()))
        return;
    if (noticeShown.showing() && noticeShown.expired (now()))
        dismissNotice();
    repaint();
}
