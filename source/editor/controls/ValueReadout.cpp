/*
 * Decides when the read-out appears and goes, from the events and clock times passed in. A held
 * subject stays until it is let go, a touched one until its time runs out, and a hovered one
 * appears from `tick` only while nothing else is shown.
 */
#include "ValueReadout.h"

void ValueReadout::hold (const Subject& subject)
{
    shownSubject = subject;
    held = true;
    fromHover = false;
    until = never;
    hovered.reset();
}

void ValueReadout::letGo (double now)
{
    if (! held)
        return;
    held = false;
    until = now + linger;
}

void ValueReadout::touch (const Subject& subject, double now)
{
    if (held && shownSubject != subject)
        return; // the drag's control keeps the read-out
    shownSubject = subject;
    fromHover = false;
    if (! held)
        until = now + linger;
}

bool ValueReadout::hover (const std::optional<Subject>& subject, double now)
{
    if (hovered == subject)
        return false;
    hovered = subject;
    // Moves within the same control returned above, so they do not restart the wait.
    hoverSince = now;
    // Off the control it was shown for: a hovered read-out goes at once.
    if (fromHover && shownSubject != subject)
    {
        shownSubject.reset();
        fromHover = false;
        return true;
    }
    return false;
}

bool ValueReadout::tick (double now)
{
    if (held)
        return false;
    bool changed = false;
    if (shownSubject && ! fromHover && now >= until)
    {
        shownSubject.reset();
        changed = true;
    }
    // Expiry comes first, so a hovered subject that has waited long enough can appear in the same
    // tick.
    if (hovered && ! shownSubject && now - hoverSince >= hoverDelay)
    {
        shownSubject = hovered;
        fromHover = true;
        until = never;
        changed = true;
    }
    return changed;
}
