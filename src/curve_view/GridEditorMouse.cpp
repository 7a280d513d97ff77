/*
 * Turns mouse events into scrolling, selection and curve edits. mouseDown decides what a press
 * means and notes it in drag and a few flags, mouseDrag follows that note without deciding anew,
 * and mouseUp settles presses that never became drags and clears the state. Lanes that are not
 * editable take a shorter path, on which just the start and end points can be dragged, inside an
 * undo step of their own. The load revision noted at the press lets a running drag be dropped when
 * the processor has loaded something else meanwhile.
 */
#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"

#include <algorithm>
#include <cmath>

// Press, drag, release, double click, wheel and pinch, and the cursor. A drag of points, a bend
// handle or a box handle, and a click on the line, is one gesture session on the processor: every
// step stores the whole working clip (GridEditorDrags.cpp), and the release closes it as one undo
// step.
namespace vlm::ui
{
namespace
{
// In pixels: a press that strays less than this stays a click, so an unsteady hand does not shift
// a point.
constexpr float kThreshold = 3.0f;

bool plainButton (const juce::MouseEvent& e)
{
    return ! e.mods.isPopupMenu() && ! e.mods.isCtrlDown();
}
} // namespace

// Three pixels above and below the strip count as part of it, which makes a thin strip easier to
// hit.
bool GridEditor::overOverview (juce::Point<float> p) const
{
    const auto strip = overview();
    return p.x >= strip.getX() && p.x < strip.getRight() && p.y >= strip.getY() - 3.0f &&
           p.y < strip.getBottom() + 3.0f;
}

// Keeps the width of the view, so this pans without zooming. The start is not limited here but
// passed to setView as it is.
void GridEditor::scrollTo (double start)
{
    const auto span = viewEnd - viewStart;
    setView (start, start + span);
}

// Tests in the same order as a press does, strip first, then tools, then targets, so the cursor
// announces what a click would do. Clearing hover over the strip or with a tool removes the
// highlight from the painted target.
void GridEditor::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.position;
    auto shape = juce::MouseCursor::NormalCursor;
    if (overOverview (pointer))
    {
        hover = {};
        shape = juce::MouseCursor::LeftRightResizeCursor;
    }
    else if ((stampShape || pencil) && editable())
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
    // A position outside the plot, so that paintHover finds no pointer there and gives no readout.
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
        // A press inside the visible window keeps hold of the spot pressed; one outside centres
        // the window on it. With a view from 0.2 to 0.6, a press at 0.3 gives a grab of 0.1 and
        // nothing jumps, while a press at 0.7 gives 0.2 and moves the view to 0.5 to 0.9.
        overviewGrab = c >= viewStart && c <= viewEnd ? c - viewStart : (viewEnd - viewStart) / 2.0;
        scrollTo (c - overviewGrab);
        return;
    }

    const auto h = findTarget (pointer);
    if (! plainButton (e))
    {
        // A right click or Control-click; a ramp lane has no menu.
        if (editable())
            showMenu (pointer);
        return;
    }

    if (editable())
    {
        pressEditable (e, h);
        return;
    }

    if (h.kind == HitKind::point)
    {
        drag = h;
        pressLoads = processor.getLoadRevision();
        // The flag prevents a second beginStep while a step is still open; endRampStep closes it
        // on release or after a load.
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
    if (pressTool (e))
        return;
    if (e.getNumberOfClicks() >= 2)
    {
        // mouseDoubleClick does the work for the second press, so this one opens no gesture, and
        // the flag makes mouseDrag and mouseUp leave it alone.
        doublePress = true;
        return;
    }
    if (h.kind == HitKind::point && pinned (h.index))
    {
        say ("The first point is MainStage's tempo, which this slot follows", false);
        return;
    }

    pressAt = pointer;
    // The press state is noted here because mouseUp judges a click by the modifiers and selection
    // at the press, not by those at the release.
    moved = boxSelecting = pointPressed = wasSelected = false;
    shiftAtPress = e.mods.isShiftDown();
    optionAtPress = e.mods.isAltDown();
    // Reset on a first press only, as a second one has returned above; mouseDoubleClick can thus
    // still see the point that the first click added.
    insertedPoint = -1;
    dragClip = displayed();
    pressLoads = processor.getLoadRevision();

    switch (h.kind)
    {
    case HitKind::point:
    {
        pointPressed = true;
        // Has to be read before the selection changes below, or mouseUp could not tell a click on
        // an already selected point.
        wasSelected = selection.test ((std::size_t) h.index);
        // Option selects the pressed point and those after it, so in a clip of six a press on
        // index 3 selects 3, 4 and 5. A plain press on a selected point changes nothing yet, since
        // it may be the start of dragging the whole group.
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
        // splitAt can return an index without the clip growing. Comparing the sizes keeps
        // insertedPoint for a point that is really new.
        const auto before = dragClip.size();
        const auto x = snapX (pxToX (pointer.x), shiftAtPress);
        const auto r = vlm::edits::splitAt (dragClip, x);
        if (r < 0)
        {
            say ("Not added: " + fullText(), true);
            return;
        }
        // Opened after the refusals above, so a refused click leaves no gesture behind, and before
        // commit, so the new point and a drag that follows share one undo step.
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
        // Drawing a box changes the selection and not the clip, so no gesture is opened.
        boxSelecting = true;
        boxMoved = false;
        selectionAtPress = selection;
        redraw();
        return;
    case HitKind::handle:
    {
        boxSpan = vlm::edits::spanOf (dragClip, vlm::edits::detail::within (dragClip, selection));
        // Points lying between selected ones join the selection: a span of 1 to 3 adds 2 even if
        // just 1 and 3 were chosen. A negative first index is raised to 0 before it is used as a
        // bit number.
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

// Ends the drag when the load revision differs from the one at the press, since the clip being
// dragged belongs to the state before the load. Clearing drag also makes the rest of the mouse
// movement have no effect.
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
    // The order matters: a tool takes the event first, and cancelledByLoad, which has side
    // effects, runs last and so just for a drag that would go on.
    if (dragTool (e) || doublePress || plot().isEmpty() || cancelledByLoad())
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
        // Once the threshold is passed, moved stays true, so returning to the starting place is
        // still a drag.
        if (pointer.getDistanceFrom (pressAt) < kThreshold)
            return;
        moved = true;
        if (drag.kind == HitKind::point)
        {
            // Happens after a Shift press on an unselected point, which leaves the selection alone
            // in case it is a click. Now that it is a drag, the point is selected by itself.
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
        // Shift and Option are read from the current event, so they can be pressed or let go in
        // the middle of a drag.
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

void GridEditor::mouseUp (const juce::MouseEvent& e)
{
    if (overviewDrag)
    {
        overviewDrag = false;
        redraw();
        return;
    }
    if (releaseTool (e))
        return;
    if (doublePress)
    {
        doublePress = false;
        return;
    }
    endRampStep();

    if (boxSelecting && ! moved)
    {
        // A click on the empty area clears the selection and places the paste marker, snapped
        // unless Shift is held.
        selection.reset();
        marker = snapX (pxToX (e.position.x), e.mods.isShiftDown());
    }
    else if (pointPressed && ! moved && editable() && drag.index >= 0 && drag.index < (int) displayed().size())
    {
        // A click that never moved: Shift toggles the point, and a plain click on a member of a
        // group narrows the selection to it, so {1, 2, 3} becomes {2} after a click on 2.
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
    if (! editable() || ! plainButton (e) || e.getNumberOfClicks() != 2 || stampShape || pencil ||
        plot().isEmpty())
        return;

    // Closes a gesture the presses may have left open before apply stores a further change.
    endGesture();
    boxMoved = boxSelecting = pointPressed = false;
    drag = {};
    // The first click of this pair has just added a point on the line. Going on would find that
    // point under the mouse and remove it again.
    if (insertedPoint >= 0)
        return;

    auto clip = displayed();
    const auto h = findTarget (p);
    // The first and last points cannot be removed, so in a clip of five just 1, 2 and 3 qualify.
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
        // Turns the segment back into a straight line: shape 0 is Linear in the menu, with no bend
        // and the full range from 0 to 1.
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
    // The stronger axis wins, so an upright wheel and a sideways swipe both pan.
    const auto d = (double) (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY);
    if (d == 0.0 || ! std::isfinite (d))
        return;
    // The exponential makes opposite turns cancel: 0.1 zooms by about 1.22 and -0.1 by about 0.82,
    // whose product is 1. Without Command, 0.1 moves a view 0.4 wide by 0.04 towards its start.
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
