#include <thread>

#include <gtest/gtest.h>

#include "DisplayRules.h"
#include "PointerHarness.h"
#include "Meters.h"
#include "PanelGeometry.h"

using namespace velmorafx::test;

namespace
{
struct EditorFixture : ::testing::Test
{
    VelmoraFXProcessor processor;
    FakeResources resources;
};
} // namespace

TEST_F (EditorFixture, BuildsTheTablesAndOpensAtSixTenthsOfTheArtwork)
{
    HardwareEditor editor (processor, resources.lookup());
    EXPECT_EQ (editor.getWidth(), 1320);
    EXPECT_EQ (editor.getHeight(), 888);
    EXPECT_TRUE (editor.isResizable());
    // Any shape from the smallest legible size up: the panel is fitted into it.
    const auto* limits = editor.getConstrainer();
    EXPECT_EQ (limits->getMinimumWidth(), 880);
    EXPECT_EQ (limits->getMinimumHeight(), 592);
    EXPECT_EQ (limits->getFixedAspectRatio(), 0.0);
    editor.setSize (1600, 888);
    EXPECT_EQ (editor.getWidth(), 1600);
    EXPECT_TRUE (editor.getWantsKeyboardFocus());
    const auto& knobs = panel::knobPlacements;
    const auto keys = panel::keyTable();
    const auto numberFields = panel::numberFieldTable();
    ASSERT_EQ (knobs.size(), 15u);
    ASSERT_EQ (keys.size(), 41u);
    ASSERT_EQ (numberFields.size(), 10u);

    EXPECT_STREQ (knobs[4].name, "spread");
    EXPECT_EQ (keys[8].parameter, velmorafx::param::delay2Mode);
    EXPECT_FLOAT_EQ (keys[8].x, 1.19f - 0.42f);
    EXPECT_EQ (keys[16].parameter, velmorafx::param::on3);
    EXPECT_EQ (keys[21].parameter, velmorafx::param::on5);
    EXPECT_EQ (keys[25].parameter, velmorafx::param::driveMode);
    EXPECT_EQ (keys[25].value, 1.0f);
    EXPECT_FLOAT_EQ (keys[29].x, 3.57f + 0.6f); // verbMode 2
    EXPECT_EQ (keys[32].parameter, velmorafx::param::filterLPSlope);
    EXPECT_EQ (keys[40].parameter, velmorafx::param::lpf);
    EXPECT_EQ (keys[40].value, 1.0f);
    EXPECT_EQ (numberFields[3].scale, 1000.0f);

    EXPECT_TRUE (editor.patchBay().hand().empty());
}

TEST_F (EditorFixture, KnobIdFollowsTheDelayTimingMode)
{
    HardwareEditor editor (processor, resources.lookup());
    setPlain (processor, "delay1Mode", 1);
    EXPECT_EQ (editor.knobParameter (9), velmorafx::param::delay1Division);
    setPlain (processor, "delay1Mode", 0);
    EXPECT_EQ (editor.knobParameter (9), velmorafx::param::delay1Ms);
    EXPECT_EQ (editor.knobParameter (12), velmorafx::param::delay2Division); // delay 2 keeps its own mode
    EXPECT_EQ (editor.knobParameter (1), velmorafx::param::level4);
    EXPECT_EQ (editor.knobParameter (5), velmorafx::param::level5);
    EXPECT_EQ (editor.knobParameter (0), velmorafx::param::drive);
    EXPECT_EQ (editor.knobParameter (14), velmorafx::param::delay2Tone);
}

TEST_F (EditorFixture, TimerLetsTheMetersFall)
{
    HardwareEditor editor (processor, resources.lookup());
    editor.timerCallback();

    processor.inputPeak = 1.0f;
    editor.timerCallback();
    EXPECT_EQ (panel::litMeterSegments (editor.meterLevel (false)), 23);
    processor.inputPeak = 0.0f;
    int ticks = 0;
    while (panel::litMeterSegments (editor.meterLevel (false)) > 0 && ticks < 100)
    {
        editor.timerCallback();
        ++ticks;
    }
    EXPECT_LE (ticks * 41, 1600); // dark again after about 1.5 s of silence
    EXPECT_EQ (editor.meterLevel (true), 0.0f);
}

