#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "HardwareEditor.h"

namespace velmorafx::test
{
// Panel resources held in memory: tests decide which layers exist and what they contain.
struct FakeResources
{
    std::map<std::string, juce::MemoryBlock> files;

    void addImage (const std::string& name, const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        files[name] = out.getMemoryBlock();
    }

    void addImage (const std::string& name, int width, int height, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, width, height, false);
        image.clear (image.getBounds(), colour);
        addImage (name, image);
    }

    void addText (const std::string& name, const juce::String& text)
    {
        // The byte count leaves out the terminating zero, so readers must go by the size.
        files[name] = juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    panel::ResourceLookup lookup() const
    {
        // Hands out pointers into the stored blocks without copying; an unknown name gives null
        // and size 0.
        return [this] (const char* name, int& size) -> const char* {
            const auto found = files.find (name);
            size = found == files.end() ? 0 : (int) found->second.getSize();
            return found == files.end() ? nullptr : static_cast<const char*> (found->second.getData());
        };
    }
};

inline void setPlain (VelmoraFXProcessor& p, const juce::String& id, float plain)
{
    auto* parameter = p.parameters().getParameter (id);
    // A failed ASSERT returns from this helper only, so the calling test carries on with the
    // parameter unchanged.
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// Every module on, as the photograph shows them: nothing on the panel is drawn dimmed for being off.
inline void switchEveryModuleOn (VelmoraFXProcessor& p)
{
    for (int m = 0; m < 6; ++m)
        setPlain (p, "on" + juce::String (m), 1);
}

// The editor's whole window painted into an image, as the host would show it.
inline juce::Image paintWindow (HardwareEditor& editor)
{
    juce::Image image (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    return image;
}
} // namespace velmorafx::test
