/*
 * Finds, reads and writes preset files on disk, leaving every judgement of their content to the
 * state decoder. Lookup by name walks the same sorted listing that callers get, and failures come
 * back as text for the user instead of exceptions.
 */
#include "PresetFiles.h"

namespace velmorafx::presets
{
namespace
{
// Far beyond any real state; keeps a wrong file from being read into memory whole.
constexpr juce::int64 largestStateFile = 16 * 1024 * 1024;
} // namespace

juce::File folder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Marrowick/VelmoraFX/Presets");
}

juce::Array<juce::File> list (const juce::File& dir)
{
    auto files = dir.findChildFiles (juce::File::findFiles, false, pattern);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
    return files;
}

std::optional<juce::File> named (const juce::File& dir, const juce::String& name)
{
    // Names differing only in case both match, so the first in path order wins.
    for (const auto& file : list (dir))
        if (file.getFileNameWithoutExtension().equalsIgnoreCase (name.trim()))
            return file;
    return std::nullopt;
}

std::optional<state::Decoded> read (const juce::File& file, const juce::AudioProcessorValueTreeState& parameters,
                                    juce::MemoryBlock& bytes, juce::String& problem)
{
    if (! file.existsAsFile())
        problem = "preset file not found: " + file.getFullPathName();
    else if (file.getSize() > largestStateFile)
        problem = file.getFullPathName() + " is too large to be a VelmoraFX state";
    else if (! file.loadFileAsData (bytes))
        problem = "cannot read " + file.getFullPathName();
    // An empty `problem` is the sign of success, so the caller must pass it in empty: leftover
    // text would refuse a good file.
    if (problem.isNotEmpty())
        return std::nullopt;

    // The size limit checked above also keeps this cast to int from overflowing.
    auto decoded = state::decode (bytes.getData(), (int) bytes.getSize(), parameters, &problem);
    if (! decoded)
        problem = file.getFileName() + " is not a VelmoraFX state: " + problem;
    return decoded;
}

bool writeWhole (juce::OutputStream& stream, const juce::MemoryBlock& bytes) { return stream.write (bytes.getData(), bytes.getSize()); }

juce::String write (const juce::File& target, const juce::MemoryBlock& bytes, const StreamWrite& put)
{
    if (! target.getParentDirectory().isDirectory())
        return "folder does not exist: " + target.getParentDirectory().getFullPathName();
    juce::TemporaryFile temp (target);
    bool written = false;
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for a file
        // still open.
        juce::FileOutputStream stream (temp.getFile());
        written = stream.openedOk() && put (stream, bytes);
        stream.flush();
        // The stream buffers, so a full disk may show only at the flush; the status is therefore
        // read after it.
        written = written && stream.getStatus().wasOk();
    }
    // A temporary left behind by a failed write goes with `temp`.
    if (! written || ! temp.overwriteTargetFileWithTemporary())
        return "cannot write " + target.getFullPathName();
    return {};
}
} // namespace velmorafx::presets
