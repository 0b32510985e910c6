// velmorafx: renders audio through the VelmoraFX processor and inspects its parameters.

#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "AudioFiles.h"
#include "DemoSignal.h"
#include "ParameterText.h"
#include "Presets.h"
#include "Render.h"
#include "Screenshot.h"

namespace
{
// Printed by main when no command matches, and added to render's message when the number of files
// is wrong.
const char* const usage =
    "usage:\n"
    "  velmorafx render [INPUT] OUTPUT [--program INDEX|NAME] [--preset FILE|NAME] [--set ID=VALUE]...\n"
    "                   [--bpm BPM] [--block N] [--rate HZ] [--tail auto|SECONDS]\n"
    "  velmorafx params\n"
    "  velmorafx programs\n"
    "  velmorafx presets\n"
    "  velmorafx state save OUTPUT [--program INDEX|NAME] [--preset FILE|NAME] [--set ID=VALUE]...\n"
    "  velmorafx state show FILE|NAME\n"
    "  velmorafx screenshot OUTPUT.png [--program INDEX|NAME] [--preset FILE|NAME] [--set ID=VALUE]... [--size WxH]\n";

// Messages go to the error stream and leave standard output to results. The returned 1 becomes the
// exit code.
int fail (const juce::String& message)
{
    std::cerr << "velmorafx: " << message << std::endl;
    return 1;
}

// Accepts plain decimals from low to high, both included, so zero passes where low is 0. Signs and
// exponents are refused, as is a second decimal point. The output is overwritten even when the
// number is out of range, so callers must stop on false.
bool parsePositive (const juce::String& text, double low, double high, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.") || t.indexOfChar ('.') != t.lastIndexOfChar ('.'))
        return false;
    out = t.getDoubleValue();
    return out >= low && out <= high;
}

// Prints one tab-separated line per parameter: index, ID, name, range, current value and display
// text. The values are those of a newly built processor.
int listParameters()
{
    VelmoraFXProcessor processor;
    int index = 0;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            std::cout << index++ << "\t" << ranged->getParameterID() << "\t" << ranged->getName (100) << "\t"
                      << describeRange (*ranged) << "\t" << describeValue (*ranged) << "\t" << ranged->getCurrentValueAsText() << "\n";
    return 0;
}

// Parses the arguments, gets the input, applies the settings, renders and writes, returning an
// exit code. Option errors show up before any audio is read or a processor is built. The input is
// held fully in memory by the time the output is written.
int renderCommand (const juce::StringArray& args)
{
    juce::StringArray files;
    SettingOptions settings;
    RenderJob job;
    double rate = 48000.0;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (! a.startsWith ("--"))
        {
            files.add (a);
            continue;
        }
        if (i + 1 >= args.size())
            return fail ("option " + a + " needs a value");
        // The value is consumed here, before the option's name is checked, so a value starting
        // with "--" is not read as the next option.
        const auto v = args[++i];
        double number = 0.0;
        if (settings.take (a, v))
            continue;
        if (a == "--bpm")
        {
            if (! parsePositive (v, 20.0, 400.0, job.bpm))
                return fail ("--bpm must be a tempo from 20 to 400, got \"" + v + "\"");
        }
        else if (a == "--block")
        {
            // The lower limit of 1 matters to the render loop, which advances by this amount.
            // Fractions such as 512.5 are refused rather than cut off.
            if (! parsePositive (v, 1.0, 65536.0, number) || number != std::floor (number))
                return fail ("--block must be a whole number from 1 to 65536, got \"" + v + "\"");
            job.blockSize = (int) number;
        }
        else if (a == "--rate")
        {
            if (! parsePositive (v, 8000.0, 384000.0, rate))
                return fail ("--rate must be a sample rate from 8000 to 384000, got \"" + v + "\"");
        }
        else if (a == "--tail")
        {
            if (v == "auto")
                job.tailSeconds = -1.0;
            else if (! parsePositive (v, 0.0, 600.0, job.tailSeconds))
                return fail ("--tail must be auto or seconds from 0 to 600, got \"" + v + "\"");
        }
        else
            return fail ("unknown option " + a);
    }
    if (files.isEmpty() || files.size() > 2)
        return fail (juce::String ("render needs [INPUT] OUTPUT\n") + usage);

    // The last name is the output, whether one or two were given.
    const juce::File output = juce::File::getCurrentWorkingDirectory().getChildFile (files[files.size() - 1]);
    juce::String error;
    if (files.size() == 2)
    {
        // With an input file the job runs at the file's own rate; --rate applies to the demo
        // signal alone.
        if (! readAudioFile (juce::File::getCurrentWorkingDirectory().getChildFile (files[0]), job.input, job.sampleRate, error))
            return fail (error);
    }
    else
    {
        job.sampleRate = rate;
        job.input = makeDemoSignal (rate);
    }

    VelmoraFXProcessor processor;
    if (const auto problem = settings.applyTo (processor); problem.isNotEmpty())
        return fail (problem);

    // Progress is drawn only when the error stream is a terminal, which keeps its carriage returns
    // out of logs and pipes.
    job.showProgress = isatty (STDERR_FILENO) != 0;
    const auto rendered = render (processor, job);
    if (! writeFloatWav (output, rendered, job.sampleRate, error))
        return fail (error);
    std::cout << "wrote " << output.getFullPathName() << " (" << rendered.getNumSamples() / job.sampleRate << " s)\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Everything here, the screenshot included, is drawn offscreen: a batch job must never depend on
    // (or die with) an X server. JUCE's window system connects to $DISPLAY, or to ":0" when it is
    // unset, the moment anything asks for the desktop; a name without a display number is refused
    // by Xlib before it opens any connection.
    setenv ("DISPLAY", "offscreen", 1);

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Copied before the removal below, which would otherwise take the text away. With no arguments
    // the command is empty, and removing from the empty list does nothing.
    const auto command = args.isEmpty() ? juce::String() : args[0];
    args.remove (0);
    if (command == "render")
        return renderCommand (args);
    // These listing commands take no arguments; anything extra falls through to the usage text and
    // exit code 1.
    if (command == "params" && args.isEmpty())
        return listParameters();
    if (command == "programs" && args.isEmpty())
        return listPrograms();
    if (command == "presets" && args.isEmpty())
        return listUserPresets();
    // A bare "state" is not handled here and ends at the usage text, while "state" with an unknown
    // word gets stateCommand's own message.
    if (command == "state" && ! args.isEmpty())
    {
        const auto problem = stateCommand (args);
        return problem.isEmpty() ? 0 : fail (problem);
    }
    if (command == "screenshot")
    {
        const auto problem = screenshotCommand (args);
        return problem.isEmpty() ? 0 : fail (problem);
    }
    std::cerr << usage;
    // Asking for help counts as success and returns 0; a missing or unmatched command returns 1.
    return command.isEmpty() || command == "--help" || command == "help" ? (command.isEmpty() ? 1 : 0) : 1;
}
