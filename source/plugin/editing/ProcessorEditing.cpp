/*
 * Records user actions as undoable steps and puts stored states back. An EditScope brackets an
 * action: the outermost beginEdit() takes a snapshot, and the matching endEdit() pushes a step if
 * something differs. Undo, redo and the A/B slots all restore through applySetting(). editLock
 * guards the history, the slots and the edit depth, and these methods release it before
 * applySetting() writes parameters.
 */
#include "Processor.h"

using namespace velmorafx;

VelmoraFXProcessor::EditScope::EditScope (VelmoraFXProcessor& processor, int mergeKey) : fx (processor) { fx.beginEdit (mergeKey); }

VelmoraFXProcessor::EditScope::~EditScope() { fx.endEdit(); }

Setting VelmoraFXProcessor::currentSetting() const
{
    Setting s;
    for (int i = 0; i < param::count; ++i)
        s.values[(size_t) i] = value ((param::Index) i);
    s.filterModern = filterModern.load();
    s.delay1Modern = delay1Modern.load();
    s.delay2Modern = delay2Modern.load();
    return s;
}

EditState VelmoraFXProcessor::editState() const { return { { currentSetting(), presetOrigin() }, slot, otherSlot }; }

void VelmoraFXProcessor::beginEdit (int mergeKey)
{
    const juce::ScopedLock lock (editLock);
    // Nested edits belong to the outermost one, whose start state and merge key are the ones kept.
    if (editDepth++ == 0)
    {
        editStart = editState();
        editMergeKey = mergeKey;
    }
}

void VelmoraFXProcessor::endEdit()
{
    const juce::ScopedLock lock (editLock);
    if (--editDepth > 0)
        return;
    auto now = editState();
    // A change of preset origin alone does not count as a difference, so it adds no step.
    if (now.differsFrom (editStart))
        history.push ({ std::move (editStart), std::move (now), editMergeKey, juce::Time::getMillisecondCounterHiRes() });
}

void VelmoraFXProcessor::applySetting (const NamedSetting& target, const Setting& from)
{
    for (int i = 0; i < param::count; ++i)
        if (target.setting.values[(size_t) i] != from.values[(size_t) i])
            write ((param::Index) i, target.setting.values[(size_t) i]);
    // After the writes, which would hand a delay or the filter to its current controls.
    filterModern.store (target.setting.filterModern);
    delay1Modern.store (target.setting.delay1Modern);
    delay2Modern.store (target.setting.delay2Modern);
    setOrigin (target.origin);
    // The restored settings may read further back than the delay lines hold.
    lineGrowth.grow (settings(), hostBpm.load (std::memory_order_relaxed));
}

void VelmoraFXProcessor::applyStep (const EditState& target, const EditState& from)
{
    // `from` is the other side of the step, not the live state, so a parameter the step did not
    // change keeps any value it has been given since.
    applySetting (target.current, from.current.setting);
    const juce::ScopedLock lock (editLock);
    slot = target.slot;
    otherSlot = target.otherSlot;
    // Undone inside a user action (a press on the panel's UNDO key): the action itself changed nothing.
    editStart = editState();
}

bool VelmoraFXProcessor::undo() { return replay (true); }

bool VelmoraFXProcessor::redo() { return replay (false); }

bool VelmoraFXProcessor::replay (bool back)
{
    std::optional<EditHistory::Step> step;
    {
        const juce::ScopedLock lock (editLock);
        step = back ? history.undo() : history.redo();
    }
    // For a step from 0.2 to 0.5, undo writes 0.2 and redo writes 0.5.
    if (step)
        applyStep (back ? step->before : step->after, back ? step->after : step->before);
    return step.has_value();
}

size_t VelmoraFXProcessor::undoableSteps() const
{
    const juce::ScopedLock lock (editLock);
    return history.undoable();
}

size_t VelmoraFXProcessor::redoableSteps() const
{
    const juce::ScopedLock lock (editLock);
    return history.redoable();
}

int VelmoraFXProcessor::compareSlot() const
{
    const juce::ScopedLock lock (editLock);
    return slot;
}

void VelmoraFXProcessor::selectSlot (int newSlot)
{
    if (newSlot == compareSlot() || newSlot < 0 || newSlot > 1)
        return;
    const EditScope step { *this };
    // Taken before applySetting() overwrites it, since it becomes the content of the slot being
    // left.
    const NamedSetting left { currentSetting(), presetOrigin() };
    std::shared_ptr<const NamedSetting> target;
    {
        const juce::ScopedLock lock (editLock);
        // The shared pointer keeps the setting alive after the lock is released.
        target = otherSlot;
    }
    applySetting (*target, left.setting);
    const juce::ScopedLock lock (editLock);
    otherSlot = std::make_shared<const NamedSetting> (left);
    slot = newSlot;
}

void VelmoraFXProcessor::copySlot (int from)
{
    const EditScope step { *this };
    std::shared_ptr<const NamedSetting> other;
    {
        const juce::ScopedLock lock (editLock);
        other = otherSlot;
    }
    const NamedSetting current { currentSetting(), presetOrigin() };
    if (from != compareSlot())
        applySetting (*other, current.setting);
    const juce::ScopedLock lock (editLock);
    // Both slots end up equal: copying from the current slot replaces only the other, and copying
    // from the other has already changed the current one above.
    otherSlot = std::make_shared<const NamedSetting> (from == slot ? current : *other);
}
