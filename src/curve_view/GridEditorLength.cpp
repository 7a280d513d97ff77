/*
 * Changes a slot's length and rescales its curves by the inverse ratio, so that points stay where
 * they were in time. The drawing and the tempo curve are both prepared as copies first, and either
 * one failing ends the change with nothing written. Then both go to the processor with the new
 * length in one step, and the editor refreshes from there.
 */
#include "curve_view/GridEditor.h"

#include "model/ValueTexts.h"
#include "presets/Automation.h"
#include "processor/VlmProcessor.h"

#include <cmath>

// The length change that keeps the drawing's timing: the slot gets longer or shorter while every
// point (and every tempo point) stays at its absolute time, as one named step.
namespace vlm::ui
{
namespace
{
juce::String unitOf (int mode, double length)
{
    if (mode == (int) vlm::TimeMode::seconds)
        return " s";
    // Compares the exact value, so 1 takes the singular while 0.5 and 1.01 take the plural.
    const auto one = length == 1.0;
    if (mode == (int) vlm::TimeMode::beats)
        return one ? " beat" : " beats";
    return one ? " bar" : " bars";
}

// A tempo curve with 1 at every point has no timing to keep, so the caller leaves it out.
bool changesTempo (const vlm::DrawnClip& curve)
{
    for (std::size_t i = 0; i < curve.size(); ++i)
        if (curve.points[i].value != 1.0f)
            return true;
    return false;
}
} // namespace

void GridEditor::changeLengthKeepingTiming (double delta)
{
    if (! editable() || ! std::isfinite (delta))
        return;
    const auto now = processor.getSlotSettings (slot);
    const auto d = now.duration;
    const auto sum = d + delta;
    // The result lies between 0.1 and 999 and is rounded to hundredths: 4 plus 0.256 gives 4.26.
    const auto length = sum < (double) 0.1f ? 0.1 : std::round (std::min (sum, 999.0) * 100.0) / 100.0;
    // Rounding and limits can cancel the whole change; the message then stands in for a step
    // without effect.
    if (std::abs (length - d) < 1e-6)
    {
        say ("The length is " + vlm::trimmedNumber (d) + unitOf (now.timeMode, d) + " already, which is the limit",
             false);
        return;
    }

    // Positions are shares of the length, so a growth from 4 to 8 gives 0.5: a point at 0.5, time
    // 2, moves to 0.25, still time 2.
    const auto ratio = d / length;
    // The lane takes the clip on display. From another layer it comes from the processor: the
    // stored drawing if the slot uses one, otherwise the ramp turned into a drawing, so a ramp
    // slot ends up with drawn points.
    auto drawing = layer == Layer::lane ? displayed()
                   : now.curve == (uint8_t) vlm::CurveKind::drawn && processor.hasDrawing (slot)
                       ? processor.getDrawn (slot)
                       : VlmProcessor::rampAsDrawing (now);
    if (! vlm::edits::keepTimes (drawing, ratio, vlm::DrawnClip::kMaxPoints))
    {
        say ("Not changed: the drawing has no room for another point", true);
        return;
    }

    std::optional<vlm::DrawnClip> tempoCurve;
    if (processor.hasTempoCurve (slot))
        if (auto curve = processor.getTempo (slot); curve.size() >= 2 && changesTempo (curve))
        {
            if (! vlm::edits::keepTimes (curve, ratio, vlm::kMaxTempoPoints) || curve.size() > vlm::kMaxTempoPoints)
            {
                say ("Not changed: the tempo curve has no room for another point", true);
                return;
            }
            tempoCurve = curve;
        }

    vlm::presets::Automation automation;
    automation.mode = (uint8_t) now.timeMode;
    automation.duration = (float) length;
    automation.signature = now.signature;
    automation.clip = drawing;

    // Any open gesture is closed before the new step begins, so the two don't mix.
    endGesture();
    processor.beginStep ("Change Length, Keeping Timing");
    processor.loadAutomation (slot, automation, tempoCurve ? &*tempoCurve : nullptr);
    processor.endStep();
    // The rescaled curves can have other points than before, so old indices are dropped before the
    // refresh.
    selection.reset();
    refresh();
    say ("Length " + vlm::trimmedNumber (length) + unitOf (now.timeMode, length) +
             (tempoCurve ? ", the drawing's and the tempo curve's timing kept" : ", the drawing's timing kept"),
         false);
}

} // namespace vlm::ui
