/*
 * Turns a tempo curve of shares into a time map by approximating the rate 60 / share with
 * quadratics, and repairs curves beforehand. buildTempoMap makes one piece per segment of positive
 * width, then keeps halving the piece with the largest error estimate until the sum is small
 * enough or the map is full. Sampler reads the shares between points and estimates the errors. The
 * builder relies on points sorted by position and spanning 0 to 1, as sanitizeTempo leaves them.
 */
#include "engine/TempoMap.h"

#include "engine/UnitCurve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vlm
{

namespace
{
constexpr double kMinShareRate = 3599.999812245379; // 60 / float (1/60)
constexpr std::size_t kMaxPieces = fwk::dsp::ClipTimeMap::kMaxKnots - 1;

using tempo_detail::Piece;
using tempo_detail::Sampler;

// Pieces of a map under construction: room for one per segment of a full drawing, so a
// 256-point curve can be recognised as too detailed instead of overflowing.
struct PieceList
{
    std::array<Piece, DrawnClip::kMaxPoints> items {};
    std::size_t size = 0;

    // Later pieces move up starting from the last, so none is overwritten before it is copied. The
    // caller must make sure that a place is free.
    void insertAfter (std::size_t index, const Piece& piece) noexcept
    {
        for (auto i = size; i > index + 1; --i)
            items[i] = items[i - 1];

        items[index + 1] = piece;
        ++size;
    }
};

bool isFlatAtOne (const DrawnClip& tempo, std::size_t n) noexcept
{
    // The test is exact; sanitizeTempo snaps shares within 1e-5 of 1 to exactly 1, so a nearly
    // flat curve it has repaired counts as flat here.
    for (std::size_t i = 0; i < n; ++i)
        if (tempo.points[i].value != 1.0f)
            return false;

    return true;
}
} // namespace

double tempoRate (double share) noexcept
{
    if (share < static_cast<double> (kMinTempoShare))
        return kMinShareRate;

    return 60.0 / std::min (share, static_cast<double> (kMaxTempoShare));
}

//==============================================================================
namespace tempo_detail
{
double Sampler::shareAt (std::size_t segment, double position) const noexcept
{
    const auto& a = tempo.points[segment];
    const auto& b = tempo.points[segment + 1];
    const auto shape = fwk::dsp::unitCurveFrom (a.shape);

    // Formed in single precision, as the curve's positions are.
    const auto offset = static_cast<float> (position) - a.x;
    const auto width = b.x - a.x;
    const auto f = static_cast<double> (offset) / static_cast<double> (width);

    // Hold keeps its own share up to the end, whereas its curve value of 1 there would give the
    // next point's share.
    if (f >= 1.0)
        return shape == fwk::dsp::UnitCurve::hold ? a.value : b.value;

    const auto u = fwk::dsp::windowedCurve (shape, f, a.bend, a.from, a.to);
    return static_cast<double> (a.value) + (static_cast<double> (b.value) - static_cast<double> (a.value)) * u;
}

void Sampler::fill (Piece& piece) const noexcept
{
    // The bounds, segment and start, middle and end rates must already be set. For a Linear
    // segment from share 1 to 2 over 0..1 those rates are 60, 40 and 30: the quadratic gives 48.75
    // at 1/4, where the true rate is 48, and the miss at 3/4 is smaller, so the error is 0.75 / 3
    // = 0.25.
    const auto width = piece.x1 - piece.x0;
    piece.rateQuarter = tempoRate (shareAt (piece.segment, piece.x0 + 0.25 * width));
    piece.rateThreeQuarter = tempoRate (shareAt (piece.segment, piece.x0 + 0.75 * width));

    // Distance of the true rates at 1/4 and 3/4 from the quadratic through the other three.
    const auto quarterMiss =
        std::abs (piece.rateQuarter - (0.375 * piece.rateStart + 0.75 * piece.rateMid - 0.125 * piece.rateEnd));
    const auto threeQuarterMiss =
        std::abs (piece.rateThreeQuarter - (-0.125 * piece.rateStart + 0.75 * piece.rateMid + 0.375 * piece.rateEnd));

    // A piece that touches an end of infinite slope converges slowly; weigh its error fully.
    const auto& point = tempo.points[piece.segment];
    const auto& next = tempo.points[piece.segment + 1];
    // Shape 2 starts as a square root and shape 6 ends as one, but the steep end counts only while
    // the window still includes it. Exact comparison works because a split copies the outer bounds
    // unchanged.
    const auto steepStart = point.shape == 2 && point.from <= 0.0f && piece.x0 == static_cast<double> (point.x);
    const auto steepEnd = point.shape == 6 && point.to >= 1.0f && piece.x1 == static_cast<double> (next.x);
    const auto divisor = (steepStart || steepEnd) ? 1.0 : 3.0;

    piece.error = width * std::max (quarterMiss, threeQuarterMiss) / divisor;
}
} // namespace tempo_detail

//==============================================================================
bool buildTempoMap (const DrawnClip& tempo, fwk::dsp::LentTimeMap& map) noexcept
{
    fwk::dsp::ClipTimeMap built;
    const auto ok = buildTempoMap (tempo, built);
    // Runs after a failure too, when the built map has count 0.
    map.copyFrom (built);
    return ok && map.count == built.count;
}

bool buildTempoMap (const DrawnClip& tempo, fwk::dsp::ClipTimeMap& map) noexcept
{
    map.count = 0;
    const auto n = tempo.size();

    if (n < 2 || isFlatAtOne (tempo, n))
        return false;

    const Sampler sampler (tempo);
    PieceList pieces;
    double total = 0.0;

    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const auto& a = tempo.points[i];
        const auto& b = tempo.points[i + 1];

        if (! (a.x < b.x))
            continue; // zero width: nothing to time

        Piece piece;
        piece.x0 = a.x;
        piece.x1 = b.x;
        piece.segment = i;
        piece.rateStart = tempoRate (a.value);
        piece.rateMid = tempoRate (sampler.shareAt (i, (piece.x0 + piece.x1) * 0.5));
        // Shape 7 is Hold, which jumps only at the next point, so its piece must end on its own
        // rate.
        piece.rateEnd = tempoRate (a.shape == 7 ? a.value : b.value);
        sampler.fill (piece);

        pieces.items[pieces.size++] = piece;
        // Simpson's rule: a constant share of 1 over 0..1 would add (60 + 240 + 60) / 6 = 60. The
        // sum only sets the scale of the tolerance.
        total += (piece.rateStart + 4.0 * piece.rateMid + piece.rateEnd) * (piece.x1 - piece.x0) / 6.0;
    }

    if (pieces.size == 0 || pieces.items[0].x0 != 0.0 || pieces.items[pieces.size - 1].x1 != 1.0)
        return false;

    // One knot per piece plus the end marker must fit in the map.
    if (pieces.size > kMaxPieces)
        return false;

    const auto tolerance = total * 1.0e-9;

    // Each pass adds one piece, so the loop ends at the latest when the map is full; the curve is
    // then used even if the estimate is still above the tolerance.
    while (pieces.size < kMaxPieces)
    {
        double errorSum = 0.0;
        std::size_t worst = 0;

        for (std::size_t i = 0; i < pieces.size; ++i)
        {
            errorSum += pieces.items[i].error;

            if (pieces.items[i].error > pieces.items[worst].error)
                worst = i;
        }

        if (errorSum <= tolerance)
            break;

        const auto old = pieces.items[worst];
        const auto middle = (old.x0 + old.x1) * 0.5;

        // The rates already known at 1/4, 1/2 and 3/4 become the halves' middles and inner ends,
        // so fill reads only two new shares for each half.
        Piece left = old;
        left.x1 = middle;
        left.rateMid = old.rateQuarter;
        left.rateEnd = old.rateMid;
        sampler.fill (left);

        Piece right = old;
        right.x0 = middle;
        right.rateStart = old.rateMid;
        right.rateMid = old.rateThreeQuarter;
        sampler.fill (right);

        pieces.items[worst] = left;
        pieces.insertAfter (worst, right);
    }

    for (std::size_t i = 0; i < pieces.size; ++i)
    {
        const auto& p = pieces.items[i];
        map.knots[i] = { p.x0, p.rateStart, p.rateMid, p.rateEnd, 0.0 };
    }

    map.knots[pieces.size] = { 1.0, 1.0, 1.0, 1.0, 0.0 };
    map.count = pieces.size + 1;

    if (! map.finish())
    {
        map.count = 0;
        return false;
    }

    return true;
}

