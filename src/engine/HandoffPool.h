#pragma once

#include "engine/ControlClaims.h"
#include "engine/PortEvent.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace vlm
{

/** A copy's pool of moves rendered ahead for the shared port's send thread, so that a long move
    finishes on the port's own clock even when the host stops calling the copy.

    Made once on the message thread (one 4 MiB event arena, nothing allocated afterwards), filled
    by the copy's audio thread and drained by the send thread. The threads share a move only
    through its state word: free -> filling (audio thread, compare-and-swap) -> live (audio thread,
    release store) -> cancelled (any thread, compare-and-swap) -> free (send thread). A move's
    other fields are written only while it is filling and read by the send thread only while live.
*/
class HandoffPool
{
public:
    static constexpr int kMoves = 128;
    static constexpr int kEventsPerMove = 2048;

    enum State : int32_t
    {
        stateFree = 0,
        stateFilling = 1,
        stateLive = 2,
        stateCancelled = 3
    };

    struct Move
    {
        std::atomic<int32_t> state { stateFree };
        PortEvent* events = nullptr; ///< this move's own 2048 events in the arena
        int32_t count = 0;           ///< events written
        Claim claim;                 ///< the voice's playing claim when it was handed off
        int32_t voice = -1;          ///< the voice that handed it off; -1 once detached
        int64_t stamp = 0;           ///< that voice's start stamp
        int32_t sent = 0;            ///< events already sent (send thread)
    };

    /** Allocates and zeroes the arena. Message thread. */
    HandoffPool();

    /** Whether the copy's slots target the chosen console (written by the copy's routing). */
    std::atomic<bool> toConsole { false };

    /** Every live move becomes cancelled. Any thread. */
    void cancelAll() noexcept;

    /** Cancels the live moves of one start of one voice. Audio thread. */
    void cancelVoice (int voice, int64_t stamp) noexcept;

    /** Live moves play on without their voice: no voice-based cancellation matches them. Audio
        thread. */
    void detachAll() noexcept;

    /** The number of live moves. Any thread. */
    int numLive() const noexcept;

    /** Audio thread: claims the first free move (free -> filling) and resets it; -1 when none. */
    int claimFree() noexcept;

    /** Audio thread: a filled move goes live with what the send thread needs to play it. */
    void publish (int index, int count, Claim claim, int voice, int64_t stamp) noexcept;

    /** Audio thread: a move that was filling becomes free again (nothing to play). */
    void abandon (int index) noexcept;

    Move& move (int index) noexcept { return moves[(size_t) (index & (kMoves - 1))]; }
    const Move& move (int index) const noexcept { return moves[(size_t) (index & (kMoves - 1))]; }

private:
    std::unique_ptr<PortEvent[]> arena;
    std::array<Move, kMoves> moves;
};

/** The send thread's pass over the pools of every route: moves whose claim moved on are
    cancelled, cancelled moves freed, and every live move's events due by now + horizon handed to
    `send (poolIndex, event)` in order; finished moves are freed. Returns the earliest time of an
    event not yet due (all ones when none). Send thread; no allocation.
*/
template <typename Send>
uint64_t drainHandoffs (HandoffPool* const* pools, int numPools, const ControlClaims* claims, uint64_t now,
                        uint64_t horizon, Send&& send)
{
    for (int p = 0; p < numPools; ++p)
    {
        for (int m = 0; m < HandoffPool::kMoves; ++m)
        {
            auto& mv = pools[p]->move (m);

            if (mv.state.load (std::memory_order_acquire) != HandoffPool::stateLive || mv.claim.index < 0 ||
                claims == nullptr || claims->playingCount (mv.claim.index) == mv.claim.value)
                continue;

            auto live = (int32_t) HandoffPool::stateLive;
            mv.state.compare_exchange_strong (live, HandoffPool::stateCancelled, std::memory_order_acq_rel);
        }
    }

    uint64_t earliest = ~uint64_t { 0 };
    const auto due = now + horizon;

    for (int p = 0; p < numPools; ++p)
    {
        for (int m = 0; m < HandoffPool::kMoves; ++m)
        {
            auto& mv = pools[p]->move (m);
            const auto state = mv.state.load (std::memory_order_acquire);

            if (state == HandoffPool::stateCancelled)
            {
                mv.state.store (HandoffPool::stateFree, std::memory_order_release);
                continue;
            }

            if (state != HandoffPool::stateLive)
                continue;

            while (mv.sent < mv.count && mv.events[mv.sent].timeNs <= due)
                send (p, mv.events[mv.sent++]);

            if (mv.sent >= mv.count)
            {
                // Only the send thread frees moves: a cancel that raced with the last event
                // changes nothing more.
                mv.state.store (HandoffPool::stateFree, std::memory_order_release);
            }
            else if (mv.events[mv.sent].timeNs < earliest)
            {
                earliest = mv.events[mv.sent].timeNs;
            }
        }
    }
    return earliest;
}

} // namespace vlm
