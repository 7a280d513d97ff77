/*
 * Checks, evaluates and edits a clip as a sorted run of points, where each point's shape, bend and
 * window describe the segment up to the next one. insertAt, splitAt and removeAt test the clip and
 * their arguments, then hand over to detail functions that rely on those tests. Inserting divides
 * a segment's window in two, and removing joins the parts again when they still match.
 */
#include "curve_editor/Edits.h"

#include "engine/UnitCurve.h"

#include <algorithm>
#include <cmath>

namespace vlm::edits
{
namespace
{
constexpr std::uint8_t kLinear = 0;
constexpr std::uint8_t kHold = 7;

/** The fraction of the way from a to b at x; `flat` for a segment without width. */
double fractionAt (const DrawnPoint& a, const DrawnPoint& b, double x, double flat) noexcept
{
    if (! (a.x < b.x))
        return flat;

    return std::clamp ((x - a.x) / ((double) b.x - a.x), 0.0, 1.0);
}
} // namespace

// Positions may repeat but never fall, since two points at one time form a jump, and the ends must
// be exactly 0 and 1. Values need only be finite; their range is not checked.
bool isWellFormed (const DrawnClip& clip) noexcept
{
    if (clip.count < 2 || clip.count > DrawnClip::kMaxPoints)
        return false;

    const auto n = clip.size();
    const auto& p = clip.points;

    if (p[0].x != 0.0f || p[n - 1].x != 1.0f)
        return false;

    for (std::size_t i = 0; i < n; ++i)
    {
        if (! std::isfinite (p[i].x) || ! std::isfinite (p[i].value) || p[i].x < 0.0f || p[i].x > 1.0f)
            return false;

        if (i > 0 && p[i].x < p[i - 1].x)
            return false;
    }

    return true;
}

namespace detail
{

double segmentValueAt (const DrawnPoint& a, const DrawnPoint& b, double x) noexcept
{
    // A segment without width counts as finished, at fraction 1.
    const auto t = fractionAt (a, b, x, 1.0);
    const auto shaped = fwk::dsp::windowedCurve (fwk::dsp::unitCurveFrom (a.shape), t, a.bend, a.from, a.to);
    return a.value + ((double) b.value - a.value) * shaped;
}

float windowAt (const DrawnPoint& a, const DrawnPoint& b, double x) noexcept
{
    const auto t = fractionAt (a, b, x, 1.0);
    return (float) (a.from + ((double) a.to - a.from) * t);
}

// Outside the points the end values hold. At an inner jump the search passes every point at x, so
// the segment that starts there decides.
double valueAt (const DrawnClip& clip, double x) noexcept
{
    const auto n = clip.size();
    const auto& p = clip.points;

    if (n == 0)
        return 0.0;

    if (x <= p[0].x)
        return p[0].value;

    // The first segment k with x < x(k + 1); the points are sorted, so a binary search finds it.
    const auto next = std::upper_bound (p.begin() + 1, p.begin() + (std::ptrdiff_t) n, x,
                                        [] (double position, const DrawnPoint& point) { return position < point.x; });

    if (next == p.begin() + (std::ptrdiff_t) n)
        return p[n - 1].value;

    const auto& b = *next;
    const auto& a = *(next - 1);
    return b.x > a.x ? segmentValueAt (a, b, x) : (double) b.value;
}

// The caller must make sure of a free slot, because the shift below writes one place past the old
// count.
int insertSplitting (DrawnClip& clip, double x, float value) noexcept
{
    const auto n = clip.size();
    auto& p = clip.points;

    // After any point at the very same x, and never after the last point.
    std::size_t j = 1;
    while (j < n - 1 && ! (p[j].x > x))
        ++j;

    auto& left = p[j - 1];
    DrawnPoint added = left;
    added.x = (float) x;
    added.value = value;

    // A window of 0 to 1 split a quarter of the way along leaves 0 to 0.25 on the left and gives
    // 0.25 to 1 to the new point, so the second part continues where the first stops.
    if (left.shape != kLinear && left.shape != kHold)
    {
        const auto t = fractionAt (left, p[j], x, 0.0);
        const auto w = (float) (left.from + ((double) left.to - left.from) * t);
        added.from = w;
        added.to = left.to;
        left.to = w;
    }

    std::copy_backward (p.begin() + (std::ptrdiff_t) j, p.begin() + (std::ptrdiff_t) n,
                        p.begin() + (std::ptrdiff_t) n + 1);
    p[j] = added;
    clip.count = n + 1;
    return (int) j;
}

// k must be an interior index, as the points on both sides of it are needed.
void removeMerging (DrawnClip& clip, int k) noexcept
{
    const auto n = clip.size();
    auto& p = clip.points;
    const auto i = (std::size_t) k;
    auto& before = p[i - 1];
    const auto& gone = p[i];

    // This undoes a split: 0 to 0.25 and 0.25 to 1 become 0 to 1 again. Otherwise the earlier
    // segment keeps its own window and stretches to the next point.
    if (before.shape == gone.shape && before.shape != kLinear && before.bend == gone.bend &&
        std::abs ((double) before.to - gone.from) < 1e-6)
        before.to = gone.to;

    std::copy (p.begin() + (std::ptrdiff_t) i + 1, p.begin() + (std::ptrdiff_t) n, p.begin() + (std::ptrdiff_t) i);
    clip.count = n - 1;
}

// Drops the marked points, sorts the rest by time and carries selection and focus along by old
// index. All of source is read before out is written, so both may be the same clip.
Selection rebuild (DrawnClip& out, const DrawnClip& source, const std::array<bool, DrawnClip::kMaxPoints>& drop,
                   const Points& selection, int focus) noexcept
{
    struct Entry
    {
        DrawnPoint point;
        int index;
    };

    std::array<Entry, DrawnClip::kMaxPoints> kept;
    std::size_t m = 0;

    for (std::size_t i = 0; i < source.size(); ++i)
        if (! drop[i])
            kept[m++] = { source.points[i], (int) i };

    // A stable sort keeps points at one time in their old order, so the two sides of a jump do not
    // trade places.
    std::stable_sort (kept.begin(), kept.begin() + (std::ptrdiff_t) m,
                      [] (const Entry& a, const Entry& b) { return a.point.x < b.point.x; });

    Selection mapped;

    for (std::size_t i = 0; i < m; ++i)
    {
        out.points[i] = kept[i].point;
        mapped.points[i] = selection[(std::size_t) kept[i].index];

        if (kept[i].index == focus)
            mapped.focus = (int) i;
    }

    out.count = m;
    return mapped;
}

// Both are -1 when nothing is selected; points between the two need not be selected themselves.
std::pair<int, int> firstAndLast (const Points& selection) noexcept
{
    int first = -1, last = -1;

    for (std::size_t i = 0; i < selection.size(); ++i)
        if (selection[i])
        {
            if (first < 0)
                first = (int) i;
            last = (int) i;
        }

    return { first, last };
}

Points within (const DrawnClip& clip, const Points& selection) noexcept
{
    Points mask;

    for (std::size_t i = 0; i < clip.size(); ++i)
        mask.set (i);

    return selection & mask;
}

} // namespace detail

// Positions 0 and 1 are refused because the end points hold them; -1 means the clip is unchanged.
int insertAt (DrawnClip& clip, double x, float value) noexcept
{
    if (! isWellFormed (clip) || ! (x > 0.0 && x < 1.0) || ! std::isfinite (value) ||
        clip.size() >= DrawnClip::kMaxPoints)
        return -1;

    return detail::insertSplitting (clip, x, std::clamp (value, 0.0f, kTopValue));
}

int splitAt (DrawnClip& clip, double x) noexcept
{
    if (! isWellFormed (clip) || ! std::isfinite (x))
        return -1;

    // Reusing a point this close needs no free slot, so it also works on a full clip and at both
    // ends.
    if (const auto same = detail::pointNear (clip, x); same >= 0)
        return same;

    if (! (x > 0.0 && x < 1.0) || clip.size() >= DrawnClip::kMaxPoints)
        return -1;

    const auto value = (float) std::clamp (detail::valueAt (clip, x), 0.0, (double) kTopValue);
    return detail::insertSplitting (clip, x, value);
}

// The end points stay, because a well-formed clip needs them at 0 and 1.
void removeAt (DrawnClip& clip, int index) noexcept
{
    if (! isWellFormed (clip) || index <= 0 || index >= (int) clip.size() - 1)
        return;

    detail::removeMerging (clip, index);
}

namespace detail
{
// Among several points within reach, the lowest index wins.
int pointNear (const DrawnClip& clip, double x) noexcept
{
    for (std::size_t i = 0; i < clip.size(); ++i)
        if (std::abs ((double) clip.points[i].x - x) <= kSameX)
            return (int) i;

    return -1;
}
} // namespace detail

} // namespace vlm::edits