namespace
{
// Lit segments in the input (false) or output (true) meter row of a painted window, where the lit
// layer is red and the dark one blue: each segment looked at in its middle.
int litSegments (const juce::Image& window, bool output)
{
    const auto view = panel::ViewTransform::forWindow (window.getWidth(), window.getHeight());
    int lit = 0;
    for (int k = 0; k < panel::meterSegments; ++k)
    {
        const float left = std::round (panel::toImageX (-6.74f + 0.127f * (float) k) - 6.005747f);
        const auto middle = view.toWindow ({ left + 6.0f, (output ? 1382.0f : 1345.0f) + 5.5f });
        const auto colour = window.getPixelAt ((int) middle.x, (int) middle.y);
        EXPECT_TRUE (colour == juce::Colours::red || colour == juce::Colours::blue) << "segment " << k;
        lit += colour == juce::Colours::red ? 1 : 0;
    }
    return lit;
}
} // namespace

// The meters show what the processor published for its last block: the input as it came, the output
// as it left, after the output gain. 23 segments span −60 to 0 dBFS: a peak at −6 dBFS lights 20, one
// at −30 dBFS 11, at every window size.
TEST_F (EditorFixture, MetersShowTheInputAndTheProcessedOutputOnTheirScale)
{
    resources.addImage ("meterlit_png", 2200, 148, juce::Colours::red);
    resources.addImage ("meterdark_png", 2200, 148, juce::Colours::blue);
    setPlain (processor, "mix", 0);
    setPlain (processor, "output", -24);
    processor.setRateAndBufferSizeDetails (48000.0, 4096);
    processor.prepareToPlay (48000.0, 4096);
    juce::AudioBuffer<float> block (2, 4096);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (c, i, 0.5f * (float) std::sin (0.05 * i)); // a peak at −6 dBFS
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    EXPECT_NEAR (20.0f * std::log10 (processor.outputPeak.load() / processor.inputPeak.load()), -24.0f, 0.01f);

    HardwareEditor editor (processor, resources.lookup());
    editor.timerCallback();
    for (const int width : { 880, 1320, 2200 })
    {
        SCOPED_TRACE (width);
        editor.setSize (width, width * 1480 / 2200);
        const auto window = paintWindow (editor);
        EXPECT_EQ (litSegments (window, false), 20); // −6 dBFS
        EXPECT_EQ (litSegments (window, true), 11);  // −30 dBFS
    }

    // Across the scale, on a fresh panel each time.
    struct Level
    {
        float dbfs;
        int lit;
    };
    for (const Level level : { Level { -70.0f, 0 }, Level { -59.0f, 0 }, Level { -57.0f, 1 }, Level { -45.0f, 5 }, Level { -30.0f, 11 },
                               Level { -12.0f, 18 }, Level { -3.0f, 21 }, Level { -0.5f, 22 }, Level { 0.0f, 23 }, Level { 6.0f, 23 } })
    {
        SCOPED_TRACE (level.dbfs);
        processor.inputPeak = processor.outputPeak = std::pow (10.0f, level.dbfs / 20.0f);
        HardwareEditor fresh (processor, resources.lookup());
        fresh.timerCallback();
        const auto window = paintWindow (fresh);
        EXPECT_EQ (litSegments (window, false), level.lit);
        EXPECT_EQ (litSegments (window, true), level.lit);
    }
}

TEST_F (EditorFixture, TimerClearsAnExpiredNotice)
{
    HardwareEditor editor (processor, resources.lookup());
    const juce::String notice = "Circular route blocked. Disconnect the return path first.";
    editor.notify (notice, {}, 60000.0);
    editor.timerCallback();
    EXPECT_EQ (editor.notice(), notice);
    editor.notify (notice, {}, 0.0);
    juce::Thread::sleep (2); // past the notice's end
    editor.timerCallback();
    EXPECT_TRUE (editor.notice().isEmpty());
}

