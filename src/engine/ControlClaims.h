#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** A claim a voice holds in the concert-wide claims table: the entry and the counter value the
    voice received there. Index -1 is no claim.
*/
struct Claim
{
    int32_t index = -1;
    uint64_t value = 0;
};

/** The claim key of a control in a copy's key space: never 0, so 0 can mark a free entry. */
constexpr uint64_t claimKeyOf (uint64_t controlKey, uint64_t keySpace) noexcept
{
    return (controlKey ^ keySpace) + (controlKey == keySpace ? 1u : 0u);
}

/** The key space of a copy whose slots target the chosen console while this Mac does not control
    it: the ASCII letters "silent". Such copies compete only among themselves.
*/
inline constexpr uint64_t kSilentKeySpace = 0x73696C656E74ull;

/** The process-wide table through which the newest voice on a control wins across copies: every
    voice that starts or takes over a control increments that control's counter and stops once
    the counter has moved on. Entries, once keyed, are never freed; counters only grow.

    Any thread; every operation is a single atomic word operation, no lock, no allocation.
*/
class ControlClaims
{
public:
    static constexpr int kEntries = 8192;
    static constexpr int kMaxProbes = 64;

    Claim takePlaying (uint64_t claimKey) noexcept { return take (claimKey, &Entry::playing); }
    Claim takeStart (uint64_t claimKey) noexcept { return take (claimKey, &Entry::start); }

    /** Whether a playing claim still holds (nobody took the control since). No claim holds. */
    bool holdsPlaying (const Claim& claim) const noexcept { return holds (claim, &Entry::playing); }

    /** Whether a start claim still holds (nobody started on the control since). */
    bool holdsStart (const Claim& claim) const noexcept { return holds (claim, &Entry::start); }

    /** The entry of a claim key, keying a free one; -1 when 64 probes found neither. */
    int find (uint64_t claimKey) noexcept;

    /** The entry's playing counter (0 for an index out of range). */
    uint64_t playingCount (int index) const noexcept
    {
        return index >= 0 && index < kEntries ? entries[(size_t) index].playing.load (std::memory_order_acquire) : 0;
    }

private:
    struct Entry
    {
        std::atomic<uint64_t> key { 0 };
        std::atomic<uint64_t> playing { 0 };
        std::atomic<uint64_t> start { 0 };
    };

    using Counter = std::atomic<uint64_t> Entry::*;

    Claim take (uint64_t claimKey, Counter counter) noexcept
    {
        const int i = find (claimKey);

        if (i < 0)
            return {};

        return { i, (entries[(size_t) i].*counter).fetch_add (1, std::memory_order_acq_rel) + 1 };
    }

    bool holds (const Claim& claim, Counter counter) const noexcept
    {
        if (claim.index < 0 || claim.index >= kEntries)
            return true;

        return (entries[(size_t) claim.index].*counter).load (std::memory_order_acquire) == claim.value;
    }

    std::array<Entry, kEntries> entries {};
};

} // namespace vlm