//==============================================================================
DrawnClip flatTempoCurve() noexcept
{
    DrawnClip flat;
    flat.points[0] = { 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f };
    flat.points[1] = { 1.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f };
    flat.count = 2;
    return flat;
}

void sanitizeTempo (DrawnClip& tempo) noexcept
{
    tempo.count = std::min<std::uint64_t> (tempo.count, kMaxTempoPoints);
    const auto n = tempo.size();

    for (std::size_t i = 0; i < n; ++i)
    {
        auto& p = tempo.points[i];

        if (! std::isfinite (p.x) || p.x < 0.0f)
            p.x = 0.0f;
        else if (p.x > 1.0f)
            p.x = 1.0f;

        if (! std::isfinite (p.value))
            p.value = 1.0f;
        else if (p.value > kMaxTempoShare)
            p.value = kMaxTempoShare;
        else if (p.value < kMinTempoShare)
            p.value = kMinTempoShare;

        if (std::abs (static_cast<double> (p.value) - 1.0) < 1.0e-5)
            p.value = 1.0f;

        repairSegment (p);
    }

    // Positions must be repaired before this, as NaN has no order, and the ends pinned after it,
    // so that the lowest and highest points are the ones moved to 0 and 1.
    sortByPosition (tempo);

    if (n >= 2)
    {
        tempo.points[0].x = 0.0f;
        tempo.points[0].value = 1.0f;
        tempo.points[n - 1].x = 1.0f;
        return;
    }

    // Too few points to be a curve: the flat default, with every other point blank.
    const auto flat = flatTempoCurve();

    for (std::size_t i = 0; i < DrawnClip::kMaxPoints; ++i)
        tempo.points[i] = { 0.0f, 0.0f, 0, 0.0f, 0.0f, 1.0f };

    tempo.points[0] = flat.points[0];
    tempo.points[1] = flat.points[1];
    tempo.count = 2;
}

} // namespace vlm
