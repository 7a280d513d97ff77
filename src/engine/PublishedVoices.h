#pragma once

#include "engine/Scheduler.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** One voice as the editor sees it: which slot it plays, how far, its value and whether it still
    waits for its start grid. Every field is its own atomic word: a reader may combine fields of
    two successive refreshes, which the editor tolerates.
*/
struct PublishedVoice
{
    std::atomic<uint32_t> slotToken { 0 }; ///< 0: the entry is empty
    std::atomic<float> progress { 0.0f };  ///< 0 to 1
    std::atomic<int32_t> value { -1 };     ///< 0 to 127; -1 before the first value
    std::atomic<int64_t> startStamp { 0 }; ///< the voice's start, in samples
    std::atomic<bool> waiting { false };
};

/** The table through which the render thread shows the editor what each voice does, about 60
    times a second, and the newest started slot for "Select on Trigger".

    `publish` and `clear` run on the render thread; the readers on the message thread. No lock,
    no allocation; relaxed atomics throughout.
*/
class PublishedVoices
{
public:
    static constexpr int kVoices = Scheduler::kVoices;

    /** Refreshes the table from the scheduler. Voices that just started are published at once;
        the others' progress is recomputed every `every` calls, spread over the voices.
    */
    void publish (const Scheduler& scheduler, int every) noexcept;

    /** Empties every entry (stops, bypass, prepareToPlay). */
    void clear() noexcept;

    /** Of the entries playing `token`, the one started last (of equal stamps the later entry);
        -1 when none. Token 0 never matches. Any thread.
    */
    int entryOf (uint32_t token) const noexcept;

    float progressOf (uint32_t token) const noexcept;
    bool waitingOf (uint32_t token) const noexcept;
    int valueOf (uint32_t token) const noexcept;

    /** The newest started slot's token in the low 32 bits and a running count of such starts in
        the high 32 bits. Any thread.
    */
    uint64_t lastStarted() const noexcept { return started.load (std::memory_order_relaxed); }

    const PublishedVoice& entry (int voice) const noexcept
    {
        return entries[static_cast<size_t> (voice & (kVoices - 1))];
    }

    /** A voice's progress through its move at the host sample `at`, 0 to 1. */
    static float progressAt (const Scheduler::Voice& voice, int64_t at) noexcept;

    /** A voice's last value in 0 to 127 (14-bit kinds mapped back); -1 before the first. */
    static int displayValueOf (const Scheduler::Voice& voice) noexcept;

private:
    std::array<PublishedVoice, kVoices> entries;
    std::array<uint64_t, kVoices / 64> wasPublished {};
    int32_t publishCounter = 0;
    std::atomic<uint64_t> started { 0 };
    uint32_t startedCount = 0;
};

} // namespace vlm
