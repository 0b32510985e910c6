#include "DisplayPainter.h"

#include <cmath>

#include "DisplayRules.h"
#include "FilterScreen.h"
#include "ModuleTable.h"
#include "PanelArtwork.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"
#include "PanelPen.h"
#include "PanelSections.h"
#include "PanelTargets.h"
#include "Processor.h"
#include "SpriteCache.h"

namespace panel
{
namespace
{
constexpr float readoutFont = 28.0f; // image pixels: 11 window pixels at 0.4 of the artwork
constexpr float readoutHeight = 42.0f;
const juce::Colour readoutFill { 0xf01a1f1d }, readoutRim { 0xff4d5752 }, readoutInk { 0xfff2ead8 };
} // namespace

float DisplayPainter::moduleShade (const Shown& shown, int module) const
{
    return shown.value (moduleOn (module)) > 0.5f ? 1.0f : colours::offModuleKeeps;
}

// Below each delay's feedback and tone knobs: a track with a thumb for the delay's mix `amount0` /
// `amount1`, its readout and whether the delay runs as an insert or a return.
void DisplayPainter::paintMixStrips (juce::Graphics& g, const Shown& shown)
{
    constexpr float trackLength = 208.6207f, top = 863.908f;
    for (const int i : { 0, 1 })
    {
        const float x0 = i == 0 ? -1.19f : 1.19f;
        const float left = i == 0 ? 845.2299f : 1146.1494f;
        const float amount = shown.value (i == 0 ? velmorafx::param::amount0 : velmorafx::param::amount1);

        const float keep = moduleShade (shown, i); // the delays are modules 0 and 1
        fillRounded (g, { left - 1.0f, 903.7357f, trackLength + 2.0f, 12.8506f }, 3.0f, colours::shaded (juce::Colour (0x55101b15), keep));
        fillRounded (g, { left, 903.7357f, trackLength, 8.8506f }, 2.0f, colours::shaded (juce::Colour (0xff172a23), keep));

        const auto ink = colours::darkLegend;
        pen.print (g, "MIX", { toImageX (x0 - 0.69f) - 25.2874f, top, 50.5747f, 25.2874f }, 17.6f, ink, true);
        pen.print (g, shown.value (i == 0 ? velmorafx::param::insert0 : velmorafx::param::insert1) > 0.5f ? "INSERT" : "RETURN",
               { toImageX (x0) - 37.931f, top, 75.862f, 25.287f }, 14.6667f, ink, true);
        pen.print (g, juce::String (wholeNumber (amount)) + "%", { toImageX (x0 + 0.64f) - 41.092f, top, 82.184f, 25.287f }, 17.6f, ink,
               true);

        // The thumb, drawn once per position.
        const float p = amount * trackLength * 0.01f;
        const float t = left + p - 7.0f;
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

void DisplayPainter::paintFilterScreen (juce::Graphics& g, const Shown& shown)
{
    using namespace velmorafx::param;
    const FilterSetting setting { shown.value (filterHP),    shown.value (filterLP),      shown.value (filterHPRes),
                                  shown.value (filterLPRes), shown.value (filterHPSlope), shown.value (filterLPSlope) };
    // A filter switched off has its screen dark: no grid, no curve.
    const juce::Rectangle<int> screen { 238, 417, 219, 150 };
    if (shown.value (on3) < 0.5f)
    {
        pen.drawLayer (g, artwork.underlay, screen);
        return;
    }
    if (isPhotographedFilter (setting))
        return;

    // The whole screen as one sprite, redrawn when the setting changes.
    const auto version = spriteVersion ({ setting.hp, setting.lp, setting.hpRes, setting.lpRes, setting.hpSlope, setting.lpSlope });
    sprites.draw (g, { nullptr, { filterResponse } }, version, screen.toFloat(), [&] (juce::Graphics& canvas) {
        drawInside (canvas, artwork.underlay, screen);
        canvas.setColour (juce::Colour (0x8069665b));
        for (const float y : { 518.7357f, 487.1264f, 455.5172f })
            canvas.drawLine (245.2873f, y, 450.1149f, y, 0.5f);

        juce::Path curve;
        const auto points = filterCurve (setting);
        curve.startNewSubPath (toImageX (points[0].x), toImageY (points[0].y));
        for (size_t i = 1; i < points.size(); ++i)
            curve.lineTo (toImageX (points[i].x), toImageY (points[i].y));
        canvas.setColour (juce::Colour (0xffed9b61));
        canvas.strokePath (curve, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        const std::pair<juce::Point<float>, juce::Colour> handles[] = {
            { filterHandle (setting.hp, setting.hpRes), juce::Colour (0xffe08b6d) },
            { filterHandle (setting.lp, setting.lpRes), juce::Colour (0xff9fc8d6) },
        };
        for (const auto& [at, colour] : handles)
        {
            if (! std::isfinite (at.x))
                continue; // no frequency to place it at
            canvas.setColour (colour);
            canvas.fillEllipse (juce::Rectangle<float> (11.6f, 11.6f).withCentre ({ toImageX (at.x), toImageY (at.y) }));
        }
    });
}

// A module that is off gets its power switch darkened and its lit lamp covered; the photograph
// shows every module on.
void DisplayPainter::paintModulePower (juce::Graphics& g, const Shown& shown)
{
    for (int c = 0; c < velmorafx::numModules; ++c)
    {
        if (shown.value (moduleOn (columnModule (c))) >= 0.5f)
            continue;
        const float x = columnX (c);
        fillRounded (g, { toImageX (x + 0.76f) - 13.908f, 324.023f, 27.816f, 37.931f }, 2.0f,
                     juce::Colours::black.withAlpha ((juce::uint8) 0x66));
        g.setColour (colours::shaded (juce::Colour (0xff2c3933), colours::offModuleKeeps)); // on its darkened faceplate
        g.fillEllipse (toImageX (x + 0.52f) - 4.0f, 338.988f, 8.0f, 8.0f);
    }
}

void DisplayPainter::paintPresetDisplay (juce::Graphics& g, const Shown& shown)
{
    pen.drawLayer (g, artwork.underlay, { 806, 110, 588, 58 });
    pen.print (g, shown.presetText, { 806.0345f, 110.3448f, 587.931f, 58.1609f }, 21.494253f, colours::presetText);
}

// The key of the slot in use is lit, as BYPASS is while it is on.
void DisplayPainter::paintCompareKeys (juce::Graphics& g, const Shown& shown)
{
    // The colour set here would tint the layers drawn after it.
    const juce::Graphics::ScopedSaveState kept (g);
    const auto box = regionBox ({ PanelTarget::compareKey, shown.fx.compareSlot() });
    fillRounded (g, box.reduced (0.0f, 4.425f), 2.0f, juce::Colour (0x40f6d2a0));
}

// The bypass highlight and the transient notice.
void DisplayPainter::paintStatus (juce::Graphics& g, const Shown& shown)
{
    if (shown.value (velmorafx::param::bypass) > 0.5f)
        fillRounded (g, { 1747.9885f, 192.5287f, 183.3333f, 35.4023f }, 2.0f, juce::Colour (0x40f6d2a0));
    if (shown.notice.showing())
    {
        const auto box = shown.notice.box (artwork.font (PanelNotice::fontHeight));
        fillRounded (g, box, 5.0f, juce::Colour (0xf0202522));
        g.setColour (juce::Colour (0xff6b5a3e));
        g.drawRoundedRectangle (box.reduced (0.75f), 5.0f, 1.5f);
        pen.print (g, shown.notice.text(), box, PanelNotice::fontHeight, juce::Colour (0xffebc694), true);
    }
}

void DisplayPainter::paintMeters (juce::Graphics& g, const Shown& shown)
{
    const std::pair<float, int> rows[] = { { shown.meters.in, 1345 }, { shown.meters.out, 1382 } };
    for (const auto& [level, top] : rows)
    {
        const int lit = litMeterSegments (level);
        for (int k = 0; k < meterSegments; ++k)
        {
            const int left = juce::roundToInt (toImageX (-6.74f + 0.127f * (float) k) - 6.005747f);
            pen.drawLayer (g, k < lit ? artwork.meterLit : artwork.meterDark, { left, top, 12, 11 }, { 0, 1332 });
        }
    }
}

// The value read-out: a small plate in the panel's style above the control touched (below it where
// the panel ends), with the value and its unit, sized to stay legible at the smallest window.
juce::Rectangle<float> DisplayPainter::readoutBox (const juce::String& text, juce::Rectangle<float> beside) const
{
    const float width = artwork.font (readoutFont).getStringWidthFloat (text) + 30.0f;
    float top = beside.getY() - 8.0f - readoutHeight;
    if (top < 8.0f)
        top = beside.getBottom() + 8.0f;
    const float left = juce::jlimit (8.0f, (float) imageWidth - 8.0f - width, beside.getCentreX() - width / 2.0f);
    return { left, top, width, readoutHeight };
}

void DisplayPainter::paintReadout (juce::Graphics& g, const Shown& shown)
{
    if (! shown.readoutBeside)
        return;
    const auto box = readoutBox (shown.readoutText, *shown.readoutBeside);
    if (box.isEmpty())
        return;
    // One sprite, drawn again only when the text or the place changes; it lies over the panel, so
    // it is never darkened with a faceplate.
    const auto& text = shown.readoutText;
    const auto version = spriteVersion ({ box.getX(), box.getY(), box.getWidth() }, (std::uint64_t) text.hashCode64());
    sprites.drawUnshaded (g, { nullptr, { readoutPlate } }, version, box.expanded (1.0f), [&] (juce::Graphics& canvas) {
        fillRounded (canvas, box, 6.0f, readoutFill);
        canvas.setColour (readoutRim);
        canvas.drawRoundedRectangle (box.reduced (0.75f), 6.0f, 1.5f);
        drawCentred (canvas, text, box, artwork.font (readoutFont), readoutInk, false);
    });
}
} // namespace panel
