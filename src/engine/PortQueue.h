#pragma once

#include "engine/PortEvent.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** A copy's ring of timed events for the shared port's send thread: one producer (the copy's
    audio thread) and one consumer (the send thread). Each index is written by its own side only
    and published with release order; the other side reads it with acquire order. Holds at most
    32767 events. Nothing here allocates, locks or waits.
*/
class PortQueue
{
public:
    static constexpr int kSize = 32768;
    static constexpr int kMask = kSize - 1;

    /** Audio thread: appends a group of 1 to 4 events all or none; a group that does not fit is
        counted in `dropped` and false is returned. */
    bool push (const PortEvent* events, int n) noexcept
    {
        const auto w = write.load (std::memory_order_relaxed);
        const auto free = (read.load (std::memory_order_acquire) - w - 1) & kMask;

        if (n > free)
        {
            dropped.fetch_add (n, std::memory_order_relaxed);
            return false;
        }

        for (int i = 0; i < n; ++i)
            ring[(size_t) ((w + i) & kMask)] = events[i];

        write.store ((w + n) & kMask, std::memory_order_release);
        return true;
    }

    /** Send thread: the oldest event, or nullptr when the ring is empty. */
    const PortEvent* front() const noexcept
    {
        const auto r = read.load (std::memory_order_relaxed);
        return r == write.load (std::memory_order_acquire) ? nullptr : &ring[(size_t) r];
    }

    /** Send thread: lets go of the oldest event (after front() gave one). */
    void pop() noexcept { read.store ((read.load (std::memory_order_relaxed) + 1) & kMask, std::memory_order_release); }

    /** Events waiting (either side; a snapshot). */
    int size() const noexcept
    {
        return (write.load (std::memory_order_acquire) - read.load (std::memory_order_acquire)) & kMask;
    }

    int droppedCount() const noexcept { return dropped.load (std::memory_order_relaxed); }

    /** Output is not spaced: an IAC bus or no named destination. Written by the shared port under
        its route mutex; the audio thread reads it without a lock (a block may see the old value). */
    std::atomic<bool> direct { true };
    /** Destination key of the queue's route (0: none). Written like `direct`. */
    std::atomic<uint64_t> key { 0 };

private:
    std::array<PortEvent, kSize> ring {};
    std::atomic<int32_t> write { 0 };
    std::atomic<int32_t> read { 0 };
    std::atomic<int32_t> dropped { 0 };
};

} // namespace vlm
