#include "processor/VlmProcessor.h"

#include <bitset>
#include <cmath>

// Undo and redo: a step is taken off one list, its edits are applied against the live data and
// the step moves to the other list. An edit acts only when the data still hold the side it
// expects (the `after` side for undo, `before` for redo); otherwise it does nothing and the rest
// of the step still applies. The state mutex is held for the whole step, the slot mutex only for
// short sections inside it. Message thread.

namespace
{
/** Undo reads an edit from `after` to `before`; redo the other way. */
template <typename Side> Side& fromSide (Side& before, Side& after, bool undo) noexcept
{
    return undo ? after : before;
}

template <typename Side> Side& toSide (Side& before, Side& after, bool undo) noexcept
{
    return undo ? before : after;
}

/** Float equality in which a NaN never agrees. */
bool sameValue (float a, float b) noexcept
{
    return a == b;
}

bool sameTargets (const vlm::Fan& fan, const std::vector<vlm::FanTarget>& targets) noexcept
{
    const auto n = std::min (targets.size(), vlm::undo::kMaxFanTargets);
    if (fan.count != (int32_t) n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (! (fan.targets[i] == targets[i]))
            return false;
    return true;
}
} // namespace

//==============================================================================
std::optional<VlmProcessor::UndoResult> VlmProcessor::stepHistory (bool undo)
{
    // Edits still in a session become a step first, so that they are what gets undone.
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        endRenameLocked();
    }
    endDrawnEdit();
    endTempoEdit();

    const std::lock_guard<std::recursive_mutex> state (stateLock);

    using List = vlm::undo::History::List;
    std::optional<vlm::undo::Step> step;
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        if (undoSessions.depth() > 0)
            return std::nullopt;

        step = undoSessions.getHistory().takeNewest (undo ? List::undo : List::redo);
        if (! step)
            return std::nullopt;

        undoSessions.setApplying (true);
    }

    applyStep (*step, undo);

    UndoResult result;
    result.name = juce::String::fromUTF8 (step->name.data(), (int) step->name.size());
    result.view = undo ? step->before : step->after;
    result.structural = std::any_of (step->edits.begin(), step->edits.end(),
                                     [] (const auto& e) { return vlm::undo::isStructural (e); });

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        undoSessions.setApplying (false);

        auto& history = undoSessions.getHistory();
        if (undo)
            history.undone (std::move (*step));
        else
            history.redone (std::move (*step));
    }
    markStateChanged();
    return result;
}

void VlmProcessor::applyStep (vlm::undo::Step& step, bool undo)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);

    // Value, fan and notes edits keep their slot's write counter odd across a whole run of them,
    // so the render thread never reads a slot halfway through the run; anything else closes the
    // open slots first (structural edits bracket their own writes).
    std::bitset<vlm::kMaxSlots> open;
    const auto closeAll = [&]
    {
        for (int s = 0; s < vlm::kMaxSlots && open.any(); ++s)
        {
            if (open.test ((size_t) s))
            {
                slotWriters.close (s);
                open.reset ((size_t) s);
            }
        }
    };

    const auto n = (int) step.edits.size();
    for (int i = 0; i < n; ++i)
    {
        auto& edit = step.edits[(size_t) (undo ? n - 1 - i : i)];
        const auto slot = vlm::undo::isSlotLocal (edit) ? slotOfLocalEdit (edit) : -1;

        if (slot >= 0 && slot < getSlotCount())
        {
            if (! open.test ((size_t) slot))
            {
                slotWriters.open (slot);
                open.set ((size_t) slot);
            }
        }
        else
        {
            closeAll();
        }

        applyEdit (edit, undo);
    }

    closeAll();
    recheckDeskSlots();
}

int VlmProcessor::slotOfLocalEdit (const vlm::undo::Edit& edit) noexcept
{
    if (const auto* e = std::get_if<vlm::undo::ValueEdit> (&edit))
        return e->slot;
    if (const auto* e = std::get_if<vlm::undo::FanEdit> (&edit))
        return e->slot;
    if (const auto* e = std::get_if<vlm::undo::NotesEdit> (&edit))
        return e->slot;
    return -1;
}

void VlmProcessor::applyEdit (vlm::undo::Edit& edit, bool undo)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    std::visit ([&] (auto& e) { applyKind (e, undo); }, edit);
}

//==============================================================================
bool VlmProcessor::isLiveSlot (int slot) const noexcept
{
    return slot >= 0 && slot < getSlotCount();
}

