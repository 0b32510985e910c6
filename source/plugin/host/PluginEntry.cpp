#include "Processor.h"
#include "WindowSystemUse.h"

// The factory every plug-in format's wrapper calls to create the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new VelmoraFXProcessor();
    velmorafx::windowing::releaseUntilEditorOpens (processor->wrapperType);
    return processor;
}
