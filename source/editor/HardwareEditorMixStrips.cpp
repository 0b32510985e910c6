/*
 * Paints the mix track, labels and thumb of both delays from their current amount and insert
 * values. The track is filled directly, while the text and thumb go through the sprite cache.
 * Nothing is stored here, so a changed value shows at the next repaint.
 */
#include "HardwareEditor.h"

#include "DisplayRules.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"

// Below each delay's feedback and tone knobs: a track with a thumb for the delay's mix `amount0` /
// `amount1`, its readout and whether the delay runs as an insert or a return.
void HardwareEditor::paintMixStrips (juce::Graphics& g)
{
    using namespace panel;
    constexpr float trackLength = 208.6207f, top = 863.908f;
    for (const int i : { 0, 1 })
    {
        // `x0` is in panel units and goes through `toImageX`, whereas `left` is already in image
        // pixels.
        const float x0 = i == 0 ? -1.19f : 1.19f;
        const float left = i == 0 ? 845.2299f : 1146.1494f;
        const float amount = value (i == 0 ? velmorafx::param::amount0 : velmorafx::param::amount1);

        const float keep = moduleShade (i); // the delays are modules 0 and 1
        // These fills bypass `sprites`, so the module's shade is worked into their colours by
        // hand. The first reaches one pixel past the track on either side and four below it,
        // leaving a dark rim.
        fillRounded (g, { left - 1.0f, 903.7357f, trackLength + 2.0f, 12.8506f }, 3.0f, colours::shaded (juce::Colour (0x55101b15), keep));
        fillRounded (g, { left, 903.7357f, trackLength, 8.8506f }, 2.0f, colours::shaded (juce::Colour (0xff172a23), keep));

        const auto ink = colours::darkLegend;
        print (g, "MIX", { toImageX (x0 - 0.69f) - 25.2874f, top, 50.5747f, 25.2874f }, 17.6f, ink, true);
        // The same 0.5 threshold decides the ticks in the module menu, so both agree.
        print (g, value (i == 0 ? velmorafx::param::insert0 : velmorafx::param::insert1) > 0.5f ? "INSERT" : "RETURN", { toImageX (x0) - 37.931f, top, 75.862f, 25.287f },
               14.6667f, ink, true);
        print (g, juce::String (wholeNumber (amount)) + "%", { toImageX (x0 + 0.64f) - 41.092f, top, 82.184f, 25.287f }, 17.6f, ink,
               true);

        // The thumb, drawn once per position.
        const float p = amount * trackLength * 0.01f;
        // Half the thumb's width of 14 is taken off so that its middle marks the value: at 50% on
        // the first delay, p is 104.31, the middle 949.54 and t 942.54.
        const float t = left + p - 7.0f;
        // The 16 by 25 box holds the 14 by 22 thumb plus its shadow, offset by 2 and 3; a larger
        // offset needs a larger box.
        sprites.draw (g, { nullptr, { mixThumb, i } }, spriteVersion ({ p }), { t, 897.1609f, 16.0f, 25.0f }, [&] (juce::Graphics& canvas) {
            fillRounded (canvas, { t + 2.0f, 900.1609f, 14.0f, 22.0f }, 2.0f, juce::Colour (0x66101816));
            canvas.setGradientFill (juce::ColourGradient (juce::Colour (0xffd7d8c9), t, 897.1609f, juce::Colour (0xff747d73),
                                                          t + 14.0f, 919.1609f, false));
            canvas.fillRoundedRectangle ({ t, 897.1609f, 14.0f, 22.0f }, 2.0f);
            canvas.setColour (juce::Colour (0xff35453b));
            canvas.drawLine (left + p, 901.1609f, left + p, 915.1609f, 1.3f);
        });
    }
}
