/*
 * Turns pointer gestures into fragments of points and pastes them into the displayed clip. The
 * press, drag and release handlers each report whether a tool took the event. The pencil collects
 * one value per pixel column in strokeColumns, and finishStroke fits points to them; the stamp
 * keeps an anchor, and planStamp works out its span and values. Both end in pasteFragment, as do
 * the two insert methods, and it calls apply only when the paste succeeds and fits.
 */
#include "curve_view/GridEditor.h"

#include "curve_editor/Strokes.h"
#include "model/Preferences.h"
#include "processor/VlmProcessor.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The pencil and the shape stamp: their gestures, fitting a stroke, planning and writing a stamp,
// and filling a selection with a shape. Everything lands through `apply`, one undo step each.
namespace vlm::ui
{
namespace
{
// Pixels the pointer must travel from the press before a stamp counts as dragged.
constexpr float kDragThreshold = 3.0f;
// Pixels within which a click still counts as being on the last release point, so that it
// continues the chain.
constexpr float kChainDistance = 2.0f;
/** A stroke that starts or ends this close to the plot's edge is taken to the edge. */
constexpr int kEdgeColumns = 7;

// Only these shapes repeat within one stamp; the others are made as a single cycle at any width.
bool periodic (vlm::shapes::Shape s) noexcept
{
    using vlm::shapes::Shape;
    return s == Shape::sine || s == Shape::triangle || s == Shape::square || s == Shape::saw || s == Shape::steps;
}

/** One cycle per snap step over the width, when that makes more than one. */
int cyclesFor (vlm::shapes::Shape shape, double width, double step) noexcept
{
    // The negated tests also catch NaN, so the division below has a positive width and step.
    if (! periodic (shape) || ! (step > 0.0) || ! (width > 0.0))
        return 1;
    const auto n = std::round (width / step);
    // A width of 0.5 on a step of 0.125 gives 4 cycles, up to kMaxCycles; a width of 0.3 on a step
    // of 0.25 rounds to 1. The cap is applied as a double, so a huge ratio can't overflow the int.
    return n > 1.0 ? (int) std::min (n, (double) vlm::shapes::kMaxCycles) : 1;
}

juce::String direction (bool falling)
{
    return falling ? " (falling)" : " (rising)";
}

juce::String cyclesText (int cycles)
{
    return cycles > 1 ? ", " + juce::String (cycles) + " cycles" : juce::String();
}

juce::String wontFit (int cycles)
{
    // Opens a sentence that fullText() finishes, so it ends in "as " or is empty for a single
    // cycle.
    return cycles > 1 ? juce::String (cycles) + " cycles won't fit, as " : juce::String();
}

vlm::mac::PencilMode pencilModeNow() noexcept
{
    // The value is range-checked before the cast, so a number outside 0 to 3 falls back to
    // freehand.
    const auto mode = (int) vlm::mac::pencilMode.load (std::memory_order_relaxed);
    return mode >= 0 && mode <= 3 ? (vlm::mac::PencilMode) mode : vlm::mac::PencilMode::freehand;
}
} // namespace

//==============================================================================
void GridEditor::setPencil (bool on)
{
    // The pencil and the stamp exclude each other, so switching either way drops the other tool
    // and any gesture under way, with its undrawn columns.
    pencil = on;
    stampShape.reset();
    stamping = stroking = false;
    strokeColumns.clear();
    setMouseCursor (on ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor);
    redraw();
    if (onToolChanged)
        onToolChanged();
}

void GridEditor::setStampShape (std::optional<vlm::shapes::Shape> shape, bool falling)
{
    stampShape = shape;
    stampFalling = falling;
    pencil = stroking = stamping = false;
    strokeColumns.clear();
    // A negative end means there is no chain, so the first click with the new shape starts at the
    // pointer. The size of the last dragged stamp is kept across shapes.
    stampEnd = -1.0;
    setMouseCursor (shape ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor);
    redraw();
    if (onToolChanged)
        onToolChanged();
}

//==============================================================================
bool GridEditor::pressTool (const juce::MouseEvent& e)
{
    if (pencil)
    {
        stroking = true;
        const auto columns = std::max (1, juce::roundToInt (plot().getWidth()));
        // The column count is fixed here for the whole stroke, at least one even in a plot with no
        // width. NaN marks the columns not drawn yet.
        strokeColumns.assign ((std::size_t) columns, std::numeric_limits<float>::quiet_NaN());
        // With the pen already at the pointer, the first penTo writes one column instead of a line
        // from the previous stroke.
        penAt = pointer;
        penTo (pointer);
        return true;
    }
    if (! stampShape)
        return false;
    stamping = true;
    moved = false;
    pressAt = pointer;
    // The anchor is snapped once at the press, and Shift held at that moment leaves its time off
    // the grid. Later changes to Shift affect only the moving end.
    stampAnchorX = snapX (pxToX (pointer.x), e.mods.isShiftDown());
    stampAnchorValue = (float) snapValue (pxToV (pointer.y));
    redraw();
    return true;
}

bool GridEditor::dragTool (const juce::MouseEvent&)
{
    if (stroking)
    {
        penTo (pointer);
        return true;
    }
    if (! stamping)
        return false;
    // Once set, this holds until the release, so a drag that comes back near the press is still a
    // drag.
    if (! moved && pointer.getDistanceFrom (pressAt) >= kDragThreshold)
        moved = true;
    redraw();
    return true;
}

bool GridEditor::releaseTool (const juce::MouseEvent& e)
{
    if (stroking)
    {
        // The release may lie past the last drag event, so it is drawn before the fit.
        penTo (e.position);
        finishStroke (e.mods.isShiftDown());
        return true;
    }
    if (! stamping)
        return false;
    stamping = false;
    // The release is measured too, for a pointer that crossed the threshold without a drag event
    // in between.
    const auto dragged = moved || e.position.getDistanceFrom (pressAt) >= kDragThreshold;
    moved = false;
    const auto plan = planStamp (e.position, dragged, e.mods.isShiftDown(), e.mods.isAltDown());
    // An Alt drag sets the direction for later stamps: from 100 down to 30 turns falling on. This
    // comes before stamp, whose message reads stampFalling. A flat drag has no direction and
    // leaves it alone.
    if (dragged && e.mods.isAltDown() && plan.from != plan.to)
    {
        stampFalling = plan.from > plan.to;
        if (onToolChanged)
            onToolChanged();
    }
    stamp (plan);
    if (dragged)
    {
        // The dragged size becomes the size of later clicks, until another drag changes it.
        stampSized = true;
        stampWidth = plan.end - plan.start;
        stampHeight = std::abs (plan.to - plan.from);
    }
    // Kept so that another click on the same spot carries on from this stamp's end, at the same
    // starting value.
    stampEnd = plan.end;
    stampFrom = plan.from;
    stampReleaseAt = e.position;
    redraw();
    return true;
}

//==============================================================================
void GridEditor::penTo (juce::Point<float> p)
{
    if (strokeColumns.empty())
        return;
    const auto area = plot();
    const auto last = (double) strokeColumns.size() - 1.0;
    // A pointer outside the plot writes to its first or last column, so the index stays in range.
    const auto columnOf = [&] (float x)
    { return (std::size_t) std::clamp (std::floor ((double) x - area.getX()), 0.0, last); };
    const auto valueOf = [&] (float y)
    {
        // The plot's bottom is 0 and its top 127, so halfway up gives 63.5; beyond the plot the
        // value is held at the limit.
        const auto v = area.getHeight() > 0.0f ? (area.getBottom() - y) / area.getHeight() * 127.0f : 0.0f;
        return std::isfinite (v) ? std::clamp (v, 0.0f, 127.0f) : 0.0f;
    };
    const auto to = columnOf (p.x);
    const auto from = columnOf (penAt.x);
    const auto toValue = valueOf (p.y);
    const auto fromValue = valueOf (penAt.y);
    // A vertical move keeps the newest value, and is handled apart because the interpolation below
    // would divide by zero.
    if (to == from)
        strokeColumns[to] = toValue;
    else
    {
        const auto lo = std::min (from, to);
        const auto hi = std::max (from, to);
        for (auto c = lo; c <= hi; ++c)
        {
            // Fills the columns a fast pointer skipped. From column 10 at value 20 to column 14 at
            // 60, column 12 has t = 0.5 and gets 40. Moving left works too, as both differences
            // are then negative.
            const auto t = (float) ((double) c - (double) from) / (float) ((double) to - (double) from);
            strokeColumns[c] = fromValue + (toValue - fromValue) * t;
        }
    }
    penAt = p;
    redraw();
}

void GridEditor::finishStroke (bool free)
{
    stroking = false;
    std::vector<vlm::edits::StrokeSample> samples;
    const auto area = plot();
    const auto columns = (int) strokeColumns.size();
    int first = -1, last = -1;
    for (int c = 0; c < columns; ++c)
    {
        const auto v = strokeColumns[(std::size_t) c];
        if (std::isnan (v))
            continue;
        // The column's centre is converted to time, to match where the trail was painted.
        samples.push_back ({ pxToX (area.getX() + (float) c + 0.5f), (double) v });
        first = first < 0 ? c : first;
        last = c;
    }
    // The samples are taken by now; clearing here removes the trail even when the stroke is given
    // up below.
    strokeColumns.clear();
    redraw();
    // A click or a purely vertical stroke fills a single column, which spans no time, so nothing
    // is drawn.
    if (samples.size() < 2)
        return;

    const auto followsHost = layer == Layer::tempo && processor.getSlotSettings (slot).followsHostTempo;
    // Columns 0 to 6 count as the left edge, and the clamp keeps the visible edge inside 0 to 1. A
    // tempo slot that follows the host is left where the stroke began.
    if (first < kEdgeColumns && ! followsHost)
        samples.front().x = std::clamp (viewStart, 0.0, 1.0);
    // In a plot 400 columns wide this covers columns 393 to 399.
    if (last >= columns - kEdgeColumns)
        samples.back().x = std::clamp (viewEnd, 0.0, 1.0);

    // Shift sets the step to 0, which passes over both grid modes and leads to the free fit below.
    const auto step = free ? 0.0 : snapStepX();
    const auto mode = pencilModeNow();
    vlm::edits::Stroke fitted;
    juce::String report;
    if (step > 0.0 && mode == vlm::mac::PencilMode::stepsOnGrid)
    {
        fitted = vlm::edits::stepStroke (samples, step);
        report = "Drew steps on the grid";
    }
    else if (step > 0.0 && mode == vlm::mac::PencilMode::linesOnGrid)
    {
        fitted = vlm::edits::lineStroke (samples, step);
        report = "Drew lines on the grid";
    }
    // Reached by the free modes, and also when a grid fit gave fewer than two points.
    if (fitted.points.size() < 2)
    {
        const auto shown = displayed();
        std::size_t outside = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown.points[i].x < samples.front().x || shown.points[i].x > samples.back().x)
                ++outside;
        const auto room = maxPoints();
        // Points outside the stroke stay, so they use up room, and two more are held back: room
        // for 100 with 30 outside leaves 68. The comparison comes first because the unsigned
        // subtraction would wrap round.
        const auto budget = room > outside + 2 ? room - outside - 2 : std::size_t { 0 };
        const auto smooth = mode == vlm::mac::PencilMode::smooth;
        fitted =
            smooth ? vlm::edits::smoothStroke (samples, budget, 2.0) : vlm::edits::thinStroke (samples, budget, 1.0);
        report = "Drew " + pointsText ((int) fitted.points.size()) + (smooth ? " in curves" : "");
    }
    if (fitted.points.size() < 2)
    {
        say ("Nothing drawn: the drawing has no room left for it", true);
        return;
    }

