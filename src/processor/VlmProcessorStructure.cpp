/*
 * Grows, shrinks and reorders the run of live slots that starts at position 0. Inserting shifts
 * slots up before the count rises, and removing packs the survivors down before it falls.
 * moveSlots turns a drop position into destinations and lets permuteSlots do the writing.
 * permuteSlots records nothing itself, so a caller that wants an undo step must add one. Where
 * both mutexes are held, the state mutex is taken first and the slot mutex second.
 */
#include "processor/VlmProcessor.h"

#include "state/UndoMoves.h"
#include "state/UndoSlots.h"

#include <algorithm>
#include <bitset>

// Operations that change which slot sits where: add, insert, remove, permute and move. Each holds
// the state mutex for its whole length, brackets every position it may touch so the render thread
// never acts on a half-moved slot, lets tokens travel with their slots, hands removed slots'
// tokens to the render thread, and records itself as one undo step (nothing while a step is being
// applied). Message thread.

namespace
{
const std::string kAddSlotName = "Add Slot";
const std::string kInsertSlotsName = "Insert Slots";
const std::string kRemoveSlotsName = "Remove Slots";
const std::string kMoveSlotsName = "Move Slots";
} // namespace

// Takes the slot mutex, which is not recursive: calling this with that mutex held would deadlock.
// The callers here ask before they lock to record.
bool VlmProcessor::isApplyingStep() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return undoSessions.isApplying();
}

//==============================================================================
int VlmProcessor::addSlot()
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    const auto n = getSlotCount();
    if (n >= vlm::kMaxSlots)
        return -1;

    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, n);
        resetSlot (n);
        setParam (n, vlm::Field::on, 0.0f); // a new slot starts off, whatever its default
    }
    // Stored only after the new slot is reset and switched off, so a reader that sees the higher
    // count finds a finished slot.
    slotCount.store (n + 1, std::memory_order_release);
    markStateChanged();

    // Copied after the reset and the switch-off, so the undo step holds the slot exactly as it was
    // added.
    auto added = vlm::undo::slotOf (copyOfSlot (n));
    vlm::undo::InsertEdit edit;
    edit.position = n;
    edit.slots.push_back (std::move (added));

    const std::lock_guard<std::mutex> lock (slotLock);
    recordLocked (std::move (edit), kAddSlotName);
    return n;
}

int VlmProcessor::insertSlots (int position, const std::vector<SlotCopy>& copies, const std::vector<uint32_t>& tokens)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    const auto n = getSlotCount();
    // Copies beyond the free room are dropped: with three positions free and five copies, k is 3
    // and the last two are left out.
    const auto k = std::min ((int) copies.size(), vlm::kMaxSlots - n);
    if (k < 1)
        return 0;

    const auto p = juce::jlimit (0, n, position);
    const auto count = n + k;

    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, p, count - 1);

        // Runs from the top down because source and target ranges overlap. With n = 5, p = 2 and k
        // = 2 it copies 4 to 6, 3 to 5, then 2 to 4; going upwards, 2 to 4 would overwrite slot 4
        // before it was read.
        for (int i = n; i > p; --i)
            copySlot (i - 1, i - 1 + k);

        // A token list shorter than the copies is allowed; the slots it does not reach get token
        // 0.
        for (int j = 0; j < k; ++j)
            putSlot (p + j, copies[(size_t) j], (size_t) j < tokens.size() ? tokens[(size_t) j] : 0u);

        slotCount.store (count, std::memory_order_release);
    }
    markStateChanged();
    recheckDeskSlots();

    if (! isApplyingStep())
    {
        vlm::undo::InsertEdit edit;
        edit.position = p;
        for (int j = 0; j < k; ++j)
            edit.slots.push_back (vlm::undo::slotOf (copies[(size_t) j]));

        const std::lock_guard<std::mutex> lock (slotLock);
        recordLocked (std::move (edit), kInsertSlotsName);
    }
    return k;
}

