/*
 * Opens an audio file for block-wise reading and settles how many frames it really holds. open
 * creates the reader, rejects anything but mono or stereo, then compares the announced length with
 * the bytes found after dataStart. The smaller count becomes length(), and read passes each
 * request on to the reader.
 */
#include "InputFile.h"

#include <optional>

namespace
{
juce::uint32 littleEndian32 (const juce::uint8* p) { return juce::ByteOrder::littleEndianInt (p); }
juce::uint32 bigEndian32 (const juce::uint8* p) { return juce::ByteOrder::bigEndianInt (p); }

// Where the sample data of an uncompressed file begins, found by walking its chunks: the readers take
// the length from the header and would pad a cut-off file with silence up to it.
std::optional<juce::int64> dataStart (const juce::File& file)
{
    juce::FileInputStream in (file);
    juce::uint8 header[12] {};
    if (! in.openedOk() || in.read (header, 12) != 12)
        return {};
    const auto id = juce::String::fromUTF8 ((const char*) header, 4), kind = juce::String::fromUTF8 ((const char*) header + 8, 4);
    const bool wav = id == "RIFF" && kind == "WAVE", aiff = id == "FORM" && (kind == "AIFF" || kind == "AIFC");
    if (! wav && ! aiff)
        return {};
    // At least a chunk's 8-byte header must remain. Each pass moves on by 8 bytes or more, so the
    // walk ends even on chunks of size 0.
    for (juce::int64 position = 12; position + 8 <= in.getTotalLength();)
    {
        juce::uint8 chunk[16] {};
        in.setPosition (position);
        // Sixteen bytes also cover the two extra fields of SSND, but a short last chunk may supply
        // only its 8-byte header; the rest of the array then stays zero.
        if (in.read (chunk, 16) < 8)
            return {};
        const auto name = juce::String::fromUTF8 ((const char*) chunk, 4);
        const juce::int64 size = wav ? littleEndian32 (chunk + 4) : bigEndian32 (chunk + 4);
        if (wav && name == "data")
            return position + 8;
        if (aiff && name == "SSND")
            return position + 16 + bigEndian32 (chunk + 8); // after the chunk's offset and block size fields
        // Chunk bodies are padded to an even length that the size field leaves out: a 5-byte chunk
        // at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        position += 8 + size + (size & 1);
    }
    // An empty result, as for FLAC, makes open keep the length the reader reports.
    return {};
}

juce::String seconds (juce::int64 frames, double rate) { return juce::String ((double) frames / rate, 3) + " s"; }
} // namespace

std::unique_ptr<InputFile> InputFile::open (const juce::File& file, juce::String& error, juce::String& warning)
{
    if (! file.existsAsFile())
    {
        error = "input file not found: " + file.getFullPathName();
        return {};
    }
    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    // The rate is checked here because seconds() divides by it further down.
    if (reader == nullptr || reader->sampleRate <= 0.0)
    {
        error = "cannot read " + file.getFullPathName() + " as WAV, AIFF or FLAC audio";
        return {};
    }
    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        error = file.getFullPathName() + " has " + juce::String (reader->numChannels) + " channels; mono or stereo is needed";
        return {};
    }

    auto frames = reader->lengthInSamples;
    const auto frameBytes = (juce::int64) reader->numChannels * reader->bitsPerSample / 8;
    if (const auto start = dataStart (file); start.has_value() && frameBytes > 0)
    {
        // For 16-bit stereo starting at byte 44 of a 4044-byte file this is 4000 / 4 = 1000
        // frames. Chunks after the data are counted as well, so the result may exceed the
        // announced length, and only a shortfall is acted on. The max covers an SSND offset that
        // points past the end of the file.
        const auto present = std::max ((juce::int64) 0, (file.getSize() - *start) / frameBytes);
        if (present < frames)
        {
            warning = file.getFullPathName() + " ends after " + seconds (present, reader->sampleRate) + " of the "
                      + seconds (frames, reader->sampleRate) + " its header announces; rendering what is there";
            frames = present;
        }
    }
    return std::unique_ptr<InputFile> (new InputFile (std::move (reader), frames));
}

bool InputFile::read (juce::AudioBuffer<float>& block, juce::int64 start, int count)
{
    // Asks for the file's own channels only, so a mono file fills just channel 0 of a wider block.
    return reader->read (block.getArrayOfWritePointers(), channels(), start, count);
}
