/*
 * Checks that presets::write either replaces a preset completely or leaves the folder as it was.
 * The test passes in a writer that stops after a chosen number of bytes, then compares the
 * folder's contents with what was there before. A final call without that writer shows that the
 * same target can be replaced.
 */
#include <gtest/gtest.h>

#include "PresetFiles.h"
#include "Processor.h"

namespace
{
juce::MemoryBlock stateOf (VelmoraFXProcessor& p)
{
    juce::MemoryBlock bytes;
    p.getStateInformation (bytes);
    return bytes;
}

// A stream that takes `limit` bytes and then fails, as a full disk does.
bool failingAfter (juce::OutputStream& stream, const juce::MemoryBlock& bytes, std::size_t limit)
{
    // The smaller of the two sizes keeps the write inside the block. The failure is reported by
    // the return value: for 1000 bytes and a limit of 999, 999 are written and the result is
    // false.
    stream.write (bytes.getData(), std::min (limit, bytes.getSize()));
    return limit >= bytes.getSize();
}
} // namespace

// A preset is never half-written: a save that fails part-way leaves the older preset byte for byte
// (or no preset at all), and no other file under any name; a whole write replaces it.
TEST (PresetFiles, AWriteFailingPartWayLeavesTheOlderPresetAlone)
{
    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("Take.velmorafx");

    VelmoraFXProcessor processor;
    const auto older = stateOf (processor);
    processor.setCurrentProgram (5);
    const auto newer = stateOf (processor);
    // If both states were equal, finding the older one after a failure would prove nothing.
    ASSERT_NE (older, newer);

    for (const bool olderExists : { true, false })
        for (const std::size_t limit : { std::size_t { 0 }, std::size_t { 1 }, newer.getSize() / 2, newer.getSize() - 1 })
        {
            SCOPED_TRACE (testing::Message() << (olderExists ? "over an older preset" : "a new preset") << ", failing after " << limit << " bytes");
            // All cases share one target, so it is removed first; otherwise a preset from the case
            // before would count as a leftover.
            target.deleteFile();
            if (olderExists)
            {
                ASSERT_TRUE (target.replaceWithData (older.getData(), older.getSize()));
            }

            const auto problem = velmorafx::presets::write (target, newer, [limit] (juce::OutputStream& s, const juce::MemoryBlock& b) {
                return failingAfter (s, b, limit);
            });
            EXPECT_TRUE (problem.contains (target.getFullPathName())) << problem;
            // Lists directories as well as files, so a temporary left beside the target shows up
            // too.
            const auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, false);
            if (olderExists)
            {
                juce::MemoryBlock there;
                ASSERT_TRUE (target.loadFileAsData (there));
                EXPECT_EQ (there, older);
                EXPECT_EQ (files.size(), 1);
            }
            else
            {
                EXPECT_TRUE (files.isEmpty()) << files[0].getFullPathName();
            }
        }

    // Puts the older preset back, so the successful write has something to replace.
    target.replaceWithData (older.getData(), older.getSize());
    EXPECT_EQ (velmorafx::presets::write (target, newer), juce::String());
    juce::MemoryBlock there;
    target.loadFileAsData (there);
    EXPECT_EQ (there, newer);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    folder.deleteRecursively();
}
