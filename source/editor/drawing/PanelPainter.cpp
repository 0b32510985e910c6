#include "PanelPainter.h"

#include <algorithm>
#include <cmath>

#include "DisplayRules.h"
#include "FilterScreen.h"
#include "Lamps.h"
#include "Meters.h"
#include "ModuleTable.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"
#include "PanelSections.h"
#include "PanelTargets.h"
#include "PatchBay.h"
#include "Processor.h"

namespace panel
{
namespace
{
constexpr float readoutFont = 28.0f; // image pixels: 11 window pixels at 0.4 of the artwork
constexpr float readoutHeight = 42.0f;
const juce::Colour readoutFill { 0xf01a1f1d }, readoutRim { 0xff4d5752 }, readoutInk { 0xfff2ead8 };

int sixteenths (float v) noexcept { return juce::roundToInt (v * 16.0f); }
} // namespace

float PanelPainter::Shown::value (velmorafx::param::Index index) const noexcept { return fx.value (index); }

PanelPainter::PanelPainter (ResourceLookup lookup) : resources (std::move (lookup))
{
    for (size_t d = 0; d < digits.size(); ++d)
        digits[d] = decodeImage (resources, "digit" + juce::String ((int) d) + "_png");
    // Drawn over black as the base of every frame; stored without alpha it scales much faster.
    approved = decodeImage (resources, "approved_png").convertedToFormat (juce::Image::RGB);
    underlay = decodeImage (resources, "underlay_png");
    noCables = decodeImage (resources, "nocables_png");
    meterLit = decodeImage (resources, "meterlit_png");
    meterDark = decodeImage (resources, "meterdark_png");
    typeface = makeTypeface (resources, "FigtreeRegular_ttf");
    legends = parseTextLayout (resourceText (resources, "textlayout_json"));
    knobStrips.resize (knobPlacements.size());
    keys = keyTable();
}

juce::Font PanelPainter::font (float height) const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}

void PanelPainter::paint (juce::Graphics& g, int width, int height, const Shown& shown)
{
    const auto view = ViewTransform::forWindow (width, height);
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    sprites.prepare (view, pixelScale);
    darkenedPlates.clear(); // kept between paints, so a paint allocates nothing
    for (int m = 0; m < velmorafx::numModules; ++m)
        if (shown.flow.off[(size_t) m])
            darkenedPlates.push_back (faceplateBox (m));
    sprites.shade (darkenedPlates, colours::offModuleKeeps);
    paintBase (g, width, height, view, pixelScale, shown);

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (view.imageToWindow());
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    paintHoveredCables (g, shown.bay);
    paintDraggedCable (g, shown.bay);
    paintRoutingLabel (g, shown);
    paintKnobs (g, shown);
    paintLegends (g);
    paintValues (g, shown);
    paintMixStrips (g, shown);
    paintFilterScreen (g, shown);
    paintModulePower (g, shown);
    paintPresetDisplay (g, shown);
    paintCompareKeys (g, shown);
    paintStatus (g, shown);
    paintMeters (g, shown);
    paintReadout (g, shown);
}

// The window in the rack's dark colour, the photograph fitted into it, the cables where they differ
// from the photographed ones or some carry nothing audible, and the faceplates of the modules that
// are off darkened, kept as one window-sized image until the size, the cables or the switches change.
void PanelPainter::paintBase (juce::Graphics& g, int width, int height, const ViewTransform& view, float pixelScale, const Shown& shown)
{
    const auto& flow = shown.flow;
    const auto patch = shown.bay.shownPatch();
    const bool redrawn = patch != velmorafx::Patch::fromWord (velmorafx::parallelPatchWord) || shown.bay.hand().source().has_value()
                         || flow.quiet != velmorafx::Patch {};
    const auto lit = litKeys (shown);
    const BaseLayerKey key { width, height, pixelScale, redrawn, redrawn ? patch : velmorafx::Patch {}, flow, lit };

    if (! (base.image.isValid() && base.key == key))
    {
        juce::Image image (juce::Image::RGB, std::max (1, juce::roundToInt ((float) width * pixelScale)),
                           std::max (1, juce::roundToInt ((float) height * pixelScale)), false);
        juce::Graphics layer (image);
        layer.addTransform (juce::AffineTransform::scale (pixelScale));
        layer.fillAll (colours::surround);
        layer.addTransform (view.imageToWindow());
        layer.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        if (approved.isValid())
            layer.drawImageAt (approved, 0, 0);
        if (redrawn)
            paintCables (layer, patch, flow.quiet);
        paintSelectedKeys (layer, lit);
        for (int m = 0; m < velmorafx::numModules; ++m)
            if (flow.off[(size_t) m])
            {
                // Square corners: the well around the plates' rounded ones is as dark as the shade.
                layer.setColour (juce::Colours::black.withAlpha (1.0f - colours::offModuleKeeps));
                layer.fillRect (faceplateBox (m));
            }
        base = { key, image };
    }
    g.drawImageTransformed (base.image, juce::AffineTransform::scale (1.0f / pixelScale));
}