void VlmProcessor::applyParameterChange (juce::RangedAudioParameter* parameter, float& before, float& after, bool undo)
{
    if (parameter == nullptr || ! sameValue (parameter->getValue(), fromSide (before, after, undo)))
        return;

    // What the write left stored (clamped or snapped, or the host's value when the host wrote
    // meanwhile) is what the other direction checks.
    auto& to = toSide (before, after, undo);
    to = writeQuietly (*parameter, to);
}

void VlmProcessor::applyKind (vlm::undo::ValueEdit& e, bool undo)
{
    const auto f = (int) e.field;
    if (isLiveSlot (e.slot) && f >= 0 && f < vlm::kNumFields)
        applyParameterChange (slotParameter (e.slot, e.field), e.before, e.after, undo);
}

void VlmProcessor::applyKind (vlm::undo::GlobalEdit& e, bool undo)
{
    applyParameterChange (globalParam (e.which), e.before, e.after, undo);
}

void VlmProcessor::applyKind (vlm::undo::FanEdit& e, bool undo)
{
    if (! isLiveSlot (e.slot))
        return;

    const std::lock_guard<std::mutex> lock (slotLock);
    if (! sameTargets (slotStore.fanOf (e.slot), fromSide (e.before, e.after, undo)))
        return;

    slotStore.putFanLocked (e.slot, vlm::undo::fanFrom (toSide (e.before, e.after, undo)));
    slotStore.publishFanLocked (e.slot);
    markStateChanged();
}

void VlmProcessor::applyKind (vlm::undo::NotesEdit& e, bool undo)
{
    if (! isLiveSlot (e.slot))
        return;

    const std::lock_guard<std::mutex> lock (slotLock);
    if (slotStore.notesOf (e.slot) == fromSide (e.before, e.after, undo))
    {
        putNotesLocked (e.slot, toSide (e.before, e.after, undo));
        markStateChanged();
    }
}

void VlmProcessor::applyKind (vlm::undo::MarkEdit& e, bool undo)
{
    if (! isLiveSlot (e.slot))
        return;

    const std::lock_guard<std::mutex> lock (slotLock);
    if (slotNames.mark (e.slot).toStdString() == fromSide (e.before, e.after, undo))
    {
        const auto& to = toSide (e.before, e.after, undo);
        slotNames.setMark (e.slot, juce::String::fromUTF8 (to.data(), (int) to.size()));
    }
}

void VlmProcessor::applyKind (vlm::undo::NameEdit& e, bool undo)
{
    if (! isLiveSlot (e.slot))
        return;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        if (slotNames.name (e.slot).toStdString() != fromSide (e.before, e.after, undo))
            return;

        const auto& to = toSide (e.before, e.after, undo);
        slotNames.setName (e.slot, juce::String::fromUTF8 (to.data(), (int) to.size()));
    }
    markStateChanged();
}

void VlmProcessor::applyKind (vlm::undo::RangeEdit& e, bool undo)
{
    if (! isLiveSlot (e.slot))
        return;

    // The time map does not depend on the range, so nothing is published.
    const std::lock_guard<std::mutex> lock (slotLock);
    const auto current = slotStore.tempoRangeOf (e.slot);
    const auto& from = fromSide (e.before, e.after, undo);
    if (sameValue (current.low, from.low) && sameValue (current.high, from.high))
        slotStore.putTempoRangeLocked (e.slot, toSide (e.before, e.after, undo));
}

void VlmProcessor::applyKind (vlm::undo::MoveEdit& e, bool undo)
{
    if (undo)
        permuteSlots (e.after, e.before);
    else
        permuteSlots (e.before, e.after);
}

void VlmProcessor::applyKind (vlm::undo::PortEdit& e, bool undo)
{
    applyPortEdit (e, undo);
}

void VlmProcessor::applyKind (vlm::undo::CurveEdit& e, bool undo)
{
    if (! isLiveSlot (e.slot))
        return;

    if (e.lane == vlm::undo::CurveEdit::kTempoLane)
    {
        applyTempoEdit (e, undo);
        return;
    }

    if (e.lane != vlm::undo::CurveEdit::kDrawingLane)
        return;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        if (! vlm::undo::samePoints (slotStore.drawnOf (e.slot), fromSide (e.before, e.after, undo)))
            return;

        // Without memory for a first store the slot keeps what it had; the revision moves anyway,
        // as it does for every drawing written back.
        slotStore.putDrawnLocked (e.slot, vlm::undo::clipFrom (toSide (e.before, e.after, undo)));
        slotStore.publishDrawnLocked (e.slot);
    }
    markStateChanged();
}
