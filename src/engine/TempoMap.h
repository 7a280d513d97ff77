#pragma once

#include "engine/ClipTimeMap.h"
#include "model/DrawnClip.h"

#include <cstddef>

namespace vlm
{

/** The limits of a tempo share: 1/60 as a single-precision number, and 60. */
constexpr float kMinTempoShare = 0.016666668f;
constexpr float kMaxTempoShare = 60.0f;

/** Map-time rate of a tempo share: 60 / share, with the share held to its limits (60 divided by
    the single-precision 1/60 below it). A share of 1 over a whole clip gives map time 60.
*/
double tempoRate (double share) noexcept;

/** Builds the time map of a tempo curve (a `DrawnClip` of shares). Fails, leaving `map` empty
    (count 0), for fewer than 2 points, a curve whose shares are all exactly 1 (it plays at the
    slot's plain tempo), a curve that does not span 0 to 1, or a map that `finish` refuses.
    Message thread; uses fixed storage only (no allocation).
*/
bool buildTempoMap (const DrawnClip& tempo, fwk::dsp::ClipTimeMap& map) noexcept;

/** The same, straight into a player's map (players made alone: tests, benches). Message thread. */
bool buildTempoMap (const DrawnClip& tempo, fwk::dsp::LentTimeMap& map) noexcept;

/** Repairs a tempo curve in place: at most 64 points; finite positions in 0..1; shares finite and
    within the limits (and exactly 1 when within 1e-5 of it); bends and windows as in a drawing;
    sorted by position (stable); the first point at x 0 with share 1, the last at x 1. Fewer than
    2 points become the flat curve (0, 1)-(1, 1). Pure; any thread.
*/
void sanitizeTempo (DrawnClip& tempo) noexcept;

/** The flat tempo curve: two Linear points (0, 1) and (1, 1). */
DrawnClip flatTempoCurve() noexcept;

namespace tempo_detail
{
/** One piece of a tempo map under construction. */
struct Piece
{
    double x0 = 0.0, x1 = 0.0; ///< position range
    std::size_t segment = 0;   ///< tempo-curve point that starts the segment it lies in
    double rateStart = 0.0, rateQuarter = 0.0, rateMid = 0.0, rateThreeQuarter = 0.0, rateEnd = 0.0;
    double error = 0.0; ///< estimate of the quadratic's error over the piece
};

/** Reads a tempo curve's shares and fills a piece's quarter rates and error estimate. */
class Sampler
{
public:
    explicit Sampler (const DrawnClip& curve) noexcept
        : tempo (curve)
    {
    }

    /** The curve's share at `position` within segment `segment`. */
    double shareAt (std::size_t segment, double position) const noexcept;

    /** Fills `rateQuarter`, `rateThreeQuarter` and `error` of a piece. */
    void fill (Piece& piece) const noexcept;

private:
    const DrawnClip& tempo;
};
} // namespace tempo_detail

} // namespace vlm
