#include "AudioFileWriters.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
// A sample as a signed integer of `bits` bits: rounded, and limited to what the depth holds, so a
// value read back from a file of that depth is written back to the same number.
juce::int32 toInteger (float sample, int bits)
{
    const double scale = std::ldexp (1.0, bits - 1);
    const double limited = juce::jlimit (-scale, scale - 1.0, std::round ((double) sample * scale));
    return (juce::int32) limited;
}

// WAV written by us: the framework's writer has no 32-bit integer format, and writes float with a
// format chunk that lacks the size of its extension, which readers such as sox warn about. Float is
// WAVE_FORMAT_IEEE_FLOAT with that (empty) extension and the frame count in a "fact" chunk, as sox
// writes it; integers above 16 bits carry the WAVE_FORMAT_EXTENSIBLE header with their valid bits and
// speaker positions; 16 bits plain PCM.
class WavSink : public SampleSink
{
public:
    WavSink (const juce::File& file, const OutputFormat& f, double sampleRate, int numChannels)
        : stream (file), format (f), rate ((juce::uint32) sampleRate), channels (numChannels)
    {
    }

    bool open() { return stream.openedOk() && stream.setPosition (0) && stream.truncate().wasOk() && writeHeader(); }

    bool write (const juce::AudioBuffer<float>& block, int offset, int count) override
    {
        const int bytes = format.bits / 8;
        buffer.resize ((size_t) (bytes * channels * count));
        auto* at = buffer.data();
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
            {
                const float sample = block.getSample (c, offset + i);
                juce::uint32 value = 0;
                if (format.floatingPoint)
                    std::memcpy (&value, &sample, 4);
                else
                    value = (juce::uint32) toInteger (sample, format.bits);
                for (int b = 0; b < bytes; ++b)
                    *at++ = (juce::uint8) (value >> (8 * b));
            }
        frames += (juce::uint64) count;
        return stream.write (buffer.data(), buffer.size()) && dataBytes() <= limit;
    }

    bool finish() override
    {
        if ((dataBytes() & 1) != 0 && ! stream.writeByte (0))
            return false;
        if (! stream.setPosition (0) || ! writeHeader())
            return false;
        stream.flush();
        return stream.getStatus().wasOk();
    }

private:
    juce::uint64 dataBytes() const { return frames * (juce::uint64) (channels * format.bits / 8); }

    bool extensible() const { return ! format.floatingPoint && format.bits > 16; }

    bool writeHeader()
    {
        const auto blockAlign = (juce::uint16) (channels * format.bits / 8);
        const juce::uint32 formatSize = extensible() ? 40 : (format.floatingPoint ? 18 : 16), factSize = format.floatingPoint ? 12 : 0;
        const auto data = (juce::uint32) dataBytes();
        juce::MemoryOutputStream h;
        h.write ("RIFF", 4);
        h.writeInt ((int) (4 + 8 + formatSize + factSize + 8 + data + (data & 1)));
        h.write ("WAVEfmt ", 8);
        h.writeInt ((int) formatSize);
        h.writeShort ((short) (extensible() ? 0xfffe : (format.floatingPoint ? 3 : 1)));
        h.writeShort ((short) channels);
        h.writeInt ((int) rate);
        h.writeInt ((int) (rate * blockAlign));
        h.writeShort ((short) blockAlign);
        h.writeShort ((short) format.bits);
        if (extensible())
        {
            h.writeShort (22);
            h.writeShort ((short) format.bits); // valid bits: all of them
            h.writeInt (channels == 1 ? 0x4 : 0x3); // front centre; front left and right
            // The KSDATAFORMAT_SUBTYPE GUID: the old format tag, then the fixed tail.
            h.writeShort (format.floatingPoint ? 3 : 1);
            const juce::uint8 tail[] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
            h.write (tail, sizeof (tail));
        }
        if (format.floatingPoint)
        {
            h.writeShort (0); // no extension, said so
            h.write ("fact", 4);
            h.writeInt (4);
            h.writeInt ((int) frames);
        }
        h.write ("data", 4);
        h.writeInt ((int) data);
        return stream.write (h.getData(), h.getDataSize());
    }

    static constexpr juce::uint64 limit = 0xffffffffu - 80; // a RIFF file's sizes are 32 bits

    juce::FileOutputStream stream;
    OutputFormat format;
    juce::uint32 rate;
    int channels;
    juce::uint64 frames = 0;
    std::vector<juce::uint8> buffer;
};

// Lends a stream to a framework writer, which deletes what it is given, so the sink keeps its own
// stream and can see whether the writer's last words (written as it is destroyed) reached the file.
class LentStream : public juce::OutputStream
{
public:
    explicit LentStream (juce::OutputStream& s) : target (s) {}
    void flush() override { target.flush(); }
    bool setPosition (juce::int64 p) override { return target.setPosition (p); }
    juce::int64 getPosition() override { return target.getPosition(); }
    bool write (const void* data, size_t n) override { return target.write (data, n); }

private:
    juce::OutputStream& target;
};

// FLAC and AIFF through the framework's writers, given integers of their depth left-justified in 32 bits,
// as they take them, so the rounding is ours and the same for every format.
class FrameworkSink : public SampleSink
{
public:
    FrameworkSink (const juce::File& file, const OutputFormat& f, double rate, int numChannels)
        : stream (file), format (f), integers ((size_t) numChannels)
    {
        if (! stream.openedOk() || ! stream.setPosition (0) || ! stream.truncate().wasOk())
            return;
        std::unique_ptr<juce::AudioFormat> container;
        if (format.container == OutputFormat::Container::flac)
            container = std::make_unique<juce::FlacAudioFormat>();
        else
            container = std::make_unique<juce::AiffAudioFormat>();
        writer.reset (container->createWriterFor (new LentStream (stream), rate, (unsigned int) numChannels,
                                                  format.bits, {}, 5 /* FLAC's default compression */));
    }

    bool opened() const { return writer != nullptr; }

    bool write (const juce::AudioBuffer<float>& block, int offset, int count) override
    {
        std::vector<const int*> pointers;
        for (size_t c = 0; c < integers.size(); ++c)
        {
            integers[c].resize ((size_t) count);
            for (int i = 0; i < count; ++i)
                integers[c][(size_t) i] = toInteger (block.getSample ((int) c, offset + i), format.bits) * (1 << (32 - format.bits));
            pointers.push_back (integers[c].data());
        }
        pointers.push_back (nullptr);
        return writer->write (pointers.data(), count);
    }

    bool finish() override
    {
        writer.reset(); // writes the header
        stream.flush();
        return stream.getStatus().wasOk();
    }

private:
    juce::FileOutputStream stream;
    OutputFormat format;
    std::vector<std::vector<int>> integers;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace

std::unique_ptr<SampleSink> createFileSink (const juce::File& file, const OutputFormat& format, double rate, int channels,
                                            juce::String& error)
{
    error = "cannot write " + file.getFullPathName();
    if (format.container == OutputFormat::Container::wav)
    {
        auto sink = std::make_unique<WavSink> (file, format, rate, channels);
        if (! sink->open())
            return {};
        error = {};
        return sink;
    }
    auto sink = std::make_unique<FrameworkSink> (file, format, rate, channels);
    if (! sink->opened())
        return {};
    error = {};
    return sink;
}
