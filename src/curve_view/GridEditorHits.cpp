/*
 * Answers what the pointer is on and where the box and bend handles sit. findTarget tries the
 * targets in a fixed order and returns the first that fits, so an earlier kind hides a later one
 * at the same pixel. The methods that place handles also serve the hit test, and the label
 * painting uses getHandle too, so a change of geometry reaches them together. Distances are
 * measured in pixels and so don't change with zoom. Nothing here changes the editor; the results
 * follow from the displayed clip, the selection and the current tool.
 */
#include "curve_view/GridEditor.h"

#include "engine/UnitCurve.h"

#include <algorithm>
#include <cmath>

// What lies under a pixel: the selection box's handles, points, bend handles, the line and the
// empty plot, in that order. Evaluates at most 256 points, 255 handles and 17 curve samples; no
// allocation.
namespace vlm::ui
{
namespace
{
constexpr float kHandleRadius = 6.0f;
constexpr float kHandleReach = 10.0f;
constexpr float kPointRadius = 8.0f;
constexpr float kLineDistance = 6.0f;
constexpr float kBoxMargin = 7.0f;
constexpr float kBendMinWidth = 18.0f;

/** Inside r grown by `by`: left and top inclusive, right and bottom exclusive. */
bool insideGrown (juce::Rectangle<float> r, float by, juce::Point<float> p)
{
    return r.expanded (by).contains (p);
}

} // namespace

double GridEditor::engineValueAt (const fwk::dsp::AutomationClip& clip, double x) noexcept
{
    // The stored count is capped by the array's size, so a count that is too large can't index
    // past the points.
    const auto n = std::min (clip.count, clip.points.size());
    if (n == 0)
        return 0.0;
    const auto& p = clip.points;
    // Outside the points the curve holds its first or last value. This also covers a clip with a
    // single point, so at least two remain below.
    if (x <= p[0].x)
        return p[0].y;
    if (x >= p[n - 1].x)
        return p[n - 1].y;
    std::size_t k = 0;
    // Stops at the last segment at the latest. Where several points share an x, the search passes
    // on to the last of them, so a jump takes its later value.
    while (k + 2 < n && p[k + 1].x <= x)
        ++k;
    const auto& a = p[k];
    const auto& b = p[k + 1];
    // A segment without width would divide by zero below; its end value is used instead.
    if (! (b.x > a.x))
        return b.y;
    // The position within the segment, from 0 to 1: for points at 0.2 and 0.6, x = 0.3 gives 0.25.
    // The shape bends this before it scales the rise or fall.
    const auto t = (x - a.x) / (b.x - a.x);
    const auto shaped = fwk::dsp::windowedCurve (fwk::dsp::unitCurveFrom (a.shape), t, a.bend, a.from, a.to);
    return a.y + (b.y - a.y) * shaped;
}

juce::Rectangle<float> GridEditor::boxArea() const
{
    if (! boxShown())
        return {};
    const auto clip = displayed();
    const auto chosen = vlm::edits::detail::within (clip, selection);
    const auto [first, last] = vlm::edits::detail::firstAndLast (chosen);
    // An empty or single-point choice has no box. The empty rectangle is also the sign by which
    // getHandle gives no handles.
    if (first < 0 || first >= last)
        return {};
    const auto span = vlm::edits::spanOf (clip, chosen);
    const auto left = xToPx (clip.points[(std::size_t) first].x) - kBoxMargin;
    // The sides come from the first and last chosen points and the top and bottom from the value
    // span, each moved out by 7 px so the frame doesn't run through the points.
    const auto right = xToPx (clip.points[(std::size_t) last].x) + kBoxMargin;
    const auto top = vToPx (span.high) - kBoxMargin;
    const auto bottom = vToPx (span.low) + kBoxMargin;
    return { left, top, right - left, bottom - top };
}

bool GridEditor::boxShown() const
{
    return editable() && ! stampShape && ! pencil && ! boxMoved && ! stamping && numSelected() >= 2;
}

// The index is a fixed code shared with dragHandle: 0 left, 1 right, 2 top, 3 bottom, 4 and 5 the
// top corners, 6 and 7 the bottom ones. Renumbering here would make a drag move the wrong edge.
std::optional<juce::Point<float>> GridEditor::getHandle (int i) const
{
    const auto box = boxArea();
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || i < 0 || i > 7)
        return std::nullopt;
    const auto clip = displayed();
    const auto chosen = vlm::edits::detail::within (clip, selection);
    const auto span = vlm::edits::spanOf (clip, chosen);
    // The margin gives even a flat selection a box with some height, so the span decides: equal
    // values leave just the left and right handles, equal times just top and bottom, and corners
    // need both.
    const bool wide = span.start < span.end;
    const bool tall = span.low < span.high;
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    switch (i)
    {
    case 0:
        return wide ? std::optional (juce::Point { x, y + h / 2 }) : std::nullopt;
    case 1:
        return wide ? std::optional (juce::Point { x + w, y + h / 2 }) : std::nullopt;
    case 2:
        return tall ? std::optional (juce::Point { x + w / 2, y }) : std::nullopt;
    case 3:
        return tall ? std::optional (juce::Point { x + w / 2, y + h }) : std::nullopt;
    case 4:
        return wide && tall ? std::optional (juce::Point { x, y }) : std::nullopt;
    case 5:
        return wide && tall ? std::optional (juce::Point { x + w, y }) : std::nullopt;
    case 6:
        return wide && tall ? std::optional (juce::Point { x, y + h }) : std::nullopt;
    default:
        return wide && tall ? std::optional (juce::Point { x + w, y + h }) : std::nullopt;
    }
}

