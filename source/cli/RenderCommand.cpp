/*
 * Runs the render command from parsed options to a finished file. Options and output format are
 * checked first, then the settings go to the processor, and the input is opened or a demo signal
 * made when just one word is given. The audio is written to a temporary that SafeOutput owns, and
 * commit gives it the target's name once the render has succeeded. Returning early at any step
 * leaves that temporary to SafeOutput's destructor. Wrong words end with the usage code, and
 * trouble with files with the failure code.
 */
#include "RenderCommand.h"

#include <unistd.h>

#include "AudioFileWriters.h"
#include "DemoSignal.h"
#include "InputFile.h"
#include "Messages.h"
#include "Presets.h"
#include "Progress.h"
#include "Render.h"
#include "SafeOutput.h"
#include "SilentSettings.h"

namespace
{
// A plain decimal number within [low, high]: no sign unless `signedValue`, no unit, no exponent.
bool parseNumber (const juce::String& text, double low, double high, double& out, bool signedValue = false)
{
    // The minus is taken off just for the check of the characters; the value is read from the full
    // text. "-100" is checked as "100" and read as -100, while "--5" still holds a minus and is
    // refused.
    auto t = text.trim();
    if (signedValue && t.startsWithChar ('-'))
        t = t.substring (1);
    // The two searches agree when there is one point or none, so "1.2.3" is refused.
    if (t.isEmpty() || ! t.containsOnly ("0123456789.") || t.indexOfChar ('.') != t.lastIndexOfChar ('.') || t == ".")
        return false;
    out = text.trim().getDoubleValue();
    return out >= low && out <= high;
}

// The numeric options, read into the job; the one-line reason for the first that is wrong.
juce::String readOptions (const ParsedOptions& parsed, RenderJob& job, double& rate)
{
    double number = 0.0;
    const auto bpm = parsed.value ("--bpm", "120"), block = parsed.value ("--block", "512"), rateText = parsed.value ("--rate", "48000"),
               tail = parsed.value ("--tail", "auto"), quiet = parsed.value ("--tail-threshold", "-100");
    if (! parseNumber (bpm, 20.0, 400.0, job.bpm))
        return "--bpm must be a tempo from 20 to 400, got \"" + bpm + "\"";
    // Read as a decimal and then required to be whole: "512.0" passes as 512, "512.5" does not.
    if (! parseNumber (block, 1.0, 65536.0, number) || number != std::floor (number))
        return "--block must be a whole number of samples from 1 to 65536, got \"" + block + "\"";
    job.blockSize = (int) number;
    if (! parseNumber (rateText, 8000.0, 384000.0, rate))
        return "--rate must be a sample rate from 8000 to 384000 Hz, got \"" + rateText + "\"";
    // A negative time is how the job asks for the automatic tail. Typing "-1" cannot reach it,
    // since parseNumber refuses a sign here.
    if (tail == "auto")
        job.tailSeconds = -1.0;
    else if (! parseNumber (tail, 0.0, 600.0, job.tailSeconds))
        return "--tail must be auto or a time from 0 to 600 s, got \"" + tail + "\"";
    if (! parseNumber (quiet, -200.0, 0.0, job.quietDb, true))
        return "--tail-threshold must be a level from -200 to 0 dBFS, got \"" + quiet + "\"";
    // Needs the tail parsed above. It asks whether the option was given, because the default
    // threshold is filled in either way.
    if (parsed.has ("--tail-threshold") && job.tailSeconds >= 0.0)
        return "--tail-threshold applies to --tail auto only";
    return {};
}
} // namespace

int runRender (const ParsedOptions& parsed)
{
    using namespace messages;
    if (parsed.words.isEmpty() || parsed.words.size() > 2)
        return fail ("render needs [INPUT] OUTPUT (see: velmorafx render --help)", usage);

    RenderJob job;
    double rate = 48000.0;
    if (const auto problem = readOptions (parsed, job, rate); problem.isNotEmpty())
        return fail (problem, usage);

    // The last word is the output whether or not an input comes before it.
    const auto outputFile = fileArgument (parsed.words[parsed.words.size() - 1]);
    OutputFormat format;
    if (const auto problem = outputFormatFor (outputFile, parsed.value ("--bits"), format); problem.isNotEmpty())
        return fail (problem, usage);

    VelmoraFXProcessor processor;
    // Kept after applyTo because the assigned ids are needed again for the warnings below.
    const SettingOptions settings (parsed);
    bool usageError = false;
    if (const auto problem = settings.applyTo (processor, usageError); problem.isNotEmpty())
        return fail (problem, usageError ? usage : failure);

    std::unique_ptr<SampleSource> input;
    juce::Array<juce::File> inputs;
    juce::String inputWarning;
    if (parsed.words.size() == 2)
    {
        inputs.add (fileArgument (parsed.words[0]));
        juce::String error;
        auto file = InputFile::open (inputs[0], error, inputWarning);
        if (file == nullptr)
            return fail (error, failure);
        // No resampling here: a file renders at its own rate, so asking for another is refused.
        if (parsed.has ("--rate") && rate != file->sampleRate())
            return fail ("--rate sets the demo's rate; " + inputs[0].getFileName() + " plays at its own, "
                             + juce::String (file->sampleRate()) + " Hz (resample it first)",
                         usage);
        job.sampleRate = file->sampleRate();
        input = std::move (file);
    }
    else
    {
        job.sampleRate = rate;
        input = std::make_unique<BufferSource> (makeDemoSignal (rate));
    }

    // Declared before the sink so that on an early return the sink is destroyed first and the
    // temporary is deleted after its writer has gone.
    SafeOutput output (outputFile, inputs, parsed.has ("--force"));
    if (const auto problem = output.open(); problem.isNotEmpty())
        return fail (problem, failure);
    juce::String error;
    auto sink = createFileSink (output.temporary(), format, job.sampleRate, 2, error);
    if (sink == nullptr)
        return fail (error, failure);

    // Held back until the output is open, so a run refused earlier prints its error without this
    // warning.
    if (inputWarning.isNotEmpty())
        warn (inputWarning);
    for (const auto& line : silentSettings (processor, settings.assignedIds()))
        warn (line);

    job.input = input.get();
    job.output = sink.get();
    RenderResult result;
    {
        // The inner block ends the progress line's life before any later message, as its
        // destructor clears the line. The callback refers to this object, so the render must stay
        // inside the block.
        Progress progress (! quiet() && isatty (STDERR_FILENO) != 0, job.sampleRate);
        job.progress = [&progress] (juce::int64 done, juce::int64 most) { progress.update (done, most); };
        result = render (processor, job);
    }
    // The writer is released before the file is moved into place; `job.output` must not be used
    // from here on.
    sink.reset();
    if (result.failure == RenderResult::Failure::reading)
        return fail ("error while reading " + inputs[0].getFullPathName(), failure);
    if (result.failure == RenderResult::Failure::writing)
        return fail ("error while writing " + outputFile.getFullPathName() + " (is the disk full?)", failure);
    // The target's name is not touched until here, so a failed render leaves an existing file as
    // it was, even with --force.
    if (const auto problem = output.commit(); problem.isNotEmpty())
        return fail (problem, failure);
    // Length comes from the samples written, not from the input: 96000 samples at 48000 Hz read
    // "2.000 s", tail included.
    say ("wrote " + outputFile.getFullPathName() + " (" + juce::String ((double) result.samples / job.sampleRate, 3) + " s, "
         + format.describe() + ")");
    return success;
}