// A panel whose resources are missing still builds, paints and answers; layers that exist show
// through where a missing one would have been drawn over them.
TEST_F (EditorFixture, MissingResourcesLeaveThePanelWorking)
{
    {
        HardwareEditor bare (processor, resources.lookup());
        setPlain (processor, "decay", 0.3f);
        setPlain (processor, "filterHPRes", 40);
        setPlain (processor, "on2", 0);
        setPlain (processor, "bypass", 1);
        processor.commitPatch ({});
        PanelMouse mouse (bare);
        mouse.press ({ panel::jackX (3), panel::outputJackY }); // a cable on its way from the Filter's output
        mouse.drag ({ 900.0f, 1100.0f });
        bare.notify ("notice", { 1000.0f, 1100.0f, 40.0f, 40.0f });
        const auto image = paintWindow (bare);
        EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff0a0b0b));
        EXPECT_EQ (bare.decodedCableOverlays(), 0u); // an empty patch has no overlays to look up
    }

    // Only the photograph exists: the reverb digits, the filter screen and the preset window are
    // patched from the missing underlay, so the photograph stays visible there.
    resources.addImage ("approved_png", 2200, 1480, juce::Colours::red);
    switchEveryModuleOn (processor); // a filter or reverb that is off has its screen dark
    HardwareEditor partial (processor, resources.lookup());
    partial.setSize (2200, 1480);
    const auto image = paintWindow (partial);
    EXPECT_EQ (image.getPixelAt (1460, 380), juce::Colours::red);  // reverb display
    EXPECT_EQ (image.getPixelAt (240, 560), juce::Colours::red);   // filter screen corner
    EXPECT_EQ (image.getPixelAt (810, 112), juce::Colours::red);   // preset window corner
}

TEST_F (EditorFixture, CableOverlaysAreDecodedOnceAndOnlyWhenTheRoutingDiffers)
{
    resources.addImage ("approved_png", 2200, 1480, juce::Colours::red);
    resources.addImage ("nocables_png", 2200, 1480, juce::Colours::blue);
    resources.addImage ("cable01_png", 2200, 266, juce::Colours::green);
    switchEveryModuleOn (processor); // every cable audible, as photographed
    HardwareEditor editor (processor, resources.lookup());
    editor.setSize (2200, 1480);

    auto image = paintWindow (editor); // the Parallel routing: the photograph's own cables
    EXPECT_EQ (editor.decodedCableOverlays(), 0u);
    EXPECT_EQ (image.getPixelAt (300, 1000), juce::Colours::red);

    velmorafx::Patch one;
    one.connect (6, 0);
    one.connect (0, 1);
    one.connect (1, 7);
    processor.commitPatch (one);
    image = paintWindow (editor);
    image = paintWindow (editor);
    EXPECT_EQ (editor.decodedCableOverlays(), 3u);                       // 60 and 17 are missing, cached empty
    EXPECT_EQ (image.getPixelAt (300, 1100), juce::Colours::green); // the one overlay that exists
    EXPECT_EQ (image.getPixelAt (300, 995), juce::Colours::blue);   // bay above the overlays' top edge
    EXPECT_EQ (image.getPixelAt (300, 1300), juce::Colours::red);   // below the bay

    // The cable being moved is not drawn as plugged.
    PanelMouse mouse (editor);
    mouse.press ({ panel::jackX (1), panel::inputJackY });
    mouse.drag ({ 2000.0f, 1400.0f });
    ASSERT_TRUE (editor.patchBay().hand().pickedUp().has_value());
    image = paintWindow (editor);
    EXPECT_EQ (image.getPixelAt (300, 1100), juce::Colours::blue);
    mouse.release ({ 2000.0f, 1400.0f });
}

// A knob shows frame normalised × 60, rounded, of its 61-frame film strip.
TEST_F (EditorFixture, KnobsShowTheFilmStripFrameOfTheirValue)
{
    constexpr int frameSize = 40;
    juce::Image strip (juce::Image::RGB, 61 * frameSize, frameSize, true);
    for (int frame = 0; frame <= 60; ++frame)
        strip.clear ({ frame * frameSize, 0, frameSize, frameSize }, juce::Colour ((juce::uint8) (4 * frame), 0, 0));
    resources.addImage ("dialdrive_jpg", strip);
    switchEveryModuleOn (processor); // the distortion's faceplate not darkened
    HardwareEditor editor (processor, resources.lookup());
    editor.setSize (2200, 1480);
    const auto& knob = panel::knobPlacements[0];
    ASSERT_STREQ (knob.name, "drive");
    const int x = juce::roundToInt (panel::toImageX (knob.x));
    const int y = juce::roundToInt (panel::toImageY (knob.y));

    auto* drive = processor.parameters().getParameter ("drive");
    for (const auto& [normalised, frame] : { std::pair { 0.0f, 0 }, std::pair { 0.37f, 22 }, std::pair { 0.41f, 25 },
                                            std::pair { 0.5f, 30 }, std::pair { 1.0f, 60 } })
    {
        drive->setValueNotifyingHost (normalised);
        EXPECT_EQ ((int) paintWindow (editor).getPixelAt (x, y).getRed(), 4 * frame) << "normalised " << normalised;
    }
}

