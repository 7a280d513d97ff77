/*
 * Pins down where the editor's parts go, first as plain numbers and then in a real view.
 * MainLayout::of turns a size and a few measured text widths into rectangles, which can be checked
 * without building a component. The view tests change a copy, call timerCallback() by hand to
 * bring the change into the view, and compare widget bounds, cursors and repaints with the same
 * figures. Most expected numbers belong to the plain size of 1100 by 604.
 */
#include "editor/EditorFixture.h"
#include "editor/MainLayout.h"
#include "editor/VlmView.h"

#include <algorithm>

namespace
{
using juce::Rectangle;
using vlm::test::makeCopy;

// Uses fixed text widths, so the expected rectangles don't depend on the fonts of the machine.
// They feed straight into the result: a save text of 27 gives a button of 55, and a library text
// of 44 gives one of 72, 28 more in both cases.
MainLayout::Given measured (int w, int h, bool desk = false)
{
    MainLayout::Given g;
    g.width = w;
    g.height = h;
    g.ccShowsDesk = desk;
    g.libraryTextWidth = 44.0f;
    g.saveTextWidth = 27.0f;
    g.consoleCaptionWidth = 56.0f;
    g.consoleChipNatural = 96;
    g.thruNatural = 262;
    g.titleRight = 180.0f;
    return g;
}

using Layout = vlm::test::EditorTest;
} // namespace

TEST (MainLayout, PlacesEveryPartAt1100By604)
{
    const auto l = MainLayout::of (measured (1100, 604));
    // The bands add up to the full height: 37 of header, 519 of list and 48 of footer make 604.
    // The panel runs from 320 to 1080, which is the edge the save button is measured back from.
    // Inside it the snap row ends at 512 + 30 = 542, level with the panel's own bottom at 51 +
    // 491.
    const std::pair<const char*, std::pair<Rectangle<int>, Rectangle<int>>> expected[] = {
        { "header", { l.header, { 0, 0, 1100, 37 } } },
        { "list area", { l.listArea, { 0, 37, 300, 519 } } },
        { "viewport", { l.viewport, { 0, 69, 300, 443 } } },
        { "+", { l.addButton, { 14, 521, 30, 26 } } },
        { "-", { l.removeButton, { 50, 521, 30, 26 } } },
        { "footer", { l.footerArea, { 0, 556, 1100, 48 } } },
        { "panel", { l.panelArea, { 320, 51, 760, 491 } } },
        { "power dot", { l.dot, { 374, 52, 24, 24 } } },
        { "trigger", { l.trigger, { 320, 87, 120, 43 } } },
        { "cc", { l.cc, { 452, 87, 76, 43 } } },
        { "channel", { l.channel, { 540, 87, 76, 43 } } },
        { "start", { l.start, { 628, 87, 76, 43 } } },
        { "end", { l.end, { 716, 87, 76, 43 } } },
        { "tempo", { l.tempo, { 812, 87, 150, 43 } } },
        { "signature", { l.signature, { 974, 87, 100, 43 } } },
        { "time", { l.timeMode, { 320, 155, 236, 28 } } },
        { "length", { l.length, { 568, 140, 112, 43 } } },
        { "curve", { l.curve, { 700, 155, 376, 28 } } },
        { "toolbar", { l.toolbar, { 320, 195, 760, 26 } } },
        { "curve editor", { l.grid, { 320, 229, 760, 273 } } },
        { "snap row", { l.snapRow, { 320, 512, 760, 30 } } },
        { "presets browser", { l.presetsBrowser, { 348, 44, 403, 374 } } },
        { "save", { l.saveButton, { 1080 - 55, 51, 55, 26 } } },
        { "library", { l.libraryButton, { 1080 - 55 - 4 - 72, 51, 72, 26 } } },
        { "starts on chip", { l.startsOnChip, { 399, 106, 38, 20 } } },
        { "mainstage toggle", { l.mainStageToggle, { 858, 87, 104, 15 } } },
        { "beat chip", { l.beatChip, { 814, 104, 30, 24 } } },
        { "tempo chip", { l.tempoChip, { 933, 106, 26, 20 } } },
        { "output", { l.outputMode, { 840, 565, 244, 30 } } },
        { "output lock", { l.outputLock, { 820, 569, 18, 22 } } },
        { "thru", { l.thruMode, { 758 - 262, 565, 262, 30 } } },
        { "thru lock", { l.thruLock, { 758 - 262 - 20, 569, 18, 22 } } },
        { "console caption", { l.consoleCaptionArea, { 16, 556, 57, 48 } } },
        { "console chip", { l.consoleChip, { 80, 565, 96, 30 } } },
        { "copy chip", { l.copyChip, { 190, 0, 244, 37 } } },
        { "copy name", { l.copyNameBox, { 190, 7, 244, 23 } } },
    };
    for (const auto& [name, rects] : expected)
        EXPECT_EQ (rects.first, rects.second) << name;

    EXPECT_EQ (l.undoAnchor, 715);
    // The library button starts at 1080 - 55 - 4 - 72 = 949, which leaves 547 beside the name box,
    // so here the cap of 360 decides.
    EXPECT_EQ (l.nameBoxArea, Rectangle<int> (402, 51, std::min (360, l.libraryButton.getX() - 402), 26));
    EXPECT_EQ (l.automationsBrowser.getRight(), l.saveButton.getRight());
    EXPECT_EQ (l.automationsBrowser.getY(), l.saveButton.getBottom() + 7);
    // Starts at 204 and ends at 404, which is 72 short of the thru lock at 476.
    EXPECT_EQ (l.footerStatus, Rectangle<float> (204.0f, 556.0f, 476.0f - 72.0f - 204.0f, 48.0f));
    // The second row's widths take 754 of the panel's 760.
    EXPECT_EQ (l.signature.getRight() - l.panelArea.getX(), 754);
}

