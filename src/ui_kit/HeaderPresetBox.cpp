/*
 * Lays out and paints the preset box from a plain description, keeping no state of its own.
 * Geometry comes first, then the name and detail are fitted into the middle rectangle, and
 * painting uses both results. The rectangles handed back are the ones painted, so a caller can
 * hit-test against them. Lengths are design units multiplied by `u`, and the layout stays the same
 * whatever is hovered.
 */
#include "ui_kit/HeaderPresetBox.h"

#include "ui_kit/HeaderIcons.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui::header
{
namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";

// Measuring and drawing both go through here, so the modified mark's width is part of the layout.
juce::String shownName (const PresetBox& box)
{
    return box.modified ? juce::String::fromUTF8 ("\xe2\x97\x8f ") + box.name : box.name;
}

juce::Font nameFont (const PresetBox& box)
{
    return text::font (kFamily, box.nameSize * box.u, false);
}

juce::Font detailFont (const PresetBox& box)
{
    return text::font (kFamily, 9.0f * box.u, false);
}

void chevron (juce::Graphics& g, juce::Point<float> c, float half, float u, bool pointsLeft)
{
    // The tip lies dx to one side of the centre and both ends dx to the other. With half 4 and
    // pointsLeft, the tip is at -1.2 and the ends at +1.2.
    const float dx = 0.3f * half * (pointsLeft ? 1.0f : -1.0f);
    juce::Path p;
    p.startNewSubPath (c.x + dx, c.y - half);
    p.lineTo (c.x - dx, c.y);
    p.lineTo (c.x + dx, c.y + half);
    g.strokePath (p, juce::PathStrokeType (1.5f * u, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

PresetBoxRects presetBoxRects (const PresetBox& box)
{
    const float u = box.u;
    // The centred box is 204 units wide: 22 + 160 + 22. In a bar 800 wide with u = 1 it starts at
    // 298, the name area covers 320 to 480 and the next button ends at 502. Save sits outside it
    // at 508, so showing or hiding that button does not move the box.
    const float x0 = box.width / 2.0f - 102.0f * u, y0 = box.middle - 11.0f * u;
    PresetBoxRects r;
    r[0] = { x0, y0, 22.0f * u, 22.0f * u };
    r[1] = { x0 + 182.0f * u, y0, 22.0f * u, 22.0f * u };
    r[2] = { x0 + 22.0f * u, y0, 160.0f * u, 22.0f * u };
    if (box.showSave)
        r[3] = { x0 + 210.0f * u, y0, 22.0f * u, 22.0f * u };
    return r;
}

NameLayout layOutName (const PresetBox& box, juce::Rectangle<float> nameArea)
{
    const float u = box.u;
    // 148 of the 160 units are usable, a margin of 6 at each side. With a detail 40 wide and a gap
    // of 6, a name of 200 is held to 102. A detail that takes all 148 leaves the name a width of
    // 0, and drawText() then skips it.
    const float usable = 148.0f * u, gap = box.detail.isNotEmpty() ? 6.0f * u : 0.0f;
    NameLayout l;
    l.detailWidth = box.detail.isNotEmpty() ? std::min (text::width (detailFont (box), box.detail), usable) : 0.0f;
    l.nameWidth =
        std::min (text::width (nameFont (box), shownName (box)), std::max (0.0f, usable - l.detailWidth - gap));
    const float group = l.nameWidth + gap + l.detailWidth;
    float left = nameArea.getCentreX() - group / 2.0f;
    // A shortened name fills the group up to `usable`, and inkOf() measures the uncut text, so ink
    // centring applies just to groups with room to spare.
    if (box.style.capCentred && group < usable)
    {
        // Centre the ink, from the name's first mark to the group's last, rather than the advances.
        const auto nameInk = inkOf (nameFont (box), shownName (box));
        const float inkLeft = left + nameInk.getX();
        const float inkRight = box.detail.isNotEmpty()
                                   ? left + l.nameWidth + gap + inkOf (detailFont (box), box.detail).getRight()
                                   : left + nameInk.getRight();
        left += nameArea.getCentreX() - (inkLeft + inkRight) / 2.0f;
    }
    l.nameX = left;
    l.detailX = left + l.nameWidth + gap;
    return l;
}

PresetBoxRects paintPresetBox (juce::Graphics& g, const PresetBox& box)
{
    const auto theme = theme::current();
    const float u = box.u;
    const auto r = presetBoxRects (box);
    const juce::Rectangle<float> whole (r[0].getX(), r[0].getY(), 204.0f * u, 22.0f * u);
    g.setColour (theme->tooltipBackground);
    g.fillRoundedRectangle (whole, 6.0f * u);
    // Insetting by half the line width keeps the outline inside the filled shape.
    g.setColour (theme->controlOutline);
    g.drawRoundedRectangle (whole.reduced (0.5f * u), 6.0f * u, u);

    // Painted before the dividers, because both of them lie within the name area's first and last
    // unit and would otherwise be covered.
    if (box.browserOpen || box.hovered == 3)
    {
        g.setColour (box.browserOpen ? theme->accentWash : theme->hoverFill);
        g.fillRect (r[2]);
    }
    for (int side = 0; side < 2; ++side)
    {
        // Hover numbers are one above the rectangle index for all four parts: side 0 answers to 1,
        // the save rectangle at index 3 to 4.
        g.setColour (box.hovered == side + 1 ? theme->accentBright : theme->icon);
        chevron (g, r[static_cast<size_t> (side)].getCentre(), 4.0f * u, u, side == 0);
    }
    g.setColour (theme->controlOutline);
    g.fillRect (whole.getX() + 22.0f * u, whole.getY() + 2.0f * u, u, 18.0f * u);
    g.fillRect (whole.getX() + 181.0f * u, whole.getY() + 2.0f * u, u, 18.0f * u);

    const auto layout = layOutName (box, r[2]);
    g.setColour (box.modified || box.browserOpen ? theme->accentBright : theme->text);
    drawText (g, nameFont (box), shownName (box), { layout.nameX, r[2].getY(), layout.nameWidth, 22.0f * u }, false,
              box.style);
    if (box.detail.isNotEmpty())
    {
        g.setColour (theme->textFaint);
        drawText (g, detailFont (box), box.detail, { layout.detailX, r[2].getY(), layout.detailWidth, 22.0f * u },
                  false, box.style);
    }

    if (box.showSave)
    {
        if (box.hovered == 4)
        {
            g.setColour (theme->hoverFillStrong);
            g.fillRoundedRectangle (r[3], 5.0f * u);
        }
        icons::draw (g, box.hovered == 4 ? box.floppyLit : box.floppy, 16.0f, 14.0f * u, r[3], 1.0f);
    }
    return r;
}

} // namespace fwk::ui::header
