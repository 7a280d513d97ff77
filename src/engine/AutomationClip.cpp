/*
 * Fills a caller's fixed-size clip from a drawing or from a two-point ramp. Both layouts replace
 * the clip's earlier contents; the 14-bit rescale is a separate pass over the values already
 * there, so it must run once after each layout.
 */
#include "engine/AutomationClip.h"
#include "model/FourteenBit.h"

#include "model/DrawnClip.h"

namespace fwk::dsp
{

bool AutomationClip::add (const Point& point) noexcept
{
    if (count >= kMaxPoints)
        return false;

    points[count++] = point;
    return true;
}

} // namespace fwk::dsp

namespace vlm
{

double fourteenBitOf (double value7) noexcept
{
    return fourteenBitValue (value7);
}

void layOutDrawing (const DrawnClip& drawing, double length, bool musical, fwk::dsp::AutomationClip& clip) noexcept
{
    clip.musical = musical;
    clip.length = length;
    clip.count = 0;

    const auto n = drawing.size();

    for (std::size_t i = 0; i < n; ++i)
    {
        const auto& p = drawing.points[i];
        // Drawing positions are shares of the length: x 0.25 over a length of 8 lands at 2.0.
        clip.add ({ static_cast<double> (p.x) * length, static_cast<double> (p.value), p.shape, p.bend,
                    static_cast<double> (p.from), static_cast<double> (p.to) });
    }
}

void layOutRamp (double startValue, double endValue, int curveKind, double length, bool musical,
                 fwk::dsp::AutomationClip& clip) noexcept
{
    clip.musical = musical;
    clip.length = length;
    clip.count = 0;

    // The range is checked before narrowing, so 257 gives 0 where a bare cast would wrap to 1.
    const auto shape = static_cast<std::uint8_t> (curveKind >= 1 && curveKind <= 3 ? curveKind : 0);
    clip.add ({ 0.0, startValue, shape, 0.0f, 0.0, 1.0 });
    // A shape belongs to the segment starting at its point, and none starts here.
    clip.add ({ length, endValue, 0, 0.0f, 0.0, 1.0 });
}

void rescaleToFourteenBit (fwk::dsp::AutomationClip& clip) noexcept
{
    // The count is a public field, so the array size bounds the loop too.
    for (std::size_t i = 0; i < clip.count && i < clip.points.size(); ++i)
        clip.points[i].y = fourteenBitOf (clip.points[i].y);
}

} // namespace vlm
