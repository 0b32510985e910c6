#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

namespace
{
int screenshot (const juce::StringArray& args)
{
    juce::StringArray command { VELMORAFX_CLI, "screenshot" };
    command.addArray (args);
    juce::ChildProcess child;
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
    const juce::TemporaryFile file (".png");
    EXPECT_NE (screenshot ({ file.getFile().getFullPathName(), "--size", "wide" }), 0);
    EXPECT_NE (screenshot ({ file.getFile().getFullPathName(), "--size", "0x10" }), 0);
    EXPECT_NE (screenshot ({ file.getFile().getFullPathName(), "--bogus", "1" }), 0);
    EXPECT_FALSE (file.getFile().exists());
}
