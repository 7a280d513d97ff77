#pragma once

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

/** The process-wide table through which the newest voice on a control wins across copies.

    Minimal stand-in until the shared MIDI port owns the real table: every claim is granted
    without an entry (index -1), and a claim without an entry always holds, so no voice is ever
    stopped by another copy. The scheduler already takes, re-takes and checks claims through
    these calls. Any thread; lock-free.
*/
class ControlClaims
{
public:
    Claim takePlaying (uint64_t claimKey) noexcept
    {
        (void) claimKey;
        return {};
    }

    Claim takeStart (uint64_t claimKey) noexcept
    {
        (void) claimKey;
        return {};
    }

    /** Whether a playing claim still holds (nobody took the control since). */
    bool holdsPlaying (const Claim& claim) const noexcept
    {
        (void) claim;
        return true;
    }

    /** Whether a start claim still holds (nobody started on the control since). */
    bool holdsStart (const Claim& claim) const noexcept
    {
        (void) claim;
        return true;
    }
};

} // namespace vlm
