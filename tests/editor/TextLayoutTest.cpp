/*
 * Checks how the panel's legend list is read from JSON and what is then decided for a legend:
 * whether it is printed, in which ink, and which type size a value text takes from it. Parsing
 * converts the bounds to image pixels, while the anchor and the size keep the numbers of the JSON.
 * The tests of the decisions skip the parser and build their legends by hand, since these depend
 * on text, position and size alone. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include "PanelGeometry.h"
#include "TextLayout.h"

using namespace panel;

TEST (TextLayout, ReadsLegendsAndConvertsTheirBoundsToImagePixels)
{
    // Of the six entries three survive: an entry needs to be an object whose "bounds" is an array,
    // but that array may be short and the other fields may be absent.
    const auto legends = parseTextLayout (R"([
        {"name": "a", "text": "FILTER", "x": -5.95, "y": 3.42, "z": 0.01, "size": 0.18, "bounds": [-6.2, 3.5, -5.7, 3.35]},
        {"name": "no bounds", "text": "SKIPPED", "x": 1, "y": 1, "size": 0.1},
        {"name": "bounds not an array", "text": "SKIPPED", "bounds": 3},
        "not an object",
        {"text": "SHORT", "x": 1, "y": 2, "size": 0.1, "bounds": [1.0, 2.0]},
        {"bounds": [0, 0, 0, 0]}
    ])");

    // An assertion that stops the test, because the indexing below relies on three entries.
    ASSERT_EQ (legends.size(), 3u);
    const auto& filter = legends[0];
    EXPECT_EQ (filter.text, "FILTER");
    EXPECT_FLOAT_EQ (filter.x, -5.95f);
    EXPECT_FLOAT_EQ (filter.y, 3.42f);
    EXPECT_FLOAT_EQ (filter.size, 0.18f);
    // Bottom and top given the wrong way round still give a positive extent.
    EXPECT_FLOAT_EQ (filter.bounds.getX(), toImageX (-6.2f));
    // Panel y grows upwards and image y downwards, so the larger value, 3.5, becomes the top edge
    // although the array has it in the bottom's place.
    EXPECT_FLOAT_EQ (filter.bounds.getY(), toImageY (3.5f));
    EXPECT_FLOAT_EQ (filter.bounds.getWidth(), toImageX (-5.7f) - toImageX (-6.2f));
    EXPECT_FLOAT_EQ (filter.bounds.getHeight(), toImageY (3.35f) - toImageY (3.5f));

    // Missing bounds elements read as 0.
    const auto& shortBounds = legends[1];
    EXPECT_EQ (shortBounds.text, "SHORT");
    // [1, 2] is read as [1, 2, 0, 0]. The right edge 0 then lies left of the left edge 1, so the
    // two are swapped and the rectangle runs from 0 to 1; vertically it runs from 2 down to 0.
    EXPECT_FLOAT_EQ (shortBounds.bounds.getX(), toImageX (0.0f));
    EXPECT_FLOAT_EQ (shortBounds.bounds.getWidth(), toImageX (1.0f) - toImageX (0.0f));
    EXPECT_FLOAT_EQ (shortBounds.bounds.getY(), toImageY (2.0f));
    EXPECT_FLOAT_EQ (shortBounds.bounds.getHeight(), toImageY (0.0f) - toImageY (2.0f));

    // Missing text and numbers read as empty and 0.
    EXPECT_TRUE (legends[2].text.isEmpty());
    EXPECT_EQ (legends[2].size, 0.0f);
}

TEST (TextLayout, AnythingButAnArrayGivesNoLegends)
{
    EXPECT_TRUE (parseTextLayout ({}).empty());
    // A lone object is refused even though its fields would make a valid legend inside an array.
    EXPECT_TRUE (parseTextLayout ("{\"text\": \"A\", \"bounds\": [0, 0, 1, 1]}").empty());
    EXPECT_TRUE (parseTextLayout ("[{\"text\": \"A\", \"bounds\": [0, 0").empty());
}

namespace
{
Legend legend (const char* text, float x, float y, float size = 0.13f) { return { text, x, y, size, {} }; }
} // namespace

TEST (TextLayout, PrintsFaceplateLegendsButNeverPlaceholders)
{
    struct Case
    {
        Legend legend;
        bool printed;
    };
    // Text alone does not decide: INPUT is printed at y -4.47 but not at -2.03. Nor does position
    // alone: at the same spot DISTORTION is printed and DRIVE is not.
    const Case cases[] = {
        { legend ("FILTER", -5.95f, 3.42f), true },
        { legend ("FEEDBACK", -1.66f, 0.27f), true },
        { legend ("LEVEL", 3.04f, -1.1f), true },
        { legend ("DISTORTION", -2.87f, -2.03f), true }, // the patch-bay label of the distortion jacks
        { legend ("DRIVE", -2.87f, -2.03f), false },      // the name it had
        { legend ("INPUT", 2.55f, -4.47f), true },    // bottom knob labels
        { legend ("OUTPUT", 6.65f, -4.47f), true },
        { legend ("INPUT", -6.67f, -2.03f), false },  // photographed patch-bay labels
        { legend ("OUTPUT", 6.63f, -2.03f), false },
        { legend ("NEW", -1.0f, 4.11f), false },
        { legend ("INIT / NORMAL ROUTING", 0.0f, -3.88f), false },
        { legend ("80", -3.57f, 0.73f), false },      // placeholders on the faceplates
        { legend ("VELMORA PLATE", 3.57f, 1.72f), false },
        { legend ("2300 ms", 4.04f, 0.37f), false },
        { legend ("0 dB", 2.55f, -5.25f), false },
    };
    // The message carries the position as well, because several rows share a text.
    for (const auto& c : cases)
        EXPECT_EQ (isPrintedLegend (c.legend), c.printed) << c.legend.text << " at " << c.legend.x << ", " << c.legend.y;
}

TEST (TextLayout, DarkInkOnTheLightFaceplatesAndTheDoublerKeys)
{
    const juce::Colour dark { 0xff151a17 }, light { 0xffedf0e7 };
    EXPECT_EQ (legendColour (legend ("HIGH PASS", -6.42f, 0.71f)), dark);  // filter
    EXPECT_EQ (legendColour (legend ("FEEDBACK", 0.72f, 0.27f)), dark);   // delay 2
    EXPECT_EQ (legendColour (legend ("TIGHT", 5.35f, 1.61f)), dark);      // doubler's cream keys
    EXPECT_EQ (legendColour (legend ("CRUNCH", -3.57f, 0.19f)), light);   // distortion
    EXPECT_EQ (legendColour (legend ("SPREAD", 5.95f, 1.29f)), light);
    EXPECT_EQ (legendColour (legend ("I", -5.18f, 3.195f)), light);       // power mark, even on the filter
    EXPECT_EQ (legendColour (legend ("MIX", 4.6f, -4.47f)), light);
}

TEST (TextLayout, ValueTextsTakeTheSizeOfTheNearestPlaceholder)
{
    // Two "80" legends far apart with different sizes show which one was picked; two "0 dB"
    // legends at one spot make a tie.
    const std::vector<Legend> legends { legend ("80", -3.57f, 0.73f, 0.13f), legend ("80", 5.95f, -0.34f, 0.2f),
                                        legend ("0 dB", 2.55f, -5.25f, 0.115f), legend ("0 dB", 2.55f, -5.25f, 0.3f) };
    EXPECT_FLOAT_EQ (typeSizeFor (legends, "80", 5.95f, -0.34f), 0.2f);
    // About 0.57 units from the first "80" and 9 from the second, so the first one's size is
    // taken.
    EXPECT_FLOAT_EQ (typeSizeFor (legends, "80", -3.0f, 0.7f), 0.13f);
    EXPECT_FLOAT_EQ (typeSizeFor (legends, "0 dB", 2.55f, -5.25f), 0.115f); // a tie keeps the earlier legend
    // With no legend of that text, or none near enough, the size falls back to 0.13.
    EXPECT_FLOAT_EQ (typeSizeFor (legends, "missing", 0.0f, 0.0f), 0.13f);
    EXPECT_FLOAT_EQ (typeSizeFor (legends, "80", 200.0f, 0.0f), 0.13f);     // too far away to count
    EXPECT_FLOAT_EQ (typeSizeFor ({}, "80", 5.95f, -0.34f), 0.13f);
}
