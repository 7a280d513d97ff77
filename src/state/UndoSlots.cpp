/*
 * Converts a slot field by field between two forms, texts and curve lists included; a field
 * handled in only one of the two functions would be lost on the round trip.
 */
#include "state/UndoSlots.h"

namespace vlm::undo
{

Slot slotOf (const SlotCopy& copy)
{
    Slot slot;
    slot.values = copy.values;
    slot.name = copy.name.toStdString();
    slot.mark = copy.mark.toStdString();
    slot.drawing = pointsOf (copy.drawing);
    slot.tempo = pointsOf (copy.tempo);
    slot.range = copy.tempoRange;
    slot.fan = targetsOf (copy.fan);
    slot.notes = copy.notes;
    return slot;
}

SlotCopy copyOf (const Slot& slot)
{
    SlotCopy copy;
    copy.values = slot.values;
    // fromUTF8 takes the length in bytes, not characters, which is what size() gives for these
    // UTF-8 strings.
    copy.name = juce::String::fromUTF8 (slot.name.data(), (int) slot.name.size());
    copy.mark = juce::String::fromUTF8 (slot.mark.data(), (int) slot.mark.size());
    copy.drawing = clipFrom (slot.drawing);
    copy.tempo = clipFrom (slot.tempo);
    copy.tempoRange = slot.range;
    copy.fan = fanFrom (slot.fan);
    copy.notes = slot.notes;
    return copy;
}

} // namespace vlm::undo
