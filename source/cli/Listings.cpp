/*
 * Prints the parameters, the built-in programs or the user's preset files as tab-separated lines
 * on stdout. Each command first turns away stray words, then reads its list from a fresh processor
 * or from the preset folder.
 */
#include "Listings.h"

#include <iostream>

#include "Messages.h"
#include "ParameterText.h"
#include "PresetFiles.h"
#include "Processor.h"

namespace
{
// These commands take no words.
bool refuseWords (const ParsedOptions& parsed, const char* command, int& exit)
{
    // True means the caller must stop and return `exit`, which then holds the usage code; on false
    // `exit` is not touched.
    if (parsed.words.isEmpty())
        return false;
    exit = messages::fail (juce::String (command) + " takes no arguments, got \"" + parsed.words[0] + "\"", messages::usage);
    return true;
}
} // namespace

int runParams (const ParsedOptions& parsed)
{
    int exit = 0;
    if (refuseWords (parsed, "params", exit))
        return exit;
    // No settings are applied before printing, so the value columns show the state the processor
    // is constructed in.
    VelmoraFXProcessor processor;
    // Counts the ranged parameters only; a parameter of another kind is skipped without using up a
    // number.
    int index = 0;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            std::cout << index++ << "\t" << ranged->getParameterID() << "\t" << ranged->getName (100) << "\t"
                      << describeRange (*ranged) << "\t" << unitOf (*ranged) << "\t" << describeValue (*ranged) << "\t"
                      << ranged->getCurrentValueAsText() << "\n";
    return messages::success;
}

int runPrograms (const ParsedOptions& parsed)
{
    int exit = 0;
    if (refuseWords (parsed, "programs", exit))
        return exit;
    VelmoraFXProcessor processor;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        std::cout << i << "\t" << processor.getProgramName (i) << "\n";
    return messages::success;
}

int runPresets (const ParsedOptions& parsed)
{
    int exit = 0;
    if (refuseWords (parsed, "presets", exit))
        return exit;
    const auto folder = velmorafx::presets::folder();
    const auto files = velmorafx::presets::list (folder);
    for (const auto& file : files)
        std::cout << file.getFileNameWithoutExtension() << "\t" << file.getFullPathName() << "\n";
    // With presets to list, the folder note goes to stderr, so piped stdout holds nothing but name
    // and path rows.
    if (files.isEmpty())
        std::cout << "no presets in " << folder.getFullPathName()
                  << " (the editor saves them there; the built-in programs are listed by velmorafx programs)\n";
    else
        std::cerr << "user presets in " << folder.getFullPathName() << "\n";
    return messages::success;
}