bool GridEditor::hasBendHandle (const vlm::DrawnClip& clip, int s) const
{
    if (s < 0 || s + 1 >= (int) clip.size())
        return false;
    const auto& a = clip.points[(std::size_t) s];
    const auto& b = clip.points[(std::size_t) s + 1];
    // A segment needs a real rise or fall to show a bend, so the values must differ by more than
    // 0.5, and it must be at least 18 px wide. Zooming out can therefore take a handle away.
    return a.shape != 7 && b.x > a.x && std::abs (b.value - a.value) > 0.5f &&
           xToPx (b.x) - xToPx (a.x) >= kBendMinWidth;
}

juce::Point<float> GridEditor::bendHandle (const vlm::DrawnClip& clip, const fwk::dsp::AutomationClip& engine,
                                           int s) const
{
    const auto m = ((double) clip.points[(std::size_t) s].x + clip.points[(std::size_t) s + 1].x) / 2.0;
    // The handle sits on the curve as the engine evaluates it, halfway in time, so it follows the
    // bend and not the straight line between the points.
    return { xToPx (m), vToPx (engineValueAt (engine, m)) };
}

std::optional<juce::Point<float>> GridEditor::getBendHandle (int s) const
{
    if (! editable())
        return std::nullopt;
    const auto clip = displayed();
    if (! hasBendHandle (clip, s))
        return std::nullopt;
    return bendHandle (clip, engineClip (clip), s);
}

bool GridEditor::nearLine (const vlm::DrawnClip& clip, juce::Point<float> p) const
{
    if (clip.size() < 2 || ! insideGrown (plot(), 2.0f, p))
        return false;
    juce::Point<float> previous, onLine;
    // Samples the curve at 17 neighbouring pixels and measures to the 16 pieces between them, so a
    // steep stretch is hit by its true distance and not by its vertical one. The first round just
    // sets the starting sample.
    for (int k = -8; k <= 8; ++k)
    {
        const auto px = p.x + (float) k;
        const juce::Point<float> sample { px, vToPx (vlm::edits::detail::valueAt (clip, pxToX (px))) };
        if (k > -8 && juce::Line<float> (previous, sample).getDistanceFromPoint (p, onLine) <= kLineDistance)
            return true;
        previous = sample;
    }
    return false;
}

GridEditor::Points GridEditor::segmentsWith (const vlm::DrawnClip& clip, int segment) const
{
    Points set;
    const auto count = (int) clip.size();
    if (segment < 0 || segment > count - 2)
        return set;
    set.set ((std::size_t) segment);
    const auto chosen = [this] (int i) { return selection.test ((std::size_t) i); };
    // A segment with both ends selected brings along the others selected at both ends. With points
    // 2, 3 and 4 selected, segment 2 gives 2 and 3, while segment 5 gives just itself.
    if (chosen (segment) && chosen (segment + 1))
        for (int k = 0; k + 1 < count; ++k)
            if (chosen (k) && chosen (k + 1))
                set.set ((std::size_t) k);
    return set;
}

GridEditor::Hit GridEditor::findTarget (juce::Point<float> p) const
{
    const auto area = plot();
    for (int i = 0; i < 8; ++i)
        if (const auto h = getHandle (i))
            if (insideGrown (area, kHandleReach, *h) && h->getDistanceFrom (p) <= kHandleRadius)
                return { HitKind::handle, i };

    const auto clip = displayed();
    int nearest = -1;
    float best = kPointRadius;
    for (int i = 0; i < (int) clip.size(); ++i)
    {
        const auto& point = clip.points[(std::size_t) i];
        const juce::Point<float> at { xToPx (point.x), vToPx (point.value) };
        if (at.x < area.getX() - kPointRadius || at.x > area.getRight() + kPointRadius)
            continue;
        const auto d = at.getDistanceFrom (p);
        // A distance of exactly 8 px still counts, and a tie goes to the later point, so of two
        // points in one place the one with the higher index is taken.
        if (d <= best)
        {
            best = d;
            nearest = i;
        }
    }
    if (nearest >= 0)
        return { HitKind::point, nearest };

    // Without editing, points are the one thing that can be hit: getHandle has already given no
    // handles, as the box needs an editable clip.
    if (! editable())
        return {};

    if (clip.size() >= 2)
    {
        // Converted once for the whole loop and not for each handle.
        const auto engine = engineClip (clip);
        for (int s = 0; s + 1 < (int) clip.size(); ++s)
            if (hasBendHandle (clip, s))
            {
                const auto h = bendHandle (clip, engine, s);
                if (h.x >= area.getX() - kPointRadius && h.x <= area.getRight() + kPointRadius &&
                    h.getDistanceFrom (p) <= kPointRadius)
                    return { HitKind::bend, s };
            }
    }

    if (nearLine (clip, p))
        return { HitKind::line, -1 };
    if (insideGrown (area, 4.0f, p))
        return { HitKind::area, -1 };
    return {};
}

} // namespace vlm::ui
