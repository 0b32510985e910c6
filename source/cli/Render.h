#pragma once

#include <functional>

#include "AudioStreams.h"
#include "Processor.h"

struct RenderJob
{
    SampleSource* input = nullptr; // mono or stereo
    SampleSink* output = nullptr;  // stereo
    double sampleRate = 48000.0;
    int blockSize = 512;
    double bpm = 120.0;
    // Negative: the automatic tail, which ends once the output has stayed below `quietDb` for 100 ms
    // after the input (longer when a delay's repeats lie further apart), and never later than the tail
    // the processor reports at `bpm`.
    double tailSeconds = -1.0;
    double quietDb = -100.0;
    // Called after each block with the samples written so far and the most the render can write.
    std::function<void (juce::int64 done, juce::int64 most)> progress;
};

struct RenderResult
{
    enum class Failure { none, reading, writing };
    Failure failure = Failure::none;
    juce::int64 samples = 0; // written to the output
};

// Runs the processor over the input block by block, as a host would, writing each block's output as
// it comes: memory stays the same whatever the length.
RenderResult render (VelmoraFXProcessor& processor, const RenderJob& job);
