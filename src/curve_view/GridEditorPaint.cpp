/*
 * Paints the editor from its current state. paint fetches the displayed clip once and passes it
 * on, so the layers of a frame agree with each other, and the order of the calls decides what
 * covers what. Layers in the plot are clipped to it with a small margin, and they share one
 * mapping from curve position and value to pixels. paintHover both draws and returns the position
 * and value to print, because the readout lies above the plot and is painted after the clipping
 * ends. Key presses are also received here and passed on.
 */
#include "curve_view/GridEditor.h"

#include "curve_view/NoteGlyph.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/Glow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>

// The editor's painting, layer by layer: frame, headline, overview, status line, then inside the
// plot the paste marker, the curve behind, the curve, the play position, bend handles, points,
// the selection box, the hover dot and the box-selection band, and the pointer readout.
namespace vlm::ui
{
namespace
{
const char* const kFamily = "Segoe UI Variable Text";

juce::Font kitFont (float size)
{
    return fwk::ui::text::font (kFamily, size, false);
}
} // namespace

void GridEditor::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto& t = *theme;
    const auto area = plot();
    const auto edits = editable();

    // 1. Frame.
    const auto bounds = getLocalBounds().toFloat();
    // The half-pixel inset puts the one-pixel outline on whole pixels instead of blurring it over
    // two. A component smaller than a pixel gets size 0 rather than a negative one.
    const auto frame = juce::Rectangle<float> (0.5f, 0.5f, std::max (0.0f, bounds.getWidth() - 1.0f),
                                               std::max (0.0f, bounds.getHeight() - 1.0f));
    g.setColour (t.fieldBackground);
    g.fillRoundedRectangle (frame, 7.0f);
    // The focus ring is for editable lanes. Its centre lies 1 pixel inside the edge and it is 1.5
    // wide, so it covers 0.25 to 1.75 and is not cut off by the component's bounds.
    if (edits && hasKeyboardFocus (false))
    {
        g.setColour (t.focusRing);
        g.drawRoundedRectangle (frame.reduced (0.5f), 7.0f, 1.5f);
    }
    else
    {
        g.setColour (t.fieldOutline);
        g.drawRoundedRectangle (frame, 7.0f, 1.0f);
    }

    // 2. Grid.
    paintGrid (g, area);

    // 3. Headline.
    g.setFont (kitFont (11.0f));
    drawNoteText (g, headline, { area.getX(), 9.0f, 0.66f * area.getWidth(), 14.0f }, juce::Justification::centredLeft,
                  t.textSecondary, true);

    // 4. Overview strip; 5. status line.
    const auto shown = displayed();
    paintOverview (g, shown);
    if (status.isNotEmpty())
    {
        g.setFont (kitFont (11.0f));
        g.setColour (statusWarning ? t.warning : t.textSecondary);
        placeText (g, status, { area.getRight() - 440.0f, 9.0f, 440.0f, 14.0f }, juce::Justification::centredRight,
                   true);
    }

    // With no points, the frame, grid, headline, overview and status have still been painted; the
    // layers below would have nothing to draw.
    if (shown.size() == 0)
        return;

    std::optional<std::pair<double, double>> readout;
    {
        // Restores the clip region at the end of this block, which lets the readout be drawn
        // outside the plot.
        const juce::Graphics::ScopedSaveState inside (g);
        // The margin of 7 pixels keeps points on the plot's edge whole: a highlighted circle
        // reaches 5.5 pixels from its centre, plus 0.75 for half its outline.
        g.reduceClipRegion (area.expanded (7.0f).getSmallestIntegerContainer());

        // The marker is skipped outside the view, since its arrow could otherwise show up in the
        // margin.
        if (edits && viewStart <= marker && marker <= viewEnd)
            paintMarker (g);
        paintGhost (g, area);
        if (shown.size() >= 2)
            paintCurve (g, shown);
        // A negative progress means there is no play position to show.
        if (playProgress >= 0.0f)
            paintPlay (g, shown);
        if (edits && shown.size() >= 2)
            paintBendHandles (g, shown);
        paintPoints (g, shown);
        paintBox (g);
        paintPointLabels (g, shown, area);
        paintTools (g);
        readout = paintHover (g, shown);
    }

    // The status text and the readout share the top right corner, so the readout gives way while
    // there is a status.
    if (status.isEmpty() && readout)
        paintReadout (g, readout->first, readout->second);
}

