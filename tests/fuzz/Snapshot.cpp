/*
 * Copies a processor's parameter values, program index and mode flags into plain fields, and puts
 * the first mismatch between two such copies into words.
 */
#include "Snapshot.h"

#include <cstring>

Snapshot Snapshot::of (VelmoraFXProcessor& processor)
{
    // Values are read one after another, not as a single atomic step, so nothing else may change
    // the processor meanwhile.
    Snapshot s;
    for (int i = 0; i < velmorafx::param::count; ++i)
        s.values[(size_t) i] = processor.value ((velmorafx::param::Index) i);
    s.program = processor.getCurrentProgram();
    s.delay1Modern = processor.delay1Modern.load();
    s.delay2Modern = processor.delay2Modern.load();
    s.filterModern = processor.filterModern.load();
    return s;
}

juce::String Snapshot::differenceFrom (const Snapshot& expected) const
{
    // Generic, so floats, ints and bools share one wording; juce::var prints a bool as 1 or 0,
    // giving "delay1Modern at 1 instead of 0".
    auto mismatch = [] (const juce::String& what, auto actual, auto wanted) {
        return what + " at " + juce::var (actual).toString() + " instead of " + juce::var (wanted).toString();
    };
    // Bit for bit, so that even a zero turned into a negative zero counts.
    for (size_t i = 0; i < values.size(); ++i)
        if (std::memcmp (&values[i], &expected.values[i], sizeof (float)) != 0)
            return mismatch (velmorafx::param::id ((velmorafx::param::Index) i), values[i], expected.values[i]);
    // Reached only once every parameter matches, so a parameter mismatch hides one here.
    if (program != expected.program)
        return mismatch ("the program", program, expected.program);
    if (delay1Modern != expected.delay1Modern)
        return mismatch ("delay1Modern", delay1Modern, expected.delay1Modern);
    if (delay2Modern != expected.delay2Modern)
        return mismatch ("delay2Modern", delay2Modern, expected.delay2Modern);
    if (filterModern != expected.filterModern)
        return mismatch ("filterModern", filterModern, expected.filterModern);
    return {};
}