TEST (MainLayout, AConsoleTargetWidensCcAndHidesChannelWithoutMovingStart)
{
    const auto plain = MainLayout::of (measured (1100, 604));
    const auto desk = MainLayout::of (measured (1100, 604, true));
    // The wide field takes over the channel's place: 452 + 164 = 616, the same right edge as 540 +
    // 76. That is why the start field at 628 need not move.
    EXPECT_EQ (desk.cc, Rectangle<int> (452, 87, 164, 43));
    EXPECT_FALSE (desk.channelShown);
    EXPECT_TRUE (plain.channelShown);
    EXPECT_EQ (desk.start, plain.start);
    EXPECT_EQ (desk.signature, plain.signature);
}

TEST (MainLayout, NoTwoAreasOverlapAtOtherSizes)
{
    // Goes from sizes too small for the whole layout up to twice the plain size, with and without
    // a desk target.
    for (const auto w : { 200, 340, 600, 820, 1000, 1100, 1400, 2200 })
        for (const auto h : { 80, 200, 420, 604, 800, 1208 })
            for (const auto desk : { false, true })
            {
                const auto l = MainLayout::of (measured (w, h, desk));
                // Lists areas that must stay apart. Enclosing ones such as the panel, and parts
                // that sit inside another, such as the chip in the trigger field, are left out
                // because they overlap by design.
                const std::pair<const char*, Rectangle<int>> areas[] = {
                    { "header", l.header },
                    { "viewport", l.viewport },
                    { "+", l.addButton },
                    { "-", l.removeButton },
                    { "dot", l.dot },
                    { "name box", l.nameBoxArea },
                    { "library", l.libraryButton },
                    { "save", l.saveButton },
                    { "trigger", l.trigger },
                    { "cc", l.cc },
                    { "channel", l.channel },
                    { "start", l.start },
                    { "end", l.end },
                    { "tempo", l.tempo },
                    { "signature", l.signature },
                    { "time", l.timeMode },
                    { "length", l.length },
                    { "curve", l.curve },
                    { "toolbar", l.toolbar },
                    { "grid", l.grid },
                    { "snap", l.snapRow },
                    { "output", l.outputMode },
                    { "output lock", l.outputLock },
                    { "thru", l.thruMode },
                    { "thru lock", l.thruLock },
                    { "console chip", l.consoleChip },
                    { "status", l.footerStatus.toNearestInt() },
                };
                for (size_t i = 0; i < std::size (areas); ++i)
                {
                    // An empty rectangle passes, so a part that has no room may vanish but may not
                    // stick out of the window.
                    EXPECT_TRUE (areas[i].second.isEmpty() || Rectangle<int> (0, 0, w, h).contains (areas[i].second))
                        << areas[i].first << " outside " << w << "x" << h;
                    // Starting at i + 1 compares each pair once and never an area with itself.
                    for (size_t j = i + 1; j < std::size (areas); ++j)
                        EXPECT_FALSE (areas[i].second.intersects (areas[j].second))
                            << areas[i].first << " and " << areas[j].first << " at " << w << "x" << h
                            << (desk ? " desk" : "");
                }
            }
}

