#pragma once

#include "Processor.h"

struct RenderJob
{
    juce::AudioBuffer<float> input; // mono or stereo
    double sampleRate = 48000.0;
    int blockSize = 512;
    double bpm = 120.0;
    double tailSeconds = -1.0; // negative: the processor's own tail length
    bool showProgress = false;
};

// Runs the processor over the input block by block, as a host would, and returns the stereo output.
juce::AudioBuffer<float> render (VelmoraFXProcessor& processor, const RenderJob& job);
