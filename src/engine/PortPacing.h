#pragma once

#include <cstdint>

namespace vlm
{

/** A copy's queue of timed events for the shared port's send thread.

    Minimal stand-in until the shared MIDI port lands: it carries only what the block reads of
    it, the route's pacing flag and destination key (no named destination: not spaced, key 0).
*/
struct PortQueue
{
    bool direct = true; ///< output is not spaced: an IAC bus or no named destination
    uint64_t key = 0;   ///< destination key of the queue's route
};

/** A copy's per-voice holds of port messages the shared budget could not pay for.

    Minimal stand-in until the shared MIDI port lands: nothing is ever held, so emptying it is
    all the block has to do.
*/
struct PortHold
{
    int32_t heldCount = 0;

    /** Frees every held slot. */
    void clear() noexcept { heldCount = 0; }
};

} // namespace vlm