TEST_F (Layout, TheViewPlacesItsWidgetsByComponentIdAndKeepsTheAreas)
{
    auto copy = makeCopy();
    VlmView view (*copy);
    // The positions below hold for this size alone, so the test stops here if the view opens at
    // another.
    ASSERT_EQ (view.getBounds(), Rectangle<int> (0, 0, 1100, 604));
    const auto* add = view.findChildWithID ("addSlot");
    const auto* remove = view.findChildWithID ("removeSlot");
    ASSERT_NE (add, nullptr);
    ASSERT_NE (remove, nullptr);
    EXPECT_EQ (add->getBounds(), Rectangle<int> (14, 521, 30, 26));
    EXPECT_EQ (remove->getBounds(), Rectangle<int> (50, 521, 30, 26));
    EXPECT_EQ (view.viewport.getBounds(), Rectangle<int> (0, 69, 300, 443));
    EXPECT_EQ (view.dot.getBounds(), Rectangle<int> (374, 52, 24, 24));
    EXPECT_EQ (view.lane.getBounds(), Rectangle<int> (320, 229, 760, 273));
    EXPECT_EQ (view.laneTools.toolbarArea(), Rectangle<int> (320, 195, 760, 26));
    EXPECT_EQ (view.laneTools.snapRowArea(), Rectangle<int> (320, 512, 760, 30));
    EXPECT_EQ (view.listArea, Rectangle<int> (0, 37, 300, 519));
    EXPECT_EQ (view.panelArea, Rectangle<int> (320, 51, 760, 491));
    EXPECT_EQ (view.footerArea, Rectangle<int> (0, 556, 1100, 48));
    EXPECT_EQ (view.tempoCard->getBounds(), view.getLocalBounds());
    // The measured captions: LIBRARY and SAVE at least 54 wide, the name box between.
    const auto& l = view.layout();
    EXPECT_GE (l.saveButton.getWidth(), 54);
    EXPECT_EQ (l.saveButton.getRight(), 1080);
    EXPECT_EQ (l.libraryButton.getRight(), l.saveButton.getX() - 4);
    EXPECT_EQ (view.nameBoxArea.getX(), 402);
    EXPECT_LE (view.nameBoxArea.getRight(), l.libraryButton.getX());
}

TEST_F (Layout, AResizeBringsAHiddenFocusedRowBackIntoView)
{
    auto copy = makeCopy();
    copy->setSlotCount (40);
    VlmView view (*copy);
    view.timerCallback();
    // Row 30 begins 30 row heights down, far below a viewport 443 high, so scrolling to the top
    // puts the focused row out of sight.
    view.selectSlot (30);
    view.viewport.setViewPosition (0, 0);
    view.setSize (1100, 604);
    // The view already has the size set above, and JUCE does not call resized() when nothing
    // changed, so it is called by hand.
    view.resized();
    const auto top = view.viewport.getViewPositionY();
    // The two checks together mean the whole row is visible: its top is not above the viewport and
    // its bottom, at 31 row heights, is not below it.
    EXPECT_LE (top, 30 * VlmView::kRowHeight);
    EXPECT_GE (top + view.viewport.getViewHeight(), 31 * VlmView::kRowHeight);
}

namespace
{
/** Records every area of the view that a repaint invalidates, its own and its children's. */
struct RepaintAreas : juce::CachedComponentImage
{
    std::vector<Rectangle<int>> areas;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        // A full repaint comes without a rectangle, so it is stored as a square of 1048576 a side,
        // large enough to contain any band asked about.
        areas.push_back ({ 0, 0, 1 << 20, 1 << 20 });
        return true;
    }
    bool invalidate (const Rectangle<int>& area) override
    {
        areas.push_back (area);
        // Returning true lets JUCE pass the repaint on as usual.
        return true;
    }
    void releaseResources() override {}

    bool covered (Rectangle<int> band) const
    {
        // One recorded area has to contain the whole band. Two that cover half each don't count.
        return std::any_of (areas.begin(), areas.end(), [band] (auto a) { return a.contains (band); });
    }
};

Rectangle<int> boundsInView (const VlmView& view, const juce::Component& c)
{
    // Converts through the parents in between, so a nested field can be compared with the layout's
    // numbers, which are relative to the view.
    return view.getLocalArea (&c, c.getLocalBounds());
}
} // namespace

TEST_F (Layout, AConsoleTargetWidensTheViewsCcFieldOverTheHiddenChannelField)
{
    auto copy = makeCopy();
    VlmView view (*copy);
    view.timerCallback();
    const auto start = boundsInView (view, view.startField);
    EXPECT_EQ (boundsInView (view, view.ccField), Rectangle<int> (452, 87, 76, 43));
    EXPECT_TRUE (view.channelField.isVisible());

    copy->setDesk (vlm::desks::deskIndexOf ("behringer-x32"));
    copy->followConcertDesk();
    copy->pickDeskControl (0, vlm::desks::Pick {});
    // The view learns of the desk and the picked control here, so the checks have to come after
    // this call.
    view.timerCallback();
    ASSERT_TRUE (view.ccShowsDesk);
    EXPECT_EQ (boundsInView (view, view.ccField), Rectangle<int> (452, 87, 164, 43));
    EXPECT_EQ (boundsInView (view, view.messageMenu).getWidth(), 164) << "the caption menu spans the field";
    EXPECT_FALSE (view.channelField.isVisible());
    EXPECT_EQ (boundsInView (view, view.startField), start);
    EXPECT_FALSE (view.layout().channelShown);

    // Taking the desk away is enough to bring the narrow field and the channel back; the picked
    // control is not undone separately.
    copy->setDesk (-1);
    copy->followConcertDesk();
    view.timerCallback();
    ASSERT_FALSE (view.ccShowsDesk);
    EXPECT_EQ (boundsInView (view, view.ccField), Rectangle<int> (452, 87, 76, 43));
    EXPECT_TRUE (view.channelField.isVisible());
}