// Draws a dashed line, 3 pixels in every 6 with the last dash cut at the plot's bottom, and an
// arrow on top.
void GridEditor::paintMarker (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    // Rounding and then adding a half gives the centre of a pixel column: 120.3 becomes 120.5, and
    // the dashes, drawn from x - 0.5, fill column 120 exactly.
    const auto x = std::round (xToPx (marker)) + 0.5f;
    const auto colour = theme->textSecondary.withMultipliedAlpha (0.7f);
    g.setColour (colour);
    // A 1-px line on the pixel grid: its dashes are filled 1-px rectangles.
    for (auto y = area.getY(); y < area.getBottom(); y += 6.0f)
        g.fillRect (x - 0.5f, y, 1.0f, std::min (3.0f, area.getBottom() - y));
    juce::Path arrow;
    arrow.addTriangle (x - 4.0f, area.getY() - 1.0f, x + 4.0f, area.getY() - 1.0f, x, area.getY() + 5.0f);
    g.fillPath (arrow);
}

// Builds one path through the visible segments and uses it twice, closed along the bottom for the
// fill and open for the strokes.
void GridEditor::paintCurve (juce::Graphics& g, const vlm::DrawnClip& shown) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    const auto span = viewEnd - viewStart;
    juce::Path line;
    bool started = false;
    juce::Point<float> first, last;
    // Adds a point to the path and remembers the first and last ones, from which the fill later
    // drops to the bottom edge.
    const auto to = [&] (double x, double v)
    {
        const juce::Point<float> at { xToPx (x), vToPx (v) };
        if (! started)
        {
            line.startNewSubPath (at);
            first = at;
            started = true;
        }
        else
            line.lineTo (at);
        last = at;
    };

    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    {
        const auto& a = shown.points[i];
        const auto& b = shown.points[i + 1];
        // Skips just the segments wholly outside the view; those that cross its edge are cut to it
        // below.
        if (a.x > viewEnd || b.x < viewStart)
            continue;
        // Two points at the same x form a vertical jump. It is drawn directly, as there is no
        // width to sample.
        if (b.x <= a.x)
        {
            to (a.x, a.value);
            to (b.x, b.value);
        }
        else if (a.shape == 7)
        {
            // Shape 7 holds the left value up to the next point and then jumps. The jump is left
            // out when that point is beyond the view, as it would otherwise appear at the right
            // edge.
            to (std::max (viewStart, (double) a.x), a.value);
            to (std::min (viewEnd, (double) b.x), a.value);
            if (b.x <= viewEnd)
                to (b.x, b.value);
        }
        else
        {
            const auto lo = std::max (viewStart, (double) a.x);
            const auto hi = std::min (viewEnd, (double) b.x);
            // One step for every 1.5 pixels: a segment filling half of a 600 pixel plot is 300
            // pixels wide and gets 200 steps. The lower limit of 1 prevents a division by zero for
            // a sliver, and the upper one bounds the work.
            auto n = (int) ((hi - lo) / span * area.getWidth() / 1.5);
            n = std::clamp (n, 1, 2000);
            for (int k = 0; k <= n; ++k)
            {
                // Computed from the step number rather than by adding up, so rounding does not
                // build up and the last step lands on the segment's end.
                const auto x = lo + k * (hi - lo) / n;
                to (x, vlm::edits::detail::segmentValueAt (a, b, x));
            }
        }
    }
    if (! started)
        return;

    const auto on = settings.enabled;
    // A copy, because the closing edges belong to the fill; stroking them would outline the bottom
    // and sides as well.
    auto fill = line;
    fill.lineTo (last.x, area.getBottom());
    fill.lineTo (first.x, area.getBottom());
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (theme->accent.withMultipliedAlpha (on ? 0.2f : 0.06f), 0.0f, area.getY(),
                                             theme->accent.withAlpha (0.0f), 0.0f, area.getBottom(), false));
    g.fillPath (fill);

    const auto stroke = [&] (juce::Colour c, float width)
    {
        g.setColour (c);
        g.strokePath (line, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    if (on)
    {
        // The wide, faint strokes come first, so the solid line lies on top of its own glow. A
        // disabled curve gets a single stroke without glow.
        stroke (theme->glow.withMultipliedAlpha (0.025555553f), 5.8f);
        stroke (theme->glow.withMultipliedAlpha (0.10222221f), 3.8f);
        stroke (theme->accent, 1.8f);
    }
    else
        stroke (theme->knobMark, 1.8f);
}

void GridEditor::paintPlay (juce::Graphics& g, const vlm::DrawnClip& shown) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    const auto x = xToPx (playProgress);
    // Leaves early when the position is scrolled out of sight, with the same 7 pixel margin as for
    // points and bend handles.
    if (x < area.getX() - 7.0f || x > area.getRight() + 7.0f)
        return;
    const juce::Graphics::ScopedSaveState clipped (g);
    // Tighter than the clipping set in paint: the glow of the play line stops at the plot's edge.
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    const juce::Rectangle<float> column { std::round (x - 0.5f), std::round (area.getY()), 1.0f,
                                          std::round (area.getHeight()) };
    fwk::ui::drawGlow (g, column, 0.5f, 3.0f, theme->glow);
    g.setColour (theme->accentBright);
    g.fillRect (column);
    // A negative playValue leaves the line without a dot. The dot's height is taken from the drawn
    // curve and not from playValue, so it sits on the line as painted.
    if (playValue >= 0)
    {
        const juce::Point<float> dot { std::round (x),
                                       std::round (vToPx (vlm::edits::detail::valueAt (shown, playProgress))) };
        fwk::ui::drawGlow (g, dot, 4.5f, 6.0f, theme->glow);
        g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (dot));
    }
}