int VlmProcessor::removeSlots (const std::vector<int>& slots)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    const auto n = getSlotCount();

    // The set absorbs duplicates and positions out of range: {3, 3, 9} with five slots removes one
    // slot.
    std::bitset<vlm::kMaxSlots> removed;
    for (const auto s : slots)
        if (s >= 0 && s < n)
            removed.set ((size_t) s);

    const auto r = (int) removed.count();
    if (r == 0)
        return 0;

    int first = 0;
    while (! removed.test ((size_t) first))
        ++first;

    // Read once, so that the copying before the removal and the recording after it agree.
    const bool recording = ! isApplyingStep();
    vlm::undo::RemoveEdit edit;
    std::vector<uint32_t> tokens;
    tokens.reserve ((size_t) r);

    // The copies must be made now, since packing and resetting below overwrite the removed slots.
    for (int i = first; i < n && recording; ++i)
    {
        if (! removed.test ((size_t) i))
            continue;
        edit.indices.push_back (i);
        edit.slots.push_back (vlm::undo::slotOf (copyOfSlot (i)));
    }

    int kept = first;
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, first, n - 1);

        // Survivors move down in ascending order, and kept stays below i, so no slot is
        // overwritten before it is read. With five slots and 1 and 3 removed, 2 goes to 1 and 4 to
        // 2; kept ends at 3, and positions 3 and 4 are reset.
        for (int i = first; i < n; ++i)
        {
            if (removed.test ((size_t) i))
                tokens.push_back (slotWriters.tokenOf (i));
            else
                copySlot (i, kept++);
        }

        for (int i = kept; i < n; ++i)
            resetSlot (i);

        if (kept == 0)
            setParam (0, vlm::Field::on, 0.0f); // the slot left behind is off

        slotCount.store (std::max (kept, 1), std::memory_order_release);
    }

    // Has to come before the tokens are moved into the edit below.
    queueRemovedTokens (tokens.data(), (int) tokens.size());
    markStateChanged();
    recheckDeskSlots();

    if (recording)
    {
        // The slot count cannot show this, because it is held at 1 even when every slot was
        // removed.
        edit.allRemoved = kept == 0;
        edit.tokens = std::move (tokens);

        const std::lock_guard<std::mutex> lock (slotLock);
        recordLocked (std::move (edit), kRemoveSlotsName);
    }
    return r;
}

bool VlmProcessor::removeSlot (int slot)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    const auto n = getSlotCount();
    // The last remaining slot is refused here, although removeSlots itself accepts it.
    if (slot < 0 || slot >= n || n < 2)
        return false;

    return removeSlots ({ slot }) == 1;
}

//==============================================================================
bool VlmProcessor::permuteSlots (const std::vector<int32_t>& moved, const std::vector<int32_t>& targets)
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);
    // order[j] is the present position of the slot that will sit at j.
    const auto order = vlm::undo::moveOrder (getSlotCount(), moved, targets);

    int first = -1, last = -1;
    for (int j = 0; j < (int) order.size(); ++j)
    {
        if (order[(size_t) j] != j)
        {
            if (first < 0)
                first = j;
            last = j;
        }
    }

    if (first < 0)
        return false;

    // Everything in the range is taken first, so that each slot is read before its position is
    // overwritten; tokens and drawing revisions travel with the slots.
    const auto span = (size_t) (last - first + 1);
    std::vector<SlotCopy> copies;
    std::vector<uint32_t> tokens;
    std::vector<int32_t> revisions;
    std::vector<fwk::dsp::ClipTimeMap> maps;
    copies.reserve (span);
    maps.reserve (span);
    tokens.reserve (span);
    revisions.reserve (span);

    for (int j = first; j <= last; ++j)
    {
        copies.push_back (copyOfSlot (j));
        tokens.push_back (slotWriters.tokenOf (j));
        revisions.push_back (slotStore.drawnRevisionOf (j));
        maps.push_back (tempoMapCopy (j));
    }

    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, first, last);

        for (int j = first; j <= last; ++j)
        {
            // Relies on order being a permutation: positions outside the range keep their own
            // slots, so each source lies inside it. With order {0, 3, 1, 2, 4}, first is 1 and
            // position 1 takes copies[2], the slot from 3.
            const auto e = (size_t) (order[(size_t) j] - first);
            if (order[(size_t) j] == j)
                continue;

            writeSlot (j, copies[e], tokens[e], &maps[e], order[(size_t) j]);

            const std::lock_guard<std::mutex> lock (slotLock);
            slotStore.setDrawnRevisionLocked (j, revisions[e]);
        }
    }
    markStateChanged();
    return true;
}

std::vector<int32_t> VlmProcessor::moveSlots (const std::vector<int32_t>& slots, int position)
{
    {
        // Released again before the state mutex is taken, to keep the lock order.
        const std::lock_guard<std::mutex> lock (slotLock);
        endRenameLocked();
    }

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    auto destinations = vlm::undo::movedTo (getSlotCount(), slots, position);
    // A move that leaves the order as it was also returns an empty list and records no step.
    if (destinations.empty() || ! permuteSlots (slots, destinations))
        return {};

    const std::lock_guard<std::mutex> lock (slotLock);
    recordLocked (vlm::undo::MoveEdit { slots, destinations }, kMoveSlotsName);
    return destinations;
}
