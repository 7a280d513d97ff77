#pragma once

#include "engine/LentArray.h"

#include <array>
#include <cstddef>

namespace fwk::dsp
{

/** A piecewise-quadratic map between a position in a clip (0 to 1) and elapsed map time.

    Each knot starts a piece that runs to the next knot; within a piece the rate (map time per
    unit of position) is the quadratic through its start, middle and end rates, so map time is a
    cubic in the fraction across the piece. The last knot is the end marker at x = 1; its
    `elapsed` is the whole clip's map time.

    Built on the message thread (`finish` validates it); the audio thread evaluates its own copy.
    Evaluation is pure, never allocates and never fails loudly.
*/
struct ClipTimeMap
{
    static constexpr std::size_t kMaxKnots = 160;

    struct Knot
    {
        double x = 0.0;         ///< clip position 0..1 where this piece starts
        double rateStart = 0.0; ///< rate at the piece's start
        double rateMid = 0.0;   ///< rate at the piece's middle
        double rateEnd = 0.0;   ///< rate at the piece's end
        double elapsed = 0.0;   ///< map time from position 0 to x (filled by finish)
    };

    /** Look-up cursor for sequential `positionAt` calls: the piece last found and the fraction
        solved there (-1 when none).
    */
    struct Hint
    {
        std::size_t piece = 0;
        double fraction = -1.0;

        void reset() noexcept
        {
            piece = 0;
            fraction = -1.0;
        }
    };

    std::array<Knot, kMaxKnots> knots {};
    std::size_t count = 0;

    /** Validates the knots and fills `elapsed`: at least 2 knots (at most 160 are kept), the first
        at exactly 0, the last at exactly 1, positions never falling back, every rate strictly
        between 0 and 1e12. A piece whose quadratic dips to (almost) zero inside it gets a straight
        middle rate. Returns false when the map must not be used.
    */
    bool finish() noexcept;

    /** The whole clip's map time: the last knot's `elapsed`, 0 with fewer than 2 knots. */
    double totalTime() const noexcept;

    /** Map time elapsed from position 0 to `position`: 0 at or before 0 (and with fewer than 2
        knots), the total from the last knot's x on. Audio thread safe.
    */
    double timeAt (double position) const noexcept;

    /** The clip position (0..1) at which map time `time` is reached; the inverse of `timeAt`.
        The hint makes sequential look-ups test one piece and start from the last solution.
        Audio thread safe.
    */
    double positionAt (double time, Hint& hint) const noexcept;
};

/** A voice's copy of a slot's time map, its knots kept in the voice's share of the copy's voice
    memory (or its own storage for a player made alone). Evaluates exactly as the map it was copied
    from; holds at most as many knots as its storage. Audio thread safe.
*/
struct LentTimeMap
{
    LentArray<ClipTimeMap::Knot> knots;
    std::size_t count = 0;

    /** Copies `map`'s knots, as many as the storage holds (the caller makes sure all fit). */
    void copyFrom (const ClipTimeMap& map) noexcept;

    /** As ClipTimeMap::finish, over the knots held. */
    bool finish() noexcept;
    double totalTime() const noexcept;
    double timeAt (double position) const noexcept;
    double positionAt (double time, ClipTimeMap::Hint& hint) const noexcept;
};

} // namespace fwk::dsp
