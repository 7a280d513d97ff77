/*
 * Computes the main view's rectangles from its size and some measured text widths. The height is
 * split into header, middle and footer; the middle holds the list at the left and the panel beside
 * it, and the footer is filled from its right end. Later rectangles start from the edges of
 * earlier ones, so the order of the steps matters. As room runs out, widgets in rows shrink to
 * zero width instead of overlapping.
 */
#include "editor/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
using juce::Rectangle;

// Each rule takes the smaller of its own size and what is left, so that nothing overlaps when
// the view is small.
int fit (int wanted, int left)
{
    // The room left can be negative once earlier parts have used up the space, and it then counts
    // as 0.
    return std::max (0, std::min (wanted, left));
}

/** Places widgets from left to right along a row that ends at `right`. */
struct Row
{
    // Here x is the place of the next widget. It moves on by the width actually given, so it stops
    // at the right end: with 20 px left, a request for 76 gets 20 and the next one gets 0.
    int x, y, height, right;

    Rectangle<int> take (int width)
    {
        const auto w = fit (width, right - x);
        Rectangle<int> r (x, y, w, height);
        x += w;
        return r;
    }
    void skip (int gap) { x = std::min (right, x + gap); }
};

// Reads listArea, which must be set before. The panel keeps 20 px free at either side and 14 px
// above and below.
void layOutPanel (MainLayout& l, const MainLayout::Given& g, int middleHeight)
{
    const auto listWidth = l.listArea.getWidth();
    l.panelArea = { listWidth + 20, MainLayout::kHeaderHeight + 14, std::max (0, g.width - listWidth - 40),
                    std::max (0, middleHeight - 28) };
    const auto px = l.panelArea.getX(), py = l.panelArea.getY();
    const auto pw = l.panelArea.getWidth(), ph = l.panelArea.getHeight();
    const auto right = px + pw, bottom = py + ph;

    // Top row: SAVE and LIBRARY from the right, caption room, power dot and name box from the left.
    const auto t = std::min (ph, 26);
    // Text narrower than 26 px counts as 26, and 28 px are added: a 40 px text gives a 68 px
    // button.
    const auto buttonWidth = [] (float text) { return std::max (26, (int) std::lround (text)) + 28; };
    const auto saveWidth = fit (buttonWidth (g.saveTextWidth), pw);
    l.saveButton = { right - saveWidth, py, saveWidth, t };
    const auto libraryRight = l.saveButton.getX() - 4;
    const auto libraryWidth = fit (buttonWidth (g.libraryTextWidth), libraryRight - px);
    l.libraryButton = { libraryRight - libraryWidth, py, libraryWidth, t };
    const auto cell = fit (20, pw - 56);
    // The dot is centred on a 20 px cell that starts 56 px in, so it sticks out 2 px at either
    // side. In a full 26 px row it lies at px + 54, py + 1. With no room for the cell it vanishes.
    const auto side = cell > 0 ? std::min (24, t) : 0; // a 24 px square, unless the row is lower
    l.dot = { px + 56 - (side - cell) / 2, py + (t - side) / 2, side, side };
    const auto nameX = px + 82;
    l.nameBoxArea = { nameX, py, fit (360, l.libraryButton.getX() - nameX), t };

    // Second row: the eight fields.
    const auto y2 = py + t + 10;
    Row row2 { px, y2, fit (43, bottom - y2), right };
    l.trigger = row2.take (120);
    l.triggerMenu = l.trigger.withHeight (std::min (15, l.trigger.getHeight()));
    l.startsOnChip = { l.trigger.getRight() - 41, y2 + 19, 38, 20 };
    row2.skip (12);
    l.channelShown = ! g.ccShowsDesk;
    if (g.ccShowsDesk)
    {
        // As wide as the two fields of the other branch with their gap, 76 + 12 + 76, so the
        // fields after it do not shift.
        l.cc = row2.take (164);
        l.channel = {};
    }
    else
    {
        l.cc = row2.take (76);
        row2.skip (12);
        l.channel = row2.take (76);
    }
    l.messageMenu = l.cc.withHeight (std::min (15, l.cc.getHeight()));
    row2.skip (12);
    l.start = row2.take (76);
    row2.skip (12);
    l.end = row2.take (76);
    row2.skip (20);
    l.tempo = row2.take (150);
    row2.skip (12);
    l.signature = row2.take (100);
    l.mainStageToggle = { l.tempo.getX() + 46, y2, std::max (0, l.tempo.getWidth() - 46), 15 };
    l.beatChip = { l.tempo.getX() + 2, y2 + 17, 30, 24 };
    l.tempoChip = { l.tempo.getRight() - 29, y2 + 19, 26, 20 };

    // Third row: Time, Length, Curve.
    const auto y3 = y2 + row2.height + 10;
    const auto h3 = fit (43, bottom - y3);
    // The top 15 px of the row belong to the captions, which leaves 28 px of a full row for the
    // selectors.
    const auto selectorY = y3 + std::min (15, h3);
    const auto selectorHeight = std::max (0, h3 - 15);
    l.timeMode = { px, selectorY, std::min (pw, 236), selectorHeight };
    Row row3 { px + l.timeMode.getWidth(), y3, h3, right };
    row3.skip (12);
    l.length = row3.take (112);
    row3.skip (20);
    const auto curveRect = row3.take (376);
    l.curve = { curveRect.getX(), selectorY, curveRect.getWidth(), selectorHeight };
    l.timeCaption = { l.timeMode.getX(), y3, l.timeMode.getWidth(), std::min (15, h3) };
    l.curveCaption = { l.curve.getX(), y3, l.curve.getWidth(), std::min (15, h3) };

    // The lane: toolbar, curve editor, snap row.
    const auto y4 = std::min (bottom, y3 + h3 + 12);
    l.toolbar = { px, y4, pw, fit (26, bottom - y4) };
    const auto gridY = std::min (bottom, l.toolbar.getBottom() + 8);
    // The grid takes what the snap row and the gap above it leave: 300 px of room give 260 for the
    // grid, 10 for the gap and 30 for the snap row. In a low view the grid is the first of them to
    // shrink to nothing.
    const auto gridHeight = std::max (0, bottom - gridY - 30 - 10);
    l.grid = { px, gridY, pw, gridHeight };
    const auto snapY = std::min (bottom, l.grid.getBottom() + 10);
    l.snapRow = { px, snapY, pw, fit (30, bottom - snapY) };
}

} // namespace

