#include "curve_view/GridEditor.h"

#include "engine/UnitCurve.h"
#include "processor/VlmProcessor.h"

#include <algorithm>
#include <cmath>

// Press, drag, release, double click, wheel and pinch. A drag of points, a bend handle or a box
// handle, and a click on the line, is one gesture session on the processor: every step stores the
// whole working clip, recomputed from the clip at the press, and the release closes it as one
// undo step.
namespace vlm::ui
{
namespace
{
constexpr float kThreshold = 3.0f;
constexpr float kHeldEndsTravel = 12.0f;
constexpr double kBendPixels = 110.0;

bool plainButton (const juce::MouseEvent& e)
{
    return ! e.mods.isPopupMenu() && ! e.mods.isCtrlDown();
}
} // namespace

bool GridEditor::overOverview (juce::Point<float> p) const
{
    const auto strip = overview();
    return p.x >= strip.getX() && p.x < strip.getRight() && p.y >= strip.getY() - 3.0f &&
           p.y < strip.getBottom() + 3.0f;
}

void GridEditor::scrollTo (double start)
{
    const auto span = viewEnd - viewStart;
    setView (start, start + span);
}

void GridEditor::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.position;
    auto shape = juce::MouseCursor::NormalCursor;
    if (overOverview (pointer))
    {
        hover = {};
        shape = juce::MouseCursor::LeftRightResizeCursor;
    }
    else if ((stampShape >= 0 || pencil) && editable())
    {
        hover = {};
        shape = juce::MouseCursor::CrosshairCursor;
    }
    else
    {
        hover = findTarget (pointer);
        const auto edits = editable();
        switch (hover.kind)
        {
        case HitKind::point:
            shape = edits ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::UpDownResizeCursor;
            break;
        case HitKind::bend:
            shape = juce::MouseCursor::UpDownResizeCursor;
            break;
        case HitKind::line:
            shape = juce::MouseCursor::PointingHandCursor;
            break;
        case HitKind::area:
            shape = edits ? juce::MouseCursor::CrosshairCursor : shape;
            break;
        case HitKind::handle:
            shape = hover.index <= 1 ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor;
            break;
        case HitKind::none:
            break;
        }
    }
    setMouseCursor (shape);
    redraw();
}

void GridEditor::mouseExit (const juce::MouseEvent&)
{
    hover = {};
    pointer = { -1.0f, -1.0f };
    redraw();
}

void GridEditor::mouseDown (const juce::MouseEvent& e)
{
    pointer = e.position;
    doublePress = false;
    if (plot().isEmpty())
        return;

    if (overOverview (pointer))
    {
        const auto c = overviewToX (pointer.x);
        overviewDrag = true;
        overviewGrab = c >= viewStart && c <= viewEnd ? c - viewStart : (viewEnd - viewStart) / 2.0;
        scrollTo (c - overviewGrab);
        return;
    }

    const auto h = findTarget (pointer);
    if (! plainButton (e))
        return; // the context menu joins later; a ramp lane has none

    if (editable())
    {
        pressEditable (e, h);
        return;
    }

    if (h.kind == HitKind::point)
    {
        drag = h;
        pressLoads = processor.getLoadRevision();
        if (! rampStepOpen)
        {
            rampStepOpen = true;
            processor.beginStep (juce::String (h.index == 0 ? "Start" : "End") + " on Slot " + juce::String (slot + 1));
            processor.watchValues ({ slot }, { h.index == 0 ? vlm::Field::start : vlm::Field::end });
        }
    }
}

