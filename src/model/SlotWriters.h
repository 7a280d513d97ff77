#pragma once

#include "model/Fields.h"
#include "model/TokenRing.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** The counters through which the message thread tells the render thread that slots are being
    written, the slots' identity tokens, and the ring of removed slots' tokens.

    Writers (message thread, holding the copy's state mutex) bracket every change of several
    values that the render thread reads together: `open` each touched slot in ascending order,
    write, then `close` them in the same order. A slot's write counter is odd exactly while it is
    being written; `structureBusy` counts the slot writes in progress; `structureGeneration` moves
    at both ends of every slot write.

    Readers (render thread) never wait: they read a slot's counter, read the slot, and give up
    when the counter was odd or has moved (`isSteady`, `unchangedSince`).

    Ordering: writers store the slot's values with release (or stronger) ordering and readers
    load them with acquire ordering. A reader that sees any value stored after a bracket opened
    then also sees the counter that the opening moved, so it never accepts a half-written slot;
    no fences are needed.

    Every read-modify-write is sequentially consistent. */
class SlotWriters
{
public:
    SlotWriters() = default;

    //==============================================================================
    // The writers' bracket (message thread, state mutex held)

    void open (int slot) noexcept
    {
        structureGeneration.fetch_add (1);
        structureBusy.fetch_add (1);
        slotWrites[index (slot)].fetch_add (1);
    }

    void close (int slot) noexcept
    {
        slotWrites[index (slot)].fetch_add (1);
        structureGeneration.fetch_add (1);
        structureBusy.fetch_sub (1);
    }

    /** Brackets the slots first to last (inclusive) for the object's life: opens all of them in
        ascending order before the first change, closes them in the same order after the last.
        An empty range (last < first) brackets nothing. */
    class Bracket
    {
    public:
        Bracket (SlotWriters& w, int firstSlot, int lastSlot) noexcept
            : writers (w), first (firstSlot), last (lastSlot)
        {
            for (int s = first; s <= last; ++s)
                writers.open (s);
        }

        Bracket (SlotWriters& w, int slot) noexcept : Bracket (w, slot, slot) {}

        ~Bracket()
        {
            for (int s = first; s <= last; ++s)
                writers.close (s);
        }

    private:
        SlotWriters& writers;
        const int first, last;

        Bracket (const Bracket&) = delete;
        Bracket& operator= (const Bracket&) = delete;
    };

    //==============================================================================
    // Reading the counters (any thread; the render thread for snapshots)

    int32_t slotWriteCount (int slot) const noexcept { return slotWrites[index (slot)].load (std::memory_order_acquire); }
    int32_t generation() const noexcept { return structureGeneration.load (std::memory_order_acquire); }
    int32_t busy() const noexcept { return structureBusy.load (std::memory_order_acquire); }
    int32_t paramWriteCount() const noexcept { return paramWrites.load (std::memory_order_acquire); }

    /** True when a write count read before a snapshot says no write was in progress. */
    static bool isSteady (int32_t writeCount) noexcept { return (writeCount & 1) == 0; }

    /** After reading a slot: true when no write of it began or ended since `writeCount` was read. */
    bool unchangedSince (int slot, int32_t writeCount) const noexcept
    {
        return slotWrites[index (slot)].load (std::memory_order_acquire) == writeCount;
    }

    //==============================================================================
    // The parameter-write counter: moves whenever a slot parameter or trigger-note set changed.

    void countParamWrite() noexcept { paramWrites.fetch_add (1); }

    //==============================================================================
    // Slot tokens: the identity of the slot at each position.

    uint32_t tokenOf (int slot) const noexcept { return slotTokens[index (slot)].load (std::memory_order_acquire); }

    /** Message thread, inside the bracket of the slot. */
    void setToken (int slot, uint32_t token) noexcept { slotTokens[index (slot)].store (token, std::memory_order_release); }

    /** A token never handed out before in this copy. */
    uint32_t drawToken() noexcept { return tokenCounter.fetch_add (1); }

    /** The removed slots' tokens on their way to the render thread. */
    TokenRing& removedTokens() noexcept { return removed; }

private:
    static size_t index (int slot) noexcept { return (size_t) (slot < 0 ? 0 : (slot >= kMaxSlots ? kMaxSlots - 1 : slot)); }

    std::array<std::atomic<int32_t>, kMaxSlots> slotWrites {};
    std::atomic<int32_t> structureGeneration { 0 };
    std::atomic<int32_t> structureBusy { 0 };
    std::array<std::atomic<uint32_t>, kMaxSlots> slotTokens {};
    std::atomic<uint32_t> tokenCounter { 1 };
    TokenRing removed;
    std::atomic<int32_t> paramWrites { 0 };

    SlotWriters (const SlotWriters&) = delete;
    SlotWriters& operator= (const SlotWriters&) = delete;
};

} // namespace vlm
