/*
 * Splits a command's arguments into plain words and options, and formats the same option specs as
 * help. parseOptions records each option under its main name, which is what has and value search
 * for.
 */
#include "Options.h"

namespace
{
const OptionSpec helpOption { "--help", "-h", nullptr, "print this help and exit" };

// "-x", "--x"; a lone "-" and negative numbers ("-40") are values.
bool looksLikeOption (const juce::String& word)
{
    // "--" passes this test too, so parseOptions has to check for it before looking the word up.
    return word.length() > 1 && word[0] == '-' && ! juce::CharacterFunctions::isDigit (word[1]) && word[1] != '.';
}

const OptionSpec* find (const std::vector<OptionSpec>& specs, const juce::String& word)
{
    // Help is matched before the command's own specs, so no command can give --help or -h another
    // meaning.
    if (word == helpOption.name || word == helpOption.alias)
        return &helpOption;
    for (const auto& spec : specs)
        if (word == spec.name || (spec.alias != nullptr && word == spec.alias))
            return &spec;
    return nullptr;
}
} // namespace

bool ParsedOptions::has (const char* name) const
{
    for (const auto& [option, value] : given)
        if (option == name)
            return true;
    return false;
}

juce::String ParsedOptions::value (const char* name, const juce::String& fallback) const
{
    // Runs through to the end so that the last of several values wins. A switch is stored with an
    // empty value, which replaces the fallback; ask has() about switches.
    auto result = fallback;
    for (const auto& [option, value] : given)
        if (option == name)
            result = value;
    return result;
}

juce::String parseOptions (const juce::StringArray& args, const std::vector<OptionSpec>& specs, ParsedOptions& parsed)
{
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& word = args[i];
        if (optionsEnded || ! looksLikeOption (word))
        {
            parsed.words.add (word);
            continue;
        }
        if (word == "--")
        {
            optionsEnded = true;
            continue;
        }
        const auto* spec = find (specs, word);
        // Errors return at once and leave in `parsed` whatever came before them, so it is complete
        // only when the returned string is empty.
        if (spec == nullptr)
            return "unknown option " + word;
        if (spec->value == nullptr)
        {
            parsed.given.emplace_back (spec->name, juce::String());
            continue;
        }
        // "--tail-threshold -90" passes, while "--bpm --force" is reported instead of taking
        // --force as the tempo.
        if (i + 1 >= args.size() || looksLikeOption (args[i + 1]))
            return "option " + word + " needs a value (" + spec->value + ")";
        // Compares main names, so an alias and its long form count as the same option. Switches
        // never get this far and may be repeated.
        if (! spec->repeatable && parsed.has (spec->name))
            return "option " + juce::String (spec->name) + " given twice";
        // The increment steps over the value, which would otherwise be read again as a plain word.
        parsed.given.emplace_back (spec->name, args[++i]);
    }
    return {};
}

juce::String describeOptions (const std::vector<OptionSpec>& specs)
{
    juce::StringArray lines;
    auto add = [&lines] (const OptionSpec& spec) {
        // Four blanks stand in for a missing alias, the width of "-y, ", so the long names line
        // up.
        auto left = juce::String (spec.alias != nullptr ? juce::String (spec.alias) + ", " : "    ") + spec.name;
        if (spec.value != nullptr)
            left << " " << spec.value;
        lines.add ("  " + left.paddedRight (' ', 26) + " " + spec.help);
    };
    for (const auto& spec : specs)
        add (spec);
    add (helpOption);
    return lines.joinIntoString ("\n") + "\n";
}

// An absolute path comes back as it is, since getChildFile resolves only relative ones against the
// directory.
juce::File fileArgument (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }
