/*
 * Registers one listener on each of the processor's parameters for the watch's lifetime, so the
 * processor must outlive it.
 */
#include "ParameterWatch.h"

ParameterWatch::ParameterWatch (juce::AudioProcessor& processor) : watched (processor)
{
    static_assert (std::atomic<bool>::is_always_lock_free);
    for (auto* parameter : watched.getParameters())
        parameter->addListener (this);
}

ParameterWatch::~ParameterWatch()
{
    for (auto* parameter : watched.getParameters())
        parameter->removeListener (this);
}
