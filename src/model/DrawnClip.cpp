/*
 * Repairs a drawn curve in place so that its points in use are finite, in range and in order.
 * sanitize drives the work: it limits each point, has repairSegment settle the segment with
 * keepsWindow's verdict, then sorts and pins the ends. Loops run to size(), so an oversized count
 * cannot lead past the array.
 */
#include "model/DrawnClip.h"

#include <algorithm>
#include <cmath>

namespace vlm
{

bool DrawnClip::add (const DrawnPoint& point) noexcept
{
    const auto n = size();

    if (n >= kMaxPoints)
        return false;

    points[n] = point;
    count = n + 1;
    return true;
}

bool DrawnClip::operator== (const DrawnClip& other) const noexcept
{
    if (count != other.count)
        return false;

    return std::equal (points.begin(), points.begin() + static_cast<std::ptrdiff_t> (size()), other.points.begin());
}

bool keepsWindow (std::uint8_t shape, float from, float to) noexcept
{
    return std::isfinite (from) && std::isfinite (to) && from >= 0.0f && to <= 1.0f && from < to && shape != 0 &&
           shape != 7;
}

void sortByPosition (DrawnClip& clip) noexcept
{
    auto& p = clip.points;
    const auto n = clip.size();

    for (std::size_t i = 1; i < n; ++i)
    {
        const auto moving = p[i];
        auto j = i;

        // Strictly greater only: equal positions keep the order they were drawn in.
        while (j > 0 && p[j - 1].x > moving.x)
        {
            p[j] = p[j - 1];
            --j;
        }

        p[j] = moving;
    }
}

void repairSegment (DrawnPoint& p) noexcept
{
    p.bend = std::isfinite (p.bend) ? std::clamp (p.bend, -0.95f, 0.95f) : 0.0f;

    if (p.shape > 7)
        p.shape = 0;

    // Tested after the shape repair, so a shape of 9, by now 0, loses its window too.
    if (! keepsWindow (p.shape, p.from, p.to))
    {
        p.from = 0.0f;
        p.to = 1.0f;
    }
}

void sanitize (DrawnClip& clip) noexcept
{
    // operator== compares raw counts, so 300 and 256 would differ without this cap.
    clip.count = clip.size();
    const auto n = clip.size();

    for (std::size_t i = 0; i < n; ++i)
    {
        auto& p = clip.points[i];

        p.x = std::isfinite (p.x) ? std::clamp (p.x, 0.0f, 1.0f) : 0.0f;
        p.value = std::isfinite (p.value) ? std::clamp (p.value, 0.0f, 127.0f) : 0.0f;
        repairSegment (p);
    }

    // Needs the finite x values set above: a NaN compares false and would stop the shifting early.
    sortByPosition (clip);

    if (n >= 2)
    {
        clip.points[0].x = 0.0f;
        clip.points[n - 1].x = 1.0f;
    }
}

} // namespace vlm
