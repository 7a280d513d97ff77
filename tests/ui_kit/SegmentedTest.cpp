/*
 * Drives a segmented selector with synthetic mouse events and checks its geometry, selection, menu
 * zone and hover. The fixture gives it three labels on a track of 300 by 24, so equal segments are
 * 100 wide, and its callbacks record what the selector reports. Tests that need other labels,
 * widths or bounds set them first and then ask for the segments again. Expected text widths and
 * caret positions are computed with the kit's own text functions, so no font metrics are written
 * into the tests.
 */
#include "ui_kit/Segmented.h"
#include "KitFixture.h"
#include "SyntheticMouse.h"
#include "ui_kit/KitText.h"
#include "ui_kit/TextCaret.h"

using vlm::test::press;

namespace
{
class SegmentedSelector : public vlm::test::ProductLook
{
protected:
    SegmentedSelector()
    {
        selector.labels = { "SECONDS", "BEATS", "BARS" };
        selector.setBounds (0, 0, 301, 25); // a track of 300 by 24 from (0.5, 0.5)
        selector.onChange = [this] (int i) { changes.push_back (i); };
        selector.onSegmentMenu = [this] { ++menuCalls; };
    }

    vlm::ui::Segmented selector;
    std::vector<int> changes;
    int menuCalls = 0;
};
} // namespace

TEST_F (SegmentedSelector, EqualSegmentsShareTheTrackAndABoundaryBelongsToTheRight)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto s = selector.segment (i);
        EXPECT_FLOAT_EQ (s.getX(), 0.5f + 100.0f * static_cast<float> (i));
        EXPECT_FLOAT_EQ (s.getWidth(), 100.0f);
        EXPECT_FLOAT_EQ (s.getY(), 0.5f);
        EXPECT_FLOAT_EQ (s.getHeight(), 24.0f);
    }
    // The bounds decide whether a point counts, not the track: (300.9, 24.9) lies past the track's
    // edges at 300.5 and 24.5 but inside 301 by 25, so it goes to the last segment.
    const struct
    {
        float x, y;
        int segment;
    } cases[] = {
        { 0.0f, 10.0f, 0 },   { 100.4f, 10.0f, 0 },  { 100.5f, 10.0f, 1 }, // the boundary is segment 1's
        { 200.5f, 0.0f, 2 },  { 300.9f, 24.9f, 2 },                        // past every right edge: the last
        { -0.1f, 10.0f, -1 }, { 301.0f, 10.0f, -1 }, { 50.0f, 25.0f, -1 }, // outside the bounds
    };
    for (const auto& c : cases)
        EXPECT_EQ (selector.segmentAt ({ c.x, c.y }), c.segment) << c.x << ", " << c.y;
}

TEST_F (SegmentedSelector, NaturalWidthsKeepTheMinimumThenScaleToFillTheTrack)
{
    selector.labels = { "A", "S-CURVE", "LOG" };
    selector.naturalWidths = true;
    selector.minSegmentWidth = 60.0f;
    const auto font = fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold");
    // A guard on the font in use: the minimum of 60 is put to the test only if "A" with its 24 px
    // of padding is narrower than that.
    ASSERT_LT (fwk::ui::text::width (font, "A") + 24.0f, 60.0f);
    EXPECT_FLOAT_EQ (selector.naturalSegment (0), 60.0f);
    EXPECT_FLOAT_EQ (selector.naturalSegment (1), fwk::ui::text::width (font, "S-CURVE") + 24.0f);

    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        sum += selector.naturalSegment (i);
    // One factor for all three widths, applied after the minimum, so a segment may end up narrower
    // than 60 when the natural widths add up to more than 300.
    const float k = 300.0f / sum;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (selector.segment (i).getWidth(), k * selector.naturalSegment (i), 1e-4f) << i;
    EXPECT_NEAR (selector.segment (1).getX(), selector.segment (0).getRight(), 1e-4f);
    EXPECT_NEAR (selector.segment (2).getRight(), 300.5f, 1e-4f); // no gap at the right end
}

TEST_F (SegmentedSelector, APressSelectsAnotherSegmentOnlyOnce)
{
    press (selector, { 150.0f, 12.0f });
    EXPECT_EQ (selector.selected, 1);
    press (selector, { 150.0f, 12.0f }); // already selected: nothing
    press (selector, { 20.0f, 12.0f });
    EXPECT_EQ (changes, (std::vector<int> { 1, 0 }));
    EXPECT_EQ (menuCalls, 0);

    // x = 250 lies in segment 2, so selected staying 0 shows that the press was ignored, first for
    // being disabled and then for having no labels.
    selector.setEnabled (false);
    press (selector, { 250.0f, 12.0f });
    EXPECT_EQ (selector.selected, 0);

    selector.setEnabled (true);
    selector.labels.clear();
    press (selector, { 250.0f, 12.0f });
    EXPECT_EQ (selector.selected, 0);
    EXPECT_EQ (changes.size(), 2u);
}