TEST_F (Layout, TheHeaderPutsUndoAndRedoWhereTheLayoutAnchorsThem)
{
    auto copy = makeCopy();
    VlmView view (*copy);
    // The odd width checks the rounding: 1437 / 2 is 718 in whole numbers, so the anchor is 883.
    // The header keeps the same value as a float.
    for (const auto width : { 1100, 900, 1437 })
    {
        view.setSize (width, 604);
        EXPECT_EQ (view.layout().undoAnchor, width / 2 + 165) << width;
        EXPECT_EQ (view.header.undoAnchor, (float) (width / 2 + 165)) << width;
    }
}

TEST_F (Layout, RowsTakeTheListsFullWidthUntilTheyNeedTheScrollBar)
{
    auto copy = makeCopy();
    VlmView view (*copy);
    // The viewport is 443 high: eleven rows of 38 fit, twelve scroll.
    const std::pair<int, int> cases[] = { { 1, 300 }, { 11, 300 }, { 12, 292 }, { 256, 292 }, { 3, 300 } };
    for (const auto& [count, width] : cases)
    {
        copy->setSlotCount (count);
        view.timerCallback();
        EXPECT_EQ (view.list.getWidth(), width) << count << " slots";
        EXPECT_EQ (view.rows[0]->getWidth(), width) << count << " slots";
        // The last row is checked as well as the first, since it shows that the rows are stacked
        // without gaps: with 12 slots it starts at 38 * 11 = 418.
        EXPECT_EQ (view.rows[(size_t) count - 1]->getBounds(),
                   Rectangle<int> (0, 38 * (count - 1), width, VlmView::kRowHeight))
            << count << " slots";
    }
}

TEST_F (Layout, ACountChangeThatKeepsTheFocusRepaintsTheTitleBand)
{
    auto copy = makeCopy();
    copy->setSlotCount (6);
    VlmView view (*copy);
    view.timerCallback();
    auto* areas = new RepaintAreas();
    view.setCachedComponentImage (areas); // the view owns it
    // JUCE ignores repaints of a component that isn't visible, so without this nothing would be
    // recorded.
    view.setVisible (true);
    // The strip between the header, which ends at 37, and the viewport, which starts at 69.
    const Rectangle<int> titleBand (0, 37, 300, 32);

    for (const auto count : { 9, 7, 12 }) // as host automation or a restore would leave it
    {
        // Forgets the areas of the previous pass and of the setup, so the band has to be repainted
        // for this change of count.
        areas->areas.clear();
        copy->setSlotCount (count);
        view.timerCallback();
        // The focus stays on slot 0 throughout, so a moved focus can't be what caused the repaint.
        EXPECT_EQ (view.focusedSlot, 0);
        EXPECT_EQ (view.shownCount, count);
        EXPECT_TRUE (areas->covered (titleBand)) << "the band reads " << count << " of 256 again";
    }
}

TEST_F (Layout, TheSignButtonsPointOnlyWhileTheyCanAct)
{
    using Cursor = juce::MouseCursor;
    auto copy = makeCopy();
    VlmView view (*copy);
    // The count runs from 1 to 256: at the top nothing can be added, at the bottom nothing
    // removed. The last case comes after a limit and shows that both buttons work again.
    const struct
    {
        int count;
        bool addActs, removeActs;
    } cases[] = { { 5, true, true }, { 256, false, true }, { 1, true, false }, { 200, true, true } };
    for (const auto& c : cases)
    {
        copy->setSlotCount (c.count);
        view.timerCallback();
        EXPECT_EQ (view.addButton.enabled, c.addActs) << c.count;
        EXPECT_EQ (view.removeButton.enabled, c.removeActs) << c.count;
        // The cursor has to change along with `enabled`, so that a button that can't act doesn't
        // show a pointing hand.
        EXPECT_EQ (view.addButton.getMouseCursor(),
                   Cursor (c.addActs ? Cursor::PointingHandCursor : Cursor::NormalCursor))
            << c.count;
        EXPECT_EQ (view.removeButton.getMouseCursor(),
                   Cursor (c.removeActs ? Cursor::PointingHandCursor : Cursor::NormalCursor))
            << c.count;
    }
}
