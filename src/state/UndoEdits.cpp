/*
 * Converts drawn clips and fans between fixed-capacity arrays with a count and vectors holding
 * just the entries in use; a vector longer than the capacity loses its tail.
 */
#include "state/UndoEdits.h"

#include <algorithm>

namespace vlm::undo
{

std::vector<DrawnPoint> pointsOf (const DrawnClip& clip)
{
    const auto n = clip.size();
    return { clip.points.begin(), clip.points.begin() + (std::ptrdiff_t) n };
}

DrawnClip clipFrom (const std::vector<DrawnPoint>& points) noexcept
{
    DrawnClip clip;
    const auto n = std::min (points.size(), kMaxPoints);
    std::copy_n (points.begin(), n, clip.points.begin());
    clip.count = n;
    return clip;
}

std::vector<FanTarget> targetsOf (const Fan& fan)
{
    // Tested before the cast below: a count of -1 would turn into a huge std::size_t, be clamped
    // to kMaxFanTargets and return the whole array.
    if (fan.count <= 0)
        return {};

    const auto n = std::min ((std::size_t) fan.count, kMaxFanTargets);
    return { fan.targets.begin(), fan.targets.begin() + (std::ptrdiff_t) n };
}

Fan fanFrom (const std::vector<FanTarget>& targets) noexcept
{
    Fan fan;
    const auto n = std::min (targets.size(), kMaxFanTargets);
    std::copy_n (targets.begin(), n, fan.targets.begin());
    fan.count = (int32_t) n;
    return fan;
}

bool samePoints (const DrawnClip& clip, const std::vector<DrawnPoint>& points) noexcept
{
    // Cut the same way as in clipFrom, so an overlong list can still match the clip made from it.
    const auto n = std::min (points.size(), kMaxPoints);

    if (clip.size() != n)
        return false;

    // DrawnPoint's comparison is member-wise float equality, so a NaN on either side disagrees.
    return std::equal (points.begin(), points.begin() + (std::ptrdiff_t) n, clip.points.begin());
}

} // namespace vlm::undo