TEST_F (SegmentedSelector, TheCaretZoneOpensTheMenuAndNeverSelects)
{
    selector.menuSegment = 1;
    const auto s = selector.segment (1);
    const auto layout = vlm::ui::layOutTextWithCaret (
        fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold"), "BEATS", s);
    const auto zone = selector.caretZone();
    EXPECT_FLOAT_EQ (zone.getX(), layout.caretX - 6.5f);
    EXPECT_FLOAT_EQ (zone.getRight(), std::min (layout.caretX + 9.5f, s.getRight() - 6.0f));
    EXPECT_FLOAT_EQ (zone.getY(), s.getY());
    EXPECT_FLOAT_EQ (zone.getHeight(), s.getHeight());

    // y = 3 is far above the middle of the text: the zone takes the full height of the segment.
    press (selector, { layout.caretX, 3.0f });
    EXPECT_EQ (menuCalls, 1);
    EXPECT_EQ (selector.selected, 0); // the menu segment was not selected and still is not

    selector.menuOpen = true; // as showMenuFrom sets it while the menu is open
    // With the menu already open, a press in the zone neither asks for it again nor selects; the
    // single entry in changes at the end confirms the second part.
    press (selector, { layout.caretX, 12.0f });
    EXPECT_EQ (menuCalls, 1);

    // Just left of the zone is the segment itself.
    press (selector, { zone.getX() - 0.1f, 12.0f });
    EXPECT_EQ (selector.selected, 1);
    EXPECT_EQ (changes, (std::vector<int> { 1 }));

    // Out of range: no caret anywhere.
    selector.menuSegment = 3;
    EXPECT_TRUE (selector.caretZone().isEmpty());
}

TEST_F (SegmentedSelector, ANarrowMenuSegmentClipsItsZoneSixPixelsInsideItsRightEdge)
{
    selector.labels = { "DRAWN", "LINEAR", "EXP", "LOG", "S-CURVE" };
    selector.setBounds (0, 0, 181, 25); // 36 px segments: the caret crowds the edge
    selector.menuSegment = 0;
    const auto s = selector.segment (0);
    const auto layout = vlm::ui::layOutTextWithCaret (
        fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold"), "DRAWN", s);
    // Ensures that the clipped case is really reached. Segment 0 ends at 36.5, so the limit is
    // 30.5 and caretX must lie beyond 21.
    ASSERT_GT (layout.caretX + 9.5f, s.getRight() - 6.0f);
    const auto zone = selector.caretZone();
    EXPECT_FLOAT_EQ (zone.getX(), layout.caretX - 6.5f);
    // If the zone would begin beyond the limit, its width is 0 and not negative.
    EXPECT_FLOAT_EQ (zone.getWidth(), std::max (0.0f, s.getRight() - 6.0f - zone.getX()));
}

TEST_F (SegmentedSelector, HoverFollowsTheMouseWhileEnabledAndIsClearedOnExitAndDisabling)
{
    selector.menuSegment = 1;
    vlm::test::move (selector, { 250.0f, 12.0f });
    EXPECT_EQ (selector.getHoveredSegment(), 2);
    EXPECT_FALSE (selector.isCaretHovered());
    // Both states hold at once: the caret zone is part of segment 1, so that segment stays hovered
    // too.
    vlm::test::move (selector, selector.caretZone().getCentre());
    EXPECT_EQ (selector.getHoveredSegment(), 1);
    EXPECT_TRUE (selector.isCaretHovered());
    selector.mouseExit (vlm::test::mouseAt (selector, { 400.0f, 12.0f }));
    EXPECT_EQ (selector.getHoveredSegment(), -1);
    EXPECT_FALSE (selector.isCaretHovered());

    vlm::test::move (selector, { 20.0f, 12.0f });
    // Disabling must clear the hover by itself, with no mouse event to prompt it.
    selector.setEnabled (false);
    EXPECT_EQ (selector.getHoveredSegment(), -1);
    vlm::test::move (selector, { 250.0f, 12.0f });
    EXPECT_EQ (selector.getHoveredSegment(), -1);
}
