#pragma once

#include "ProcessorHarness.h"

namespace velmorafx::test
{
inline juce::MemoryBlock saved (VelmoraFXProcessor& p)
{
    juce::MemoryBlock b;
    p.getStateInformation (b);
    return b;
}

inline void load (VelmoraFXProcessor& p, const juce::MemoryBlock& b) { p.setStateInformation (b.getData(), (int) b.getSize()); }

inline juce::uint32 storedLength (const juce::MemoryBlock& b) { return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + 4); }

// The XML text inside saved-state bytes, without its trailing zero byte.
inline juce::String textOf (const juce::MemoryBlock& b)
{
    return juce::String::fromUTF8 (static_cast<const char*> (b.getData()) + 8, (int) storedLength (b));
}

// Saved-state bytes around `xml`: magic, length (that of the text unless `length` is given), text, zero byte.
inline juce::MemoryBlock wrap (const juce::String& xml, std::int64_t length = -1)
{
    juce::MemoryBlock b;
    {
        juce::MemoryOutputStream out (b, false);
        out.write ("VC2!", 4);
        out.writeInt ((int) (length >= 0 ? length : (std::int64_t) xml.getNumBytesAsUTF8()));
        out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
        out.writeByte (0);
    }
    return b;
}

inline juce::MemoryBlock fixture (const char* name)
{
    juce::MemoryBlock b;
    EXPECT_TRUE (juce::File (VELMORAFX_TEST_DATA).getChildFile (name).loadFileAsData (b)) << name;
    return b;
}
} // namespace velmorafx::test
