// velmorafx: renders audio through the VelmoraFX processor and inspects its parameters.

#include <cstdlib>
#include <iostream>

#include "Commands.h"
#include "Messages.h"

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

    using namespace messages;
    if (args.isEmpty())
    {
        std::cerr << overallHelp();
        return usage;
    }
    if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1))
    {
        std::cout << overallHelp();
        return success;
    }
    if (args[0] == "--version" || args[0] == "-V")
    {
        std::cout << versionText() << "\n";
        return success;
    }

    const bool helpWanted = args[0] == "help";
    if (helpWanted)
        args.remove (0);
    int nameWords = 0;
    if (helpWanted && args == juce::StringArray { "state" })
    {
        std::cout << helpFor (*findCommand ({ "state", "save" }, nameWords)) << "\n" << helpFor (*findCommand ({ "state", "show" }, nameWords));
        return success;
    }
    const auto* command = findCommand (args, nameWords);
    if (command == nullptr && args[0] == "state")
        return fail ("state needs save or show" + (args.size() > 1 ? ", got " + args[1].quoted() : juce::String())
                         + " (see: velmorafx --help)",
                     usage);
    if (command == nullptr)
        return fail ((args[0].startsWith ("-") ? "unknown option " : "unknown command ") + args[0].quoted() + " (see: velmorafx --help)",
                     usage);
    if (helpWanted)
    {
        std::cout << helpFor (*command);
        return success;
    }

    ParsedOptions parsed;
    if (const auto problem = parseOptions (juce::StringArray (args.begin() + nameWords, args.size() - nameWords), command->options, parsed);
        problem.isNotEmpty())
        return fail (problem + " (see: velmorafx " + command->name + " --help)", usage);
    if (parsed.has ("--help"))
    {
        std::cout << helpFor (*command);
        return success;
    }
    setQuiet (parsed.has ("--quiet"));
    return command->run (parsed);
}
