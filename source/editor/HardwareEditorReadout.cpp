#include "HardwareEditor.h"

#include "DisplayRules.h"

// The value read-out beside the control touched: what it says, where its box goes, and its coming
// and going (the painter draws it).

juce::String HardwareEditor::readoutText() const
{
    const auto& shown = readout.shown();
    if (! shown)
        return {};
    const auto valueOf = [this] (Param index) { return value (index); };
    auto text = panel::readoutText (shown->parameter, valueOf);
    if (shown->also)
        text << juce::String::fromUTF8 (" \xc2\xb7 ") << panel::readoutText (*shown->also, valueOf);
    return text;
}

juce::Rectangle<float> HardwareEditor::readoutBox() const
{
    const auto& shown = readout.shown();
    if (! shown)
        return {};
    return painter.readoutBox (readoutText(), shown->beside);
}

void HardwareEditor::timedWork()
{
    fx.editorSize().settle();
    if (readout.tick (now()))
        repaint();
    if (! (readout.pending() || fx.editorSize().waitingToWrite()))
        timedWorkTimer.stopTimer();
}

void HardwareEditor::timeMatters()
{
    if (! timedWorkTimer.isTimerRunning())
        timedWorkTimer.startTimer (41);
}
