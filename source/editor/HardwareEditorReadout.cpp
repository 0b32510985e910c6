#include "HardwareEditor.h"

#include "DisplayRules.h"
#include "PanelDrawing.h"

// The value read-out: a small plate in the panel's style above the control touched (below it where
// the panel ends), with the value and its unit, sized to stay legible at the smallest window.

namespace
{
constexpr float readoutFont = 28.0f; // image pixels: 11 window pixels at 0.4 of the artwork
constexpr float readoutHeight = 42.0f;
const juce::Colour readoutPlate { 0xf01a1f1d }, readoutRim { 0xff4d5752 }, readoutInk { 0xfff2ead8 };
} // namespace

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
    const float width = panelFont (readoutFont).getStringWidthFloat (readoutText()) + 30.0f;
    const auto& beside = shown->beside;
    float top = beside.getY() - 8.0f - readoutHeight;
    if (top < 8.0f)
        top = beside.getBottom() + 8.0f;
    const float left = juce::jlimit (8.0f, (float) panel::imageWidth - 8.0f - width, beside.getCentreX() - width / 2.0f);
    return { left, top, width, readoutHeight };
}

void HardwareEditor::paintReadout (juce::Graphics& g)
{
    const auto box = readoutBox();
    if (box.isEmpty())
        return;
    // One sprite, drawn again only when the text or the place changes; it lies over the panel, so
    // it is never darkened with a faceplate.
    const auto text = readoutText();
    const auto version = panel::spriteVersion ({ box.getX(), box.getY(), box.getWidth() }, (std::uint64_t) text.hashCode64());
    sprites.drawUnshaded (g, { nullptr, { panel::readoutPlate } }, version, box.expanded (1.0f), [&] (juce::Graphics& canvas) {
        panel::fillRounded (canvas, box, 6.0f, readoutPlate);
        canvas.setColour (readoutRim);
        canvas.drawRoundedRectangle (box.reduced (0.75f), 6.0f, 1.5f);
        panel::drawCentred (canvas, text, box, panelFont (readoutFont), readoutInk, false);
    });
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
