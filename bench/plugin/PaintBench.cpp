#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "HardwareEditor.h"

namespace
{
void setPlain (VelmoraFXProcessor& p, const char* id, float plain)
{
    auto* parameter = p.parameters().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// One full paint of the editor window with the software renderer, as the host's repaint does it.
// The panel shows a custom routing, a moved filter and a changed reverb time, so every layer that
// can be drawn over the photograph is drawn.
VelmoraFXProcessor& showEveryLayer (VelmoraFXProcessor& processor)
{
    setPlain (processor, "patch", 4);
    setPlain (processor, "filterHPRes", 30);
    setPlain (processor, "decay", 1.2f);
    setPlain (processor, "delay1Mode", 0);
    processor.editorSize().setUserFile ({}); // a benchmark's window size is not the user's choice
    return processor;
}

// The editor over a processor showing every layer, in the window size the benchmark's arguments give.
struct EveryLayerPanel
{
    explicit EveryLayerPanel (const benchmark::State& state) : editor (showEveryLayer (processor))
    {
        editor.setSize ((int) state.range (0), (int) state.range (1));
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    VelmoraFXProcessor processor;
    HardwareEditor editor;
};

// The timed part: the window painted whole, again and again.
void paintRepeatedly (benchmark::State& state, HardwareEditor& editor)
{
    juce::Image image (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

void paintPanel (benchmark::State& state)
{
    EveryLayerPanel panel (state);
    panel.processor.inputPeak = 0.5f;
    panel.processor.outputPeak = 0.25f;
    panel.editor.timerCallback();

    paintRepeatedly (state, panel.editor);
}
BENCHMARK (paintPanel)->Args ({ 1320, 888 })->Args ({ 2200, 1480 })->Unit (benchmark::kMillisecond)->UseRealTime();

// The same paint with the value read-out showing: the pointer rests on the drive knob (image point
// 644, 555) until the read-out appears.
void paintPanelWithReadout (benchmark::State& state)
{
    EveryLayerPanel panel (state);
    auto& editor = panel.editor;
    double clock = 0;
    editor.useClock ([&clock] { return clock; });
    const float s = (float) editor.getWidth() / 2200.0f;
    const auto now = juce::Time::getCurrentTime();
    editor.mouseMove ({ juce::Desktop::getInstance().getMainMouseSource(), { 644.0f * s, 555.0f * s }, {},
                        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                        juce::MouseInputSource::defaultTiltY, &editor, &editor, now, {}, now, 1, false });
    clock = 1000;
    editor.timedWork();
    if (editor.readoutText().isEmpty())
        state.SkipWithError ("no read-out");

    paintRepeatedly (state, editor);
}
BENCHMARK (paintPanelWithReadout)->Args ({ 1320, 888 })->Args ({ 2200, 1480 })->Unit (benchmark::kMillisecond)->UseRealTime();

// A full paint right after a cable edit, when the scaled photograph with its cables is drawn anew.
void paintAfterCableEdit (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    VelmoraFXProcessor processor;
    setPlain (processor, "filterHPRes", 30);
    setPlain (processor, "decay", 1.2f);
    processor.editorSize().setUserFile ({});
    HardwareEditor editor (processor);
    editor.setSize (1320, 888);
    juce::Image image (juce::Image::RGB, 1320, 888, true, juce::SoftwareImageType());
    int routing = 0;
    for (auto _ : state)
    {
        routing = routing == 4 ? 2 : 4;
        state.PauseTiming();
        setPlain (processor, "patch", (float) routing);
        state.ResumeTiming();
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (paintAfterCableEdit)->Unit (benchmark::kMillisecond)->UseRealTime();

// A timer tick on an idle panel: the preset-name check, the parameter changes and the meter fall.
void idleTimerTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    VelmoraFXProcessor processor;
    processor.editorSize().setUserFile ({});
    HardwareEditor editor (processor);
    editor.timerCallback();
    for (auto _ : state)
        editor.timerCallback();
}
BENCHMARK (idleTimerTick)->Unit (benchmark::kMicrosecond);
} // namespace
