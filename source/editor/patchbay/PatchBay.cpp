/*
 * Turns presses, drags, keys and focus moves on jacks into edits of the routing. A gesture fills
 * `held`, moves `end` and finishes by editing a copy of the processor's current patch, which
 * connect() checks and commit() writes back. Picking a cable up writes nothing: the parameters
 * keep it until a commit, so emptying the hand without one puts it back in its jacks.
 */
#include "PatchBay.h"

#include "PanelGeometry.h"
#include "PanelTargets.h"
#include "Processor.h"

PatchBay::PatchBay (VelmoraFXProcessor& processor, Panel panelAround) : fx (processor), around (std::move (panelAround)) {}

velmorafx::Patch PatchBay::shownPatch() const
{
    auto patch = fx.currentPatch();
    if (const auto lifted = held.pickedUp())
        patch.disconnect (lifted->source, lifted->destination);
    return patch;
}

void PatchBay::press (Jack jack, juce::Point<float> at)
{
    end = at;
    if (jack.output)
    {
        held = CableHand::FromOutput { jack.port };
        return;
    }

    const auto patch = fx.currentPatch();
    std::vector<int> sources;
    for (int s = 0; s < velmorafx::inputPort + 1; ++s)
        if (patch.connects (s, jack.port))
            sources.push_back (s);

    if (sources.empty())
        held = CableHand::FromInput { jack.port }; // a cable drawn backwards, from the input to an output
    else if (sources.size() == 1)
        held = CableHand::PickedUp { sources.front(), jack.port }; // the input's one cable is picked up
    else
        chooseCable (jack.port, sources);
}

void PatchBay::chooseCable (int destination, const std::vector<int>& sources)
{
    juce::PopupMenu items;
    // Item ids are the port plus one, because a popup menu reserves 0 for no choice: port 0
    // becomes item 1, and the callback takes the one off again.
    for (const int s : sources)
        items.addItem (s + 1, juce::String (velmorafx::portName (s)) + juce::String::fromUTF8 (" \xe2\x86\x92 input"));
    // The chosen cable is held with no button down and follows the mouse to the next press.
    around.menu (items, [this, destination] (int id) {
        held = CableHand::PickedUp { id - 1, destination };
        around.changed();
    });
}

bool PatchBay::replug (juce::Point<float> at)
{
    const auto lifted = held.pickedUp();
    if (! lifted)
        return false;
    // A press that misses the inputs returns false with the cable still in the hand.
    const int destination = panel::hitPort (at, false, panel::jackRadius);
    if (destination < 0)
        return false;
    auto patch = fx.currentPatch();
    patch.disconnect (lifted->source, lifted->destination);
    // `lifted` is a copy and survives emptying the hand. If connect() refuses the new place, the
    // edited patch is discarded and the cable shows at its old input again.
    drop();
    connect (patch, lifted->source, destination, { destination, false });
    return true;
}

bool PatchBay::drag (juce::Point<float> at)
{
    if (held.empty())
        return false;
    end = at;
    around.changed();
    return true;
}

bool PatchBay::move (juce::Point<float> at)
{
    // A cable drawn backwards has no source, so it follows drag() but not a move with no button
    // down.
    if (! held.source())
        return false;
    end = at;
    around.changed();
    return true;
}

void PatchBay::release (juce::Point<float> at, juce::Point<float> pressedAt)
{
    end = at;
    if (const auto backwardsFrom = held.backwardsFrom())
    {
        if (const int source = panel::hitPort (at, true, panel::jackRadius); source >= 0)
            connect (fx.currentPatch(), source, *backwardsFrom, { source, true });
        drop();
        return;
    }
    const auto source = held.source();
    if (! source)
        return;

    auto patch = fx.currentPatch();
    const int destination = panel::hitPort (at, false, panel::jackRadius);
    const int newSource = panel::hitPort (at, true, panel::jackRadius);
    if (const auto lifted = held.pickedUp())
    {
        // The old cable comes out first, so that the check in connect() judges the route without
        // it. Inputs are tried before outputs. A miss within 5 pixels of the press commits
        // nothing, so a plain click leaves the cable plugged.
        patch.disconnect (lifted->source, lifted->destination);
        if (destination >= 0)
            connect (patch, *source, destination, { destination, false }); // the cable now ends elsewhere
        else if (newSource >= 0)
            connect (patch, newSource, lifted->destination, { newSource, true }); // the input keeps a cable, from another output
        else if (at.getDistanceFrom (pressedAt) > 5.0f)
            commit (patch);                                  // pulled out and let go
    }
    else if (destination >= 0)
    {
        if (patch.connects (*source, destination))
        {
            patch.disconnect (*source, destination); // drawing a cable that is there removes it
            commit (patch);
        }
        else
        {
            connect (patch, *source, destination, { destination, false });
        }
    }
    drop();
}

void PatchBay::hover (std::optional<Jack> jack)
{
    if (jack == over)
        return;
    over = jack;
    around.changed();
}

void PatchBay::jackMenu (Jack jack)
{
    juce::PopupMenu items;
    items.addItem (1, "Clear all cables");
    around.menu (items, [this, jack] (int) { clear (jack); });
}

bool PatchBay::plug (Jack jack)
{
    if (jack.output)
    {
        held = CableHand::FromOutput { jack.port }; // held, with no button down, until an input takes it
        // No pointer places the loose end here, so it hangs 60 pixels below the jack until focus()
        // takes it to an input.
        end = { panel::jackX (jack.port), panel::outputJackY + 60.0f };
        around.changed();
        return true;
    }
    const auto source = held.source();
    // A picked-up cable is not plugged from the keyboard: Return on an input then reports false
    // and leaves it in the hand.
    if (! source || held.pickedUp())
        return false;
    drop();
    connect (fx.currentPatch(), *source, jack.port, jack);
    return true;
}

void PatchBay::focus (Jack jack)
{
    if (! held.source() || held.pickedUp() || jack.output)
        return;
    end = { panel::jackX (jack.port), panel::inputJackY };
    around.changed();
}

void PatchBay::clear (Jack jack)
{
    auto patch = fx.currentPatch();
    // An output's cables share the byte of its port and go at once; those into an input are spread
    // over the sources and are taken out one by one.
    if (jack.output)
        patch.bytes[(size_t) jack.port] = 0;
    else
        for (int s = 0; s < velmorafx::numPorts; ++s)
            patch.disconnect (s, jack.port);
    commit (patch);
    drop();
}

void PatchBay::clearAll()
{
    fx.clearPatching();
    drop();
    // drop() reports a change just when a cable was held, so the cleared routing is reported here
    // as well.
    around.changed();
}

void PatchBay::drop()
{
    if (held.empty())
        return;
    held = {};
    around.changed();
}

void PatchBay::connect (velmorafx::Patch patch, int source, int destination, Jack actedOn)
{
    using namespace velmorafx;
    // These tests rule out ports beyond the two ranges, a port into itself and the input straight
    // into the output before the patch is edited; valid() then judges the whole route. `patch` is
    // this method's own copy, so a refusal writes nothing.
    const bool fromSource = source >= 0 && source <= inputPort;
    const bool toDestination = destination >= 0 && destination <= outputPort && destination != inputPort;
    if (fromSource && toDestination && source != destination && ! (source == inputPort && destination == outputPort))
    {
        patch.connect (source, destination);
        if (patch.valid())
        {
            commit (patch);
            return;
        }
    }
    around.notify ("Circular route blocked. Disconnect the return path first.", actedOn);
}

void PatchBay::commit (const velmorafx::Patch& patch)
{
    fx.commitPatch (patch);
    around.changed();
}