    const auto result = pasteFragment (fitted.points, fitted.start, false);
    // A paste that ends with another status changed nothing and gets no message here.
    if (result.status == vlm::edits::PasteStatus::full)
        say ("Nothing drawn: " + fullText(), true);
    else if (result.status == vlm::edits::PasteStatus::pasted || result.status == vlm::edits::PasteStatus::cut)
        say (report, false);
}

vlm::edits::PasteResult GridEditor::pasteFragment (const vlm::edits::Fragment& fragment, double at, bool keepSelection)
{
    // The paste works on a copy, so the early returns below leave the stored drawing as it was.
    auto clip = displayed();
    const auto result = vlm::edits::pasteAt (clip, fragment, at, 1.0);
    if (result.status != vlm::edits::PasteStatus::pasted && result.status != vlm::edits::PasteStatus::cut)
        return result;
    if (clip.size() > maxPoints())
        return { vlm::edits::PasteStatus::full, -1, -1, 0.0 }; // a tempo curve holds fewer points than a drawing
    apply (clip);
    // The selection is set after apply, because these indices count points in the pasted clip. The
    // pencil asks for none, and old indices could mark the wrong points.
    if (keepSelection)
    {
        select (result.first, result.last);
        marker = result.end;
    }
    else
        selection.reset();
    return result;
}

