/*
 * Keeps the table of subcommands and derives both the lookup and the help from it. Each entry ties
 * a name to its texts, its option list and the function that runs it. findCommand matches the
 * leading words of the command line against the names, overallHelp lists the table and helpFor
 * prints a single entry, so a command added to the table turns up in all three. The option lists
 * shown as help are the same OptionSpec values that parseOptions accepts.
 */
#include "Commands.h"

#include "Listings.h"
#include "OutputFormat.h"
#include "Presets.h"
#include "RenderCommand.h"
#include "Screenshot.h"

namespace
{
// Shared by render and state save, so the spelling and the help line stay the same in both.
const OptionSpec force { "--force", "-y", nullptr, "replace OUTPUT if it exists (default: refuse)" };
const OptionSpec quiet { "--quiet", "-q", nullptr, "print nothing but errors" };

// Puts the setting options ahead of the command's own. That is the order the help prints them in
// and the order a word is looked up in, so if a name appeared in both lists the setting option
// would win.
std::vector<OptionSpec> withSettings (std::vector<OptionSpec> own)
{
    auto all = SettingOptions::specs();
    all.insert (all.end(), own.begin(), own.end());
    return all;
}

// Written out by hand to match messages::Exit; a change to those codes has to be made here too.
const char* const exitCodes = "exit status: 0 success, 1 processing or file failure, 2 usage error\n";
} // namespace

const std::vector<Command>& commands()
{
    // Built on the first call and kept until the program ends, so the pointers findCommand returns
    // stay valid. The ranges, defaults and counts quoted in the texts are plain literals: they do
    // not follow the code that applies them and have to be kept in step by hand.
    static const std::vector<Command> all {
        { "render", "[INPUT] OUTPUT [options]", "render a file (or the built-in demo) through VelmoraFX",
          "Renders INPUT (WAV, AIFF or FLAC, mono or stereo) through the plug-in's processor into OUTPUT, stereo, at\n"
          "the input's rate. Without INPUT it renders a built-in demo signal at --rate. The format of OUTPUT follows\n"
          "its extension: .wav, .flac, .aif or .aiff. An existing OUTPUT is replaced only with --force, never when it\n"
          "is the input; the file appears only once it is complete.\n",
          withSettings ({
              { "--bpm", nullptr, "BPM", "tempo the host reports, 20 to 400 (default 120)" },
              { "--block", nullptr, "N", "samples per block, 1 to 65536 (default 512)" },
              { "--rate", nullptr, "HZ", "sample rate of the demo, 8000 to 384000 Hz (default 48000); a file plays at its own" },
              { "--tail", nullptr, "auto|SECONDS", "after the input: auto until the sound has ended, or exactly SECONDS, 0 to 600 (default auto)" },
              { "--tail-threshold", nullptr, "DB", "level the automatic tail ends below, -200 to 0 dBFS (default -100)" },
              { "--bits", nullptr, "16|24|32|float", bitsHelp },
              force,
              quiet,
          }),
          runRender },
        { "params", "", "list the parameters: index, id, name, range, unit, default, panel text",
          "Lists every parameter, one per line, tab-separated: index, id, name, range, unit, default value in the\n"
          "form --set takes, and the default as the panel shows it.\n",
          {}, runParams },
        { "programs", "", "list the built-in programs", "Lists the 23 built-in programs, index and name.\n", {}, runPrograms },
        { "presets", "", "list your preset files",
          "Lists the preset files in your preset folder (the one the editor saves into), name and path.\n", {}, runPresets },
        { "state save", "OUTPUT [options]", "write a preset file",
          "Writes a preset file (.velmorafx): exactly the bytes the plug-in hands a host, from the settings given.\n",
          withSettings ({ force, quiet }), runStateSave },
        { "state show", "FILE|NAME", "print a preset file or saved state",
          "Prints a preset file (a path, or the name of one of your presets) as readable XML, after its schema,\n"
          "program and the three flags saying whether each delay and the filter follow their current controls.\n",
          {}, runStateShow },
        { "screenshot", "OUTPUT.png [options]", "paint the editor into a PNG",
          "Paints the plug-in's editor offscreen, as a host shows it, into OUTPUT.png (the name must end in .png;\n"
          "an existing picture of that name is replaced); at other shapes than the panel's the whole panel is\n"
          "fitted in, centred, with the rack's dark rim around it.\n",
          withSettings ({ { "--size", nullptr, "WxH", "image size, 16x16 to 8192x8192 (default 1320x888)" }, quiet }),
          runScreenshot },
    };
    return all;
}

// The first match in table order wins. No present name is the beginning of another, so the order
// only affects the help; a plain "state" placed before "state save" would capture both state
// commands.
const Command* findCommand (const juce::StringArray& args, int& nameWords)
{
    for (const auto& command : commands())
    {
        // "state save" becomes two words, so it matches two separate arguments and not a single
        // quoted "state save".
        const auto words = juce::StringArray::fromTokens (command.name, " ", "");
        // The size test has to come first, because the temporary array reads words.size() strings
        // from the start of args. The comparison is case-sensitive.
        if (args.size() >= words.size() && juce::StringArray (args.begin(), words.size()) == words)
        {
            // For "state save out.velmorafx" this is 2, so the command's own arguments start at
            // index 2. Without a match nameWords is left as it was.
            nameWords = words.size();
            return &command;
        }
    }
    return nullptr;
}

juce::String overallHelp()
{
    juce::String text;
    text << "usage: velmorafx COMMAND [ARGUMENTS]\n"
         << "       velmorafx help COMMAND | COMMAND --help\n"
         << "       velmorafx --version\n\n"
         << "VelmoraFX's command-line host: renders audio through the plug-in and inspects its settings.\n\n"
         << "commands:\n";
    // The longest names have 10 characters, so a width of 12 keeps the summaries in one column; a
    // name longer than 12 would push its own summary to the right.
    for (const auto& command : commands())
        text << "  " << juce::String (command.name).paddedRight (' ', 12) << " " << command.summary << "\n";
    text << "\noptions:\n  -h, --help     print this help and exit\n  -V, --version  print the version and exit\n\n" << exitCodes;
    return text;
}

juce::String helpFor (const Command& command)
{
    juce::String text;
    // An empty synopsis, as params has, drops the separating space too, so the usage line does not
    // end in a blank. The options heading is never left bare, since describeOptions adds --help
    // even to an empty list.
    text << "usage: velmorafx " << command.name << (juce::String (command.synopsis).isEmpty() ? "" : " ") << command.synopsis
         << "\n\n" << command.details << "\noptions:\n" << describeOptions (command.options) << "\n" << exitCodes;
    return text;
}

// VELMORAFX_VERSION has to be a quoted string literal, as it is joined to the prefix by literal
// concatenation.
juce::String versionText() { return "velmorafx " VELMORAFX_VERSION; }
