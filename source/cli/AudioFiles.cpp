/*
 * Moves audio between disk and float buffers held whole in memory. Reading checks existence,
 * format, channel count and length in turn before it sizes the sample buffer, and hands back the
 * file's own rate with the samples. Writing fills a temporary file and swaps it in as the last
 * step. Both functions stop at the first failure and leave the reason in the caller's string.
 */
#include "AudioFiles.h"

bool readAudioFile (const juce::File& file, juce::AudioBuffer<float>& samples, double& sampleRate, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "input file not found: " + file.getFullPathName();
        return false;
    }
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
    {
        error = "cannot read " + file.getFullPathName() + " as WAV, AIFF or FLAC audio";
        return false;
    }
    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        error = file.getFileName() + " has " + juce::String (reader->numChannels) + " channels; mono or stereo is needed";
        return false;
    }
    // The limit is 1073741823 samples per channel: the casts to int below stay exact, and the
    // upper half of the int range is left for the tail and latency added when rendering.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
    {
        error = file.getFileName() + " is too long";
        return false;
    }
    samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&samples, 0, samples.getNumSamples(), 0, true, true))
    {
        error = "error while reading " + file.getFullPathName();
        return false;
    }
    sampleRate = reader->sampleRate;
    return true;
}

bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, juce::String& error)
{
    if (! file.getParentDirectory().isDirectory())
    {
        error = "output folder does not exist: " + file.getParentDirectory().getFullPathName();
        return false;
    }
    juce::TemporaryFile temp (file);
    {
        // The writer lives in this inner block because its destructor completes the WAV header and
        // closes the stream, which has to happen before the temporary file replaces the target.
        auto stream = temp.getFile().createOutputStream();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            stream != nullptr ? wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), 32, {}, 0)
                              : nullptr);
        if (writer == nullptr)
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
        stream.release(); // the writer owns it now
        if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
        {
            error = "error while writing " + file.getFullPathName();
            return false;
        }
    }
    if (! temp.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + file.getFullPathName();
        return false;
    }
    return true;
}