void GridEditor::paintBendHandles (juce::Graphics& g, const vlm::DrawnClip& shown) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    // Worked out once for the clip and reused for each handle instead of being rebuilt inside the
    // loop.
    const auto engine = engineClip (shown);
    for (int s = 0; s + 1 < (int) shown.size(); ++s)
    {
        if (! hasBendHandle (shown, s))
            continue;
        const auto h = bendHandle (shown, engine, s);
        if (h.x < area.getX() - 7.0f || h.x > area.getRight() + 7.0f)
            continue;
        // The drag is tested as well because JUCE sends no mouseMove while a button is down, so
        // hover alone could not follow a handle being dragged.
        const auto hot =
            (hover.kind == HitKind::bend && hover.index == s) || (drag.kind == HitKind::bend && drag.index == s);
        const auto size = hot ? 4.5f : 3.5f;
        juce::Path diamond;
        diamond.startNewSubPath (h.x, h.y - size);
        diamond.lineTo (h.x + size, h.y);
        diamond.lineTo (h.x, h.y + size);
        diamond.lineTo (h.x - size, h.y);
        diamond.closeSubPath();
        // The background fill hides the curve behind the diamond, so its outline stays readable.
        g.setColour (theme->fieldBackground);
        g.fillPath (diamond);
        // Shape 4 is Bend in the menu, so segments that are bent stand out from those whose handle
        // is just on offer.
        g.setColour (hot                                        ? theme->accentBright
                     : shown.points[(std::size_t) s].shape == 4 ? theme->accent
                                                                : theme->textMuted);
        g.strokePath (diamond, juce::PathStrokeType (1.2f));
    }
}

void GridEditor::paintPoints (juce::Graphics& g, const vlm::DrawnClip& shown) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    const auto edits = editable();
    // dragPoint, when set, takes the place of the index pressed. paintHover uses the same rule, so
    // the highlighted point is the one whose numbers are shown.
    const auto dragged = dragPoint >= 0 ? dragPoint : drag.index;
    for (int i = 0; i < (int) shown.size(); ++i)
    {
        const juce::Point<float> at { xToPx (shown.points[(std::size_t) i].x),
                                      vToPx (shown.points[(std::size_t) i].value) };
        if (at.x < area.getX() - 7.0f || at.x > area.getRight() + 7.0f)
            continue;
        const auto hot =
            (hover.kind == HitKind::point && hover.index == i) || (drag.kind == HitKind::point && i == dragged);
        // Lanes that are not editable show no selection, even if bits are still set.
        const auto chosen = edits && selection.test ((std::size_t) i);
        if (hot)
            fwk::ui::drawGlow (g, at, 5.5f, 6.0f, theme->glow);
        const auto circle = juce::Rectangle<float> (hot ? 11.0f : 9.0f, hot ? 11.0f : 9.0f).withCentre (at);
        // Being selected takes precedence over being hovered for the colour; a selected point
        // under the mouse still shows its glow and larger circle.
        g.setColour (chosen ? theme->accent : hot ? theme->accentBright : theme->gridDot);
        g.fillEllipse (circle);
        g.setColour (chosen ? theme->accentBright : hot || settings.enabled ? theme->accent : theme->knobMark);
        g.drawEllipse (circle, 1.5f);
    }
}

