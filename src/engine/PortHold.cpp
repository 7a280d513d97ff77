/*
 * Pays for control events from the shared budget and pushes them to the queue, or parks them in
 * their voice's slot. send tries the direct way first, and startBlock later drains the slots in
 * turn as tokens allow. heldCount must equal the number of occupied slots, because send,
 * settleOthers and startBlock decide by it without scanning.
 */
#include "engine/PortHold.h"

#include "engine/ControlKey.h"
#include "engine/MessageEncoding.h"

#include <algorithm>

namespace vlm
{

namespace
{
// An event is priced as a whole, so it is never half sent: two channel messages cost 2 * 1000 =
// 2000 tokens.
int64_t costOfEvents (const PortEventGroup& events, int n) noexcept
{
    int64_t cost = 0;
    for (int i = 0; i < n; ++i)
        cost += events[(size_t) i].sysex != 0 ? PortBudget::kPerPacket : PortBudget::kPerMessage;
    return cost;
}
} // namespace

int pushEvent (PortQueue& queue, const CcEvent& event, uint64_t timeNs) noexcept
{
    PortEventGroup events;
    const int n = toPortEvents (event, timeNs, events);

    if (n > 0)
        queue.push (events.data(), n);

    // This is the encoded count, even when a full queue dropped the group.
    return n;
}

void PortHold::free (Held& h) noexcept
{
    if (h.occupied)
    {
        h.occupied = false;
        --heldCount;
    }
}

void PortHold::clear() noexcept
{
    for (auto& h : held)
        h.occupied = false;

    heldCount = 0;
}

void PortHold::dropVoice (int voice, uint64_t controlKey) noexcept
{
    auto& h = held[(size_t) std::min (std::max (voice, 0), kSlots - 1)];

    // The slot may by now hold another control's value, which has to stay.
    if (h.occupied && controlKeyOf (h.event) == controlKey)
        free (h);
}

void PortHold::sendNow (Held& h, PortBudget& budget, PortQueue& queue, uint64_t timeNs) noexcept
{
    PortEventGroup events;
    const int n = toPortEvents (h.event, timeNs, events);

    // If even the overdraft cannot cover the cost, nothing is pushed, yet the slot is still freed
    // below.
    if (n > 0 && budget.takeOverdrawn (costOfEvents (events, n)))
        queue.push (events.data(), n);

    free (h);
}

void PortHold::send (PortBudget& budget, PortQueue& queue, const CcEvent& event, uint64_t timeNs) noexcept
{
    const int s = std::min<int> (event.voice, kSlots - 1);
    auto& h = held[(size_t) s];
    const auto key = controlKeyOf (event);

    // Only a newer value of the same control may overwrite a held one, and never a switch.
    // Anything else goes out first, ahead of the new event.
    if (h.occupied && (controlKeyOf (h.event) != key || isSwitchKind (h.event.kind)))
        sendNow (h, budget, queue, timeNs);

    PortEventGroup events;
    const int n = toPortEvents (event, timeNs, events);

    if (n == 0)
        return;

    // The count is tested first so that no tokens are taken for an event that has to wait anyway.
    if (heldCount == 0 && budget.take (costOfEvents (events, n)))
    {
        queue.push (events.data(), n);
        return;
    }

    if (! h.occupied)
    {
        // Newly held here: older values of this control elsewhere give way to it.
        ++heldCount;
        h.occupied = true;
        h.event = event;
        settleOthers (event, s, budget, queue, timeNs);
    }

    h.event = event;
    // The value replaced here may never have been sent, so the held one cannot rely on its MSB
    // having gone out.
    h.event.sendMsb = true;
    h.occupied = true;
}

void PortHold::settleOthers (const CcEvent& event, int s, PortBudget& budget, PortQueue& queue,
                             uint64_t timeNs) noexcept
{
    if (heldCount < 2)
        return;

    const auto key = controlKeyOf (event);
    // The caller has already counted and filled slot s, so one is subtracted for it. The scan ends
    // once all other occupied slots were seen.
    int others = heldCount - 1;

    for (int i = 0; i < kSlots && others > 0; ++i)
    {
        auto& h = held[(size_t) i];

        if (i == s || ! h.occupied)
            continue;

        --others;

        if (controlKeyOf (h.event) != key)
            continue;

        if (isSwitchKind (h.event.kind))
            sendNow (h, budget, queue, timeNs);
        else
            free (h); // the newer value supersedes it
    }
}

void PortHold::startBlock (PortBudget& budget, PortQueue& queue, uint64_t startNs) noexcept
{
    if (heldCount == 0)
        return;

    // Unsigned wraparound is intended. The test below uses the top bit because the low bits of
    // such a generator repeat quickly.
    lcg = lcg * 1664525u + 1013904223u;

    if ((lcg & 0x80000000u) != 0)
        return; // spreads the retries over blocks and over copies

    for (int visited = 0; visited < kSlots && heldCount > 0; ++visited)
    {
        // Starting at the cursor keeps low slots from always being served first. The mask wraps
        // because kSlots is a power of two: cursor 120 plus 10 visited gives slot 2.
        const int i = (cursor + visited) & (kSlots - 1);
        auto& h = held[(size_t) i];

        if (! h.occupied)
            continue;

        cursor = i;
        PortEventGroup events;
        const int n = toPortEvents (h.event, startNs, events);

        // An event that encodes to nothing costs nothing and just gives up its slot.
        if (n > 0)
        {
            if (! budget.take (costOfEvents (events, n)))
                return; // stays held; the next pass starts here

            queue.push (events.data(), n);
        }

        free (h);
        cursor = (i + 1) & (kSlots - 1);
    }
}

} // namespace vlm
