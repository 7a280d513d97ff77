/*
 * Paints the value and time lines, then the labels of the curve's points. Each grid line arrives
 * with its ink and an optional label and is mapped to pixels here. For the points, the painter
 * first collects what labels must keep clear of: the dots, the dragged point's box, the selection
 * handles, the ghost caption and the curve itself. It then ranks the points, lets the placement
 * choose spots and draws the labels placed. The painted labels and the spots are kept in members,
 * so painting points changes the editor's state while painting the grid does not.
 */
#include "curve_view/GridEditor.h"

#include "curve_editor/GridLines.h"
#include "curve_editor/LabelSpots.h"
#include "curve_view/NoteGlyph.h"
#include "model/ValueTexts.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>

// The grid behind the curve and the labels beside its points. Where lines and labels go is
// decided by the pure lists and placement of the curve editor; this file only turns them into
// pixels and keeps the label caches the tests and the next paint read.
namespace vlm::ui
{
namespace
{
const char* const kFamily = "Segoe UI Variable Text";

juce::Font kitFont (float size)
{
    return fwk::ui::text::font (kFamily, size, false);
}

/** The width of the text's glyphs as drawn, without the font's side bearings of spaces. */
float glyphWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

// The plain stripe ink leaves the switch and shares the final return, which also gives the
// function a result for a value outside the enum.
juce::Colour inkOf (const fwk::ui::theme::Theme& t, vlm::grid::LineInk ink)
{
    switch (ink)
    {
    case vlm::grid::LineInk::wash:
        return t.hoverWash;
    case vlm::grid::LineInk::minor:
        return t.stripe.withMultipliedAlpha (0.6f);
    case vlm::grid::LineInk::snap:
        return t.stripe.withMultipliedAlpha (0.55f);
    case vlm::grid::LineInk::stripe:
        break;
    }
    return t.stripe;
}

vlm::labels::Box boxOf (juce::Rectangle<float> r) noexcept
{
    return { r.getX(), r.getY(), r.getWidth(), r.getHeight() };
}

juce::Rectangle<float> rectOf (const vlm::labels::Box& b) noexcept
{
    return { b.x, b.y, b.w, b.h };
}
} // namespace

void GridEditor::paintGrid (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto theme = fwk::ui::theme::current();
    const auto& t = *theme;
    const auto font = kitFont (9.6f);
    g.setFont (font);

    std::vector<vlm::grid::ValueLine> values;
    // The tempo layer has its own range and comes first; the lane uses the console scale if there
    // is one and plain values otherwise.
    if (layer == Layer::tempo)
    {
        const auto [range, base] = tempoView();
        values = vlm::grid::tempoLines (range.low, range.high, base);
    }
    else if (const auto scale = deskScale())
        values = vlm::grid::consoleLines (*scale);
    else
        values = vlm::grid::plainLines();

    for (const auto& line : values)
    {
        const auto y = vToPx (line.value);
        g.setColour (inkOf (t, line.ink));
        // The line is rounded to a whole pixel so that it stays one crisp row, while its label is
        // centred on the exact position.
        g.fillRect (area.getX(), std::round (y), area.getWidth(), 1.0f);
        if (line.label.isEmpty())
            continue;
        g.setColour (line.labelInk == vlm::grid::LabelInk::secondary ? t.textSecondary : t.textFaint);
        placeText (g, line.label, { 0.0f, y - 6.0f, area.getX() - 8.0f, 12.0f }, juce::Justification::centredRight,
                   false);
    }

    const auto frame = timing();
    vlm::grid::TimeFrame f;
    // A floor on the length keeps a zero or tiny duration from reaching the line maths.
    f.seconds = std::max (frame.seconds, vlm::timing::kShortest);
    f.quarters = frame.quarters;
    f.barQuarters = frame.barQuarters;
    f.beatQuarters = gridBeat (settings.signature);
    f.snapStep = snapStepX();
    f.viewStart = viewStart;
    f.viewEnd = viewEnd;
    f.width = area.getWidth();
    for (const auto& line : vlm::grid::timeLines (f))
    {
        const auto x = xToPx (line.x);
        g.setColour (inkOf (t, line.ink));
        g.fillRect (std::round (x), area.getY(), 1.0f, area.getHeight());
        if (line.label.isEmpty())
            continue;
        const auto px = x + 3.0f;
        // The line above is already drawn; just its text is dropped when it would start left of
        // the plot or run more than 10 px past the right edge.
        if (px < area.getX() - 1.0f || px + glyphWidth (font, line.label) > area.getRight() + 10.0f)
            continue;
        g.setColour (t.textFaint);
        placeText (g, line.label, { px, area.getBottom() + 5.0f, 60.0f, 12.0f }, juce::Justification::centredLeft,
                   false);
    }
}

// The order matters here: the dragged point's label is placed first and becomes an obstacle, so
// the other labels give way to it. The spots from the last paint go into the placement, and the
// new ones replace them.
void GridEditor::paintPointLabels (juce::Graphics& g, const vlm::DrawnClip& shown, juce::Rectangle<float> area)
{
    // Both caches are emptied before the early return, so an empty clip leaves no labels from an
    // earlier paint behind.
    labels.clear();
    dragLabel.reset();
    // Points past the label limit get neither a dot in the scene nor a label, and the indices
    // below all stay under n.
    const auto n = std::min ((int) shown.size(), vlm::labels::kMaxLabelled);
    if (n == 0)
        return;

    const auto theme = fwk::ui::theme::current();
    const auto& t = *theme;
    const auto [range, base] = tempoView();
    const auto scale = deskScale();
    // The range and base are captured as new variables because C++17 lambdas can't capture
    // structured bindings by name.
    const auto textOf = [&, range = range, base = base] (int i)
    {
        const auto v = (double) shown.points[(std::size_t) i].value;
        // Tempo points store 0 to 127 across the shown range: with a range of 0.5 to 2, a base of
        // 120 and a value of 63.5, the text reads 150.
        if (layer == Layer::tempo)
            return vlm::trimmedNumber ((range.low + ((double) range.high - range.low) * v / 127.0) * base);
        return valueText (v, scale);
    };
    const auto visible = [&] (float x) { return x >= area.getX() - 7.0f && x <= area.getRight() + 7.0f; };

    vlm::labels::Scene scene;
    scene.plot = boxOf (area);
    for (int i = 0; i < n; ++i)
        scene.dots.push_back ({ xToPx (shown.points[(std::size_t) i].x), vToPx (shown.points[(std::size_t) i].value) });

    // The dragged point's label: a box above the point, or below it when above leaves the plot.
    const auto dragged =
        drag.kind == HitKind::point ? std::clamp (dragPoint >= 0 ? dragPoint : drag.index, 0, n - 1) : -1;
    if (dragged >= 0 && visible (scene.dots[(std::size_t) dragged].x))
    {
        const auto at = scene.dots[(std::size_t) dragged];
        const auto font = kitFont (11.0f);
        NoteText note;
        if (layer == Layer::tempo)
        {
            // A stored unit above 5 is shown as a quarter instead of being cast to an enum value
            // out of range.
            note.unit = settings.beatUnit <= 5 ? (vlm::BeatUnit) settings.beatUnit : vlm::BeatUnit::quarter;
            note.hasGlyph = true;
            note.after = " = " + textOf (dragged);
        }
        else
            note.before = textOf (dragged);
        const auto w = std::ceil (noteTextWidth (font, note)) + 14.0f;
        // Centred on the point, then pushed in from the right edge and last from the left, so the
        // left limit wins when the box is wider than the plot.
        const auto x = std::max (std::min (at.x - w / 2.0f, area.getRight() + 6.0f - w), area.getX() + 2.0f);
        auto box = juce::Rectangle<float> (x, at.y - 31.0f, w, 20.0f);
        // The box starts 31 px above the point and is 20 px high, which leaves 11 px between them;
        // the fallback below keeps the same gap. A box too wide for the plot also ends up below.
        const auto inside = box.getY() >= area.getY() - 6.0f && box.getBottom() <= area.getBottom() + 6.0f &&
                            box.getX() >= area.getX() + 2.0f && box.getRight() <= area.getRight() + 6.0f;
        if (! inside)
            box.setY (at.y + 11.0f);
        g.setColour (t.tooltipBackground);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (t.controlOutline);
        g.drawRoundedRectangle (box.reduced (0.5f), 4.0f, 1.0f);
        g.setFont (font);
        drawNoteText (g, note, { box.getX() + 7.0f, box.getY(), w - 14.0f, 20.0f }, juce::Justification::centredLeft,
                      t.text, false);
        dragLabel = PointLabel { dragged, note.plain(), box };
        scene.obstacles.push_back (boxOf (box));
    }

    // Each visible handle blocks an 11 px square, so no label is placed with a handle under it.
    if (editable() && ! stampShape && ! pencil && ! stamping && ! boxMoved && selection.count() > 1)
        for (int k = 0; k < 8; ++k)
            if (const auto h = getHandle (k))
                scene.obstacles.push_back (boxOf (juce::Rectangle<float> (11.0f, 11.0f).withCentre (*h)));
    if (! ghostCaptionArea.isEmpty())
        scene.obstacles.push_back (boxOf (ghostCaptionArea));

    const auto viewSpan = viewEnd - viewStart;
    // Samples the shown curve at pixel positions, so labels can keep away from the line between
    // the points and not just from the dots.
    scene.envelope = vlm::labels::envelopeOf (scene.dots, area.getX(), area.getRight(),
                                              [&] (float px)
                                              {
                                                  const auto x =
                                                      viewStart + (px - area.getX()) / area.getWidth() * viewSpan;
                                                  return vToPx (vlm::edits::detail::valueAt (shown, x));
                                              });

    // Who is labelled first: the hovered point, then the ends (lane) or the selection (tempo),
    // then the others; the lane's inner points only while asked for.
    const auto drawn = settings.curve == (uint8_t) vlm::CurveKind::drawn;
    // A lower class is placed earlier and so has first choice of the free spots. The tempo layer
    // gives 0 to 2; on the lane, a selected inner point counts as 2 only while the curve is a
    // drawn one.
    const auto classOf = [&] (int i)
    {
        if (hover.kind == HitKind::point && hover.index == i)
            return 0;
        if (layer == Layer::tempo)
            return selection.test ((std::size_t) i) ? 1 : 2;
        if (i == 0 || i == (int) shown.size() - 1)
            return 1;
        return drawn && selection.test ((std::size_t) i) ? 2 : 3;
    };
    const auto innerShown = optionHeld || everyValue;
    std::vector<int> order;
    // Four passes over the points sort them by class and keep index order within a class. The
    // dragged point is left out because its box is already painted, and class 3 is dropped on the
    // lane unless inner values are asked for.
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 0; i < n; ++i)
            if (i != dragged && classOf (i) == pass && visible (scene.dots[(std::size_t) i].x) &&
                (pass < 3 || layer == Layer::tempo || innerShown))
                order.push_back (i);

