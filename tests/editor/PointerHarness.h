#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EditorHarness.h"
#include "PanelGeometry.h"

namespace juce
{
// JUCE's own message-queue step, which its modal loops use; the tests pump the queue with it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace velmorafx::test
{
// What a host sees of the parameters while the editor is used: gesture begins and ends and every
// value sent, in order, with values as plain numbers.
struct HostRecorder : juce::AudioProcessorListener
{
    struct Event
    {
        enum Kind
        {
            begin,
            value,
            end
        };
        Kind kind;
        std::string id;
        float plain = 0;
    };

    explicit HostRecorder (VelmoraFXProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    std::vector<Event> events;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float normalised) override
    {
        auto* p = parameterAt (index);
        events.push_back ({ Event::value, idOf (index), p->convertFrom0to1 (normalised) });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::begin, idOf (index) });
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::end, idOf (index) });
    }

    // Gestures still open, per parameter; a gesture ended before it began counts as −1.
    std::map<std::string, int> openGestures() const
    {
        std::map<std::string, int> open;
        for (const auto& e : events)
            if (e.kind != Event::value && (open[e.id] += e.kind == Event::begin ? 1 : -1) < 0)
                return { { e.id, -1 } };
        for (auto it = open.begin(); it != open.end();)
            it = it->second == 0 ? open.erase (it) : std::next (it);
        return open;
    }

    std::vector<float> valuesOf (const std::string& id) const
    {
        std::vector<float> values;
        for (const auto& e : events)
            if (e.kind == Event::value && e.id == id)
                values.push_back (e.plain);
        return values;
    }

    // The sequence for one parameter, as "b", "v" and "e" letters.
    std::string shapeOf (const std::string& id) const
    {
        std::string shape;
        for (const auto& e : events)
            if (e.id == id)
                shape += e.kind == Event::begin ? 'b' : e.kind == Event::value ? 'v' : 'e';
        return shape;
    }

    std::vector<std::string> idsTouched() const
    {
        std::vector<std::string> ids;
        for (const auto& e : events)
            if (std::find (ids.begin(), ids.end(), e.id) == ids.end())
                ids.push_back (e.id);
        return ids;
    }

private:
    juce::RangedAudioParameter* parameterAt (int index) const
    {
        return static_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    }
    std::string idOf (int index) const { return parameterAt (index)->getParameterID().toStdString(); }

    VelmoraFXProcessor& processor;
};

// Mouse and key events delivered to the editor as the window system would, at window positions
// mapped from image pixels through the editor's view transform.
struct PanelMouse
{
    explicit PanelMouse (HardwareEditor& e) : editor (e) {}

    HardwareEditor& editor;

    static constexpr int left = juce::ModifierKeys::leftButtonModifier;
    static constexpr int right = juce::ModifierKeys::rightButtonModifier;
    static constexpr int shift = juce::ModifierKeys::shiftModifier;
    static constexpr int alt = juce::ModifierKeys::altModifier;
    static constexpr int ctrl = juce::ModifierKeys::ctrlModifier;

    juce::Point<float> window (juce::Point<float> image) const
    {
        return panel::ViewTransform::forWindow (editor.getWidth(), editor.getHeight()).toWindow (image);
    }
    float scale() const { return panel::ViewTransform::forWindow (editor.getWidth(), editor.getHeight()).scale; }

    void press (juce::Point<float> image, int mods = 0, int clicks = 1)
    {
        down = window (image);
        const int buttons = (mods & right) != 0 ? 0 : left;
        editor.mouseDown (event (down, mods | buttons, clicks, false));
    }
    void drag (juce::Point<float> image, int mods = 0) { editor.mouseDrag (event (window (image), mods | left, 1, true)); }
    void release (juce::Point<float> image, int mods = 0, int clicks = 1)
    {
        editor.mouseUp (event (window (image), mods | left, clicks, window (image) != down));
    }
    void click (juce::Point<float> image, int mods = 0)
    {
        press (image, mods);
        release (image, mods);
    }
    // Press, drag in `steps` moves, release: the way a hand drags.
    void dragTo (juce::Point<float> from, juce::Point<float> to, int mods = 0, int steps = 8)
    {
        press (from, mods);
        for (int i = 1; i <= steps; ++i)
            drag (from + (to - from) * ((float) i / (float) steps), mods);
        release (to, mods);
    }
    // The events JUCE delivers for a double-click: two presses and releases, then the double-click.
    void doubleClick (juce::Point<float> image, int mods = 0)
    {
        click (image, mods);
        press (image, mods, 2);
        release (image, mods, 2);
        editor.mouseDoubleClick (event (window (image), mods | left, 2, false));
    }
    void wheel (juce::Point<float> image, float deltaY, int mods = 0, bool smooth = false, bool inertial = false)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        details.isSmooth = smooth;
        details.isInertial = inertial;
        editor.mouseWheelMove (event (window (image), mods, 1, false), details);
    }
    void move (juce::Point<float> image) { editor.mouseMove (event (window (image), 0, 1, false)); }
    bool key (int keyCode, int mods = 0) { return editor.keyPressed (juce::KeyPress (keyCode, juce::ModifierKeys (mods), 0)); }

