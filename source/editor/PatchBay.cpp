#include "HardwareEditor.h"

// Cable gestures in the patch bay. The editor keeps no routing of its own: every gesture starts
// from the patch parameters and ends, when it changes something, with one write of all of them.

void HardwareEditor::pressOutputJack (int port) { hand = CableHand::FromOutput { port }; }

void HardwareEditor::pressInputJack (int port)
{
    const auto patch = fx.currentPatch();
    std::vector<int> sources;
    for (int s = 0; s < velmorafx::inputPort + 1; ++s)
        if (patch.connects (s, port))
            sources.push_back (s);

    if (sources.empty())
    {
        hand = CableHand::FromInput { port }; // a cable drawn backwards, from the input to an output
    }
    else if (sources.size() == 1)
    {
        hand = CableHand::PickedUp { sources.front(), port }; // the input's one cable is picked up
    }
    else
    {
        whichCableMenu (port, sources);
    }
}

bool HardwareEditor::replugHeldCable()
{
    const auto lifted = hand.pickedUp();
    if (! lifted)
        return false;
    const int destination = panel::hitPort (pointer, false, panel::jackRadius);
    if (destination < 0)
        return false;
    auto patch = fx.currentPatch();
    patch.disconnect (lifted->source, lifted->destination);
    dropCable();
    connect (patch, lifted->source, destination);
    repaint();
    return true;
}

void HardwareEditor::releaseCable()
{
    if (const auto backwardsFrom = hand.backwardsFrom())
    {
        if (const int source = panel::hitPort (pointer, true, panel::jackRadius); source >= 0)
            connect (fx.currentPatch(), source, *backwardsFrom);
        dropCable();
        repaint();
        return;
    }
    const auto held = hand.source();
    if (! held)
        return;

    auto patch = fx.currentPatch();
    const int destination = panel::hitPort (pointer, false, panel::jackRadius);
    const int newSource = panel::hitPort (pointer, true, panel::jackRadius);
    if (const auto lifted = hand.pickedUp())
    {
        patch.disconnect (lifted->source, lifted->destination);
        if (destination >= 0)
            connect (patch, *held, destination);          // the cable now ends elsewhere
        else if (newSource >= 0)
            connect (patch, newSource, lifted->destination); // the input keeps a cable, from another output
        else if (pointer.getDistanceFrom (pressPoint) > 5.0f)
            patchCommit (patch);                          // pulled out and let go
    }
    else if (destination >= 0)
    {
        if (patch.connects (*held, destination))
        {
            patch.disconnect (*held, destination); // drawing a cable that is there removes it
            patchCommit (patch);
        }
        else
        {
            connect (patch, *held, destination);
        }
    }
    dropCable();
    repaint();
}

void HardwareEditor::connect (velmorafx::Patch patch, int source, int destination)
{
    using namespace velmorafx;
    const bool fromSource = source >= 0 && source <= inputPort;
    const bool toDestination = destination >= 0 && destination <= outputPort && destination != inputPort;
    if (fromSource && toDestination && source != destination && ! (source == inputPort && destination == outputPort))
    {
        patch.connect (source, destination);
        if (patch.valid())
        {
            patchCommit (patch);
            return;
        }
    }
    notify ("Circular route blocked. Disconnect the return path first.");
}

void HardwareEditor::dropCable() { hand = {}; }

void HardwareEditor::patchCommit (const velmorafx::Patch& patch)
{
    fx.commitPatch (patch);
    repaint();
}

void HardwareEditor::clearPatching()
{
    fx.clearPatching();
    dropCable();
    repaint();
}
