#include "processor/VlmProcessor.h"

#include "engine/TempoCurves.h"
#include "state/UndoSlots.h"

#include <algorithm>

// Undo and redo of the edits that put slots back or take them away, and of tempo-curve edits.
// Insert and remove edits refresh their own records from the live slots before they take them
// away again, so the other direction brings back the slots as they were at that moment, with
// their identity tokens. Message thread; the state mutex is held.

std::optional<VlmProcessor::UndoResult> VlmProcessor::undo()
{
    return stepHistory (true);
}

std::optional<VlmProcessor::UndoResult> VlmProcessor::redo()
{
    return stepHistory (false);
}

vlm::undo::Slot VlmProcessor::undoSlotOf (const SlotCopy& copy) const
{
    return vlm::undo::slotOf (copy);
}

VlmProcessor::SlotCopy VlmProcessor::copyOfUndoSlot (const vlm::undo::Slot& slot) const
{
    return vlm::undo::copyOf (slot);
}

//==============================================================================
int VlmProcessor::restoreSlots (const std::vector<int32_t>& indices, const std::vector<SlotCopy>& copies,
                                const std::vector<uint32_t>& tokens)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    const auto r = (int) std::min (indices.size(), copies.size());
    const auto n = getSlotCount();
    const auto e = n + r;

    if (r < 1 || e > vlm::kMaxSlots)
        return 0;

    for (int j = 0; j < r; ++j)
    {
        const auto index = indices[(size_t) j];
        if (index < 0 || index >= e || (j > 0 && index <= indices[(size_t) j - 1]))
            return 0;
    }

    {
        const auto first = indices[0];
        const vlm::SlotWriters::Bracket bracket (slotWriters, first, e - 1);

        // Filled from the top, so every old slot moves up before its position is written.
        int j = r - 1;
        int s = n - 1;
        for (int p = e - 1; p >= first && j >= 0; --p)
        {
            if (p == indices[(size_t) j])
            {
                putSlot (p, copies[(size_t) j], (size_t) j < tokens.size() ? tokens[(size_t) j] : 0u);
                --j;
            }
            else
            {
                copySlot (s--, p);
            }
        }

        slotCount.store (e, std::memory_order_release);
    }
    markStateChanged();
    recheckDeskSlots();
    return r;
}

//==============================================================================
void VlmProcessor::applyKind (vlm::undo::InsertEdit& e, bool undo)
{
    if (! undo)
    {
        std::vector<SlotCopy> copies;
        copies.reserve (e.slots.size());
        for (const auto& slot : e.slots)
            copies.push_back (vlm::undo::copyOf (slot));

        insertSlots (e.position, copies, e.tokens);
        return;
    }

    const auto n = getSlotCount();
    const auto k = (int) e.slots.size();
    if (k < 1 || e.position < 0 || k >= n || e.position + k > n)
        return;

    e.tokens.clear();
    std::vector<int> indices;
    for (int j = 0; j < k; ++j)
    {
        const auto at = e.position + j;
        e.slots[(size_t) j] = vlm::undo::slotOf (copyOfSlot (at));
        e.tokens.push_back (slotWriters.tokenOf (at));
        indices.push_back (at);
    }
    removeSlots (indices);
}

