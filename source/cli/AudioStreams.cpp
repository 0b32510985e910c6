/*
 * Copies the requested stretch of the in-memory samples to the front of the caller's block.
 */
#include "AudioStreams.h"

bool BufferSource::read (juce::AudioBuffer<float>& block, juce::int64 start, int count)
{
    for (int c = 0; c < samples.getNumChannels(); ++c)
        block.copyFrom (c, 0, samples, c, (int) start, count);
    return true;
}
