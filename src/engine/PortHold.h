#pragma once

#include "engine/CcEvent.h"
#include "engine/PortBudget.h"
#include "engine/PortQueue.h"

#include <array>
#include <cstdint>

namespace vlm
{

/** A copy's holds of unspaced port messages that the shared budget could not pay for: one slot
    per voice, where a newer value of the same control replaces a held one, retried at later block
    starts. While anything is held every new message is held too, so none overtakes an older one.

    Audio thread of one copy only; nothing here allocates, locks or waits.
*/
class PortHold
{
public:
    static constexpr int kSlots = 128;

    struct Held
    {
        CcEvent event;
        bool occupied = false;
    };

    /** Seeds the retry dither (the processor uses its own address). */
    void seed (uint32_t value) noexcept { lcg = value; }

    /** Sends `event` at `timeNs` when the budget pays for it and nothing is held; else holds it. */
    void send (PortBudget& budget, PortQueue& queue, const CcEvent& event, uint64_t timeNs) noexcept;

    /** Retries held messages at a block's start (on about half the blocks). */
    void startBlock (PortBudget& budget, PortQueue& queue, uint64_t startNs) noexcept;

    /** Sends a held message now, overdrawing the budget if need be, and frees its slot. */
    void sendNow (Held& held, PortBudget& budget, PortQueue& queue, uint64_t timeNs) noexcept;

    /** Resolves other slots that hold the same control as a message newly held in `slot`. */
    void settleOthers (const CcEvent& event, int slot, PortBudget& budget, PortQueue& queue, uint64_t timeNs) noexcept;

    /** Frees a voice's slot when it holds a value of `controlKey` (the voice lost its control). */
    void dropVoice (int voice, uint64_t controlKey) noexcept;

    /** Frees every slot. */
    void clear() noexcept;

    int count() const noexcept { return heldCount; }
    const Held& slot (int i) const noexcept { return held[(size_t) (i & (kSlots - 1))]; }

private:
    void free (Held& h) noexcept;

    std::array<Held, kSlots> held {};
    int32_t heldCount = 0;
    int32_t cursor = 0;
    uint32_t lcg = 0;
};

/** Encodes `event` at `timeNs` and pushes it into `queue` (a full queue counts it as dropped);
    returns the number of port events it gave. Audio thread. */
int pushEvent (PortQueue& queue, const CcEvent& event, uint64_t timeNs) noexcept;

} // namespace vlm