// Works leftwards from the right edge: output selector, its lock, 62 px for a caption, MIDI Thru
// selector, its lock. In a 1100 px footer at x = 0 the output selector starts at 840 and its lock
// at 820. A 200 px Thru selector then starts at 558 and its lock at 538, and the console chip must
// end by 474. Positions stop at leftEdge when the footer is narrow.
void MainLayout::placeFooter (MainLayout& l, const Given& g)
{
    const auto f = l.footerArea;
    const auto fx = f.getX(), fy = f.getY(), fw = f.getWidth(), fh = f.getHeight();
    const auto y = fy + 9, h = std::max (0, fh - 18);
    const auto lockY = fy + (fh - 22) / 2;
    const auto leftEdge = fx + 16;

    const auto outputWidth = std::min (std::max (fw, 16) - 16, 244);
    l.outputMode = { fx + fw - 16 - outputWidth, y, outputWidth, h };
    const auto outputLockX = std::max (leftEdge, l.outputMode.getX() - 2 - 18);
    l.outputLock = { outputLockX, lockY, fit (18, l.outputMode.getX() - outputLockX), 22 };
    const auto thruRight = std::max (leftEdge, l.outputLock.getX() - 62);
    const auto thruWidth = fit (g.thruNatural, thruRight - leftEdge);
    l.thruMode = { thruRight - thruWidth, y, thruWidth, h };
    const auto thruLockX = std::max (leftEdge, l.thruMode.getX() - 2 - 18);
    l.thruLock = { thruLockX, lockY, fit (18, l.thruMode.getX() - thruLockX), 22 };

    // Rounded up with 1 px to spare, so that the caption's last letter is not cut.
    l.consoleCaptionArea = { fx + 16, fy, (int) std::ceil (g.consoleCaptionWidth) + 1, fh };
    const auto chipX = (int) std::lround ((float) fx + 16.0f + g.consoleCaptionWidth) + 8;
    // The chip stops where the MIDI Thru caption's room begins.
    const auto chipRoom = l.thruLock.getX() - 2 - 62 - chipX;
    l.consoleChip = { chipX, y, fit (std::min (g.consoleChipNatural, 180), chipRoom), h };

    const auto statusX = (float) l.consoleChip.getRight() + 28.0f;
    const auto statusWidth = std::max (0.0f, (float) l.thruLock.getX() - 2.0f - 62.0f - 8.0f - statusX);
    l.footerStatus = { statusX, (float) fy, statusWidth, (float) fh };
}

