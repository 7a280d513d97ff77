#include "processor/VlmProcessor.h"

#include <cmath>

// Whole slots as values: taking a copy of a slot, writing one back, copying a slot onto another
// and returning a slot to its defaults. These write without recording; the structural operations
// and undo call them inside the writers' bracket, under the state mutex. Message thread.

namespace
{
bool isSlot (int slot) noexcept
{
    return slot >= 0 && slot < vlm::kMaxSlots;
}
} // namespace

//==============================================================================
VlmProcessor::SlotCopy VlmProcessor::copyOfSlot (int slot) const
{
    const auto s = juce::jlimit (0, vlm::kMaxSlots - 1, slot);

    SlotCopy copy;
    for (size_t f = 0; f < (size_t) vlm::kNumFields; ++f)
    {
        const auto* parameter = slotParams[(size_t) s][f];
        copy.values[f] = parameter != nullptr ? parameter->getValue() : 0.0f;
    }

    const std::lock_guard<std::mutex> lock (slotLock);
    copy.name = slotNames.name (s);
    copy.mark = slotNames.mark (s);
    copy.fan = slotStore.fanOf (s);
    copy.notes = slotStore.notesOf (s);
    copy.drawing = slotStore.drawnOf (s);
    copy.tempo = slotStore.tempoOf (s);
    copy.tempoRange = slotStore.tempoRangeOf (s);
    return copy;
}

void VlmProcessor::writeValuesQuietly (int slot, const std::array<float, vlm::kNumFields>& values)
{
    for (size_t f = 0; f < (size_t) vlm::kNumFields; ++f)
    {
        auto* parameter = slotParams[(size_t) slot][f];
        if (parameter != nullptr && std::isfinite (values[f]))
            storeQuietly (*parameter, slotValues[(size_t) slot][f], values[f]);
    }
}

void VlmProcessor::publishSlotLocked (int slot, const SlotCopy& copy, const fwk::dsp::ClipTimeMap* builtMap,
                                      int movedFrom)
{
    slotNames.setName (slot, copy.name);
    slotNames.setMark (slot, copy.mark);

    // Without a store and without targets only the published size needs to say "none".
    slotStore.putFanLocked (slot, copy.fan);
    slotStore.publishFanLocked (slot);

    putNotesLocked (slot, copy.notes);

    // A drag that was running on whatever stood here is over: its snapshot no longer belongs
    // to this slot.
    slotStore.putDrawnLocked (slot, copy.drawing);
    slotStore.publishDrawnLocked (slot, movedFrom);
    undoSessions.drawing.stop();

    slotStore.putTempoLocked (slot, copy.tempo);
    slotStore.putTempoRangeLocked (slot, copy.tempoRange);
    undoSessions.tempo.stop();

    // Building a time map is the dearest part of writing a slot; a slot that only changes place
    // brings the map it already had.
    if (builtMap != nullptr)
        slotStore.publishTempoMapLocked (slot, *builtMap);
    else
        slotStore.publishTempoLocked (slot);
}

void VlmProcessor::writeSlot (int slot, const SlotCopy& copy, uint32_t token, const fwk::dsp::ClipTimeMap* builtMap,
                              int movedFrom)
{
    writeValuesQuietly (slot, copy.values);
    slotWriters.setToken (slot, token);

    const std::lock_guard<std::mutex> lock (slotLock);
    publishSlotLocked (slot, copy, builtMap, movedFrom);
}

fwk::dsp::ClipTimeMap VlmProcessor::tempoMapCopy (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotStore.tempoMapOf (slot);
}

//==============================================================================
void VlmProcessor::putSlot (int slot, const SlotCopy& copy, uint32_t token)
{
    if (! isSlot (slot))
        return;

    writeSlot (slot, copy, token != 0 ? token : slotWriters.drawToken());
}

void VlmProcessor::copySlot (int from, int to)
{
    if (! isSlot (from) || ! isSlot (to) || from == to)
        return;

    // The copy keeps the identity and the drawing revision of its source, so a voice that
    // follows the slot to its new position sees neither a new slot nor a new shape.
    const auto revision = slotStore.drawnRevisionOf (from);
    const auto map = tempoMapCopy (from);
    writeSlot (to, copyOfSlot (from), slotWriters.tokenOf (from), &map, from);

    const std::lock_guard<std::mutex> lock (slotLock);
    slotStore.setDrawnRevisionLocked (to, revision);
}

void VlmProcessor::resetSlot (int slot)
{
    if (! isSlot (slot))
        return;

    // A default copy: every field's default, no texts, empty data and the default range. Empty
    // data creates no store, and an existing store is emptied and published.
    SlotCopy defaults;
    for (size_t f = 0; f < (size_t) vlm::kNumFields; ++f)
    {
        const auto* parameter = slotParams[(size_t) slot][f];
        defaults.values[f] = parameter != nullptr ? parameter->getDefaultValue() : 0.0f;
    }

    writeSlot (slot, defaults, slotWriters.drawToken());
}