//==============================================================================
GridEditor::StampPlan GridEditor::planStamp (juce::Point<float> p, bool dragged, bool free, bool followDrag) const
{
    const auto step = snapStepX();
    // With no grid, a sixteenth of the visible width: 0.0625 when the whole lane is in view.
    const auto defaultWidth = step > 0.0 ? step : (viewEnd - viewStart) / 16.0;
    const auto width = stampSized ? stampWidth : defaultWidth;
    StampPlan plan;
    if (dragged)
    {
        const auto x = snapX (pxToX (p.x), free);
        const auto v = (float) snapValue (pxToV (p.y));
        plan.start = std::min (x, stampAnchorX);
        plan.end = std::max (x, stampAnchorX);
        const auto lo = std::min (v, stampAnchorValue);
        const auto hi = std::max (v, stampAnchorValue);
        // Alt keeps the pointer's own path, read from left to right. Pressed at 100 and released
        // further right at 30, the stamp falls from 100 to 30; released to the left instead, it
        // rises from 30 to 100.
        if (followDrag)
        {
            const auto leftIsRelease = x < stampAnchorX;
            plan.from = leftIsRelease ? v : stampAnchorValue;
            plan.to = leftIsRelease ? stampAnchorValue : v;
        }
        else
        {
            // Without Alt the drag gives only the range, and the tool's direction decides which
            // end comes first.
            plan.from = stampFalling ? hi : lo;
            plan.to = stampFalling ? lo : hi;
        }
        // A vertical drag, or one whose ends snap to the same time, would have no width, so it
        // takes the width of a click.
        if (plan.end - plan.start < 1e-9)
            plan.end = plan.start + width;
    }
    else
    {
        // Clicking again in place chains stamps: one that ran from 0.25 to 0.5 is followed by one
        // starting at 0.5, though the pointer hasn't moved.
        if (stampEnd >= 0.0 && p.getDistanceFrom (stampReleaseAt) <= kChainDistance)
        {
            plan.start = stampEnd;
            plan.from = stampFrom;
        }
        else
        {
            plan.start = snapX (pxToX (p.x), free);
            plan.from = (float) snapValue (pxToV (p.y));
        }
        plan.end = plan.start + width;
        const auto height = stampSized ? stampHeight : 127.0f;
        // The far value stops at the range's edge: rising by 50 from 100 gives 127. Before any
        // drag the height is the full 127, so a rising stamp reaches the top from any start.
        plan.to = std::clamp (stampFalling ? plan.from - height : plan.from + height, 0.0f, 127.0f);
    }
    // Counted from the final width, after the widening of an empty drag.
    if (stampShape)
        plan.cycles = cyclesFor (*stampShape, plan.end - plan.start, step);
    return plan;
}

