#include "HardwareEditor.h"

// Cable gestures in the patch bay. The editor keeps no routing of its own: every gesture starts
// from the patch parameters and ends, when it changes something, with one write of all of them.

void HardwareEditor::pressOutputJack (int port) { dragSource = port; }

void HardwareEditor::pressInputJack (int port)
{
    const auto patch = fx.currentPatch();
    std::vector<int> sources;
    for (int s = 0; s < velmorafx::inputPort + 1; ++s)
        if (patch.connects (s, port))
            sources.push_back (s);

    if (sources.empty())
    {
        dragInputPort = port; // a cable drawn backwards, from the input to an output
    }
    else if (sources.size() == 1)
    {
        dragSource = movingSource = sources.front(); // the input's one cable is picked up
        movingDest = port;
    }
    else
    {
        whichCableMenu (port, sources);
    }
}

bool HardwareEditor::replugHeldCable()
{
    if (dragSource < 0 || movingDest < 0)
        return false;
    const int destination = panel::hitPort (pointer, false, panel::jackRadius);
    if (destination < 0)
        return false;
    auto patch = fx.currentPatch();
    patch.disconnect (movingSource, movingDest);
    const int source = movingSource;
    dropCable();
    connect (patch, source, destination);
    repaint();
    return true;
}

void HardwareEditor::releaseCable()
{
    if (dragInputPort >= 0)
    {
        if (const int source = panel::hitPort (pointer, true, panel::jackRadius); source >= 0)
            connect (fx.currentPatch(), source, dragInputPort);
        dragInputPort = -1;
        repaint();
        return;
    }
    if (dragSource < 0)
        return;

    auto patch = fx.currentPatch();
    const int destination = panel::hitPort (pointer, false, panel::jackRadius);
    const int newSource = panel::hitPort (pointer, true, panel::jackRadius);
    if (movingSource >= 0 && movingDest >= 0)
    {
        patch.disconnect (movingSource, movingDest);
        if (destination >= 0)
            connect (patch, dragSource, destination); // the cable now ends elsewhere
        else if (newSource >= 0)
            connect (patch, newSource, movingDest);    // the input keeps a cable, from another output
        else if (pointer.getDistanceFrom (pressPoint) > 5.0f)
            patchCommit (patch);                       // pulled out and let go
    }
    else if (destination >= 0)
    {
        if (patch.connects (dragSource, destination))
        {
            patch.disconnect (dragSource, destination); // drawing a cable that is there removes it
            patchCommit (patch);
        }
        else
        {
            connect (patch, dragSource, destination);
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

void HardwareEditor::dropCable() { dragSource = dragInputPort = movingSource = movingDest = -1; }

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