namespace
{
// Counts the repaints asked of the component it is attached to.
struct RepaintCounter : juce::CachedComponentImage
{
    int& repaints;
    explicit RepaintCounter (int& count) : repaints (count) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++repaints;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }
    void releaseResources() override {}
};
} // namespace

// A host that automates a parameter while no audio runs still sees the panel follow: the timer
// repaints on any parameter's change, made on the message thread or on another (as a host's audio
// thread plays automation), and only then.
TEST_F (EditorFixture, TimerRepaintsWhenTheHostChangesAParameterWithoutAudio)
{
    HardwareEditor editor (processor, resources.lookup());
    editor.setVisible (true);
    int repaints = 0;
    editor.setCachedComponentImage (new RepaintCounter (repaints));
    editor.timerCallback();
    editor.timerCallback();
    const int settled = repaints;
    editor.timerCallback();
    EXPECT_EQ (repaints, settled) << "nothing changed";

    // The first, a middle and the last parameter in host order, the last from another thread.
    for (const auto& [id, plain] : { std::pair { "on0", 1.0f }, std::pair { "decay", 4.0f }, std::pair { "insert5", 1.0f } })
    {
        const int before = repaints;
        if (juce::String (id) == "insert5")
            std::thread ([this, id = id, plain = plain] { setPlain (processor, id, plain); }).join();
        else
            setPlain (processor, id, plain);
        editor.timerCallback();
        EXPECT_GT (repaints, before) << id;
        const int after = repaints;
        editor.timerCallback();
        EXPECT_EQ (repaints, after) << id;
    }
}

TEST_F (EditorFixture, TheJackUnderThePointerBrightensItsCablesAndOnlyThose)
{
    resources.addImage ("approved_png", 2200, 1480, juce::Colours::red);
    resources.addImage ("nocables_png", 2200, 1480, juce::Colours::blue);
    juce::Image cable (juce::Image::ARGB, 2200, 266, true);
    cable.clear ({ 300, 50, 400, 100 }, juce::Colour (0xff208020));
    resources.addImage ("cable01_png", cable);
    HardwareEditor editor (processor, resources.lookup());
    editor.setSize (2200, 1480);
    velmorafx::Patch one;
    one.connect (6, 0); // the input through both delays to the output: the cable between them audible
    one.connect (0, 1);
    one.connect (1, 7);
    processor.commitPatch (one);
    switchEveryModuleOn (processor);
    velmorafx::test::PanelMouse mouse (editor);

    const auto plain = paintWindow (editor);
    const juce::Point<int> onCable { 400, 999 + 80 };
    EXPECT_EQ (plain.getPixelAt (onCable.x, onCable.y), juce::Colour (0xff208020));

    for (const auto& jack : { juce::Point<float> (panel::jackX (0), panel::outputJackY), juce::Point<float> (panel::jackX (1), panel::inputJackY) })
    {
        mouse.move (jack);
        const auto lit = paintWindow (editor);
        const auto pixel = lit.getPixelAt (onCable.x, onCable.y);
        EXPECT_GT (pixel.getBrightness(), plain.getPixelAt (onCable.x, onCable.y).getBrightness());
        EXPECT_EQ (lit.getPixelAt (1000, 1230), plain.getPixelAt (1000, 1230)); // beside the cable
    }

    // A jack without cables, and the pointer leaving: the panel as before.
    mouse.move ({ panel::jackX (4), panel::outputJackY });
    EXPECT_EQ (paintWindow (editor).getPixelAt (onCable.x, onCable.y), juce::Colour (0xff208020));

    // Nor does the highlight stay after Escape, or after a drag that starts at the jack.
    const juce::Point<float> delay1Out { panel::jackX (0), panel::outputJackY };
    mouse.move (delay1Out);
    ASSERT_TRUE (editor.patchBay().hovered().has_value());
    EXPECT_TRUE (mouse.key (juce::KeyPress::escapeKey));
    EXPECT_FALSE (editor.patchBay().hovered().has_value());
    EXPECT_EQ (paintWindow (editor).getPixelAt (onCable.x, onCable.y), juce::Colour (0xff208020));
    mouse.move (delay1Out);
    mouse.dragTo (delay1Out, { 1500.0f, 1400.0f });
    EXPECT_FALSE (editor.patchBay().hovered().has_value());
    EXPECT_EQ (paintWindow (editor).getPixelAt (onCable.x, onCable.y), juce::Colour (0xff208020));
}