void GridEditor::pressEditable (const juce::MouseEvent& e, Hit h)
{
    if (pencil || stampShape >= 0)
        return; // the drawing tools join later
    if (e.getNumberOfClicks() >= 2)
    {
        doublePress = true;
        return;
    }
    if (h.kind == HitKind::point && pinned (h.index))
    {
        say ("The first point is MainStage's tempo, which this slot follows", false);
        return;
    }

    pressAt = pointer;
    moved = boxSelecting = pointPressed = wasSelected = false;
    shiftAtPress = e.mods.isShiftDown();
    optionAtPress = e.mods.isAltDown();
    insertedPoint = -1;
    dragClip = displayed();
    pressLoads = processor.getLoadRevision();

    switch (h.kind)
    {
    case HitKind::point:
    {
        pointPressed = true;
        wasSelected = selection.test ((std::size_t) h.index);
        if (optionAtPress)
        {
            selection.reset();
            for (std::size_t i = (std::size_t) h.index; i < dragClip.size(); ++i)
                if (! pinned ((int) i))
                    selection.set (i);
        }
        else if (! shiftAtPress && ! wasSelected)
        {
            selection.reset();
            selection.set ((std::size_t) h.index);
        }
        drag = h;
        dragStart = dragClip;
        break;
    }
    case HitKind::bend:
        drag = h;
        dragStart = dragClip;
        break;
    case HitKind::line:
    {
        if (dragClip.size() >= maxPoints())
        {
            say ("Not added: " + fullText(), true);
            return;
        }
        const auto before = dragClip.size();
        const auto x = snapX (pxToX (pointer.x), shiftAtPress);
        const auto r = vlm::edits::splitAt (dragClip, x);
        if (r < 0)
        {
            say ("Not added: " + fullText(), true);
            return;
        }
        beginGesture();
        if (dragClip.size() > before)
            insertedPoint = r;
        selection.reset();
        selection.set ((std::size_t) r);
        drag = { HitKind::point, r };
        dragStart = dragClip;
        commit();
        redraw();
        return;
    }
    case HitKind::area:
        boxSelecting = true;
        boxMoved = false;
        selectionAtPress = selection;
        redraw();
        return;
    case HitKind::handle:
    {
        boxSpan = vlm::edits::spanOf (dragClip, vlm::edits::detail::within (dragClip, selection));
        for (int i = std::max (boxSpan.first, 0); i <= boxSpan.last; ++i)
            selection.set ((std::size_t) i);
        drag = h;
        dragStart = dragClip;
        break;
    }
    case HitKind::none:
        redraw();
        return;
    }
    beginGesture();
    redraw();
}

bool GridEditor::cancelledByLoad()
{
    if (drag.kind == HitKind::none || processor.getLoadRevision() == pressLoads)
        return false;
    drag = {};
    dragPoint = -1;
    endGesture();
    endRampStep();
    refresh();
    redraw();
    return true;
}

void GridEditor::mouseDrag (const juce::MouseEvent& e)
{
    pointer = e.position;
    if (overviewDrag)
    {
        scrollTo (overviewToX (pointer.x) - overviewGrab);
        return;
    }
    if (doublePress || plot().isEmpty() || cancelledByLoad())
        return;

    if (drag.kind == HitKind::point && ! editable())
    {
        dragRamp (pointer);
        return;
    }
    if (! editable())
        return;

    if (! moved)
    {
        if (pointer.getDistanceFrom (pressAt) < kThreshold)
            return;
        moved = true;
        if (drag.kind == HitKind::point)
        {
            if (! selection.test ((std::size_t) drag.index))
            {
                selection.reset();
                selection.set ((std::size_t) drag.index);
            }
            dragSelection = selection;
            endsWarned = false;
        }
        else if (drag.kind == HitKind::bend)
            bendSet.reset(); // chosen on the first step below
    }

    if (boxSelecting)
    {
        dragBox (pointer);
        return;
    }
    switch (drag.kind)
    {
    case HitKind::handle:
        dragHandle (pointer, e.mods.isShiftDown(), e.mods.isAltDown());
        break;
    case HitKind::bend:
        dragBend (pointer);
        break;
    case HitKind::point:
        dragPointTo (pointer, e.mods.isShiftDown());
        break;
    default:
        break;
    }
}

void GridEditor::dragRamp (juce::Point<float> p)
{
    const auto v = std::round (pxToV (p.y));
    const auto field = drag.index == 0 ? vlm::Field::start : vlm::Field::end;
    (drag.index == 0 ? settings.startValue : settings.endValue) = v;
    if (auto* parameter = processor.getParam (slot, field))
        processor.writeQuietly (*parameter, parameter->convertTo0to1 ((float) v));
    redraw();
}

