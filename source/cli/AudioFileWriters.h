#pragma once

#include "AudioStreams.h"
#include "OutputFormat.h"

// A sink writing `channels` channels at `rate` into `file` (a temporary: the format comes from
// `format`, not from the file's name). Nothing, with the one-line reason in `error`, when the file
// cannot be opened.
std::unique_ptr<SampleSink> createFileSink (const juce::File& file, const OutputFormat& format, double rate, int channels,
                                            juce::String& error);
