/*
 * Lays out, hit-tests and paints a row of labelled segments. segment() is the single source of
 * geometry: painting, segmentAt and caretZone all go through it, and it works from the public
 * members on each call, so nothing here goes stale when the owner changes labels or widths. Mouse
 * moves feed setHover, which repaints only on a change. A press goes either to the caret's menu
 * callback or to a new selection.
 */
#include "ui_kit/Segmented.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/TextCaret.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{
namespace
{
// Measuring and painting share this font, so natural widths and the caret zone follow the drawn
// labels.
juce::Font segmentFont()
{
    return fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold");
}
} // namespace

Segmented::~Segmented() = default;

float Segmented::naturalSegment (int i) const
{
    // A label 30 wide asks for 30 + 24 = 54, or for 60 when minSegmentWidth is 60.
    return std::max (fwk::ui::text::width (segmentFont(), labels[i]) + 24.0f, minSegmentWidth);
}

juce::Rectangle<float> Segmented::segment (int i) const
{
    const auto t = paintedArea (*this);
    const int n = labels.size();
    if (n == 0)
        return {};
    if (! naturalWidths)
    {
        const float w = t.getWidth() / static_cast<float> (n);
        return { t.getX() + static_cast<float> (i) * w, t.getY(), w, t.getHeight() };
    }
    // Natural widths are scaled so that together they fill the track exactly. Naturals of 40, 60
    // and 100 in a 300 px track give a scale of 1.5, so segment 1 starts at 60 and is 90 wide.
    float sum = 0.0f, before = 0.0f;
    for (int k = 0; k < n; ++k)
    {
        const float natural = naturalSegment (k);
        sum += natural;
        if (k < i)
            before += natural;
    }
    const float scale = sum > 0.0f ? t.getWidth() / sum : 0.0f;
    return { t.getX() + scale * before, t.getY(), scale * naturalSegment (i), t.getHeight() };
}

int Segmented::segmentAt (juce::Point<float> p) const
{
    const int n = labels.size();
    if (n == 0 || ! getLocalBounds().toFloat().contains (p))
        return -1;
    // Only right edges are compared: a point on a shared edge belongs to the segment on its right,
    // and one left of the first segment still gives 0.
    for (int i = 0; i < n; ++i)
        if (segment (i).getRight() > p.x)
            return i;
    // Reached by a point inside the bounds but at or past the last segment's right edge.
    return n - 1;
}

juce::Rectangle<float> Segmented::caretZone() const
{
    if (! hasMenuSegment())
        return {};
    const auto s = segment (menuSegment);
    const auto layout = layOutTextWithCaret (segmentFont(), labels[menuSegment], s);
    // The zone spans at most 16 px around the caret and ends at least 6 px before the segment's
    // right edge; when that leaves no room its width is 0.
    const float left = layout.caretX - 6.5f;
    const float right = std::min (layout.caretX + 9.5f, s.getRight() - 6.0f);
    return { left, s.getY(), std::max (0.0f, right - left), s.getHeight() };
}

void Segmented::setHover (int segmentIndex, bool caret)
{
    if (segmentIndex == hoveredSegment && caret == caretHovered)
        return;
    hoveredSegment = segmentIndex;
    caretHovered = caret;
    repaint();
}

void Segmented::mouseMove (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    setHover (segmentAt (e.position), caretZone().contains (e.position));
}

void Segmented::mouseExit (const juce::MouseEvent&)
{
    setHover (-1, false);
}

void Segmented::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // Tested before the segments, because the zone lies within one and the press would otherwise
    // select it. While the menu is open the press is swallowed.
    if (caretZone().contains (e.position))
    {
        // The caret opens the owner's menu and never selects, even on an unselected segment.
        if (onSegmentMenu && ! menuOpen)
            onSegmentMenu();
        return;
    }
    const int i = segmentAt (e.position);
    if (i < 0 || i == selected)
        return;
    // Stored before the callback, so onChange already sees the new selection. Pressing the
    // selected segment again reports nothing.
    selected = i;
    repaint();
    if (onChange)
        onChange (i);
}

void Segmented::enablementChanged()
{
    // mouseMove is ignored while disabled, so a hover left from before would stay lit.
    hoveredSegment = -1;
    caretHovered = false;
    repaint();
}

void Segmented::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto t = paintedArea (*this);
    g.setColour (theme->fieldBackground);
    g.fillRoundedRectangle (t, 5.0f);
    g.setColour (theme->outline);
    g.drawRoundedRectangle (t, 5.0f, 1.0f);

    const int n = labels.size();
    // Without labels the empty track is still drawn.
    if (n == 0)
        return;
    g.setFont (segmentFont());

    for (int i = 0; i < n; ++i)
    {
        const auto s = segment (i);
        const juce::Rectangle<float> inner (s.getX() + 2.0f, s.getY() + 2.0f, std::max (0.0f, s.getWidth() - 4.0f),
                                            std::max (0.0f, s.getHeight() - 4.0f));
        const bool isSelected = i == selected;
        const bool hovered = i == hoveredSegment;
        juce::Colour textColour;
        if (isSelected)
        {
            g.setColour (theme->accentFill);
            g.fillRoundedRectangle (inner, 3.5f);
            g.setColour (theme->accent);
            // The accent bar ends 2 px above the segment's bottom, level with the lower edge of
            // the fill.
            g.fillRoundedRectangle ({ s.getX() + 7.0f, s.getBottom() - 3.5f, s.getWidth() - 14.0f, 1.5f }, 0.75f);
            textColour = theme->accentBright;
        }
        else
        {
            if (hovered)
            {
                g.setColour (theme->hoverFill);
                g.fillRoundedRectangle (inner, 3.5f);
            }
            // No divider touches the selected segment, and none stands before the first.
            if (i >= 1 && i - 1 != selected)
            {
                // With segment 1 of 0 to 3 selected, only segment 3 gets a divider.
                g.setColour (theme->hoverWash);
                g.fillRect (juce::Rectangle<float> (s.getX(), s.getY() + 5.0f, 1.0f, s.getHeight() - 10.0f));
            }
            textColour = hovered ? theme->textSecondary : theme->textMuted;
        }

        g.setColour (textColour);
        if (i == menuSegment)
        {
            // The caret takes the accent colour while its menu is open, even when its segment is
            // not selected.
            const auto caretColour = isSelected || menuOpen    ? theme->accent
                                     : caretHovered || hovered ? theme->textSecondary
                                                               : theme->textMuted;
            placeTextWithCaret (g, labels[i], s, caretColour);
        }
        else
        {
            placeText (g, labels[i], s, juce::Justification::centred, false);
        }
    }
}

} // namespace vlm::ui
