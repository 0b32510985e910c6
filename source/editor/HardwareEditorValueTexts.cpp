/*
 * Writes the live parameter values onto the panel. Each text() call names the string the
 * photograph printed, used only to find a type size, then gives the current value, a centre in
 * panel units, a colour and a box width. Both delays run through one loop that swaps their
 * parameters and mirrors their position, and the lamps are worked out from the same parameter
 * values.
 */
#include "HardwareEditor.h"

#include "DisplayRules.h"
#include "Lamps.h"
#include "PanelColours.h"

// Every value the controls show, each sized after the placeholder the photograph printed there,
// with the selection lamps and the reverb's seven-segment digits in between.
void HardwareEditor::drawValues (juce::Graphics& g)
{
    using namespace panel;
    using namespace velmorafx::param;
    const auto whole = [this] (Index index) { return juce::String (wholeNumber (value (index))); };
    const auto dark = colours::darkLegend, light = colours::lightValue;

    for (const int n : { 1, 2 })
    {
        // The delays sit mirrored about x = 0, but feedback stays to the left of tone in both:
        // -1.66 and -0.72 for delay 1, 0.72 and 1.66 for delay 2.
        const float x0 = n == 1 ? -1.19f : 1.19f;
        const bool first = n == 1;
        const auto mode = value (first ? delay1Mode : delay2Mode);
        text (g, first ? "1/8" : "1/4", delayTimeText (mode, value (first ? delay1Division : delay2Division), value (first ? delay1Ms : delay2Ms)),
              x0, 1.44f, dark, 1.5f);
        text (g, "25", whole (first ? delay1Feedback : delay2Feedback), x0 - 0.47f, -0.48f, dark, 0.65f);
        text (g, "50", whole (first ? delay1Tone : delay2Tone), x0 + 0.47f, -0.48f, dark, 0.65f);
        for (const auto& lamp : delayLamps (x0, mode, value (first ? delay1Feel : delay2Feel), value (first ? delay1Spatial : delay2Spatial)))
            drawLamp (g, lamp);
    }

    // Drive and spread have the same key, "80"; the position handed on with it is what can tell
    // the two placeholders apart.
    text (g, "80", whole (drive), -3.57f, 0.73f, colours::driveValue, 0.8f);
    text (g, "80", whole (spread), 5.95f, -0.34f, light, 0.8f);
    text (g, "250 Hz", whole (filterHP) + " Hz", -6.42f, 0.42f, dark, 0.85f);
    text (g, "6000 Hz", whole (filterLP) + " Hz", -5.48f, 0.42f, dark, 0.85f);
    text (g, "24 dB", slopeText (value (filterHPSlope)), -6.42f, 0.06f, dark, 0.6f);
    text (g, "24 dB", slopeText (value (filterLPSlope)), -5.48f, 0.06f, dark, 0.6f);
    text (g, "0 ms", whole (predelay) + " ms", 3.1f, 0.37f, light, 1.5f);
    text (g, "2300 ms", decayText (value (decay)), 4.04f, 0.37f, light, 1.5f);
    text (g, "64 Hz", whole (hpf) + " Hz", 3.1f, -0.49f, light, 1.5f);
    text (g, "14202 Hz", whole (lpf) + " Hz", 4.04f, -0.49f, light, 1.5f);
    text (g, "VELMORA PLATE", reverbName (value (verbMode)), 3.57f, 1.72f, colours::reverbName, 1.7f);
    paintReverbDigits (g);
    text (g, "23 ms", whole (doubleLeftMs) + " ms", 5.48f, 2.28f, light, 0.8f);
    text (g, "28 ms", whole (doubleRightMs) + " ms", 6.42f, 2.28f, light, 0.8f);
    for (const auto& lamp : modeLamps (value (driveMode), value (verbMode), value (doubleMode)))
        drawLamp (g, lamp);
    text (g, "0 dB", whole (input) + " dB", 2.55f, -5.25f, light, 0.85f);
    text (g, "50", whole (mix), 4.6f, -5.25f, light, 0.85f);
    text (g, "0 dB", whole (output) + " dB", 6.65f, -5.25f, light, 0.85f);
}
