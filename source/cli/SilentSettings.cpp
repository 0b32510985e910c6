/*
 * Finds out why a setting does nothing by testing it against the processor's state as it stands at
 * the call, so the settings must be applied first. Each id is turned into a parameter index and
 * passed through a fixed series of checks, from the module's switch to the patch; the first that
 * applies supplies the reason, and an empty string means none was found.
 */
#include "SilentSettings.h"

#include "Parameters.h"

namespace
{
using namespace velmorafx;
namespace p = velmorafx::param;

// The modules whose sound a parameter shapes, one bit each: its module's, both delays' for the slap
// time the older delays share; none for the unit's own controls and for a module's own switch.
int modulesOf (p::Index i)
{
    if (i == p::slap)
        return (1 << delay1Port) | (1 << delay2Port);
    const int m = p::moduleOf (i);
    // A module's own switch gets no bit, or turning a module off would be reported as having no
    // effect because the module is off.
    return m < 0 || i == p::onOf (m) ? 0 : 1 << m;
}

bool isOlderDelayControl (p::Index i)
{
    return i == p::shortNote || i == p::shortModifier || i == p::shortFeedback || i == p::shortTone || i == p::slap
           || i == p::longNote || i == p::longModifier || i == p::longFeedback || i == p::feed || i == p::longTone;
}

juce::String why (VelmoraFXProcessor& processor, p::Index i)
{
    const auto value = [&processor] (p::Index k) { return processor.value (k); };
    const auto modules = modulesOf (i);
    if (modules != 0)
    {
        juce::StringArray off;
        for (int m = 0; m < numModules; ++m)
            if ((modules & (1 << m)) != 0 && value (p::onOf (m)) < 0.5f)
                off.add (juce::String (moduleRow (m).name) + " is off (on" + juce::String (m) + "=off)");
        // Every module the parameter serves must be off: slap has two bits, so with one delay off
        // the count is 1 against 2 and the checks go on.
        if (off.size() == juce::countNumberOfBits ((juce::uint32) modules))
            return off.joinIntoString (" and ");
    }

    const bool modern[] = { processor.delay1Modern.load(), processor.delay2Modern.load() };
    if (isOlderDelayControl (i))
    {
        // The slap time serves both older delays; the rest one each.
        const bool firstUses = (modules & 1) != 0 && ! modern[0], secondUses = (modules & 2) != 0 && ! modern[1];
        // For slap, one delay still on the older controls is enough to pass this check.
        if (! firstUses && ! secondUses)
            return "it is an older delay control, and the current controls (delay1..., delay2...) drive the delays";
    }
    if ((i == p::filterMode || i == p::frequency || i == p::shape) && processor.filterModern.load())
        return "it is an older filter control, and the current ones (filterHP ... filterLPSlope) drive the filter";

    for (int n = 1; n <= 2; ++n)
    {
        // The offsets below count from each delay's flavor parameter, so both delays must keep the
        // same parameter order in the index.
        const auto first = n == 1 ? p::delay1Flavor : p::delay2Flavor;
        const auto modeIndex = (p::Index) (first + 1);
        const bool synced = value (modeIndex) >= 0.5f;
        if (i == first + 5 && synced)
            return "Delay " + juce::String (n) + " is in Sync mode (delay" + juce::String (n) + "Mode=Time uses it)";
        if (i == first + 2 && ! synced)
            return "Delay " + juce::String (n) + " is in Time mode (delay" + juce::String (n) + "Mode=Sync uses it)";
        if (i == first || i == first + 8)
            return "it is kept in the saved state for older hosts' projects but does not change the sound";
    }

    if (i >= p::edge0 && i <= p::edge6 && (int) value (p::patch) != p::customCables)
        return "the cables are used only with patch=\"Custom cables\"";
    return {};
}
} // namespace

// Unknown ids are skipped, and an id given twice yields one line.
juce::StringArray silentSettings (VelmoraFXProcessor& processor, const juce::StringArray& ids)
{
    juce::StringArray lines;
    for (const auto& id : ids)
        if (const int index = p::indexOf (id); index >= 0)
            if (const auto reason = why (processor, (p::Index) index); reason.isNotEmpty())
                lines.addIfNotAlreadyThere (id + " has no effect: " + reason);
    return lines;
}
