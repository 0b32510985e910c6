#include "Processor.h"

#include "HardwareEditor.h"
#include "WindowSystemUse.h"

// The one place the processor meets the editor: it builds the panel when the host opens a window.
juce::AudioProcessorEditor* VelmoraFXProcessor::createEditor()
{
    velmorafx::windowing::editorOpening();
    return new HardwareEditor (*this);
}
