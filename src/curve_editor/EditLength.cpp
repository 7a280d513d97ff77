/*
 * Rescales a clip's positions by a ratio within the fixed range 0 to 1, holding the last value
 * when the curve shrinks and cutting it when it grows, on a copy so that a refusal leaves the clip
 * unchanged.
 */
#include "curve_editor/Edits.h"

#include <algorithm>
#include <cmath>

namespace vlm::edits
{

bool keepTimes (DrawnClip& clip, double ratio, std::size_t maxPoints) noexcept
{
    if (! std::isfinite (ratio) || ratio <= 0.0 || ! isWellFormed (clip))
        return false;
    if (std::abs (ratio - 1.0) < 1e-12)
        return true;

    auto out = clip;
    if (ratio < 1.0)
    {
        if (out.size() >= std::min (maxPoints, DrawnClip::kMaxPoints))
            return false;
        for (std::size_t i = 0; i < out.size(); ++i)
            out.points[i].x = (float) (out.points[i].x * ratio);
        auto& former = out.points[out.size() - 1];
        former.shape = 0;
        former.bend = 0.0f;
        former.from = 0.0f;
        former.to = 1.0f;
        auto held = former;
        held.x = 1.0f;
        out.add (held);
    }
    else
    {
        // At ratio 2 the curve is cut at 0.5, and that point then lands on 1.
        const auto end = splitAt (out, 1.0 / ratio);
        if (end < 0)
            return false;
        out.count = (std::uint64_t) end + 1;
        for (std::size_t i = 0; i < out.size(); ++i)
            out.points[i].x = (float) std::min (out.points[i].x * ratio, 1.0);
        // isWellFormed accepts only exactly 1 at the end, which the rounded product may miss.
        out.points[(std::size_t) end].x = 1.0f;
    }
    clip = out;
    return true;
}

} // namespace vlm::edits