float PanelPainter::moduleShade (const Shown& shown, int module) const
{
    return shown.value (moduleOn (module)) > 0.5f ? 1.0f : colours::offModuleKeeps;
}

// The photograph shows the Parallel routing's cables; any other patch, or a cable end in the hand,
// redraws the patch bay from the empty-bay layer and one overlay per cable of `patch`.
void PanelPainter::paintCables (juce::Graphics& g, const velmorafx::Patch& patch, const velmorafx::Patch& quiet)
{
    drawInside (g, noCables, { 205, 992, 1789, 253 });
    // Cables that carry nothing audible first, faint, under those that do.
    for (const bool audible : { false, true })
        for (int s = 0; s <= 6; ++s)
            for (int d = 0; d <= 7; ++d)
                if (patch.connects (s, d) && quiet.connects (s, d) != audible)
                {
                    // Only the cable's own pixels, with a margin for the resampling filter's reach.
                    const auto& overlay = cableCache.get (resources, s, d);
                    const juce::Graphics::ScopedSaveState saved (g);
                    g.setOpacity (audible ? 1.0f : colours::quietCableOpacity);
                    drawInside (g, overlay.image, overlay.visible.translated (0, 999).expanded (2), { 0, 999 });
                }
}

// The selected key of each row (timing mode, feel, stereo mode, character, environment) is lit on
// its face, warm like its lamp, so the choice reads at a glance and not only by the lamp above it.
// Selections change seldom: the lit faces are part of the cached base layer.
std::uint64_t PanelPainter::litKeys (const Shown& shown) const
{
    std::uint64_t lit = 0;
    for (size_t i = 0; i < keys.size() && i < 64; ++i)
    {
        const auto& key = keys[i];
        if (key.press != Key::Press::select)
            continue;
        const auto last = key.parameter == velmorafx::param::delay1Mode || key.parameter == velmorafx::param::delay2Mode ? 1 : 2;
        if ((float) std::clamp (wholeNumber (shown.value (key.parameter)), 0, last) == key.value)
            lit |= std::uint64_t { 1 } << i;
    }
    return lit;
}

void PanelPainter::paintSelectedKeys (juce::Graphics& g, std::uint64_t lit)
{
    for (size_t i = 0; i < keys.size() && i < 64; ++i)
    {
        if (((lit >> i) & 1u) == 0)
            continue;
        const auto& key = keys[i];
        const auto face = unitBox (key.x, key.y, key.width, key.height).reduced (2.5f, 2.5f);
        fillRounded (g, face, 3.0f, juce::Colour (0x30f2a35e));
        g.setColour (juce::Colour (0xc0e7a477));
        g.drawRoundedRectangle (face, 3.0f, 2.0f);
    }
}

// The cables of the jack under the pointer, drawn again on top of the others and brightened, so a
// dense patch can be read.
void PanelPainter::paintHoveredCables (juce::Graphics& g, const PatchBay& bay)
{
    const auto jack = bay.hovered();
    if (! jack)
        return;
    const auto patch = bay.shownPatch();
    for (int other = 0; other < velmorafx::numPorts; ++other)
    {
        const int s = jack->output ? jack->port : other, d = jack->output ? other : jack->port;
        if (! patch.connects (s, d))
            continue;
        const auto& overlay = cableCache.get (resources, s, d);
        const auto area = overlay.visible.translated (0, 999).expanded (2);
        drawInside (g, overlay.image, area, { 0, 999 });
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.drawImageAt (overlay.image, 0, 999, true);
    }
}