MainLayout MainLayout::of (const Given& g)
{
    MainLayout l;
    const auto W = std::max (0, g.width), H = std::max (0, g.height);

    l.header = { 0, 0, W, std::min (H, kHeaderHeight) };
    const auto t = (int) std::lround (g.titleRight);
    // The chip ends at 434 as long as the title ends at 364 or before: a title ending at 200 gives
    // a chip from 210, 224 px wide. Longer titles push it to the right at its least width of 60.
    l.copyChip = { t + 10, 0, std::max (60, 424 - t), kHeaderHeight };
    l.copyNameBox = { l.copyChip.getX(), l.copyChip.getY() + 7, l.copyChip.getWidth(),
                      l.copyChip.getHeight() < 15 ? 0 : l.copyChip.getHeight() - 14 };
    l.undoAnchor = W / 2 + 165;

    const auto rest = H - l.header.getHeight();
    // The header is served first, then the footer, and the middle gets the rest, so a low view
    // loses the middle first.
    const auto footerHeight = std::min (rest, kFooterHeight);
    l.footerArea = { 0, H - footerHeight, W, footerHeight };
    const auto middleHeight = rest - footerHeight;
    l.listArea = { 0, kHeaderHeight, std::min (W, kListWidth), middleHeight };

    const auto listWidth = l.listArea.getWidth();
    const auto viewportHeight = std::max (0, middleHeight - kTitleBand - kButtonBand);
    l.viewport = { 0, kHeaderHeight + std::min (kTitleBand, middleHeight), listWidth, viewportHeight };
    const auto bandTop = l.viewport.getBottom();
    const auto bandHeight = std::max (0, std::min (kButtonBand, l.listArea.getBottom() - bandTop));
    const auto buttonHeight = std::max (0, bandHeight - 18);
    const auto buttonRoom = std::max (0, listWidth - 28);
    const auto plusWidth = std::min (buttonRoom, 30);
    const auto minusWidth = std::min (std::max (0, buttonRoom - plusWidth - 6), 30);
    l.addButton = { 14, bandTop + 9, plusWidth, buttonHeight };
    l.removeButton = { 14 + plusWidth + 6, bandTop + 9, minusWidth, buttonHeight };

    // listArea and footerArea must be final by now, since these two calls build on them.
    layOutPanel (l, g, middleHeight);
    placeFooter (l, g);

    const auto browserWidth = std::min (W, 419) - 16;
    const auto browserHeight = std::min (H, 427) - 53;
    l.presetsBrowser = { (W - browserWidth) / 2, 44, std::max (0, browserWidth), std::max (0, browserHeight) };
    // Hangs 7 px below the SAVE button with their right edges in line, so it can be placed only
    // after layOutPanel has set that button.
    l.automationsBrowser = { l.saveButton.getRight() - std::max (0, browserWidth), l.saveButton.getBottom() + 7,
                             std::max (0, browserWidth), std::max (0, browserHeight) };
    return l;
}
