#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "CableHand.h"
#include "HardwareMenu.h"
#include "Patch.h"

class VelmoraFXProcessor;

// The patch bay's cable gestures, by pointer and by keyboard, with what they hold: the cable in the
// hand, where its loose end is, and the jack under the pointer. The bay keeps no routing of its own:
// every gesture starts from the patch parameters and ends, when it changes something, with one write
// of all of them through the processor. Points are in image pixels.
class PatchBay
{
public:
    struct Jack
    {
        int port;
        bool output; // the upper row
        bool operator== (const Jack& other) const noexcept { return port == other.port && output == other.output; }
    };

    // What the bay asks of the panel around it.
    struct Panel
    {
        std::function<void (const juce::String&, Jack)> notify;                     // the loop refusal, at the jack acted on
        std::function<void (const juce::PopupMenu&, HardwareMenu::Callback)> menu; // a menu at the pointer
        std::function<void()> changed;                                             // something it shows moved
    };

    PatchBay (VelmoraFXProcessor& processor, Panel around);

    // The pointer. A press on a jack takes a cable (from an output, drawn back from an empty input,
    // or picked up from a plugged input, asking which where there are several); a drag carries its
    // loose end; the release plugs, moves, unplugs or removes it. A picked-up cable with no button
    // down follows the pointer and is plugged by the next press on an input.
    void press (Jack jack, juce::Point<float> at);
    bool replug (juce::Point<float> at);
    // Whether the loose end of a cable follows the pointer.
    bool drag (juce::Point<float> at);
    bool move (juce::Point<float> at);
    void release (juce::Point<float> at, juce::Point<float> pressedAt);
    void hover (std::optional<Jack> jack);
    // The jack's context menu: clearing its cables.
    void jackMenu (Jack jack);

    // The keyboard: Return on an output holds a cable, on an input plugs the held one in (whether it
    // did anything); a held cable's end follows the focus to the input jacks.
    bool plug (Jack jack);
    void focus (Jack jack);

    void clear (Jack jack);
    void clearAll();
    void drop();

    const CableHand& hand() const noexcept { return held; }
    juce::Point<float> looseEnd() const noexcept { return end; }
    std::optional<Jack> hovered() const noexcept { return over; }
    // The routing as the bay shows it: a picked-up cable is in the hand, not in its jacks.
    velmorafx::Patch shownPatch() const;

private:
    // Adds the cable, or refuses it with the notice beside `actedOn`, the jack the user plugged.
    void connect (velmorafx::Patch patch, int source, int destination, Jack actedOn);
    void commit (const velmorafx::Patch& patch);
    void chooseCable (int destination, const std::vector<int>& sources);

    VelmoraFXProcessor& fx;
    Panel around;
    CableHand held;
    juce::Point<float> end;
    std::optional<Jack> over;
};