void VlmProcessor::applyKind (vlm::undo::RemoveEdit& e, bool undo)
{
    if (undo)
    {
        std::vector<SlotCopy> copies;
        copies.reserve (e.slots.size());
        for (const auto& slot : e.slots)
            copies.push_back (vlm::undo::copyOf (slot));

        if (! e.allRemoved || copies.empty())
        {
            restoreSlots (e.indices, copies, e.tokens);
            return;
        }

        // Every slot had gone and slot 1 was left behind reset: it takes back the first removed
        // slot, and the voices of what stood there stop.
        const auto leftBehind = slotWriters.tokenOf (0);
        queueRemovedTokens (&leftBehind, 1);

        e.resetSlot.clear();
        e.resetSlot.push_back (vlm::undo::slotOf (copyOfSlot (0)));
        {
            const vlm::SlotWriters::Bracket bracket (slotWriters, 0);
            putSlot (0, copies[0], e.tokens.empty() ? 0u : e.tokens[0]);
        }

        const std::vector<int32_t> restIndices (
            e.indices.begin() + std::min<std::ptrdiff_t> (1, (std::ptrdiff_t) e.indices.size()), e.indices.end());
        const std::vector<SlotCopy> restCopies (copies.begin() + 1, copies.end());
        const auto restTokens = e.tokens.size() >= 2 ? std::vector<uint32_t> (e.tokens.begin() + 1, e.tokens.end())
                                                     : std::vector<uint32_t> {};
        restoreSlots (restIndices, restCopies, restTokens);
        return;
    }

    const auto n = getSlotCount();
    for (size_t j = 0; j < e.slots.size() && j < e.indices.size(); ++j)
    {
        const auto at = e.indices[j];
        if (at < 0 || at >= n)
            continue;

        e.slots[j] = vlm::undo::slotOf (copyOfSlot (at));
        if (j < e.tokens.size())
            e.tokens[j] = slotWriters.tokenOf (at);
    }

    removeSlots (e.indices);

    if (e.allRemoved && ! e.resetSlot.empty() && getSlotCount() == 1)
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, 0);
        putSlot (0, vlm::undo::copyOf (e.resetSlot[0]), 0);
    }
}

//==============================================================================
void VlmProcessor::applyTempoEdit (vlm::undo::CurveEdit& e, bool undo)
{
    const auto& from = undo ? e.after : e.before;
    const auto& to = undo ? e.before : e.after;
    const auto bpmFrom = undo ? e.bpmAfter : e.bpmBefore;
    const auto bpmTo = undo ? e.bpmBefore : e.bpmAfter;
    const auto currentBpm = rawValue (e.slot, vlm::Field::bpm);
    bool applyBpm = false;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        const auto current = vlm::undo::comparableTempo (slotStore.tempoOf (e.slot));
        const auto expected = vlm::undo::comparableTempo (vlm::undo::clipFrom (from));
        if (! (current == expected))
            return;

        applyBpm = bpmFrom == currentBpm && bpmFrom > 0.0f && bpmTo > 0.0f;

        // With the slot's own tempo the range is a share of the Tempo, so it follows the Tempo
        // back to keep the absolute tempi it shows where they were.
        auto range = slotStore.tempoRangeOf (e.slot);
        if (applyBpm && rawValue (e.slot, vlm::Field::tsrc) <= 0.5f)
        {
            const auto ratio = currentBpm / bpmTo;
            range.low *= ratio;
            range.high *= ratio;
        }

        const auto curve = vlm::undo::clipFrom (to);

        // Without memory for a first store the slot stays exactly as it was.
        if (! slotStore.putTempoLocked (e.slot, curve))
            return;

        slotStore.putTempoRangeLocked (e.slot, vlm::fitTempoRange (range, curve));
        slotStore.publishTempoLocked (e.slot);
    }

    if (applyBpm)
    {
        setParam (e.slot, vlm::Field::bpm, bpmTo);
        (undo ? e.bpmBefore : e.bpmAfter) = rawValue (e.slot, vlm::Field::bpm);
    }
    markStateChanged();
}

void VlmProcessor::applyPortEdit (vlm::undo::PortEdit& e, bool undo)
{
    const auto fromName = juce::String::fromUTF8 ((undo ? e.nameAfter : e.nameBefore).c_str());
    const auto fromId = undo ? e.idAfter : e.idBefore;
    const auto current = getOutputPortRef(); // under the port-reference mutex, released here
    if (current.name != fromName || current.uniqueId != fromId)
        return;

    putOutputPort (
        { juce::String::fromUTF8 ((undo ? e.nameBefore : e.nameAfter).c_str()), undo ? e.idBefore : e.idAfter });
}
