#include "curve_editor/Edits.h"

#include <algorithm>
#include <cmath>

namespace vlm::edits
{
namespace
{
constexpr std::uint8_t kLinear = 0;
constexpr std::uint8_t kExponential = 1;
constexpr std::uint8_t kLogarithmic = 2;
constexpr std::uint8_t kBend = 4;
constexpr std::uint8_t kExponentialReversed = 5;
constexpr std::uint8_t kLogarithmicReversed = 6;
constexpr std::uint8_t kHold = 7;

float lane (double value) noexcept
{
    return (float) std::clamp (value, 0.0, (double) kTopValue);
}

/** A straight segment start: Linear, no bend, the whole window. */
void makePlain (DrawnPoint& point) noexcept
{
    point.shape = kLinear;
    point.bend = 0.0f;
    point.from = 0.0f;
    point.to = 1.0f;
}

DrawnPoint plainPoint (double x, double value) noexcept
{
    DrawnPoint point;
    point.x = (float) x;
    point.value = lane (value);
    return point;
}

/** Finite x and values, x from 0 on and never falling: a fragment that can be laid out in order. */
bool isUsable (const Fragment& fragment) noexcept
{
    for (std::size_t i = 0; i < fragment.size(); ++i)
    {
        const auto& p = fragment[i];

        if (! std::isfinite (p.x) || ! std::isfinite (p.value) || p.x < 0.0f)
            return false;

        if (i > 0 && p.x < fragment[i - 1].x)
            return false;
    }

    return true;
}

/** A clip being written point by point that counts past its capacity, so that a result that
    would not fit is known without writing out of bounds. */
struct Builder
{
    DrawnClip clip;
    std::size_t wanted = 0;

    void add (const DrawnPoint& point) noexcept
    {
        if (wanted < DrawnClip::kMaxPoints)
            clip.points[wanted] = point;

        ++wanted;
    }