private:
    juce::MouseEvent event (juce::Point<float> at, int mods, int clicks, bool dragged) const
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 at,
                 juce::ModifierKeys (mods),
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 &editor,
                 &editor,
                 now,
                 down,
                 now,
                 clicks,
                 dragged };
    }

    juce::Point<float> down;
};

// Image-pixel centres of the panel's parts.
inline juce::Point<float> imagePoint (float unitX, float unitY) { return { panel::toImageX (unitX), panel::toImageY (unitY) }; }
inline juce::Point<float> knobCentre (int index)
{
    const auto& knob = panel::knobPlacements[(size_t) index];
    return imagePoint (knob.x, knob.y);
}
inline juce::Point<float> fieldCentre (int index)
{
    const auto field = panel::numberFieldTable()[(size_t) index];
    return imagePoint (field.x, field.y);
}
// The index of the first record of a panel table that `matches`.
template <typename Table, typename Match>
int firstIndex (const Table& table, Match matches, const juce::String& what)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (matches (table[i]))
            return (int) i;
    ADD_FAILURE() << "no " << what;
    return 0;
}
inline int knobNamed (const juce::String& name)
{
    return firstIndex (panel::knobPlacements, [&] (const auto& k) { return name == k.name; }, name);
}
inline int fieldNamed (const juce::String& id)
{
    return firstIndex (panel::numberFieldTable(), [&] (const auto& f) { return id == velmorafx::param::id (f.parameter); }, id);
}
// The key of `id` that selects `value`; a switch or slope key has only one, found without a value.
inline juce::Point<float> keyCentre (const juce::String& id, std::optional<float> value = {})
{
    for (const auto& k : panel::keyTable())
        if (id == velmorafx::param::id (k.parameter) && (! value || k.value == *value))
            return imagePoint (k.x, k.y);
    ADD_FAILURE() << "no key " << id << " " << value.value_or (-1.0f);
    return {};
}

// What is open over the panel, found as the window system finds it: among the editor's children.
template <typename Kind>
Kind* shownChild (const juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* found = dynamic_cast<Kind*> (child); found != nullptr && found->isVisible())
            return found;
    return nullptr;
}
// The menu or preset browser shown, or nullptr.
inline HardwareMenu* shownMenu (const juce::Component& editor) { return shownChild<HardwareMenu> (editor); }
// The typed entry's text box, or nullptr when it is not open.
inline juce::TextEditor* typedEntryBox (const juce::Component& editor) { return shownChild<juce::TextEditor> (editor); }

// An editor with the host's view of its parameters and a mouse. `expectSettled` checks what must
// hold after anything a user does: no gesture left open, every parameter inside its range.
struct EditorSession
{
    VelmoraFXProcessor processor;
    FakeResources resources;
    HardwareEditor editor { processor, resources.lookup() };
    HostRecorder host { processor };
    PanelMouse mouse { editor };

    float value (const juce::String& id) const { return processor.value ((velmorafx::param::Index) velmorafx::param::indexOf (id)); }
    // A parameter set as a host would, before the part of a test the recorder should see.
    void preset (const juce::String& id, float plain)
    {
        setPlain (processor, id, plain);
        host.events.clear();
    }

    void expectSettled() const
    {
        const auto open = host.openGestures();
        EXPECT_TRUE (open.empty()) << "open gesture on " << open.begin()->first;
        for (auto* p : processor.getParameters())
        {
            const auto* ranged = static_cast<juce::RangedAudioParameter*> (p);
            const auto& range = ranged->getNormalisableRange();
            const float v = value (ranged->getParameterID());
            EXPECT_TRUE (v >= range.start && v <= range.end) << ranged->getParameterID() << " = " << v;
        }
    }
};

// Delivers what is waiting in the message queue (the text box posts its Return and Escape).
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace velmorafx::test
