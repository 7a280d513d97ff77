#include "curve_editor/Edits.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vlm::edits
{
namespace
{
float lane (double value) noexcept
{
    return (float) std::clamp (value, 0.0, (double) kTopValue);
}

bool allFinite (std::initializer_list<double> values) noexcept
{
    return std::all_of (values.begin(), values.end(), [] (double v) { return std::isfinite (v); });
}

/** The span names points of the clip, first before last, and its numbers are finite. */
bool holdsPoints (const DrawnClip& clip, const Span& span) noexcept
{
    return isWellFormed (clip) && span.first >= 0 && span.first < span.last && span.last < (int) clip.size() &&
           allFinite ({ span.start, span.end, span.low, span.high });
}
/** Every value the span names lies within its box, low to high. A box that is not its points'
    box (one from another selection, or as narrow as 1e-319) would scale a value by a quotient
    that overflows to infinity, and infinity times a zero height writes NaN. */
bool boxHoldsValues (const DrawnClip& clip, const Span& span) noexcept
{
    for (auto i = (std::size_t) span.first; i <= (std::size_t) span.last; ++i)
        if (! (clip.points[i].value >= span.low && clip.points[i].value <= span.high))
            return false;
    return true;
}

/** The same for positions, start to end: a stretch divides by the box's width. */
bool boxHoldsPositions (const DrawnClip& clip, const Span& span) noexcept
{
    for (auto i = (std::size_t) span.first; i <= (std::size_t) span.last; ++i)
        if (! (clip.points[i].x >= span.start && clip.points[i].x <= span.end))
            return false;
    return true;
}
} // namespace

Span spanOf (const DrawnClip& clip, const Points& selection) noexcept
{
    Span span;
    const auto chosen = detail::within (clip, selection);

    if (! isWellFormed (clip) || chosen.none())
        return span;

    std::tie (span.first, span.last) = detail::firstAndLast (chosen);

    const auto& p = clip.points;
    span.start = p[(std::size_t) span.first].x;
    span.end = p[(std::size_t) span.last].x;
    span.low = span.high = p[(std::size_t) span.first].value;

    for (auto i = (std::size_t) span.first; i <= (std::size_t) span.last; ++i)
    {
        span.low = std::min (span.low, (double) p[i].value);
        span.high = std::max (span.high, (double) p[i].value);
    }

    return span;
}

Span stretchSpan (DrawnClip& out, const DrawnClip& source, const Span& span, double newStart, double newEnd) noexcept
{
    out = source;

    if (! holdsPoints (source, span) || ! (span.start < span.end) || ! allFinite ({ newStart, newEnd }) ||
        ! boxHoldsPositions (source, span))
        return span;

    const auto n = source.size();
    const auto first = (std::size_t) span.first, last = (std::size_t) span.last;
    auto s = std::clamp (newStart, 0.0, 1.0);
    auto e = std::clamp (newEnd, s, 1.0);

    // A span that holds an end of the clip leaves a new end point behind when it moves inwards,
    // if there is room for one.
    const auto holdsFirst = first == 0, holdsLast = last == n - 1;
    auto addStart = false, addEnd = false;

    if (holdsFirst && s > kSameX)
    {
        if (n < DrawnClip::kMaxPoints)
            addStart = true;
        else
            s = 0.0;
    }

    if (holdsLast && e < kAtEnd)
    {
        if (n + (addStart ? 1 : 0) < DrawnClip::kMaxPoints)
            addEnd = true;
        else
            e = 1.0;
    }

    auto work = source;
    Points chosen;
    std::array<bool, DrawnClip::kMaxPoints> drop {};
    const auto& p = source.points;

    for (auto i = first; i <= last; ++i)
    {
        chosen.set (i);
        const auto mapped = i == first  ? s
                            : i == last ? e
                                        : s + (p[i].x - span.start) / (span.end - span.start) * (e - s);
        work.points[i].x = (float) std::clamp (mapped, 0.0, 1.0);
    }

    const auto movedLeft = s<span.start - kSameX, movedRight = e> span.end + kSameX;

    for (std::size_t i = 0; i < first; ++i)
        drop[i] = p[i].x > s + kSameX || (movedLeft && p[i].x >= s - kSameX);

    for (auto i = last + 1; i < n; ++i)
        drop[i] = p[i].x < e - kSameX || (movedRight && p[i].x <= e + kSameX);

    DrawnPoint startPoint, endPoint;
    startPoint.value = p[0].value;
    endPoint.x = 1.0f;
    endPoint.value = p[n - 1].value;

    if (addStart)
        work.add (startPoint);
    if (addEnd)
        work.add (endPoint);

    const auto mapped = detail::rebuild (out, work, drop, chosen, -1);

    // A span dragged to within kSameX of an end took the place of the end point it covered.
    const auto m = out.size();
    if (out.points[0].x <= kSameX)
        out.points[0].x = 0.0f;
    if (out.points[m - 1].x >= kAtEnd)
        out.points[m - 1].x = 1.0f;

    Span result = span;
    std::tie (result.first, result.last) = detail::firstAndLast (mapped.points);

    result.start = s;
    result.end = e;
    return result;
}

void scaleSpan (DrawnClip& out, const DrawnClip& source, const Span& span, double newLow, double newHigh) noexcept
{
    out = source;

    if (! holdsPoints (source, span) || ! (span.high > span.low) || ! allFinite ({ newLow, newHigh }) ||
        ! boxHoldsValues (source, span))
        return;

    const auto a = std::clamp (newLow, 0.0, (double) kTopValue);
    const auto b = std::clamp (newHigh, 0.0, (double) kTopValue);

    for (auto i = (std::size_t) span.first; i <= (std::size_t) span.last; ++i)
    {
        auto& v = out.points[i].value;
        v = lane ((v - span.low) / (span.high - span.low) * (b - a) + a);
    }
}

void skewSpan (DrawnClip& out, const DrawnClip& source, const Span& span, double lowAtStart, double highAtStart,
               double lowAtEnd, double highAtEnd) noexcept
{
    out = source;

    if (! holdsPoints (source, span) || ! (span.high > span.low) || ! (span.end > span.start) ||
        ! allFinite ({ lowAtStart, highAtStart, lowAtEnd, highAtEnd }) || ! boxHoldsValues (source, span))
        return;

    for (auto i = (std::size_t) span.first; i <= (std::size_t) span.last; ++i)
    {
        auto& point = out.points[i];
        const auto u = std::clamp ((point.x - span.start) / (span.end - span.start), 0.0, 1.0);
        const auto bottom = lowAtStart + u * (lowAtEnd - lowAtStart);
        const auto top = highAtStart + u * (highAtEnd - highAtStart);
        point.value = lane (bottom + (top - bottom) * (point.value - span.low) / (span.high - span.low));
    }
}

} // namespace vlm::edits
