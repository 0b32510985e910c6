#include "Processor.h"

#include <algorithm>
#include <cstring>

#include "StateKeys.h"

namespace
{
using namespace velmorafx;

// The current-generation delay and filter controls: touching any of them retires the older controls.
constexpr param::Index currentGenerationControls[] = {
    param::delay1Flavor, param::delay1Mode, param::delay1Division, param::delay1Feel, param::delay1Spatial,
    param::delay1Ms, param::delay1Feedback, param::delay1Feed, param::delay1Legacy,
    param::delay2Flavor, param::delay2Mode, param::delay2Division, param::delay2Feel, param::delay2Spatial,
    param::delay2Ms, param::delay2Feedback, param::delay2Feed, param::delay2Legacy,
    param::delay1Tone, param::delay2Tone, param::filterHP, param::filterLP, param::filterHPRes,
    param::filterLPRes, param::filterHPSlope, param::filterLPSlope,
};
} // namespace

VelmoraFXProcessor::VelmoraFXProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      state (*this, nullptr, velmorafx::state::key::root, param::layout())
{
    for (int i = 0; i < param::count; ++i)
        raw[(size_t) i] = state.getRawParameterValue (param::id ((param::Index) i));

    for (auto p : currentGenerationControls)
        state.addParameterListener (param::id (p), this);
    // The latency is the same at every rate, so hosts know it before they prepare, and it never
    // changes: a change would have the VST3 wrapper ask the host for a restart from whatever thread
    // prepares.
    setLatencySamples (Engine::latency);
    // A new processor holds the defaults, under the first program's name.
    origin = { getProgramName (0), currentSetting().values, 0, {} };
    editStart = editState();
    otherSlot = std::make_shared<const velmorafx::NamedSetting> (editStart.current);
    // Without a message loop (the command-line render) nothing would call the timer back.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (50);
}

VelmoraFXProcessor::~VelmoraFXProcessor()
{
    stopTimer();
    for (auto p : currentGenerationControls)
        state.removeParameterListener (param::id (p), this);
}

void VelmoraFXProcessor::parameterChanged (const juce::String& parameterId, float)
{
    if (! restoringState.load())
        markCurrentGeneration ((param::Index) param::indexOf (parameterId));
}

// A host's automation may arrive on the audio thread: the id is read where it lies, never copied.
void VelmoraFXProcessor::markCurrentGeneration (param::Index index)
{
    if (std::find (std::begin (currentGenerationControls), std::end (currentGenerationControls), index) == std::end (currentGenerationControls))
        return;
    const char* parameterId = param::id (index);
    const auto startsWith = [parameterId] (const char* start) { return std::strncmp (parameterId, start, std::strlen (start)) == 0; };
    if (startsWith ("filterH") || startsWith ("filterL"))
        filterModern.store (true, std::memory_order_relaxed);
    if (startsWith ("delay1"))
        delay1Modern.store (true, std::memory_order_relaxed);
    if (startsWith ("delay2"))
        delay2Modern.store (true, std::memory_order_relaxed);
}

void VelmoraFXProcessor::write (param::Index index, float plainValue)
{
    auto* parameter = state.getParameter (param::id (index));
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    parameter->endChangeGesture();
}

void VelmoraFXProcessor::resetToDefault (param::Index index)
{
    auto* parameter = state.getParameter (param::id (index));
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getDefaultValue());
    parameter->endChangeGesture();
    markCurrentGeneration (index);
}

void VelmoraFXProcessor::resetEveryParameter()
{
    for (auto* parameter : getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
}
