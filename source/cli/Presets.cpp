/*
 * Carries out the program, preset and state commands and the settings options shared with
 * rendering and screenshots. Options are only collected while the arguments are parsed, and
 * applied later to a fresh processor in one go. Saving then serialises that processor to a file,
 * while showing decodes a file and prints its header fields and XML. Problems travel back as text,
 * and an empty string means success.
 */
#include "Presets.h"

#include <iostream>

#include "ParameterText.h"
#include "PresetFiles.h"
#include "StateFormat.h"

namespace
{
// A relative path starts at the working directory; an absolute path is used as it is.
juce::File fileArgument (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }

juce::String applyProgram (VelmoraFXProcessor& processor, const juce::String& which)
{
    const auto text = which.trim();
    int index = -1;
    // One to three digits are taken as an index, which also keeps the conversion from overflowing.
    // Longer digit strings are looked up as names.
    if (text.isNotEmpty() && text.length() <= 3 && text.containsOnly ("0123456789"))
        index = text.getIntValue();
    else
        for (int i = 0; i < processor.getNumPrograms(); ++i)
            if (processor.getProgramName (i).equalsIgnoreCase (text))
                index = i;
    if (index < 0 || index >= processor.getNumPrograms())
        return "unknown program \"" + which + "\" (see: velmorafx programs)";
    processor.setCurrentProgram (index);
    return {};
}

// A preset given as a path, or by the name of one of the user's presets.
juce::File presetArgument (const juce::String& which)
{
    const auto file = fileArgument (which);
    if (file.existsAsFile())
        return file;
    // An existing file wins over a preset of the same name. When neither is found the path is
    // passed on, and the loading step reports the problem.
    return velmorafx::presets::named (velmorafx::presets::folder(), which).value_or (file);
}

juce::String saveState (const juce::StringArray& args)
{
    juce::StringArray files;
    SettingOptions options;
    for (int i = 0; i < args.size(); ++i)
    {
        // The loop steps over an option's value, so a value may itself begin with "--" and is not
        // mistaken for a file.
        if (! args[i].startsWith ("--"))
            files.add (args[i]);
        else if (i + 1 >= args.size())
            return "option " + args[i] + " needs a value";
        else if (! options.take (args[i], args[i + 1]))
            return "unknown option " + args[i] + " for state save";
        else
            ++i;
    }
    if (files.size() != 1)
        return "state save needs one OUTPUT file";

    VelmoraFXProcessor processor;
    if (const auto problem = options.applyTo (processor); problem.isNotEmpty())
        return problem;
    juce::MemoryBlock bytes;
    processor.getStateInformation (bytes);

    const auto output = fileArgument (files[0]);
    if (const auto problem = velmorafx::presets::write (output, bytes); problem.isNotEmpty())
        return problem;
    std::cout << "wrote " << output.getFullPathName() << "\n";
    return {};
}

juce::String showState (const juce::StringArray& args)
{
    if (args.size() != 1)
        return "state show needs one FILE";
    VelmoraFXProcessor processor;
    juce::MemoryBlock bytes;
    juce::String problem;
    // The processor is here to supply the parameters for decoding and the program names printed
    // below. The raw bytes are kept as well, because the XML is printed from them.
    const auto decoded = velmorafx::presets::read (presetArgument (args[0]), processor.parameters(), bytes, problem);
    if (! decoded)
        return problem;

    const auto xml = velmorafx::state::readXml (bytes.getData(), (int) bytes.getSize());
    juce::XmlElement::TextFormat readable;
    readable.newLineChars = "\n";
    readable.lineWrapLength = 100;
    const auto flag = [] (bool on) { return on ? "1" : "0"; };
    std::cout << "schema: " << decoded->storedSchema
              << (decoded->storedSchema != velmorafx::state::currentSchema ? " (older delay controls; converted when loaded)" : "")
              << "\nprogram: " << decoded->program << " \"" << processor.getProgramName (decoded->program) << "\""
              << "\ndelay1Modern: " << flag (decoded->delay1Modern) << "\ndelay2Modern: " << flag (decoded->delay2Modern)
              << "\nfilterModern: " << flag (decoded->filterModern) << "\n"
              << xml->toString (readable);
    return {};
}
} // namespace

bool SettingOptions::take (const juce::String& option, const juce::String& value)
{
    if (option == "--set")
        assignments.add (value);
    else if (option == "--program" || option == "--preset")
        sources.addArray ({ option, value });
    else
        return false;
    return true;
}

juce::String SettingOptions::applyTo (VelmoraFXProcessor& processor) const
{
    // Programs and presets come first because a --set placed before them would otherwise be at
    // risk of being overwritten: "--set ID=1 --program 3" selects program 3, then sets ID. Work
    // stops at the first problem, and settings already applied stay in the processor.
    for (int i = 0; i + 1 < sources.size(); i += 2)
    {
        const auto problem = sources[i] == "--program" ? applyProgram (processor, sources[i + 1])
                                                       : processor.loadPreset (presetArgument (sources[i + 1]));
        if (problem.isNotEmpty())
            return problem;
    }
    // Assignments run in the order given, so the last of several for one ID decides its value.
    for (const auto& assignment : assignments)
        if (const auto problem = applyAssignment (processor.parameters(), assignment); problem.isNotEmpty())
            return problem;
    return {};
}

int listPrograms()
{
    VelmoraFXProcessor processor;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        std::cout << i << "\t" << processor.getProgramName (i) << "\n";
    return 0;
}

int listUserPresets()
{
    const auto folder = velmorafx::presets::folder();
    for (const auto& file : velmorafx::presets::list (folder))
        std::cout << file.getFileNameWithoutExtension() << "\t" << file.getFullPathName() << "\n";
    // The folder goes to the error stream, so standard output holds just the preset lines and is
    // empty when there are none.
    std::cerr << "user presets in " << folder.getFullPathName() << "\n";
    return 0;
}

juce::String stateCommand (const juce::StringArray& args)
{
    // Drops the subcommand: "save", "out" and two more arguments leave three. The min and max make
    // an empty list yield an empty rest, and args[0] then reads as an empty string and ends in the
    // message below.
    const auto rest = juce::StringArray (args.begin() + std::min (1, args.size()), std::max (0, args.size() - 1));
    if (args[0] == "save")
        return saveState (rest);
    if (args[0] == "show")
        return showState (rest);
    return "state needs save or show";
}