void GridEditor::stamp (const StampPlan& plan)
{
    if (! editable() || ! stampShape)
        return;
    const auto shape = *stampShape;
    const auto fragment = vlm::shapes::make (shape, plan.end - plan.start, plan.from, plan.to, plan.cycles);
    const auto result = pasteFragment (fragment, plan.start, true);
    switch (result.status)
    {
    case vlm::edits::PasteStatus::atEnd:
        say ("Nothing stamped: that's the end of the automation", true);
        break;
    case vlm::edits::PasteStatus::full:
        say ("Nothing stamped: " + wontFit (plan.cycles) + fullText(), true);
        break;
    case vlm::edits::PasteStatus::pasted:
    case vlm::edits::PasteStatus::cut:
    {
        const auto cut = result.status == vlm::edits::PasteStatus::cut;
        say ("Stamped: " + juce::String (vlm::shapes::nameOf (shape)) + direction (stampFalling) +
                 cyclesText (plan.cycles) + (cut ? ", cut at the end" : ""),
             cut);
        break;
    }
    case vlm::edits::PasteStatus::none:
        break;
    }
}

//==============================================================================
bool GridEditor::canInsertShape() const
{
    if (! editable())
        return false;
    const auto clip = displayed();
    const auto [first, last] = vlm::edits::detail::firstAndLast (vlm::edits::detail::within (clip, selection));
    // Needs two selected points at different times; two on one vertical edge span nothing. The
    // test on first must come before the indexing, because it can be negative.
    return first >= 0 && first != last && clip.points[(std::size_t) first].x < clip.points[(std::size_t) last].x;
}

