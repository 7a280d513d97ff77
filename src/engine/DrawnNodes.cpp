/*
 * Lays out a drawing's points in parallel arrays, one index per point. `prepare` does the shaping
 * and `copyFrom` duplicates its result under another number. Both write only the first `count`
 * entries, so entries beyond that can still hold an earlier, longer drawing.
 */
#include "engine/DrawnNodes.h"

#include "engine/AutomationClip.h"

#include <algorithm>

namespace vlm
{

void DrawnNodes::prepare (const DrawnClip& drawing, std::uint64_t publication) noexcept
{
    count = drawing.size();
    number = publication;
    withinUnit = true;

    for (std::size_t i = 0; i < count; ++i)
    {
        // The point as a voice lays it out: its value as a double, rescaled for 14-bit kinds.
        const auto& p = drawing.points[i];
        const fwk::dsp::AutomationClip::Point point {
            0.0,    static_cast<double> (p.value), p.shape,
            p.bend, static_cast<double> (p.from),  static_cast<double> (p.to)
        };
        auto wide = point;
        wide.y = fourteenBitOf (point.y);

        // The same node is shaped twice and the order decides what it keeps: the plain value comes
        // last and stays in `nodes[i]`.
        fwk::dsp::ClipPlayer::shapeNode (nodes[i], wide);
        wideValues[i] = nodes[i].value;
        fwk::dsp::ClipPlayer::shapeNode (nodes[i], point);
        narrowValues[i] = nodes[i].value;
        positions[i] = static_cast<double> (p.x);
        // A NaN share fails both comparisons and clears the flag; an empty drawing leaves it true.
        withinUnit = withinUnit && positions[i] >= 0.0 && positions[i] <= 1.0;
    }
}

void DrawnNodes::copyFrom (const DrawnNodes& prepared, std::uint64_t publication) noexcept
{
    count = prepared.count;
    number = publication;
    withinUnit = prepared.withinUnit;
    std::copy_n (prepared.nodes.begin(), count, nodes.begin());
    std::copy_n (prepared.positions.begin(), count, positions.begin());
    std::copy_n (prepared.narrowValues.begin(), count, narrowValues.begin());
    std::copy_n (prepared.wideValues.begin(), count, wideValues.begin());
}

} // namespace vlm