void PanelPainter::paintDraggedCable (juce::Graphics& g, const PatchBay& bay)
{
    juce::Point<float> start, end = bay.looseEnd();
    if (const auto source = bay.hand().source())
        start = { jackX (*source), outputJackY };
    else if (const auto destination = bay.hand().backwardsFrom())
        start = bay.looseEnd(), end = { jackX (*destination), inputJackY };
    else
        return;

    juce::Path cable;
    cable.startNewSubPath (start);
    cable.cubicTo (start.translated (0, 60), end.translated (0, -60), end);

    const std::pair<float, juce::Colour> strokes[] = {
        { 15.0f, juce::Colours::black.withAlpha ((juce::uint8) 0x73) },
        { 10.0f, juce::Colour (0xffb48e5f) },
        { 2.0f, juce::Colour (0xffe7d4a8) },
    };
    for (const auto& [width, colour] : strokes)
    {
        g.setColour (colour);
        g.strokePath (cable, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void PanelPainter::paintRoutingLabel (juce::Graphics& g, const Shown& shown)
{
    text (g, "INIT / NORMAL ROUTING", routingLabel (shown.fx.currentPatch()), 0.0f, -3.88f, colours::lightLegend, 3.5f);
}

// Each knob is one opaque square frame of its film strip (61 frames, minimum to maximum), which
// covers the photographed knob and a margin of faceplate around it.
void PanelPainter::paintKnobs (juce::Graphics& g, const Shown& shown)
{
    const auto& placements = knobPlacements;
    const std::function<float (velmorafx::param::Index)> valueOf = [&shown] (velmorafx::param::Index index) { return shown.value (index); };
    for (size_t i = 0; i < placements.size(); ++i)
    {
        const auto& knob = placements[i];
        auto& strip = knobStrips[i];
        const auto& parameter = *shown.fx.getParameters()[(int) knobParameter (knob.parameter, valueOf)];
        if (! strip.isValid())
            strip = decodeImage (resources, juce::String ("dial") + knob.name + "_jpg");
        if (! strip.isValid())
            continue;

        const int size = strip.getWidth() / 61;
        const int frame = std::clamp ((int) std::lround (parameter.getValue() * 60.0f), 0, 60);
        const juce::Rectangle<int> square { juce::roundToInt (toImageX (knob.x) - (float) size * 0.5f),
                                            juce::roundToInt (toImageY (knob.y) - (float) size * 0.5f), size, size };
        if (size <= 0 || ! g.clipRegionIntersects (square))
            continue;
        sprites.draw (g, { nullptr, { knobFrame, (int) i } }, (std::uint64_t) frame, square.toFloat(), [&] (juce::Graphics& canvas) {
            canvas.drawImageAt (strip.getClippedImage ({ frame * size, 0, size, size }), square.getX(), square.getY());
        });
    }
}

// The printed legends: which are printed, and the box each is centred in, depend only on the layout
// and the font, so they are worked out on the first paint.
void PanelPainter::paintLegends (juce::Graphics& g)
{
    if (legendBoxes.size() != legends.size())
    {
        legendBoxes.clear();
        legendHeights.clear();
        for (const auto& legend : legends)
        {
            float height = legend.size * unit * 1.16f;
            if (! isPrintedLegend (legend))
            {
                legendBoxes.emplace_back();
                legendHeights.push_back (height);
                continue;
            }
            const juce::Point<float> centre { toImageX (legend.x), toImageY (legend.y) };
            float textWidth = font (height).getStringWidthFloat (legend.text);
            // A key's legend keeps clear of the key's border: the longest (CHORUS, CRUNCH, STRAIGHT)
            // are set a little smaller to fit.
            for (const auto& key : keys)
                if (const auto face = unitBox (key.x, key.y, key.width, key.height); face.contains (centre))
                {
                    const float room = face.getWidth() - 14.0f;
                    if (textWidth > room)
                    {
                        height *= room / textWidth;
                        textWidth = room;
                    }
                    break;
                }
            const float width = std::max (legend.bounds.getWidth() + 0.1f * unit, textWidth + 4.0f);
            legendBoxes.push_back (juce::Rectangle<float> (width, legend.size * 1.8f * unit).withCentre (centre));
            legendHeights.push_back (height);
        }
    }

    for (size_t i = 0; i < legends.size(); ++i)
        if (! legendBoxes[i].isEmpty())
            print (g, legends[i].text, legendBoxes[i], legendHeights[i], legendColour (legends[i]));
}

// Every value the controls show, each sized after the placeholder the photograph printed there,
// with the selection lamps and the reverb's seven-segment digits in between.
void PanelPainter::paintValues (juce::Graphics& g, const Shown& shown)
{
    using namespace velmorafx::param;
    const auto value = [&shown] (Index index) { return shown.value (index); };
    const auto whole = [&value] (Index index) { return juce::String (wholeNumber (value (index))); };
    const auto dark = colours::darkLegend, light = colours::lightValue;

    for (const int n : { 1, 2 })
    {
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
    paintReverbDigits (g, shown);
    text (g, "23 ms", whole (doubleLeftMs) + " ms", 5.48f, 2.28f, light, 0.8f);
    text (g, "28 ms", whole (doubleRightMs) + " ms", 6.42f, 2.28f, light, 0.8f);
    for (const auto& lamp : modeLamps (value (driveMode), value (verbMode), value (doubleMode)))
        drawLamp (g, lamp);
    text (g, "0 dB", whole (input) + " dB", 2.55f, -5.25f, light, 0.85f);
    text (g, "50", whole (mix), 4.6f, -5.25f, light, 0.85f);
    text (g, "0 dB", whole (output) + " dB", 6.65f, -5.25f, light, 0.85f);
}

// The photograph shows 2300 in the four-cell display; any other decay blanks it and draws each
// cell from the band of the panel in which every cell shows that digit.
void PanelPainter::paintReverbDigits (juce::Graphics& g, const Shown& shown)
{
    // A reverb switched off has its display dark: no cell lit.
    const bool dark = shown.value (velmorafx::param::on2) < 0.5f;
    const auto cells = reverbDigits (shown.value (velmorafx::param::decay));
    if (cells.isEmpty() && ! dark)
        return;
    drawLayer (g, underlay, { 1450, 375, 202, 57 });
    if (dark)
        return;
    for (int i = 0; i < 4; ++i)
    {
        const int digit = cells[i] - '0';
        if (digit >= 0 && digit <= 9)
            drawLayer (g, digits[(size_t) digit], { 1488 + 32 * i, 376, 30, 56 }, { 0, 370 });
    }
}

// Below each delay's feedback and tone knobs: a track with a thumb for the delay's mix `amount0` /
// `amount1`, its readout and whether the delay runs as an insert or a return.
void PanelPainter::paintMixStrips (juce::Graphics& g, const Shown& shown)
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
        print (g, "MIX", { toImageX (x0 - 0.69f) - 25.2874f, top, 50.5747f, 25.2874f }, 17.6f, ink, true);
        print (g, shown.value (i == 0 ? velmorafx::param::insert0 : velmorafx::param::insert1) > 0.5f ? "INSERT" : "RETURN",
               { toImageX (x0) - 37.931f, top, 75.862f, 25.287f }, 14.6667f, ink, true);
        print (g, juce::String (wholeNumber (amount)) + "%", { toImageX (x0 + 0.64f) - 41.092f, top, 82.184f, 25.287f }, 17.6f, ink,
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

void PanelPainter::paintFilterScreen (juce::Graphics& g, const Shown& shown)
{
    using namespace velmorafx::param;
    const FilterSetting setting { shown.value (filterHP),    shown.value (filterLP),      shown.value (filterHPRes),
                                  shown.value (filterLPRes), shown.value (filterHPSlope), shown.value (filterLPSlope) };
    // A filter switched off has its screen dark: no grid, no curve.
    const juce::Rectangle<int> screen { 238, 417, 219, 150 };
    if (shown.value (on3) < 0.5f)
    {
        drawLayer (g, underlay, screen);
        return;
    }
    if (isPhotographedFilter (setting))
        return;

    // The whole screen as one sprite, redrawn when the setting changes.
    const auto version = spriteVersion ({ setting.hp, setting.lp, setting.hpRes, setting.lpRes, setting.hpSlope, setting.lpSlope });
    sprites.draw (g, { nullptr, { filterResponse } }, version, screen.toFloat(), [&] (juce::Graphics& canvas) {
        drawInside (canvas, underlay, screen);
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
void PanelPainter::paintModulePower (juce::Graphics& g, const Shown& shown)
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

void PanelPainter::paintPresetDisplay (juce::Graphics& g, const Shown& shown)
{
    drawLayer (g, underlay, { 806, 110, 588, 58 });
    print (g, shown.presetText, { 806.0345f, 110.3448f, 587.931f, 58.1609f }, 21.494253f, colours::presetText);
}

// The key of the slot in use is lit, as BYPASS is while it is on.
void PanelPainter::paintCompareKeys (juce::Graphics& g, const Shown& shown)
{
    // The colour set here would tint the layers drawn after it.
    const juce::Graphics::ScopedSaveState kept (g);
    const auto box = regionBox ({ PanelTarget::compareKey, shown.fx.compareSlot() });
    fillRounded (g, box.reduced (0.0f, 4.425f), 2.0f, juce::Colour (0x40f6d2a0));
}

// The bypass highlight and the transient notice.
void PanelPainter::paintStatus (juce::Graphics& g, const Shown& shown)
{
    if (shown.value (velmorafx::param::bypass) > 0.5f)
        fillRounded (g, { 1747.9885f, 192.5287f, 183.3333f, 35.4023f }, 2.0f, juce::Colour (0x40f6d2a0));
    if (shown.notice.showing())
    {
        const auto box = shown.notice.box (font (PanelNotice::fontHeight));
        fillRounded (g, box, 5.0f, juce::Colour (0xf0202522));
        g.setColour (juce::Colour (0xff6b5a3e));
        g.drawRoundedRectangle (box.reduced (0.75f), 5.0f, 1.5f);
        print (g, shown.notice.text(), box, PanelNotice::fontHeight, juce::Colour (0xffebc694), true);
    }
}

void PanelPainter::paintMeters (juce::Graphics& g, const Shown& shown)
{
    const std::pair<float, int> rows[] = { { shown.meters.in, 1345 }, { shown.meters.out, 1382 } };
    for (const auto& [level, top] : rows)
    {
        const int lit = litMeterSegments (level);
        for (int k = 0; k < meterSegments; ++k)
        {
            const int left = juce::roundToInt (toImageX (-6.74f + 0.127f * (float) k) - 6.005747f);
            drawLayer (g, k < lit ? meterLit : meterDark, { left, top, 12, 11 }, { 0, 1332 });
        }
    }
}

// The value read-out: a small plate in the panel's style above the control touched (below it where
// the panel ends), with the value and its unit, sized to stay legible at the smallest window.
juce::Rectangle<float> PanelPainter::readoutBox (const juce::String& text, juce::Rectangle<float> beside) const
{
    const float width = font (readoutFont).getStringWidthFloat (text) + 30.0f;
    float top = beside.getY() - 8.0f - readoutHeight;
    if (top < 8.0f)
        top = beside.getBottom() + 8.0f;
    const float left = juce::jlimit (8.0f, (float) imageWidth - 8.0f - width, beside.getCentreX() - width / 2.0f);
    return { left, top, width, readoutHeight };
}

void PanelPainter::paintReadout (juce::Graphics& g, const Shown& shown)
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
        drawCentred (canvas, text, box, font (readoutFont), readoutInk, false);
    });
}

void PanelPainter::drawLayer (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, juce::Point<int> origin)
{
    if (! layer.isValid())
        return;
    const SpriteKey key { layer.getPixelData(), { layerPart, area.getX(), area.getY(), area.getWidth(), area.getHeight(), origin.x * 8192 + origin.y } };
    sprites.draw (g, key, 0, area.toFloat(), [&] (juce::Graphics& canvas) { drawInside (canvas, layer, area, origin); });
}

void PanelPainter::print (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight, juce::Colour colour,
                          bool ellipsis)
{
    const SpriteKey key { nullptr,
                          { printedText, sixteenths (box.getX()), sixteenths (box.getY()), sixteenths (box.getWidth()), sixteenths (box.getHeight()), 0 } };
    const auto version = spriteVersion ({ fontHeight, (float) colour.getARGB(), ellipsis ? 1.0f : 0.0f }, (std::uint64_t) text.hashCode64());
    sprites.draw (g, key, version, box, [&] (juce::Graphics& canvas) { drawCentred (canvas, text, box, font (fontHeight), colour, ellipsis); });
}

void PanelPainter::text (juce::Graphics& g, const juce::String& key, const juce::String& display, float x, float y, juce::Colour colour,
                         float width)
{
    const float size = typeSizeFor (legends, key, x, y);
    const auto box = juce::Rectangle<float> (width * unit, size * 1.7f * unit).withCentre ({ toImageX (x), toImageY (y) });
    print (g, display, box, size * unit * 1.16f, colour);
}

void PanelPainter::drawLamp (juce::Graphics& g, const Lamp& lamp)
{
    // An "always" lamp is treated as differing from the photograph, so it is erased and redrawn.
    led (g, lamp.x, lamp.y, lamp.lit, lamp.always ? ! lamp.lit : lamp.litInArtwork);
}

void PanelPainter::led (juce::Graphics& g, float x, float y, bool lit, bool litInArtwork)
{
    if (lit == litInArtwork)
        return;
    const float cx = toImageX (x), cy = toImageY (y);
    const juce::Rectangle<int> erase { juce::roundToInt (cx - 8.21839f), juce::roundToInt (cy - 2.84483f), 16, 6 };
    sprites.draw (g, { nullptr, { lampBar, erase.getX(), erase.getY() } }, lit ? 1 : 0, erase.toFloat(), [&] (juce::Graphics& canvas) {
        drawInside (canvas, underlay, erase);
        if (lit)
            fillRounded (canvas, { cx - 4.74138f, cy - 1.13793f, 9.48276f, 2.27586f }, 0.5f, colours::lamp);
    });
}
} // namespace panel
