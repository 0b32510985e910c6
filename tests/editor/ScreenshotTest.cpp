#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

namespace
{
// Returns the tool's exit code, or -1 if it could not be started.
int screenshot (const juce::StringArray& args)
{
    juce::StringArray command { VELMORAFX_CLI, "screenshot" };
    command.addArray (args);
    juce::ChildProcess child;
    // With no stream flags the child's output is not captured, so it cannot stall on a pipe nobody
    // reads.
    if (! child.start (command, 0))
        return -1;
    child.waitForProcessToFinish (120000);
    return (int) child.getExitCode();
}
} // namespace

TEST (Screenshot, PaintsTheEditorFittedIntoAPng)
{
    const juce::TemporaryFile file (".png");
    ASSERT_EQ (screenshot ({ file.getFile().getFullPathName(), "--program", "5", "--set", "bypass=1", "--size", "1000x1000" }), 0);
    const auto image = juce::ImageFileFormat::loadFrom (file.getFile());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1000);
    EXPECT_EQ (image.getHeight(), 1000);
    // Bands of the rack's dark rim above and below the panel, the panel itself in between.
    const juce::Colour surround (0xff0a0b0b);
    EXPECT_EQ (image.getPixelAt (500, 10), surround);
    EXPECT_EQ (image.getPixelAt (500, 990), surround);
    EXPECT_NE (image.getPixelAt (500, 500), surround);
}

TEST (Screenshot, RefusesABadSizeWithoutWritingAFile)
{
    // Only reserves a name and creates no file, so the check at the end shows that none of the
    // three runs wrote one.
    const juce::TemporaryFile file (".png");
    EXPECT_NE (screenshot ({ file.getFile().getFullPathName(), "--size", "wide" }), 0);
    EXPECT_NE (screenshot ({ file.getFile().getFullPathName(), "--size", "0x10" }), 0);
    EXPECT_NE (screenshot ({ file.getFile().getFullPathName(), "--bogus", "1" }), 0);
    EXPECT_FALSE (file.getFile().exists());
}

// The default panel has only the reverb on: the other faceplates are darkened (the reverb's not),
// the filter's screen is dark, and the cables that carry nothing audible are faint, at the sizes
// the panel is used at; switching every module on brings the photograph's brightness back.
TEST (Screenshot, ModulesThatAreOffAndCablesThatCarryNothingAreDrawnDim)
{
    const auto brightness = [] (juce::Colour c) { return (float) c.getRed() + (float) c.getGreen() + (float) c.getBlue(); };
    for (const auto& size : { juce::String ("880x592"), juce::String ("1320x888") })
    {
        SCOPED_TRACE (size.toStdString());
        const juce::TemporaryFile dimmed (".png"), lit (".png");
        ASSERT_EQ (screenshot ({ dimmed.getFile().getFullPathName(), "--size", size }), 0);
        ASSERT_EQ (screenshot ({ lit.getFile().getFullPathName(), "--size", size, "--set", "on0=1", "--set", "on1=1", "--set", "on3=1",
                                 "--set", "on4=1", "--set", "on5=1" }),
                   0);
        const auto a = juce::ImageFileFormat::loadFrom (dimmed.getFile()), b = juce::ImageFileFormat::loadFrom (lit.getFile());
        ASSERT_TRUE (a.isValid() && b.isValid());
        const float scale = (float) a.getWidth() / 2200.0f;
        const auto at = [scale] (const juce::Image& image, float x, float y) {
            return image.getPixelAt (juce::roundToInt (x * scale), juce::roundToInt (y * scale));
        };
        // Plain faceplate beside each module's controls (image pixels): Filter, Distortion, Delay 1,
        // Delay 2 and Doubling are off, the Reverb is on.
        for (const float x : { 215.0f, 515.0f, 815.0f, 1115.0f, 1715.0f })
        {
            const float ratio = brightness (at (a, x, 640.0f)) / brightness (at (b, x, 640.0f));
            EXPECT_NEAR (ratio, 0.5f, 0.1f) << "faceplate at x " << x;
        }
        EXPECT_EQ (at (a, 1415.0f, 640.0f), at (b, 1415.0f, 640.0f)); // the reverb's, on in both
        EXPECT_EQ (at (a, 1100.0f, 60.0f), at (b, 1100.0f, 60.0f));   // above the modules nothing changes

        // The patch bay: six of the ten cables faint, so the bay is darker; its jacks' row unchanged.
        float bayA = 0, bayB = 0;
        for (int y = (int) (1000 * scale); y < (int) (1240 * scale); y += 2)
            for (int x = (int) (210 * scale); x < (int) (1990 * scale); x += 2)
                bayA += brightness (a.getPixelAt (x, y)), bayB += brightness (b.getPixelAt (x, y));
        EXPECT_LT (bayA, bayB * 0.97f);
        EXPECT_EQ (at (a, 256.67f, 1051.03f), at (b, 256.67f, 1051.03f)); // the Input's jack, its cable live in both
    }
}
