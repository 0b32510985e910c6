#include "Screenshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "HardwareEditor.h"
#include "Messages.h"
#include "Presets.h"
#include "SafeOutput.h"

namespace
{
// "1320x888" within the sizes the editor can be given; false otherwise.
bool parseSize (const juce::String& text, int& width, int& height)
{
    // The split ignores case, so "1320X888" works. Without an "x" the height is empty and the text
    // is refused; a second "x" stays in the height and fails the digit test.
    const auto w = text.upToFirstOccurrenceOf ("x", false, true), h = text.fromFirstOccurrenceOf ("x", false, true);
    if (w.isEmpty() || h.isEmpty() || ! w.containsOnly ("0123456789") || ! h.containsOnly ("0123456789")
        || w.length() > 5 || h.length() > 5)
        return false;
    width = w.getIntValue();
    height = h.getIntValue();
    return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}
} // namespace

int runScreenshot (const ParsedOptions& parsed)
{
    if (parsed.words.size() != 1)
        return messages::fail ("screenshot needs exactly one OUTPUT.png (see: velmorafx screenshot --help)", messages::usage);
    // The picture replaces what has its name: only ever an older picture, never a file named by mistake.
    const auto target = fileArgument (parsed.words[0]);
    if (! target.hasFileExtension ("png"))
        return messages::fail ("the screenshot is a PNG: its name must end in .png, got \"" + target.getFileName() + "\"", messages::usage);
    int width = 1320, height = 888;
    if (const auto size = parsed.value ("--size", "1320x888"); ! parseSize (size, width, height))
        return messages::fail ("--size must be WIDTHxHEIGHT from 16x16 to 8192x8192, got \"" + size + "\"", messages::usage);

    const juce::ScopedJuceInitialiser_GUI gui;
    VelmoraFXProcessor processor;
    bool usageError = false;
    if (const auto problem = SettingOptions (parsed).applyTo (processor, usageError); problem.isNotEmpty())
        return messages::fail (problem, usageError ? messages::usage : messages::failure);

    processor.editorSize().setUserFile ({}); // a picture's size is not the user's choice
    HardwareEditor editor (processor);
    editor.setSize (width, height);
    editor.timerCallback(); // what the first tick of an open editor picks up: the program's name

    juce::Image image (juce::Image::RGB, width, height, true);
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }

    // A picture is redrawn in place: the screenshot replaces an existing file, but never half-written.
    SafeOutput output (target, {}, true);
    if (const auto problem = output.open(); problem.isNotEmpty())
        return messages::fail (problem, messages::failure);
    bool written = false;
    {
        juce::FileOutputStream stream (output.temporary());
        written = stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
        stream.flush();
        written = written && stream.getStatus().wasOk();
    }
    if (! written)
        return messages::fail ("could not write " + output.target().getFullPathName(), messages::failure);
    if (const auto problem = output.commit(); problem.isNotEmpty())
        return messages::fail (problem, messages::failure);
    messages::say ("wrote " + output.target().getFullPathName() + " (" + juce::String (width) + " x " + juce::String (height) + ")");
    return messages::success;
}
