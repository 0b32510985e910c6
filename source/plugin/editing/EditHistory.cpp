/*
 * Records edit steps and moves them between the undo and redo sides; undo and redo share move(),
 * with the two queues swapped.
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
            last.after = std::move (step.after);
            // The window runs from the latest joined step: with 500 ms, steps at 0, 400 and 800 ms
            // can all become one.
            last.time = step.time;
            return;
        }
    }
    done.push_back (std::move (step));
    joinable = true;
    while (done.size() > capacity)
        done.pop_front();
}

std::optional<EditHistory::Step> EditHistory::move (std::deque<Step>& from, std::deque<Step>& to)
{
    if (from.empty())
        return std::nullopt;
    joinable = false;
    to.push_back (std::move (from.back()));
    from.pop_back();
    return to.back();
}

void EditHistory::clear()
{
    done.clear();
    undone.clear();
}
} // namespace velmorafx
