/*
 * Prints the current parameter values over the photographed panel, taking them from Shown and
 * drawing through the shared pen. Positions and placeholder strings are fixed here, while the
 * wording of times, slopes, names and digits comes from helper functions. The reverb display is
 * the exception to printed text: it is blanked and then put together from image layers.
 */
#include "ValuePainter.h"

#include "DisplayRules.h"
#include "Lamps.h"
#include "PanelArtwork.h"
#include "PanelColours.h"
#include "PanelGeometry.h"
#include "PanelPen.h"
#include "Processor.h"

namespace panel
{
void ValuePainter::paintRoutingLabel (juce::Graphics& g, const Shown& shown)
{
    pen.text (g, "INIT / NORMAL ROUTING", routingLabel (shown.fx.currentPatch()), 0.0f, -3.88f, colours::lightLegend, 3.5f);
}


// Every value the controls show, each sized after the placeholder the photograph printed there,
// with the selection lamps and the reverb's seven-segment digits in between.
void ValuePainter::paintValues (juce::Graphics& g, const Shown& shown)
{
    using namespace velmorafx::param;
    const auto value = [&shown] (Index index) { return shown.value (index); };
    const auto whole = [&value] (Index index) { return juce::String (wholeNumber (value (index))); };
    const auto dark = colours::darkLegend, light = colours::lightValue;

    // The two delays mirror each other about x = 0. With x0 at -1.19 the feedback lands at -1.66
    // and the tone at -0.72.
    for (const int n : { 1, 2 })
    {
        const float x0 = n == 1 ? -1.19f : 1.19f;
        const bool first = n == 1;
        const auto mode = value (first ? delay1Mode : delay2Mode);
        // The first string and the position name a placeholder in the photograph, so they stay
        // fixed while the second string follows the parameters.
        pen.text (g, first ? "1/8" : "1/4", delayTimeText (mode, value (first ? delay1Division : delay2Division), value (first ? delay1Ms : delay2Ms)),
              x0, 1.44f, dark, 1.5f);
        pen.text (g, "25", whole (first ? delay1Feedback : delay2Feedback), x0 - 0.47f, -0.48f, dark, 0.65f);
        pen.text (g, "50", whole (first ? delay1Tone : delay2Tone), x0 + 0.47f, -0.48f, dark, 0.65f);
        for (const auto& lamp : delayLamps (x0, mode, value (first ? delay1Feel : delay2Feel), value (first ? delay1Spatial : delay2Spatial)))
            pen.drawLamp (g, lamp);
    }

    pen.text (g, "80", whole (drive), -3.57f, 0.73f, colours::driveValue, 0.8f);
    pen.text (g, "80", whole (spread), 5.95f, -0.34f, light, 0.8f);
    pen.text (g, "250 Hz", whole (filterHP) + " Hz", -6.42f, 0.42f, dark, 0.85f);
    pen.text (g, "6000 Hz", whole (filterLP) + " Hz", -5.48f, 0.42f, dark, 0.85f);
    pen.text (g, "24 dB", slopeText (value (filterHPSlope)), -6.42f, 0.06f, dark, 0.6f);
    pen.text (g, "24 dB", slopeText (value (filterLPSlope)), -5.48f, 0.06f, dark, 0.6f);
    pen.text (g, "0 ms", whole (predelay) + " ms", 3.1f, 0.37f, light, 1.5f);
    pen.text (g, "2300 ms", decayText (value (decay)), 4.04f, 0.37f, light, 1.5f);
    pen.text (g, "64 Hz", whole (hpf) + " Hz", 3.1f, -0.49f, light, 1.5f);
    pen.text (g, "14202 Hz", whole (lpf) + " Hz", 4.04f, -0.49f, light, 1.5f);
    pen.text (g, "VELMORA PLATE", reverbName (value (verbMode)), 3.57f, 1.72f, colours::reverbName, 1.7f);
    paintReverbDigits (g, shown);
    pen.text (g, "23 ms", whole (doubleLeftMs) + " ms", 5.48f, 2.28f, light, 0.8f);
    pen.text (g, "28 ms", whole (doubleRightMs) + " ms", 6.42f, 2.28f, light, 0.8f);
    for (const auto& lamp : modeLamps (value (driveMode), value (verbMode), value (doubleMode)))
        pen.drawLamp (g, lamp);
    pen.text (g, "0 dB", whole (input) + " dB", 2.55f, -5.25f, light, 0.85f);
    pen.text (g, "50", whole (mix), 4.6f, -5.25f, light, 0.85f);
    pen.text (g, "0 dB", whole (output) + " dB", 6.65f, -5.25f, light, 0.85f);
}

// The photograph shows 2300 in the four-cell display; any other decay blanks it and draws each
// cell from the band of the panel in which every cell shows that digit.
void ValuePainter::paintReverbDigits (juce::Graphics& g, const Shown& shown)
{
    // A reverb switched off has its display dark: no cell lit.
    const bool dark = shown.value (velmorafx::param::on2) < 0.5f;
    const auto cells = reverbDigits (shown.value (velmorafx::param::decay));
    // No cells means the photograph's own digits can stand, but a reverb switched off still has to
    // go on and cover them.
    if (cells.isEmpty() && ! dark)
        return;
    // The underlay goes down first, over the whole display, so that no photographed segment shows
    // between or behind the new digits.
    pen.drawLayer (g, artwork.underlay, { 1450, 375, 202, 57 });
    if (dark)
        return;
    for (int i = 0; i < 4; ++i)
    {
        // A cell holding something other than a digit, such as a space (32 - 48 = -16), is skipped
        // and stays blank.
        const int digit = cells[i] - '0';
        // The cells start at x = 1488, 1520, 1552 and 1584. The digit layer is placed 370 pixels
        // down, so its rows 6 to 61 fill panel rows 376 to 431; it is not shifted sideways, so
        // each cell takes the digit from its own column of the band.
        if (digit >= 0 && digit <= 9)
            pen.drawLayer (g, artwork.digits[(size_t) digit], { 1488 + 32 * i, 376, 30, 56 }, { 0, 370 });
    }
}
} // namespace panel
