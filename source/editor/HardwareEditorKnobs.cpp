#include "HardwareEditor.h"

#include <algorithm>
#include <cmath>

#include "PanelGeometry.h"

// Each knob is one opaque square frame of its film strip (61 frames, minimum to maximum), which
// covers the photographed knob and a margin of faceplate around it.
void HardwareEditor::paintKnobs (juce::Graphics& g)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        const auto& parameter = param (knobParameter ((int) i));
        if (! knob.strip.isValid())
            knob.strip = panel::decodeImage (resources, "dial" + knob.name + "_jpg");
        if (! knob.strip.isValid())
            continue;

        const int size = knob.strip.getWidth() / 61;
        const int frame = std::clamp ((int) std::lround (parameter.getValue() * 60.0f), 0, 60);
        const juce::Rectangle<int> square { juce::roundToInt (panel::toImageX (knob.x) - (float) size * 0.5f),
                                            juce::roundToInt (panel::toImageY (knob.y) - (float) size * 0.5f), size, size };
        if (size <= 0 || ! g.clipRegionIntersects (square))
            continue;
        sprites.draw (g, { nullptr, { panel::knobFrame, (int) i } }, (std::uint64_t) frame, square.toFloat(), [&] (juce::Graphics& canvas) {
            canvas.drawImageAt (knob.strip.getClippedImage ({ frame * size, 0, size, size }), square.getX(), square.getY());
        });
    }
}
