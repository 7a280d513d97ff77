#pragma once

#include "model/SlotTypes.h"
#include "model/SlotWriters.h"

#include <array>
#include <cstdint>

namespace vlm
{

/** Which slots each note starts: 128 masks of 256 bits, double-buffered so that a rebuild can be
    abandoned half way (a slot write began meanwhile) without touching the table in use.

    The table remembers what it was built from (structure generation, parameter-write counter,
    slot count and each slot's trigger byte), so checking it is cheap and it is rebuilt only when
    a slot's triggering changed. Render thread only; no allocation, lock or wait.
*/
class TriggerTable
{
public:
    using Mask = std::array<uint64_t, 4>;

    /** A slot's trigger byte: its Trigger Note 0 to 127, or 255 when the slot is off. */
    static constexpr uint8_t kOff = 255;

    /** The block starts: the table must be checked again before it is used. */
    void markUnchecked() noexcept { checked = false; }
    bool isChecked() const noexcept { return checked; }

    /** Whether the counters moved since the table was built. */
    bool isStale (int32_t generation, int32_t paramWrites) const noexcept
    {
        return generation != builtGeneration || paramWrites != builtParamWrites;
    }

    int32_t builtFromGeneration() const noexcept { return builtGeneration; }

    /** Checks the table and rebuilds it when the slots changed. `readSlot (slot, byte, notes)`
        gives a slot's trigger byte and its trigger-note set (the render thread's copy). Nothing
        happens while a slot write is under way; a rebuild that a write overtook is dropped.
    */
    template <typename SlotReader> void read (const SlotWriters& writers, int slotCount, SlotReader&& readSlot) noexcept
    {
        checked = true;

        if (writers.busy() != 0)
            return;

        const auto generation = writers.generation();
        const auto paramWrites = writers.paramWriteCount();
        const int count = slotCount < 1 ? 1 : (slotCount > kMaxSlots ? kMaxSlots : slotCount);

        std::array<uint8_t, kMaxSlots> bytes;
        std::array<NoteSet, kMaxSlots> sets;
        bool same = generation == builtGeneration && paramWrites == builtParamWrites && count == builtCount;

        for (int i = 0; i < count; ++i)
        {
            readSlot (i, bytes[static_cast<size_t> (i)], sets[static_cast<size_t> (i)]);
            same = same && bytes[static_cast<size_t> (i)] == builtBytes[static_cast<size_t> (i)];
        }

        if (same)
            return;

        auto& spare = tables[static_cast<size_t> (1 - current)];

        for (auto& mask : spare)
            mask = {};

        for (int i = 0; i < count; ++i)
        {
            const auto byte = bytes[static_cast<size_t> (i)];

            if (byte == kOff)
                continue;

            const auto bit = uint64_t { 1 } << (i & 63);
            const auto word = static_cast<size_t> (i >> 6);
            const auto& set = sets[static_cast<size_t> (i)];

            // A set of two or more notes counts only while its lowest note is the Trigger Note.
            if (set.size() >= 2 && set.lowest() == byte)
            {
                for (int note = 0; note < 128; ++note)
                    if (set.contains (note))
                        spare[static_cast<size_t> (note)][word] |= bit;
            }
            else
            {
                spare[byte][word] |= bit;
            }
        }

        if (writers.busy() != 0 || writers.generation() != generation)
            return; // a write began meanwhile: a later check repeats the work

        current = 1 - current;
        builtGeneration = generation;
        builtParamWrites = paramWrites;
        builtCount = count;
        builtBytes = bytes;
    }

    const Mask& maskOf (int note) const noexcept
    {
        return tables[static_cast<size_t> (current)][static_cast<size_t> (note & 127)];
    }

    bool triggers (int note) const noexcept
    {
        const auto& m = maskOf (note);
        return (m[0] | m[1] | m[2] | m[3]) != 0;
    }

    /** Whether `note` is among a slot's trigger notes, from the slot's Trigger Note byte and set. */
    static bool isTriggerNote (uint8_t byte, const NoteSet& set, int note) noexcept
    {
        if (byte == kOff)
            return false;

        if (set.size() >= 2 && set.lowest() == byte)
            return set.contains (note);

        return note == byte;
    }

private:
    std::array<std::array<Mask, 128>, 2> tables {};
    int32_t current = 0;

    // What the current table was built from; the generation starts impossible so that the first
    // check builds the table.
    int32_t builtGeneration = -1;
    int32_t builtParamWrites = 0;
    int32_t builtCount = 0;
    std::array<uint8_t, kMaxSlots> builtBytes {};
    bool checked = false;
};

} // namespace vlm
