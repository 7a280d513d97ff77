/*
 * Moves each entry of a fixed pool through its states with atomics alone, without locks. A move is
 * claimed with `claimFree`, its events are written, and then it goes live through `publish` or
 * back to free through `abandon`. Cancelling only marks a live move; the drain pass is what frees
 * it.
 */
#include "engine/HandoffPool.h"

namespace vlm
{

HandoffPool::HandoffPool()
    : arena (new PortEvent[(size_t) kMoves * kEventsPerMove]())
{
    // Move m starts at event m * 2048, so move 3 starts at 6144.
    for (int m = 0; m < kMoves; ++m)
        moves[(size_t) m].events = arena.get() + (size_t) m * kEventsPerMove;
}

void HandoffPool::cancelAll() noexcept
{
    for (auto& mv : moves)
    {
        // A failed swap overwrites `live` with the state it found, so each move needs a fresh one.
        auto live = (int32_t) stateLive;
        mv.state.compare_exchange_strong (live, stateCancelled, std::memory_order_acq_rel);
    }
}

void HandoffPool::cancelVoice (int voice, int64_t stamp) noexcept
{
    for (auto& mv : moves)
    {
        if (mv.state.load (std::memory_order_acquire) != stateLive || mv.voice != voice || mv.stamp != stamp)
            continue;

        auto live = (int32_t) stateLive;
        mv.state.compare_exchange_strong (live, stateCancelled, std::memory_order_acq_rel);
    }
}

void HandoffPool::detachAll() noexcept
{
    for (auto& mv : moves)
        if (mv.state.load (std::memory_order_acquire) == stateLive)
            mv.voice = -1;
}

int HandoffPool::numLive() const noexcept
{
    int n = 0;
    for (const auto& mv : moves)
        n += mv.state.load (std::memory_order_acquire) == stateLive ? 1 : 0;
    return n;
}

int HandoffPool::claimFree() noexcept
{
    for (int m = 0; m < kMoves; ++m)
    {
        auto& mv = moves[(size_t) m];
        auto free = (int32_t) stateFree;

        // The swap's acquire pairs with the release store that freed the move, so its fields are
        // reset only after the send thread has finished with them.
        if (mv.state.load (std::memory_order_relaxed) == stateFree &&
            mv.state.compare_exchange_strong (free, stateFilling, std::memory_order_acq_rel))
        {
            mv.count = 0;
            mv.sent = 0;
            mv.claim = {};
            mv.voice = -1;
            return m;
        }
    }
    return -1;
}

void HandoffPool::publish (int index, int count, Claim claim, int voice, int64_t stamp) noexcept
{
    auto& mv = move (index);
    mv.count = count;
    mv.claim = claim;
    mv.voice = voice;
    mv.stamp = stamp;
    mv.sent = 0;
    // Must come last: the release makes the fields above visible to whoever reads live with
    // acquire.
    mv.state.store (stateLive, std::memory_order_release);
}

void HandoffPool::abandon (int index) noexcept
{
    move (index).state.store (stateFree, std::memory_order_release);
}

} // namespace vlm