    bool fits() const noexcept { return wanted <= DrawnClip::kMaxPoints; }
    int lastIndex() const noexcept { return (int) wanted - 1; }
};

/** The segment kind that shows a segment's curve backwards in time. */
std::uint8_t reversedShape (std::uint8_t shape) noexcept
{
    switch (shape)
    {
    case kExponential:
        return kExponentialReversed;
    case kExponentialReversed:
        return kExponential;
    case kLogarithmic:
        return kLogarithmicReversed;
    case kLogarithmicReversed:
        return kLogarithmic;
    default:
        return shape;
    }
}

/** The first and last index of the selection, or the whole clip when nothing is selected. */
std::pair<int, int> rangeOf (const DrawnClip& clip, const Points& selection) noexcept
{
    const auto s = detail::within (clip, selection);

    if (s.none())
        return { 0, (int) clip.size() - 1 };

    return detail::firstAndLast (s);
}
} // namespace

Fragment copySelection (const DrawnClip& clip, const Points& selection)
{
    const auto chosen = detail::within (clip, selection);

    if (! isWellFormed (clip) || chosen.none())
        return {};

    auto copy = clip;
    const auto [first, last] = detail::firstAndLast (chosen);

    // From the highest down, so that the indexes still to visit do not shift.
    for (int k = last - 1; k > first; --k)
        if (! chosen[(std::size_t) k])
            detail::removeMerging (copy, k);

    const auto count = chosen.count();
    const auto origin = (double) copy.points[(std::size_t) first].x;
    Fragment fragment;
    fragment.reserve (count);

    for (std::size_t i = 0; i < count; ++i)
    {
        auto point = copy.points[(std::size_t) first + i];
        point.x = (float) (point.x - origin);
        fragment.push_back (point);
    }

    makePlain (fragment.back());
    return fragment;
}

PasteResult pasteAt (DrawnClip& clip, const Fragment& fragment, double x, double scale)
{
    PasteResult result;

    if (! isWellFormed (clip) || fragment.empty() || ! std::isfinite (x) || ! std::isfinite (scale) ||
        ! (scale > 0.0) || ! isUsable (fragment))
        return result;

    x = std::clamp (x, 0.0, 1.0);
    const auto n = clip.size();
    const auto& old = clip.points;

    // One point (or a fragment with no width): set or insert a single value.
    if (fragment.size() == 1 || (double) fragment.back().x * scale <= kSameX)
    {
        const auto v = lane (fragment.front().value);
        auto index = detail::pointNear (clip, x);

        if (index >= 0)
            clip.points[(std::size_t) index].value = v;
        else if (x > 0.0 && x < 1.0 && n < DrawnClip::kMaxPoints)
            index = detail::insertSplitting (clip, x, v);
        else
            return { PasteStatus::full, -1, -1, 0.0 };

        return { PasteStatus::pasted, index, index, x };
    }

    if (x >= kAtEnd)
        return { PasteStatus::atEnd, -1, -1, 1.0 };

    // Place the points. The uncapped position decides whether a point has run past the end;
    // only the points that are placed are capped at 1.
    DrawnClip placed;
    std::size_t m = 0;
    double end = 0.0;
    bool wasCut = false;
    DrawnPoint beyond;

    for (const auto& source : fragment)
    {
        const auto at = x + (double) source.x * scale;

        if (at > kPastEnd)
        {
            wasCut = true;
            beyond = source;
            beyond.x = (float) at;
            beyond.value = lane (source.value);
            break;
        }

        if (m == DrawnClip::kMaxPoints)
            return { PasteStatus::full, -1, -1, 0.0 };

        auto point = source;
        point.x = (float) std::min (at, 1.0);
        point.value = lane (source.value);
        placed.points[m++] = point;
        end = std::min (at, 1.0);
    }

    if (m == 0)
        return result;

    if (wasCut && end < kAtEnd)
    {
        if (m == DrawnClip::kMaxPoints)
            return { PasteStatus::full, -1, -1, 0.0 };

        auto& lastPlaced = placed.points[m - 1];
        const auto cutValue = detail::segmentValueAt (lastPlaced, beyond, 1.0);

        if (lastPlaced.shape != kLinear)
            lastPlaced.to = detail::windowAt (lastPlaced, beyond, 1.0);

        placed.points[m++] = plainPoint (1.0, cutValue);
        end = 1.0;
    }

    if (x <= kSameX)
        placed.points[0].x = 0.0f;

    if (end >= kAtEnd)
        placed.points[m - 1].x = 1.0f;

    Builder built;

    // The old curve up to x, and a jump point where it does not meet the pasted start.
    if (x > kSameX)
    {
        std::size_t s = 0;
        while (s + 1 < n && old[s + 1].x < x - kSameX)
            ++s;

        for (std::size_t i = 0; i <= s; ++i)
            built.add (old[i]);

        double joinValue = 0.0;

        if (const auto same = detail::pointNear (clip, x); same >= 0)
        {
            joinValue = old[(std::size_t) same].value;
        }
        else
        {
            joinValue = detail::segmentValueAt (old[s], old[s + 1], x);

            if (old[s].shape != kLinear)
                built.clip.points[s].to = detail::windowAt (old[s], old[s + 1], x);
        }

        if (std::abs (joinValue - placed.points[0].value) > kNoJump)
            built.add (plainPoint (x, joinValue));
    }

    const auto first = (int) built.wanted;

    for (std::size_t i = 0; i < m; ++i)
        built.add (placed.points[i]);

    const auto last = built.lastIndex();

    // The old curve after the end, picked up where the paste ends.
    if (end < kAtEnd)
    {
        std::size_t k = 1;
        while (k < n - 1 && ! ((double) old[k].x > end + kSameX))
            ++k;

        const auto& before = old[k - 1];
        auto tail = before;
        tail.x = (float) end;

        if (std::abs ((double) before.x - end) > kSameX)
        {
            tail.value = lane (detail::segmentValueAt (before, old[k], end));

            if (before.shape != kLinear)
                tail.from = detail::windowAt (before, old[k], end);
        }

        if (built.wanted <= DrawnClip::kMaxPoints)
        {
            auto& lastPasted = built.clip.points[(std::size_t) last];
            makePlain (lastPasted);

            if (m > 1 && std::abs ((double) lastPasted.value - tail.value) <= kNoJump)
                lastPasted = tail;
            else
                built.add (tail);
        }
        else
        {
            built.add (tail);
        }

        for (std::size_t i = k; i < n; ++i)
            built.add (old[i]);
    }

    if (! built.fits())
        return { PasteStatus::full, -1, -1, 0.0 };

    built.clip.count = built.wanted;
    clip = built.clip;
    return { wasCut ? PasteStatus::cut : PasteStatus::pasted, first, last, end };
}

bool invertBox (DrawnClip& clip, const Points& selection) noexcept
{
    if (! isWellFormed (clip))
        return false;

    const auto [first, last] = rangeOf (clip, selection);

    if (first == last)
        return false;

    auto lo = (double) kTopValue, hi = 0.0;

    for (int i = first; i <= last; ++i)
    {
        const auto v = (double) lane (clip.points[(std::size_t) i].value);
        lo = std::min (lo, v);
        hi = std::max (hi, v);
    }

    if (! (hi > lo))
        return false;

    for (int i = first; i <= last; ++i)
    {
        auto& v = clip.points[(std::size_t) i].value;
        v = lane (hi + lo - v);
    }

    return true;
}

PasteResult reverseBox (DrawnClip& clip, const Points& selection)
{
    if (! isWellFormed (clip))
        return {};

    const auto [first, last] = rangeOf (clip, selection);
    const auto start = clip.points[(std::size_t) first].x;

    if (first >= last || ! (start < clip.points[(std::size_t) last].x))
        return {};

    return pasteAt (clip, reversedFragment (clip, first, last), start, 1.0);
}

Fragment reversedFragment (const DrawnClip& clip, int first, int last)
{
    if (! isWellFormed (clip) || first < 0 || first >= last || last >= (int) clip.size())
        return {};

    const auto& p = clip.points;
    const auto origin = (double) p[(std::size_t) last].x;
    Fragment fragment;
    fragment.reserve ((std::size_t) (last - first) * 2 + 1);

    // The copy of point j starts the segment that ran from point j - 1 to j, backwards.
    for (auto j = (std::size_t) last; j > (std::size_t) first; --j)
    {
        const auto& segment = p[j - 1];
        const auto at = origin - p[j].x;

        if (segment.shape == kHold)
        {
            // A hold jumps at its end; backwards it jumps at once and then holds.
            fragment.push_back (plainPoint (at, p[j].value));
            fragment.push_back (plainPoint (at, segment.value));
            continue;
        }

        DrawnPoint point;
        point.x = (float) at;
        point.value = p[j].value;
        point.shape = reversedShape (segment.shape);
        point.bend = segment.shape == kBend ? -segment.bend : 0.0f;

        if (segment.shape != kLinear)
        {
            point.from = (float) (1.0 - segment.to);
            point.to = (float) (1.0 - segment.from);
        }

        fragment.push_back (point);
    }

    fragment.push_back (plainPoint (origin - p[(std::size_t) first].x, p[(std::size_t) first].value));
    return fragment;
}

} // namespace vlm::edits
