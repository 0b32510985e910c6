#pragma once

#include <limits>
#include <optional>

#include <juce_graphics/juce_graphics.h>

#include "Parameters.h"

// When the value read-out shows, and beside what: while a knob, mix strip, number display or filter
// handle is dragged; for a moment after a wheel turn or a key moves it, and after a drag ends; and
// while the pointer rests over one, after a short delay. Times in milliseconds of one monotonic
// clock. Message thread.
class ValueReadout
{
public:
    struct Subject
    {
        velmorafx::param::Index parameter;
        juce::Rectangle<float> beside; // the control, image pixels
        std::optional<velmorafx::param::Index> also {}; // a filter handle's resonance, shown after its edge

        bool operator== (const Subject& other) const noexcept
        {
            return parameter == other.parameter && beside == other.beside && also == other.also;
        }
        bool operator!= (const Subject& other) const noexcept { return ! operator== (other); }
    };

    // How long it stays once the touch has ended, and how long the pointer rests before it shows.
    static constexpr double linger = 800.0;
    static constexpr double hoverDelay = 450.0;

    // A drag holds it until it is let go.
    void hold (const Subject& subject);
    void letGo (double now);
    // A wheel turn or a key.
    void touch (const Subject& subject, double now);
    // The pointer over a control, or over none; a press ends the hovering until the next move.
    // Returns whether what is shown changed.
    bool hover (const std::optional<Subject>& subject, double now);

    // Whether a tick can change anything: the editor's idle tick asks only this.
    bool pending() const noexcept { return shownSubject.has_value() || hovered.has_value(); }
    // Shows or hides what the time brings; returns whether what is shown changed.
    bool tick (double now);

    const std::optional<Subject>& shown() const noexcept { return shownSubject; }

private:
    static constexpr double never = std::numeric_limits<double>::infinity();

    std::optional<Subject> shownSubject;
    double until = 0;     // when it goes; `never` while held or hovered
    bool held = false;
    bool fromHover = false;
    std::optional<Subject> hovered;
    double hoverSince = 0;
};
