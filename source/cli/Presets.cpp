/*
 * Applies the --program, --preset and --set options to a processor, and implements the commands
 * that save its state to a file or print a stored one. SettingOptions sorts the parsed options
 * into sources and assignments when constructed; applyTo then runs the sources in order and the
 * assignments after them, because a program or preset loaded later could overwrite an assigned
 * value. Saving applies the options to a fresh processor and writes out its state. Showing decodes
 * a preset without loading it into the processor, which supplies the parameters and program names.
 */
#include "Presets.h"

#include <iostream>

#include "Messages.h"
#include "ParameterText.h"
#include "PresetFiles.h"
#include "StateFormat.h"

namespace
{
int programIndex (VelmoraFXProcessor& processor, const juce::String& which)
{
    const auto text = which.trim();
    // One to three digits are read as an index, counted from 0, and never as a name: a number past
    // the last program gives -1 without a search. The length limit also keeps getIntValue from
    // overflowing.
    if (text.isNotEmpty() && text.length() <= 3 && text.containsOnly ("0123456789"))
        return text.getIntValue() < processor.getNumPrograms() ? text.getIntValue() : -1;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i).equalsIgnoreCase (text))
            return i;
    return -1;
}

// A preset given as a path, or by the name of one of the user's presets; nothing when it is neither.
std::optional<juce::File> presetArgument (const juce::String& which)
{
    // An existing file wins over a preset of the same name. A folder does not count as a file, so
    // the name is still tried.
    const auto file = fileArgument (which);
    if (file.existsAsFile())
        return file;
    return velmorafx::presets::named (velmorafx::presets::folder(), which);
}

// Words the error after presetArgument has found nothing; the path shown is the one that was
// tried.
juce::String missingPreset (VelmoraFXProcessor& processor, const juce::String& which)
{
    // Hosts call programs presets: a program's name here is the likeliest slip of all.
    if (const int program = programIndex (processor, which); program >= 0)
        return "preset not found: " + fileArgument (which).getFullPathName() + "; \"" + processor.getProgramName (program)
               + "\" is a built-in program: use --program \"" + processor.getProgramName (program) + "\"";
    return "preset not found: " + fileArgument (which).getFullPathName() + " (nor among your presets: velmorafx presets)";
}
} // namespace

const std::vector<OptionSpec>& SettingOptions::specs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<OptionSpec> all {
        { "--program", nullptr, "INDEX|NAME", "apply a built-in program (velmorafx programs lists them)", true },
        { "--preset", nullptr, "FILE|NAME", "load a preset file, by path or by the name of one of yours (velmorafx presets)", true },
        { "--set", nullptr, "ID=VALUE", "set a parameter in its own units, after programs and presets (velmorafx params)", true },
    };
    return all;
}

SettingOptions::SettingOptions (const ParsedOptions& parsed)
{
    // The order given is kept within each list, while other options of the command are passed
    // over.
    for (const auto& [option, value] : parsed.given)
        if (option == "--program" || option == "--preset")
            sources.emplace_back (option, value);
        else if (option == "--set")
            assignments.add (value);
}

juce::String SettingOptions::applyTo (VelmoraFXProcessor& processor, bool& usageError) const
{
    // Set up front and cleared just where a preset file is at fault. It stays true on success as
    // well, so callers must look at the returned text first.
    usageError = true;
    // Stops at the first problem; sources applied before it stay applied, so the processor should
    // not be used after a failure.
    for (const auto& [option, which] : sources)
    {
        if (option == "--program")
        {
            const int index = programIndex (processor, which);
            if (index < 0)
                return "unknown program \"" + which + "\" (see: velmorafx programs)";
            processor.setCurrentProgram (index);
            continue;
        }
        const auto file = presetArgument (which);
        if (! file.has_value())
        {
            usageError = false;
            return missingPreset (processor, which);
        }
        if (const auto problem = processor.loadPreset (*file); problem.isNotEmpty())
        {
            usageError = false;
            return problem;
        }
    }
    for (const auto& assignment : assignments)
        if (const auto problem = applyAssignment (processor.parameters(), assignment); problem.isNotEmpty())
            return problem;
    return {};
}

juce::StringArray SettingOptions::assignedIds() const
{
    juce::StringArray ids;
    // Cut and trimmed the same way as in applyAssignment, so that " decay = 2" yields "decay", the
    // id that was set. An id assigned twice appears twice.
    for (const auto& assignment : assignments)
        ids.add (assignment.upToFirstOccurrenceOf ("=", false, false).trim());
    return ids;
}

int runStateSave (const ParsedOptions& parsed)
{
    if (parsed.words.size() != 1)
        return messages::fail ("state save needs one OUTPUT file (see: velmorafx state save --help)", messages::usage);
    const auto output = fileArgument (parsed.words[0]);
    VelmoraFXProcessor processor;
    bool usageError = false;
    if (const auto problem = SettingOptions (parsed).applyTo (processor, usageError); problem.isNotEmpty())
        return messages::fail (problem, usageError ? messages::usage : messages::failure);
    // Checked after the options have been applied, so a wrong option is reported before an
    // existing file; nothing has been written by then.
    if (output.exists() && ! parsed.has ("--force"))
        return messages::fail (output.getFullPathName() + " exists; give --force (-y) to replace it", messages::failure);

    juce::MemoryBlock bytes;
    processor.getStateInformation (bytes);
    if (const auto problem = velmorafx::presets::write (output, bytes); problem.isNotEmpty())
        return messages::fail (problem, messages::failure);
    messages::say ("wrote " + output.getFullPathName());
    return messages::success;
}

int runStateShow (const ParsedOptions& parsed)
{
    if (parsed.words.size() != 1)
        return messages::fail ("state show needs one FILE or preset NAME (see: velmorafx state show --help)", messages::usage);
    VelmoraFXProcessor processor;
    const auto file = presetArgument (parsed.words[0]);
    if (! file.has_value())
        return messages::fail (missingPreset (processor, parsed.words[0]), messages::failure);
    juce::MemoryBlock bytes;
    juce::String problem;
    // An empty result means failure, with the reason in `problem`; on success `bytes` holds the
    // state that is printed as XML below.
    const auto decoded = velmorafx::presets::read (*file, processor.parameters(), bytes, problem);
    if (! decoded)
        return messages::fail (problem, messages::failure);

    const auto xml = velmorafx::state::readXml (bytes.getData(), (int) bytes.getSize());
    juce::XmlElement::TextFormat readable;
    // JUCE ends XML lines with a carriage return and line feed by default; plain line feeds match
    // the rest of the output.
    readable.newLineChars = "\n";
    readable.lineWrapLength = 100;
    const auto flag = [] (bool on) { return on ? "1" : "0"; };
    std::cout << "schema: " << decoded->storedSchema
              << (decoded->storedSchema != velmorafx::state::currentSchema ? " (older delay controls; converted when loaded)" : "")
              << "\nprogram: " << decoded->program << " \"" << processor.getProgramName (decoded->program) << "\""
              << "\ndelay1Modern: " << flag (decoded->delay1Modern) << "\ndelay2Modern: " << flag (decoded->delay2Modern)
              << "\nfilterModern: " << flag (decoded->filterModern) << "\n"
              << xml->toString (readable);
    return messages::success;
}
