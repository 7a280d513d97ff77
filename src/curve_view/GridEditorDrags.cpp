/*
 * Turns the pointer's offset from the press into an edit of the curve, with one method for each
 * kind of drag. The handle, bend and point drags read the untouched clip in dragStart, write the
 * result to dragClip and then call commit; the ramp drag writes a parameter instead, and the box
 * drag changes just the selection. The press must have filled pressAt, drag and the start copies
 * before the first step. The bend drag is the exception that edits dragStart itself, once, to turn
 * segments into bendable ones.
 */
#include "curve_view/GridEditor.h"

#include "engine/UnitCurve.h"
#include "processor/VlmProcessor.h"

#include <algorithm>
#include <cmath>

// One step of each drag: a ramp point, the box-selection band, a box handle (stretch, scale,
// skew), a bend handle and points. Every step starts again from the clip at the press, so the
// result depends only on the pointer's offset and the modifiers held now, not on the path.
namespace vlm::ui
{
namespace
{
constexpr float kHeldEndsTravel = 12.0f;
constexpr double kBendPixels = 110.0;
} // namespace

void GridEditor::dragRamp (juce::Point<float> p)
{
    const auto v = std::round (pxToV (p.y));
    const auto field = drag.index == 0 ? vlm::Field::start : vlm::Field::end;
    (drag.index == 0 ? settings.startValue : settings.endValue) = v;
    // The settings copy is already updated, so the redraw shows the new value even when no
    // parameter is found.
    if (auto* parameter = processor.getParam (slot, field))
        processor.writeQuietly (*parameter, parameter->convertTo0to1 ((float) v));
    redraw();
}

void GridEditor::dragBox (juce::Point<float> p)
{
    boxMoved = true;
    const auto band = juce::Rectangle<float> (pressAt, p);
    // With Shift the band toggles against the selection held at the press: a point selected before
    // and now inside the band is dropped, and it comes back when the band shrinks away from it.
    selection = shiftAtPress ? selectionAtPress : Points {};
    const auto clip = displayed();
    for (std::size_t i = 0; i < clip.size(); ++i)
    {
        const juce::Point<float> at { xToPx (clip.points[i].x), vToPx (clip.points[i].value) };
        // Compared by hand with all four edges inclusive, because Rectangle::contains leaves out
        // the right and bottom edges and would miss a point exactly there.
        if (at.x >= band.getX() && at.x <= band.getRight() && at.y >= band.getY() && at.y <= band.getBottom())
            selection.flip (i);
    }
    if (pinned (0))
        selection.reset (0);
    redraw();
}

void GridEditor::dragHandle (juce::Point<float> p, bool shift, bool option)
{
    const auto area = plot();
    const auto i = drag.index;
    const auto span = boxSpan;
    if (i <= 1)
    {
        const auto viewSpan = viewEnd - viewStart;
        // Pixels become a share of the visible span, so a zoomed view moves less: 40 px on a 400
        // px plot showing 0 to 0.5 is 0.05.
        const auto dx = (p.x - pressAt.x) / area.getWidth() * viewSpan;
        auto start = span.start;
        auto end = span.end;
        if (i == 0)
        {
            start = snapX (span.start + dx, shift);
            // Option mirrors the snapped movement, not the raw one, so the middle stays put: with
            // a span of 0.2 to 0.6, a start moved to 0.3 brings the end to 0.5.
            if (option)
                end = span.end - (start - span.start);
        }
        else
        {
            end = snapX (span.end + dx, shift);
            if (option)
                start = span.start - (end - span.end);
        }
        // The stretched span keeps a width of at least two pixels in the current view, so the
        // edges can't meet or cross. With Option it closes around the old middle; otherwise the
        // edge not being dragged stays fixed.
        const auto t = 2.0 / area.getWidth() * viewSpan;
        if (end - start < t)
        {
            if (option)
            {
                const auto middle = (span.start + span.end) / 2.0;
                start = middle - t / 2.0;
                end = middle + t / 2.0;
            }
            else if (i == 1)
                end = start + t;
            else
                start = end - t;
        }
        const auto result = vlm::edits::stretchSpan (dragClip, dragStart, span, start, end);
        // A negative first index means there is no range to select, so the selection stays as it
        // was.
        if (result.first >= 0)
            select (result.first, result.last);
    }
    else
    {
        // Screen y grows downwards, so the press comes first to make an upward drag positive. The
        // full plot height stands for 127 values.
        const auto dv = (pressAt.y - p.y) / area.getHeight() * 127.0;
        if (i <= 3)
        {
            auto low = span.low, high = span.high;
            if (i == 2)
            {
                high = snapValue (span.high + dv);
                if (option)
                    low = snapValue (span.low - dv);
            }
            else
            {
                low = snapValue (span.low + dv);
                if (option)
                    high = snapValue (span.high - dv);
            }
            vlm::edits::scaleSpan (dragClip, dragStart, span, low, high);
        }
        else
        {
            // lowAtStart, highAtStart, lowAtEnd, highAtEnd
            double values[4] = { span.low, span.high, span.low, span.high };
            static constexpr int own[4] = { 1, 3, 0, 2 };     // corners 4, 5, 6, 7
            static constexpr int partner[4] = { 3, 1, 2, 0 }; // the other corner of the same edge
            // Corners 4 and 5 lie on the top edge and start from high, 6 and 7 from low. With
            // Option the same edge tilts about its middle: for corner 5, high 100 and dv 20,
            // highAtEnd becomes 120 and highAtStart 80, before snapping.
            const auto base = i <= 5 ? span.high : span.low;
            values[own[i - 4]] = snapValue (base + dv);
            if (option)
                values[partner[i - 4]] = snapValue (base - dv);
            vlm::edits::skewSpan (dragClip, dragStart, span, values[0], values[1], values[2], values[3]);
        }
    }
    commit();
}

void GridEditor::dragBend (juce::Point<float> p)
{
    const auto s = drag.index;
    // Runs on the first step alone, while bendSet is still empty. Later steps reuse the set and
    // bendBase, so a segment isn't converted twice.
    if (bendSet.none())
    {
        const auto all = segmentsWith (dragClip, s);
        for (int k = 0; k + 1 < (int) dragClip.size(); ++k)
        {
            // The pressed segment is taken without a test; the others selected with it join in if
            // they have a bend handle of their own.
            if (! all.test ((std::size_t) k) || (k != s && ! hasBendHandle (dragClip, k)))
                continue;
            bendSet.set ((std::size_t) k);
            auto& point = dragStart.points[(std::size_t) k];
            constexpr auto bendShape = (uint8_t) fwk::dsp::UnitCurve::bend;
            if (point.shape == bendShape && point.from <= 0.0f && point.to >= 1.0f)
            {
                bendBase[(std::size_t) k] = point.bend;
                continue;
            }
            // Any other shape, or a bend cut to a part of its window, becomes a full-window bend
            // matched to its height at the middle. A midpoint of 0.75 gives q = 1/3 and bend 0.5;
            // 0.5 gives 0 and 0.25 gives -0.5. The limits on c avoid a division by zero, and the
            // clamp holds the bend within 0.95 either way.
            const auto c =
                fwk::dsp::windowedCurve (fwk::dsp::unitCurveFrom (point.shape), 0.5, point.bend, point.from, point.to);
            const auto q = c < 1e-6 ? 999999.0 : 1.0 / std::min (c, 0.999999) - 1.0;
            const auto bend = (float) std::clamp ((1.0 - q) / (1.0 + q), -0.95, 0.95);
            point.shape = bendShape;
            point.bend = bend;
            point.from = 0.0f;
            point.to = 1.0f;
            bendBase[(std::size_t) k] = bend;
        }
    }

    dragClip = dragStart;
    const auto dy = (double) (p.y - pressAt.y);
    for (std::size_t k = 0; k + 1 < dragClip.size(); ++k)
        if (bendSet.test (k))
        {
            auto& point = dragClip.points[k];
            // The sign follows the segment's direction, so dragging up raises the bend of a rising
            // segment and lowers that of a falling one. From 0 on a rising segment, 55 px up gives
            // 0.5.
            const auto r = dragClip.points[k + 1].value >= point.value ? 1.0 : -1.0;
            point.bend = (float) std::clamp (bendBase[k] - dy / kBendPixels * r, -0.95, 0.95);
        }
    commit();
}

void GridEditor::dragPointTo (juce::Point<float> p, bool shift)
{
    const auto area = plot();
    const auto i = (std::size_t) drag.index;
    const auto& start = dragStart.points[i];
    const auto x = snapX (start.x + (p.x - pressAt.x) / area.getWidth() * (viewEnd - viewStart), shift);
    const auto v = snapValue (start.value + (pressAt.y - p.y) / area.getHeight() * 127.0);
    // Snapping applies to the grabbed point; the rest of the selection gets the same offset and
    // keeps its spacing. The result carries the new selection and the grabbed point's index, which
    // the label painting reads through dragPoint.
    const auto result =
        vlm::edits::moveSelection (dragClip, dragStart, dragSelection, x - start.x, v - start.value, drag.index);
    selection = result.points;
    dragPoint = result.focus;
    // Said once while endsWarned stays set, and not before the pointer has gone more than 12 px
    // sideways, so a slightly slanted vertical drag stays quiet.
    if (result.endsHeld && ! endsWarned && std::abs (p.x - pressAt.x) > kHeldEndsTravel)
    {
        endsWarned = true;
        say ("A selection with the first or last point moves only up and down", false);
    }
    commit();
}

} // namespace vlm::ui
