/*
 * Turns the samples of a drawn stroke into a few curve points in one of four ways: held grid
 * steps, lines between grid positions, bent segments, or thinned straight lines. Each entry point
 * first drops samples that are not finite, and returns an empty Stroke when the rest cannot be
 * used. The samples must come in rising x order, because the searches and cursors move forward
 * only. Points are stored relative to the stroke's start. The two budgeted fitters loosen their
 * tolerance until the points fit, with the fitting itself done in the detail functions.
 */
#include "curve_editor/Strokes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vlm::edits
{
namespace
{
constexpr std::uint8_t kLinear = 0;
constexpr std::uint8_t kBend = 4;
constexpr std::uint8_t kHold = 7;
// Bounds the retries of both budgeted fitters. Doubling leaves a tolerance of 0 at 0, so only a
// positive one loosens.
constexpr int kDoublings = 40;
// The golden ratio's inverse, which lets fitBend reuse one inner probe in each round.
constexpr double kGolden = 0.6180339887498949;

/** The nearest whole lane value, halves away from zero. */
float wholeValue (double v) noexcept
{
    return (float) std::clamp (std::round (v), 0.0, 127.0);
}

// Keeps fractions, unlike wholeValue, for the strokes that follow the samples freely.
float laneValue (double v) noexcept
{
    return (float) std::clamp (v, 0.0, 127.0);
}

DrawnPoint pointAt (double x, float value, std::uint8_t shape = kLinear, float bend = 0.0f) noexcept
{
    DrawnPoint p;
    p.x = (float) x;
    p.value = value;
    p.shape = shape;
    p.bend = bend;
    return p;
}

bool usableStep (double step) noexcept
{
    // The grid strokes divide by the step, so zero, negative and non-finite steps have to be
    // turned away first.
    return std::isfinite (step) && step > 0.0;
}

/** The samples without those whose x or value is not a number; the same vector when all are. */
const std::vector<StrokeSample>& finite (const std::vector<StrokeSample>& samples, std::vector<StrokeSample>& kept)
{
    const auto bad = [] (const StrokeSample& s) { return ! std::isfinite (s.x) || ! std::isfinite (s.value); };
    // The result refers either to samples or to kept, so the caller's kept has to live as long as
    // the result is used.
    if (std::none_of (samples.begin(), samples.end(), bad))
        return samples;
    kept.reserve (samples.size());
    std::copy_if (samples.begin(), samples.end(), std::back_inserter (kept), [&] (const auto& s) { return ! bad (s); });
    return kept;
}

/** The Bend curve's unit shape at t. */
double bendShape (double t, double bend) noexcept
{
    if (bend == 0.0)
        return t;
    // The limit keeps k between about 0.026 and 39, so the divisor stays above 0 for t in 0..1.
    // Bend 0.5 gives k = 1/3, which lifts t 0.5 to 0.75.
    const auto b = std::clamp (bend, -0.95, 0.95);
    const auto k = (1.0 - b) / (1.0 + b);
    return t / ((1.0 - t) * k + t);
}

/** The samples' value at a position by the line through their neighbours. */
double strokeValueAt (const std::vector<StrokeSample>& s, double x) noexcept
{
    // The two end tests hold the value flat outside the stroke and ensure that the search below
    // finds a sample with another one before it.
    if (x <= s.front().x)
        return s.front().value;
    if (x >= s.back().x)
        return s.back().value;
    const auto after = (std::size_t) (
        std::lower_bound (s.begin(), s.end(), x, [] (const StrokeSample& a, double v) { return a.x < v; }) - s.begin());
    const auto& b = s[after];
    const auto& a = s[after - 1];
    if (b.x <= a.x)
        return b.value;
    return a.value + (b.value - a.value) * (x - a.x) / (b.x - a.x);
}

/** Turns kept sample indexes into Linear points relative to the first. */
Stroke linearPoints (const std::vector<StrokeSample>& s, const std::vector<std::size_t>& kept)
{
    Stroke out;
    // Needs at least one kept index. The subtraction is done in double before pointAt narrows the
    // result to float.
    out.start = s[kept.front()].x;
    out.points.reserve (kept.size());
    for (auto i : kept)
        out.points.push_back (pointAt (s[i].x - out.start, laneValue (s[i].value)));
    return out;
}

/** One attempt of the smooth fitter: accepted segments (first sample, bend), or false when the
    budget cannot hold them. */
bool splitAll (const std::vector<StrokeSample>& s, std::size_t budget, double tolerance,
               std::vector<std::pair<std::size_t, double>>& segments,
               std::vector<std::pair<std::size_t, std::size_t>>& work)
{
    segments.clear();
    work.clear();
    work.emplace_back (0, s.size() - 1);
    while (! work.empty())
    {
        // Gives up as soon as another segment could not fit, without finishing a split that is
        // already too fine.
        if (segments.size() >= budget)
            return false;
        const auto [lo, hi] = work.back();
        work.pop_back();
        const auto fit = detail::fitBend (s, lo, hi);
        // The worst sample has to lie strictly inside, so both halves are shorter and the
        // splitting ends.
        if (fit.error > tolerance && fit.worst > lo && fit.worst < hi)
        {
            // The right half goes on the stack first so that the left is taken next, which puts
            // the segments out in x order.
            work.emplace_back (fit.worst, hi);
            work.emplace_back (lo, fit.worst);
        }
        else
            segments.emplace_back (lo, fit.bend);
    }
    // n segments need n + 1 points, counting the closing one.
    return segments.size() + 1 <= budget;
}
} // namespace

Stroke stepStroke (const std::vector<StrokeSample>& samples, double step)
{
    std::vector<StrokeSample> kept;
    const auto& s = finite (samples, kept);
    Stroke out;
    if (! usableStep (step) || s.empty())
        return out;

    // The 1e-9 keeps rounding error at a grid line from adding a cell, and the maximum gives even
    // a single sample one cell. With step 0.25, samples from 0.3 to 0.6 cover cells 1 and 2, which
    // is 0.25..0.75.
    const auto firstCell = std::floor (s.front().x / step + 1e-9);
    const auto lastCell = std::max (std::ceil (s.back().x / step - 1e-9), firstCell + 1.0);
    out.start = std::clamp (firstCell * step, 0.0, 1.0);

    std::size_t before = 0; // samples with x below the cell's start
    std::size_t inside = 0; // samples with x below the cell's end
    float last = 0.0f;
    double lastEnd = out.start;
    for (auto cell = firstCell; cell < lastCell; cell += 1.0)
    {
        const auto c = cell * step;
        const auto e = std::min ((cell + 1.0) * step, 1.0);
        // Both cursors carry over from cell to cell, so the whole stroke is walked only once.
        while (before < s.size() && s[before].x < c)
            ++before;
        while (inside < s.size() && s[inside].x < e)
            ++inside;
        // The candidates run from the last sample before the cell to the last one inside it. A
        // cell the pointer jumped over therefore takes the value of the sample before it.
        const auto j = before == 0 ? 0 : before - 1;
        const auto k = inside == 0 ? s.size() - 1 : inside - 1;
        // The middle of the part of the cell that the stroke covers, so a stroke starting late in
        // a cell is judged where it was drawn.
        const auto middle = (std::max (c, s[j].x) + std::min (e, s[k].x)) / 2.0;
        auto nearest = j;
        // On equal distance the earlier sample stays, because the comparison is strict.
        for (auto i = j + 1; i <= k; ++i)
            if (std::abs (s[i].x - middle) < std::abs (s[nearest].x - middle))
                nearest = i;
        const auto value = wholeValue (s[nearest].value);
        // Neighbouring cells with the same value share one held point.
        if (out.points.empty() || value != last)
        {
            out.points.push_back (pointAt (c - out.start, value, kHold));
            last = value;
        }
        lastEnd = e;
        if ((cell + 1.0) * step >= 1.0)
            break;
    }
    // Closes the last held step at its cell's end, at the same value.
    out.points.push_back (pointAt (lastEnd - out.start, last));
    return out;
}

Stroke lineStroke (const std::vector<StrokeSample>& samples, double step)
{
    std::vector<StrokeSample> kept;
    const auto& s = finite (samples, kept);
    Stroke out;
    if (! usableStep (step) || s.size() < 2)
        return out;
    // Both ends move to the nearest grid line; a stroke whose ends meet on the same line gives
    // nothing.
    const auto first = std::round (s.front().x / step);
    const auto last = std::round (s.back().x / step);
    if (! (first < last))
        return out;

    std::vector<std::pair<double, float>> grid;
    grid.reserve ((std::size_t) (last - first) + 1);
    for (auto g = first; g <= last; g += 1.0)
    {
        const auto x = std::clamp (g * step, 0.0, 1.0);
        grid.emplace_back (x, wholeValue (strokeValueAt (s, x)));
    }

    out.start = grid.front().first;
    const auto add = [&] (const std::pair<double, float>& p)
    { out.points.push_back (pointAt (p.first - out.start, p.second)); };
    add (grid.front());
    auto from = grid.front();
    for (std::size_t i = 1; i + 1 < grid.size(); ++i)
    {
        const auto& next = grid[i + 1];
        const auto span = next.first - from.first;
        // Two grid lines can both be clamped to 1, which leaves no span to divide by.
        const auto line = span > 0.0 ? from.second + (next.second - from.second) * (grid[i].first - from.first) / span
                                     : (double) from.second;
        // A grid point is dropped when it lies within 0.25 of the line from the last kept point to
        // the next grid point. In evenly spaced 10, 20, 30 the 20 goes; in 10, 20, 25 the line
        // passes at 17.5 and the 20 stays.
        if (std::abs (grid[i].second - line) > 0.25)
        {
            add (grid[i]);
            from = grid[i];
        }
    }
    add (grid.back());
    return out;
}

Stroke smoothStroke (const std::vector<StrokeSample>& samples, std::size_t budget, double tolerance)
{
    std::vector<StrokeSample> kept;
    const auto& s = finite (samples, kept);
    Stroke out;
    if (budget < 2 || s.size() < 2)
        return out;

    std::vector<std::pair<std::size_t, double>> segments;
    std::vector<std::pair<std::size_t, std::size_t>> work;
    // Each failed attempt starts over with twice the tolerance, so the first success is the
    // closest fit among those tried.
    for (int attempt = 0; attempt < kDoublings; ++attempt, tolerance *= 2.0)
    {
        if (! splitAll (s, budget, tolerance, segments, work))
            continue;
        out.start = s.front().x;
        out.points.reserve (segments.size() + 1);
        for (const auto& [index, bend] : segments)
        {
            // A bend too slight to matter is written as a plain Linear point with bend 0.
            const auto curved = std::abs (bend) >= 0.02;
            out.points.push_back (pointAt (s[index].x - out.start, laneValue (s[index].value), curved ? kBend : kLinear,
                                           curved ? (float) bend : 0.0f));
        }
        // A segment's shape sits on its first point, so the last sample needs a point of its own
        // to end the curve.
        out.points.push_back (pointAt (s.back().x - out.start, laneValue (s.back().value)));
        return out;
    }
    return out;
}

Stroke thinStroke (const std::vector<StrokeSample>& samples, std::size_t budget, double tolerance)
{
    std::vector<StrokeSample> kept;
    const auto& s = finite (samples, kept);
    if (budget < 2 || s.size() < 2)
        return {};

    auto indexes = detail::thin (s, tolerance);
    // Starts from the tightest result and loosens only while too many samples remain; if the
    // doublings run out first, the stroke comes back empty.
    for (int doubling = 0; indexes.size() > budget && doubling < kDoublings; ++doubling)
    {
        tolerance *= 2.0;
        indexes = detail::thin (s, tolerance);
    }
    if (indexes.size() > budget)
        return {};
    return linearPoints (s, indexes);
}

namespace detail
{
BendFit fitBend (const std::vector<StrokeSample>& s, std::size_t lo, std::size_t hi)
{
    BendFit fit;
    // With worst at lo, splitAll accepts a range that has no samples between its ends.
    fit.worst = lo;
    if (hi >= s.size() || hi <= lo + 1)
        return fit;

    const auto xa = s[lo].x;
    const auto va = s[lo].value;
    const auto dx = s[hi].x - xa;
    const auto dv = s[hi].value - va;
    // Samples sharing one x give t = 0, which avoids a division by zero.
    const auto curveAt = [&] (std::size_t i, double bend)
    { return va + dv * bendShape (dx > 0.0 ? (s[i].x - xa) / dx : 0.0, bend); };
    const auto squared = [&] (double bend)
    {
        auto sum = 0.0;
        for (auto i = lo + 1; i < hi; ++i)
        {
            const auto d = s[i].value - curveAt (i, bend);
            sum += d * d;
        }
        return sum;
    };

    // With the ends less than half a value apart, a bend could move the curve by less than that,
    // so the search is skipped.
    if (std::abs (dv) >= 0.5)
    {
        auto best = 0.0;
        auto bestError = squared (0.0);
        // A coarse scan of bends from -0.95 to 0.95 finds the right neighbourhood, so the finer
        // search does not settle in a distant dip. Bend 0 is scored first and wins ties.
        for (int k = -19; k <= 19; ++k)
        {
            const auto b = k * 0.05;
            const auto e = squared (b);
            if (e < bestError)
            {
                best = b;
                bestError = e;
            }
        }

        // Golden-section search within one coarse step either side of the best bend, kept inside
        // the limits that bendShape clamps to.
        auto a = std::max (best - 0.05, -0.95);
        auto b = std::min (best + 0.05, 0.95);
        auto c = b - kGolden * (b - a);
        auto d = a + kGolden * (b - a);
        auto fc = squared (c);
        auto fd = squared (d);
        // Each round keeps 0.618 of the bracket and costs one new error sum; 24 rounds shrink a
        // width of 0.1 to about 0.000001.
        for (int i = 0; i < 24; ++i)
        {
            if (fc < fd)
            {
                b = d;
                d = c;
                fd = fc;
                c = b - kGolden * (b - a);
                fc = squared (c);
            }
            else
            {
                a = c;
                c = d;
                fc = fd;
                d = a + kGolden * (b - a);
                fd = squared (d);
            }
        }
        const auto middle = (a + b) / 2.0;
        // The refined bend is taken only when it beats the coarse one.
        if (squared (middle) < bestError)
            best = middle;
        fit.bend = best;
    }

    for (auto i = lo + 1; i < hi; ++i)
    {
        const auto d = std::abs (s[i].value - curveAt (i, fit.bend));
        if (d > fit.error)
        {
            fit.error = d;
            // The first sample with the largest miss is where splitAll cuts the range.
            fit.worst = i;
        }
    }
    return fit;
}

std::vector<std::size_t> thin (const std::vector<StrokeSample>& s, double tolerance)
{
    std::vector<std::size_t> out;
    if (s.empty())
        return out;
    std::vector<bool> keep (s.size(), false);
    // Both ends stay whatever the tolerance; a single sample is its own front and back and gives
    // one index.
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> work { { 0, s.size() - 1 } };
    while (! work.empty())
    {
        const auto [lo, hi] = work.back();
        work.pop_back();
        if (hi <= lo + 1)
            continue;
        const auto dx = s[hi].x - s[lo].x;
        const auto dv = s[hi].value - s[lo].value;
        auto far = lo + 1;
        auto farthest = -1.0;
        for (auto i = lo + 1; i < hi; ++i)
        {
            // Distance is measured in value only, straight up or down from the line between the
            // range's ends, not at right angles to it.
            const auto line = dx > 0.0 ? s[lo].value + dv * (s[i].x - s[lo].x) / dx : s[lo].value;
            const auto d = std::abs (s[i].value - line);
            if (d > farthest)
            {
                farthest = d;
                far = i;
            }
        }
        // Splits at the farthest sample until each remaining range lies within tolerance. Values
        // 0, 10, 0 at even x with tolerance 1 keep all three; 0, 5, 10 keep only the ends.
        if (farthest > tolerance)
        {
            keep[far] = true;
            work.emplace_back (lo, far);
            work.emplace_back (far, hi);
        }
    }
    // Reading the flags in sample order gives rising indexes, whatever order the stack was worked
    // in.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (keep[i])
            out.push_back (i);
    return out;
}
} // namespace detail

} // namespace vlm::edits