    const auto font = kitFont (10.0f);
    std::vector<juce::String> texts ((std::size_t) n);
    // Measuring a label also stores its text. The painting loop below reads texts by index, so a
    // placed label must have been measured through this function first.
    const auto width = [&] (int i)
    {
        texts[(std::size_t) i] = textOf (i);
        return glyphWidth (font, texts[(std::size_t) i]);
    };
    // Gives the placement the spots and label count of the previous paint, which are then
    // overwritten with what it leaves in memory.
    vlm::labels::Memory memory { labelSpots, labelCount };
    const auto placed = vlm::labels::placeLabels (scene, order, width, memory);
    labelSpots = memory.spots;
    labelCount = memory.count;

    g.setFont (font);
    for (const auto& p : placed)
    {
        const auto hovered = hover.kind == HitKind::point && hover.index == p.index;
        // A disabled slot mutes its labels even under the pointer; the hover colour applies only
        // while it is enabled.
        g.setColour (! settings.enabled ? t.textMuted : hovered ? t.text : t.textSecondary);
        const auto box = rectOf (p.box);
        placeText (g, texts[(std::size_t) p.index], box, juce::Justification::centred, false);
        labels.push_back ({ p.index, texts[(std::size_t) p.index], box });
    }
}

} // namespace vlm::ui
