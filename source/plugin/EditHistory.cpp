/*
 * Keeps edit steps in two queues: push() fills the undo side, while undo() and redo() carry the
 * newest step across and hand back a copy.
 */
#include "EditHistory.h"

namespace velmorafx
{
void EditHistory::push (Step step)
{
    undone.clear();
    if (joinable && ! done.empty())
    {
        auto& last = done.back();
        if (step.mergeKey != 0 && step.mergeKey == last.mergeKey && step.time - last.time < mergeMilliseconds
            && ! step.before.differsFrom (last.after))
        {
            // Only the end of the step moves; its beginning stays, so A to B followed by B to C is
            // undone as A to C.
            last.after = std::move (step.after);
            last.time = step.time;
            return;
        }
    }
    done.push_back (std::move (step));
    joinable = true;
    while (done.size() > capacity)
        done.pop_front();
}

std::optional<EditHistory::Step> EditHistory::undo()
{
    if (done.empty())
        return std::nullopt;
    // Keeps the next push() from merging into whatever step is now the newest.
    joinable = false;
    auto step = std::move (done.back());
    done.pop_back();
    undone.push_back (step);
    return step;
}

std::optional<EditHistory::Step> EditHistory::redo()
{
    if (undone.empty())
        return std::nullopt;
    joinable = false;
    auto step = std::move (undone.back());
    undone.pop_back();
    done.push_back (step);
    return step;
}

void EditHistory::clear()
{
    done.clear();
    undone.clear();
}
} // namespace velmorafx
