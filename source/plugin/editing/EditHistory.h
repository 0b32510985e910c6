#pragma once

#include <deque>
#include <optional>

#include "Setting.h"

namespace velmorafx
{
// The user's edits as steps, each the state before and after one action, newest last. Undo takes the
// newest step back onto the redo side; a new step clears the redo side. Only the newest `capacity`
// steps are kept. A step with a merge key (a run of wheel turns on one control) joins the step before
// it when that has the same key, was made less than `mergeMilliseconds` earlier and ends where it
// begins. Not thread-safe: its owner locks.
class EditHistory
{
public:
    static constexpr size_t capacity = 100;
    static constexpr double mergeMilliseconds = 500.0;

    struct Step
    {
        EditState before, after;
        int mergeKey = 0; // 0: never merged
        double time = 0;  // milliseconds, when the step ended
    };

    void push (Step step);
    std::optional<Step> undo() { return move (done, undone); }
    std::optional<Step> redo() { return move (undone, done); }
    void clear();

    size_t undoable() const noexcept { return done.size(); }
    size_t redoable() const noexcept { return undone.size(); }

private:
    // The newest step of `from` onto `to`, and a copy of it.
    std::optional<Step> move (std::deque<Step>& from, std::deque<Step>& to);

    std::deque<Step> done, undone;
    bool joinable = false; // an undo or redo ends a run: what comes after it is a step of its own
};
} // namespace velmorafx
