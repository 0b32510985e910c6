#include "PanelNotice.h"

#include "PanelGeometry.h"

namespace panel
{
void PanelNotice::show (const juce::String& text, juce::Rectangle<float> actedOn, double showUntil)
{
    message = text;
    beside = actedOn;
    until = showUntil;
}

bool PanelNotice::dismiss()
{
    if (until <= 0)
        return false;
    until = 0;
    message.clear();
    return true;
}

juce::Rectangle<float> PanelNotice::box (const juce::Font& font) const
{
    if (until <= 0)
        return {};
    const float width = std::min (font.getStringWidthFloat (message) + 36.0f, (float) imageWidth - 16.0f);
    constexpr float height = 44.0f;
    float top = beside.getBottom() + 8.0f;
    if (top + height > (float) imageHeight - 8.0f)
        top = beside.getY() - 8.0f - height;
    const float left = juce::jlimit (8.0f, (float) imageWidth - 8.0f - width, beside.getCentreX() - width / 2.0f);
    return { left, top, width, height };
}
} // namespace panel
