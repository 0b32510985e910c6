#include "HardwareEditor.h"

#include "DisplayRules.h"
#include "PanelSections.h"
#include "PanelTargets.h"

// The value read-out beside the control touched: what it is beside, what it says, and its coming
// and going (the painter draws it).

std::optional<ValueReadout::Subject> HardwareEditor::readoutSubjectAt (juce::Point<float> point) const
{
    using panel::PanelTarget;
    const auto target = panel::targetAt (point, knobs, keys, numberFields);
    switch (target.kind)
    {
        case PanelTarget::knob:
            return ValueReadout::Subject { knobParameter (target.index), knobControls[(size_t) target.index]->imageArea() };
        case PanelTarget::numberField:
            return ValueReadout::Subject { numberFields[(size_t) target.index].parameter, displays[(size_t) target.index]->imageArea() };
        case PanelTarget::mixStrip:
            return ValueReadout::Subject { panel::moduleAmount (target.index), mixStrips[(size_t) target.index]->imageArea() };
        case PanelTarget::filterDisplay:
        {
            const auto edge = filterScreen.heldEdge().value_or (filterScreen.handleAt (point));
            using namespace velmorafx::param;
            return ValueReadout::Subject { edge, panel::unitBox (-5.95f, 1.96f, 1.73f, 1.19f), edge == filterHP ? filterHPRes : filterLPRes };
        }
        default:
            return std::nullopt;
    }
}

void HardwareEditor::showReadout (juce::Point<float> point, bool held)
{
    if (const auto subject = readoutSubjectAt (point))
    {
        if (held)
            readout.hold (*subject);
        else
            readout.touch (*subject, now());
        timeMatters();
        repaint();
    }
}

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