void GridEditor::insertShape (vlm::shapes::Shape shape, bool falling)
{
    if (! canInsertShape())
    {
        say ("Insert Shape fills a selection that spans some time", false);
        return;
    }
    const auto clip = displayed();
    const auto span = vlm::edits::spanOf (clip, vlm::edits::detail::within (clip, selection));
    auto low = span.low, high = span.high;
    // A nearly flat selection gives the shape no height, so it uses the full range: points all at
    // 64 are replaced by a shape from 0 to 127.
    if (high - low < 1.0)
        low = 0.0, high = 127.0;
    const auto width = span.end - span.start;
    const auto cycles = cyclesFor (shape, width, snapStepX());
    const auto fragment =
        vlm::shapes::make (shape, width, (float) (falling ? high : low), (float) (falling ? low : high), cycles);
    const auto result = pasteFragment (fragment, span.start, true);
    if (result.status == vlm::edits::PasteStatus::full)
        say ("Nothing inserted: " + wontFit (cycles) + fullText(), true);
    else if (result.status == vlm::edits::PasteStatus::pasted || result.status == vlm::edits::PasteStatus::cut)
        say ("Inserted: " + juce::String (vlm::shapes::nameOf (shape)) + direction (falling) + cyclesText (cycles),
             false);
}

void GridEditor::insertLinked (vlm::shapes::Linked kind)
{
    if (! canInsertShape())
    {
        say ("Insert Shape fills a selection that spans some time", false);
        return;
    }
    const auto clip = displayed();
    const auto span = vlm::edits::spanOf (clip, vlm::edits::detail::within (clip, selection));
    const auto& firstPoint = clip.points[(std::size_t) span.first];
    const auto& lastPoint = clip.points[(std::size_t) span.last];
    const auto before = span.start - 1e-6;
    // Reads the curve a hair before the selection, so the shape joins what lies outside it. Where
    // a vertical step leads up to the first selected point, that is the value on the step's near
    // side. At the start of the lane, or with nothing before, the first point's own value serves.
    const auto from = span.start > 1e-6 && before > clip.points[0].x ? vlm::edits::detail::valueAt (clip, before)
                                                                     : (double) firstPoint.value;
    // The same at the right end, with the last point's value used when the selection reaches the
    // end of the lane.
    const auto to =
        span.end < 0.999999 ? vlm::edits::detail::valueAt (clip, span.end + 1e-6) : (double) lastPoint.value;
    const auto fragment = vlm::shapes::make (kind, span.end - span.start, (float) from, (float) to);
    const auto result = pasteFragment (fragment, span.start, true);
    if (result.status == vlm::edits::PasteStatus::full)
        say ("Nothing inserted: " + fullText(), true);
    else if (result.status == vlm::edits::PasteStatus::pasted || result.status == vlm::edits::PasteStatus::cut)
        say ("Inserted: " + juce::String (vlm::shapes::nameOf (kind)), false);
}

} // namespace vlm::ui
