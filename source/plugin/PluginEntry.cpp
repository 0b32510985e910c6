#include "Processor.h"

// The factory every plug-in format's wrapper calls to create the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmoraFXProcessor();
}
