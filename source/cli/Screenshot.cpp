#include "Screenshot.h"

#include <iostream>

#include <juce_gui_basics/juce_gui_basics.h>

#include "HardwareEditor.h"
#include "Presets.h"

namespace
{
// "1320x888" within the sizes the editor can be given; false otherwise.
bool parseSize (const juce::String& text, int& width, int& height)
{
    const auto w = text.upToFirstOccurrenceOf ("x", false, true), h = text.fromFirstOccurrenceOf ("x", false, true);
    if (w.isEmpty() || h.isEmpty() || ! w.containsOnly ("0123456789") || ! h.containsOnly ("0123456789")
        || w.length() > 5 || h.length() > 5)
        return false;
    width = w.getIntValue();
    height = h.getIntValue();
    return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}
} // namespace

juce::String screenshotCommand (const juce::StringArray& args)
{
    juce::StringArray files;
    SettingOptions settings;
    int width = 1320, height = 888;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (! a.startsWith ("--"))
        {
            files.add (a);
            continue;
        }
        if (i + 1 >= args.size())
            return "option " + a + " needs a value";
        const auto v = args[++i];
        if (settings.take (a, v))
            continue;
        if (a != "--size")
            return "unknown option " + a;
        if (! parseSize (v, width, height))
            return "--size must be WIDTHxHEIGHT from 16x16 to 8192x8192, got \"" + v + "\"";
    }
    if (files.size() != 1)
        return "screenshot needs exactly one OUTPUT.png";

    const juce::ScopedJuceInitialiser_GUI gui;
    VelmoraFXProcessor processor;
    if (const auto problem = settings.applyTo (processor); problem.isNotEmpty())
        return problem;

    processor.editorSize().setUserFile ({}); // a picture's size is not the user's choice
    HardwareEditor editor (processor);
    editor.setSize (width, height);
    editor.timerCallback(); // what the first tick of an open editor picks up: the program's name

    juce::Image image (juce::Image::RGB, width, height, true);
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (files[0]);
    const auto temporary = output.getSiblingFile (output.getFileName() + ".partial");
    bool written = false;
    {
        juce::FileOutputStream stream (temporary);
        written = stream.openedOk() && stream.setPosition (0) && stream.truncate().wasOk()
                  && juce::PNGImageFormat().writeImageToStream (image, stream);
    }
    if (! written || ! temporary.moveFileTo (output))
    {
        temporary.deleteFile();
        return "could not write " + output.getFullPathName();
    }
    std::cout << "wrote " << output.getFullPathName() << " (" << width << " x " << height << ")\n";
    return {};
}
