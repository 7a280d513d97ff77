/*
 * Paints feedback for the pencil and the stamp from the state their mouse handlers keep, and
 * stores nothing. The stamp ghost comes from planStamp, which releaseTool also uses, so the
 * preview and the written stamp follow the same rules. The pencil trail comes straight from
 * strokeColumns, before any fitting.
 */
#include "curve_view/GridEditor.h"

#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>

// The drawing tools' layers: the stamp preview that follows the pointer (with its dashed box
// while a stamp is dragged) and the pencil trail of the columns drawn so far.
namespace vlm::ui
{

void GridEditor::paintTools (juce::Graphics& g) const
{
    if (stampShape && editable())
    {
        const auto mods = juce::ModifierKeys::currentModifiers;
        // Between the press and the drag threshold neither branch runs, so no ghost shows. Alt is
        // read only for a drag, because planStamp ignores it for a click.
        if (! stamping && plot().contains (pointer))
            paintStampGhost (g, planStamp (pointer, false, mods.isShiftDown(), false), false);
        else if (stamping && moved)
            paintStampGhost (g, planStamp (pointer, true, mods.isShiftDown(), mods.isAltDown()), true);
    }

    if (! stroking || strokeColumns.empty())
        return;
    const auto area = plot();
    juce::Path trail;
    auto started = false;
    for (std::size_t i = 0; i < strokeColumns.size(); ++i)
    {
        const auto v = strokeColumns[i];
        // NaN marks a column the pencil hasn't reached; it is skipped and the trail joins its
        // neighbours.
        if (std::isnan (v))
            continue;
        const juce::Point<float> at { area.getX() + (float) i + 0.5f, vToPx (v) };
        if (started)
            trail.lineTo (at);
        else
            trail.startNewSubPath (at);
        started = true;
    }
    if (! started)
        return;
    g.setColour (fwk::ui::theme::current()->accentBright);
    g.strokePath (trail, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void GridEditor::paintStampGhost (juce::Graphics& g, const StampPlan& plan, bool dragging) const
{
    // Written as a negated comparison so that a NaN width is turned away as well as an empty one.
    if (! stampShape || ! (plan.end > plan.start))
        return;
    const auto theme = fwk::ui::theme::current();
    auto fragment = vlm::shapes::make (*stampShape, plan.end - plan.start, plan.from, plan.to, plan.cycles);
    if (fragment.size() > vlm::DrawnClip::kMaxPoints)
        fragment.resize (vlm::DrawnClip::kMaxPoints);
    vlm::DrawnClip clip;
    for (const auto& p : fragment)
        clip.add (p);
    // Only the drawing stops at 1.0; the shape keeps its full width. A plan from 0.9 to 1.1 shows
    // the first half of a shape 0.2 wide, not a squeezed one.
    const auto e = std::min (plan.end, 1.0);

    if (dragging)
    {
        const auto box =
            juce::Rectangle<float>::leftTopRightBottom (xToPx (plan.start), vToPx (std::max (plan.from, plan.to)),
                                                        xToPx (e), vToPx (std::min (plan.from, plan.to)));
        g.setColour (theme->accent.withMultipliedAlpha (0.07f));
        g.fillRect (box);
        g.setColour (theme->focusRing);
        const float dashes[] { 4.0f, 3.0f };
        for (const auto& edge : { juce::Line<float> (box.getTopLeft(), box.getTopRight()),
                                  juce::Line<float> (box.getTopRight(), box.getBottomRight()),
                                  juce::Line<float> (box.getBottomRight(), box.getBottomLeft()),
                                  juce::Line<float> (box.getBottomLeft(), box.getTopLeft()) })
            g.drawDashedLine (edge, dashes, 2, 1.0f);
    }

    // About one sample per pixel, with at least 16 for a tiny stamp and at most 4000 for a zoomed
    // one.
    const auto n = std::clamp ((int) (xToPx (e) - xToPx (plan.start)), 16, 4000);
    juce::Path shape;
    for (int k = 0; k <= n; ++k)
    {
        const auto x = plan.start + k * (e - plan.start) / n;
        // The fragment's own time starts at 0, so the plan's start is taken off before the lookup,
        // while the pixel position keeps it.
        const juce::Point<float> at { xToPx (x), vToPx (vlm::edits::detail::valueAt (clip, x - plan.start)) };
        if (k == 0)
            shape.startNewSubPath (at);
        else
            shape.lineTo (at);
    }
    g.setColour (theme->accentBright.withMultipliedAlpha (dragging ? 0.9f : 0.55f));
    g.strokePath (shape, juce::PathStrokeType (1.5f));
}

} // namespace vlm::ui