void GridEditor::dragBox (juce::Point<float> p)
{
    boxMoved = true;
    const auto band = juce::Rectangle<float> (pressAt, p);
    selection = shiftAtPress ? selectionAtPress : Points {};
    const auto clip = displayed();
    for (std::size_t i = 0; i < clip.size(); ++i)
    {
        const juce::Point<float> at { xToPx (clip.points[i].x), vToPx (clip.points[i].value) };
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
        const auto dx = (p.x - pressAt.x) / area.getWidth() * viewSpan;
        auto start = span.start;
        auto end = span.end;
        if (i == 0)
        {
            start = snapX (span.start + dx, shift);
            if (option)
                end = span.end - (start - span.start);
        }
        else
        {
            end = snapX (span.end + dx, shift);
            if (option)
                start = span.start - (end - span.end);
        }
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
        if (result.first >= 0)
            select (result.first, result.last);
    }
    else
    {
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
    if (bendSet.none())
    {
        const auto all = segmentsWith (dragClip, s);
        for (int k = 0; k + 1 < (int) dragClip.size(); ++k)
        {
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
    const auto result =
        vlm::edits::moveSelection (dragClip, dragStart, dragSelection, x - start.x, v - start.value, drag.index);
    selection = result.points;
    dragPoint = result.focus;
    if (result.endsHeld && ! endsWarned && std::abs (p.x - pressAt.x) > kHeldEndsTravel)
    {
        endsWarned = true;
        say ("A selection with the first or last point moves only up and down", false);
    }
    commit();
}

void GridEditor::mouseUp (const juce::MouseEvent& e)
{
    if (overviewDrag)
    {
        overviewDrag = false;
        redraw();
        return;
    }
    if (doublePress)
    {
        doublePress = false;
        return;
    }
    endRampStep();

    if (boxSelecting && ! moved)
    {
        selection.reset();
        marker = snapX (pxToX (e.position.x), e.mods.isShiftDown());
    }
    else if (pointPressed && ! moved && editable() && drag.index >= 0 && drag.index < (int) displayed().size())
    {
        const auto i = (std::size_t) drag.index;
        if (shiftAtPress)
            selection.flip (i);
        else if (wasSelected && ! optionAtPress)
        {
            selection.reset();
            selection.set (i);
        }
    }
    endGesture();
    boxSelecting = pointPressed = boxMoved = false;
    drag = {};
    dragPoint = -1;
    refresh();
    redraw();
}

void GridEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (overOverview (p))
    {
        setView (0.0, 1.0);
        return;
    }
    if (! editable() || ! plainButton (e) || e.getNumberOfClicks() != 2 || stampShape >= 0 || pencil ||
        plot().isEmpty())
        return;

    endGesture();
    boxMoved = boxSelecting = pointPressed = false;
    drag = {};
    if (insertedPoint >= 0)
        return;

    auto clip = displayed();
    const auto h = findTarget (p);
    if (h.kind == HitKind::point && h.index > 0 && h.index < (int) clip.size() - 1)
    {
        vlm::edits::removeAt (clip, h.index);
        apply (clip);
        selection.reset();
    }
    else if (h.kind == HitKind::area)
    {
        const auto x = snapX (pxToX (p.x), e.mods.isShiftDown());
        const auto v = snapValue (pxToV (p.y));
        const auto index = clip.size() >= maxPoints() ? -1 : vlm::edits::insertAt (clip, x, (float) v);
        if (index < 0)
            say ("Not added: " + fullText(), true);
        else
        {
            apply (clip);
            select (index, index);
        }
    }
    else if (h.kind == HitKind::bend)
    {
        auto& point = clip.points[(std::size_t) h.index];
        point.shape = 0;
        point.bend = 0.0f;
        point.from = 0.0f;
        point.to = 1.0f;
        apply (clip);
    }
    drag = {};
}

void GridEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    pointer = e.position;
    if (plot().isEmpty())
        return;
    const auto d = (double) (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY);
    if (d == 0.0 || ! std::isfinite (d))
        return;
    if (e.mods.isCommandDown())
        zoomBy (std::exp (2.0 * d), pxToX (pointer.x));
    else
        scrollTo (viewStart - d * (viewEnd - viewStart));
}

void GridEditor::mouseMagnify (const juce::MouseEvent& e, float scale)
{
    pointer = e.position;
    if (plot().isEmpty())
        return;
    zoomBy (scale, pxToX (pointer.x));
}

} // namespace vlm::ui
