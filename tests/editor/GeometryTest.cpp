#include <gtest/gtest.h>

#include <string>

#include "ModuleTable.h"
#include "PanelGeometry.h"
#include "PanelResources.h"
#include "PanelSections.h"
#include "PanelTables.h"

using namespace panel;

TEST (PanelGeometry, PanelUnitsLandOnTheArtworksPixels)
{
    EXPECT_FLOAT_EQ (toImageX (0.0f), 1100.0f);
    EXPECT_FLOAT_EQ (toImageY (0.0f), 740.0f);
    // 8.7 units span 1100 pixels, about 126.4 pixels per unit. Panel y grows upwards and image y
    // downwards, so 5.853 lands at the top edge.
    EXPECT_FLOAT_EQ (toImageX (-8.7f), 0.0f);
    EXPECT_NEAR (toImageY (5.853f), 0.0f, 0.05f);
    EXPECT_NEAR (jackX (6), 256.67f, 0.01f);
    EXPECT_NEAR (jackX (7), 1938.28f, 0.01f);
    EXPECT_NEAR (jackX (3), 496.90f, 0.01f);
    EXPECT_NEAR (toImageY (-2.46f), outputJackY, 0.001f);
    EXPECT_NEAR (toImageY (-3.51f), inputJackY, 0.001f);
}

TEST (PanelGeometry, ViewTransformFitsTheOpeningSizeWithoutMargins)
{
    // 1320 / 2200 and 888 / 1480 are both 0.6, so neither direction has space left over.
    const auto v = ViewTransform::forWindow (1320, 888);
    EXPECT_FLOAT_EQ (v.scale, 0.6f);
    EXPECT_NEAR (v.offsetX, 0.0f, 1.0e-4f);
    EXPECT_NEAR (v.offsetY, 0.0f, 1.0e-4f);
    const auto p = v.toImage ({ 660.0f, 444.0f });
    EXPECT_NEAR (p.x, 1100.0f, 0.01f);
    EXPECT_NEAR (p.y, 740.0f, 0.01f);
}

TEST (PanelGeometry, SquareWindowIsLetterboxedWithBandsAboveAndBelow)
{
    const auto v = ViewTransform::forWindow (1000, 1000);
    // Width is the tighter fit: the artwork becomes about 673 pixels high, leaving bands of about
    // 164 above and below.
    const float s = 1000.0f / 2200.0f;
    EXPECT_FLOAT_EQ (v.scale, s);
    EXPECT_FLOAT_EQ (v.offsetX, 0.0f);
    EXPECT_NEAR (v.offsetY, (1000.0f - 1480.0f * s) / 2.0f, 1.0e-4f);

    // Points in the bands beside the panel map outside the artwork.
    EXPECT_LT (v.toImage ({ 500.0f, 5.0f }).y, 0.0f);
    EXPECT_GT (v.toImage ({ 500.0f, 995.0f }).y, 1480.0f);

    // Drawing and hit testing are each other's inverse.
    const juce::Point<float> image { 977.36f, 1183.79f };
    const auto back = v.toImage (v.toWindow (image));
    EXPECT_NEAR (back.x, image.x, 1.0e-3f);
    EXPECT_NEAR (back.y, image.y, 1.0e-3f);
    // The affine transform must agree with toWindow(), or painted parts would drift from their hit
    // areas.
    const auto viaTransform = image.transformedBy (v.imageToWindow());
    EXPECT_NEAR (viaTransform.x, v.toWindow (image).x, 1.0e-3f);
    EXPECT_NEAR (viaTransform.y, v.toWindow (image).y, 1.0e-3f);
}

// Every module's switches sit in its own section, named as the module is, and its faceplate column
// is the one found under the column's centre and edges.
TEST (PanelGeometry, EachModulesSwitchesColumnAndNameAreItsOwn)
{
    for (int m = 0; m < velmorafx::numModules; ++m)
    {
        SCOPED_TRACE (m);
        const auto section = (Section) m;
        EXPECT_EQ (sectionOf (moduleOn (m)), section);
        EXPECT_EQ (sectionOf (moduleAmount (m)), section);
        EXPECT_EQ (sectionOf (moduleLevel (m)), section);
        EXPECT_EQ (moduleInsert (m).has_value(), velmorafx::moduleRow (m).insertSwitch);
        if (const auto insert = moduleInsert (m))
        {
            EXPECT_EQ (sectionOf (*insert), section);
        }
        EXPECT_EQ (std::string (sectionName (section)), velmorafx::moduleRow (m).name);
    }
    for (int c = 0; c < velmorafx::numModules; ++c)
    {
        SCOPED_TRACE (c);
        EXPECT_EQ (columnAt (toImageX (columnX (c))), c);
        EXPECT_EQ (columnAt (toImageX (columnX (c) - 1.18f)), c);
        EXPECT_EQ (columnAt (toImageX (columnX (c) + 1.18f)), c);
    }
    EXPECT_EQ (columnAt (0.0f), 0);
    EXPECT_EQ (columnAt ((float) imageWidth), velmorafx::numModules - 1);
    EXPECT_EQ (std::string (sectionName (Section::patchBay)), "Patch bay");
    EXPECT_EQ (std::string (sectionName (Section::output)), "Output section");
}

// Each knob's name must find its film strip among the art the build embeds, 61 square frames
// holding the knob and its shadow, or the knob would be left undrawn.
TEST (PanelGeometry, EveryKnobFindsItsFilmStripInTheEmbeddedArt)
{
    const auto resources = embeddedResources();
    for (const auto& knob : knobPlacements)
    {
        SCOPED_TRACE (knob.name);
        const auto strip = decodeImage (resources, juce::String ("dial") + knob.name + "_jpg");
        ASSERT_TRUE (strip.isValid());
        EXPECT_EQ (strip.getWidth(), 61 * strip.getHeight());
        const float diameter = 2.0f * knob.radius * unit;
        EXPECT_GT ((float) strip.getHeight(), diameter);
        EXPECT_LT ((float) strip.getHeight(), 1.5f * diameter);
    }
}
