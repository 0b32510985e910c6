/*
 * Carries a dragged value through a press: the press opens the gesture and sets `held`, and the
 * release, or an abandoned drag, clears `held` and closes the gesture again.
 */
#include "DraggedValueControl.h"

DraggedValueControl::DraggedValueControl (PanelEdits& e, std::vector<juce::RangedAudioParameter*> parameters, juce::Rectangle<float> imageArea,
                                          Steps keySteps, std::function<int()> mode)
    : ValueControl (std::move (parameters), imageArea, keySteps, std::move (mode)), edits (e)
{
}

void DraggedValueControl::pointerDown (const PanelPointer& pointer)
{
    if (pointer.mods.isAltDown())
    {
        edits.reset (driven());
        return;
    }
    pointerAbandon(); // a press can only come with a drag open when a release went missing
    pressPoint = pointer.point;
    held = true;
    beginGesture();
    // Comes last because a subclass may already write here: the mix strip jumps to the press,
    // which needs the gesture open and `pressPoint` set.
    grab (pointer);
}

void DraggedValueControl::pointerAbandon()
{
    if (! held)
        return;
    held = false;
    endGesture();
}

bool DraggedValueControl::doubleClick (const PanelPointer&)
{
    edits.reset (driven());
    return true;
}

std::optional<ValueReadout::Subject> DraggedValueControl::readoutSubject (juce::Point<float>) const
{
    return ValueReadout::Subject { driven(), imageArea() };
}