void GridEditor::paintBox (juce::Graphics& g) const
{
    const auto box = boxArea();
    // Written as a negated test so that a size that is not a number also ends the method, just
    // like an empty box.
    if (! (box.getWidth() > 0.0f && box.getHeight() > 0.0f))
        return;
    const auto theme = fwk::ui::theme::current();
    g.setColour (theme->accent.withMultipliedAlpha (0.05f));
    g.fillRect (box);
    g.setColour (theme->focusRing);
    g.drawRect (box, 1.0f);
    for (int k = 0; k < 8; ++k)
        if (const auto h = getHandle (k))
        {
            const auto hot = (hover.kind == HitKind::handle && hover.index == k) ||
                             (drag.kind == HitKind::handle && drag.index == k);
            // Handles 0 to 3 are 7 pixels wide and the others 6, with 2 more when highlighted, so
            // handle 5 grows from 6 to 8.
            const auto side = (k < 4 ? 7.0f : 6.0f) + (hot ? 2.0f : 0.0f);
            const auto square = juce::Rectangle<float> (side, side).withCentre (*h);
            g.setColour (hot ? theme->accentBright : theme->fieldBackground);
            g.fillRect (square);
            g.setColour (hot ? theme->accentBright : theme->accent);
            g.drawRect (square, 1.2f);
        }
}

// Returns the position and value for the readout, or nothing when the pointer is outside the plot
// or a bend, handle or box drag is running.
std::optional<std::pair<double, double>> GridEditor::paintHover (juce::Graphics& g, const vlm::DrawnClip& shown) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    const auto inside = area.contains (pointer);
    std::optional<std::pair<double, double>> readout;

    if (drag.kind == HitKind::point && shown.size() > 0)
    {
        // While a point is dragged, the numbers come from the clip and not from the pointer, so
        // they show the value as stored. The clamp keeps the index valid if the clip has become
        // shorter since the press.
        const auto i = (std::size_t) std::clamp (dragPoint >= 0 ? dragPoint : drag.index, 0, (int) shown.size() - 1);
        readout = std::pair { (double) shown.points[i].x, (double) shown.points[i].value };
    }
    else if (inside && drag.kind == HitKind::none && ! boxMoved)
    {
        // Maps the pointer to a position from 0 to 1. Off the line, the height gives a value from
        // 0 to 127: 50 pixels above the bottom of a 200 pixel plot reads 31.75.
        auto x = std::clamp (viewStart + (pointer.x - area.getX()) / area.getWidth() * (viewEnd - viewStart), 0.0, 1.0);
        if (hover.kind == HitKind::line && ! boxSelecting && ! stampShape)
        {
            // The same snapping as for a click on the line, so in an editable lane the ring shows
            // where a click would put the new point.
            x = snapX (x, juce::ModifierKeys::currentModifiers.isShiftDown());
            const auto v = vlm::edits::detail::valueAt (shown, x);
            g.setColour (theme->accentBright.withMultipliedAlpha (0.8f));
            g.drawEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre ({ xToPx (x), vToPx (v) }), 1.2f);
            readout = std::pair { x, v };
        }
        else
            readout = std::pair { x, std::clamp ((double) (area.getBottom() - pointer.y) / area.getHeight() * 127.0,
                                                 0.0, 127.0) };
    }

    if (boxMoved)
    {
        // The two corners may come in either order, as the drag can go in any direction. The band
        // is cut to the plot plus 4 pixels when the pointer leaves it.
        const auto band = juce::Rectangle<float> (pressAt, pointer).getIntersection (area.expanded (4.0f));
        g.setColour (theme->accent.withMultipliedAlpha (0.08f));
        g.fillRect (band);
        g.setColour (theme->focusRing);
        g.drawRect (band, 1.0f);
    }
    return readout;
}

void GridEditor::paintReadout (juce::Graphics& g, double x, double v) const
{
    const auto theme = fwk::ui::theme::current();
    const auto area = plot();
    juce::String value;
    if (layer == Layer::tempo)
    {
        const auto [range, base] = tempoView();
        // The value from 0 to 127 is spread over the visible tempo range and scaled by the base:
        // with a range of 0.5 to 1.5 and a base of 120, 63.5 gives 1.0 and prints 120.
        value = vlm::trimmedNumber ((range.low + ((double) range.high - range.low) * v / 127.0) * base);
    }
    else if (const auto scale = deskScale())
        value = valueText (v, scale);
    else
        value = juce::String ((int) std::round (v));
    g.setFont (kitFont (9.6f));
    g.setColour (theme->textMuted);
    placeText (g, positionText (x) + "    " + value, { area.getRight() - 220.0f, 10.0f, 220.0f, 12.0f },
               juce::Justification::centredRight, false);
}

//==============================================================================
bool GridEditor::keyPressed (const juce::KeyPress& key)
{
    // An empty answer from the handler means the key is not its concern and goes on to keyAction.
    // An answer of false is final too: it reports the key as unused without trying keyAction.
    if (keyPreHandler)
        if (const auto taken = keyPreHandler (key))
            return *taken;
    return keyAction (key);
}

} // namespace vlm::ui
