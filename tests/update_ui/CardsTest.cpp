/*
 * Checks what the update cards, their buttons and the notice say, where they place things and how
 * they react, mostly with exact values instead of pictures. Tests fill a panel's view, send
 * made-up mouse events or call handlers directly, and count what the callbacks report. Some
 * answers, such as the link's area, exist only after a paint, so those tests draw into an image
 * first. Addresses go to an opener that records them, which is installed for one test and removed
 * at its end.
 */
#include "update_ui/CardButton.h"
#include "update_ui/UpdateDetail.h"
#include "update_ui/UpdateNotice.h"
#include "update_ui/UpdatePanel.h"
#include "update_ui/WhatsNewPanel.h"

#include "platform/Opener.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/KitText.h"
#include "ui_kit/SyntheticMouse.h"
#include "updates/UpdateSite.h"

#include <gtest/gtest.h>

#include <cmath>

using fwk::ui::CardButton;
using fwk::ui::UpdatePanel;
using fwk::ui::WhatsNewPanel;

namespace
{
// The separator used in status lines. It isn't ASCII, so its bytes have to be read as UTF-8
// explicitly.
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");

// The overridden address matters to the wording too: the update card's footnote names the site's
// host, and the expected text below spells it out.
class Cards : public vlm::test::ProductLook
{
protected:
    Cards() { fwk::updates::overrideSiteBase ("https://updates.example.com/"); }
    ~Cards() override { fwk::updates::overrideSiteBase ({}); }

    // Progress and error are set at every stage on purpose: a stage that showed either of them
    // when it shouldn't would fail the text checks.
    static UpdatePanel::View viewAt (int stage)
    {
        UpdatePanel::View v;
        v.product = "Velmora";
        v.host = "MainStage";
        v.newVersion = "2.2.0";
        v.thisVersion = "2.1.0";
        v.notes = { "Faster start", "Fixes" };
        v.stage = stage;
        v.progress = 0.5f;
        v.error = "The package's SHA-256 hash doesn't match.";
        return v;
    }
};

juce::StringArray manyNotes (int n)
{
    juce::StringArray notes;
    for (int i = 0; i < n; ++i)
        notes.add ("Item " + juce::String (i) + " with enough words to take a line of its own in the list");
    return notes;
}
} // namespace

TEST_F (Cards, TheNoticeIsAsWideAsItsTextAtAScale)
{
    fwk::ui::UpdateNotice notice;
    for (const auto scale : { 1.0f, 0.85f, 0.7f })
    {
        // The expected width is the text's, rounded up, plus 4 px. A text 93.2 px wide, for
        // instance, needs 94 + 4 = 98.
        const auto font = fwk::ui::text::font ("Segoe UI Variable Text", 12.5f * scale, false);
        EXPECT_EQ (notice.widthAt (scale), (int) std::ceil (fwk::ui::text::width (font, "Update available")) + 4);
    }
    EXPECT_LT (notice.widthAt (0.7f), notice.widthAt (1.0f));
    EXPECT_GT (notice.widthAt (1.0f), 60);
    EXPECT_EQ (notice.scale, 1.0f);
    EXPECT_EQ (notice.getTitle(), "Update available");
    EXPECT_FALSE (notice.getWantsKeyboardFocus());
}

TEST_F (Cards, ButtonsAndTheNoticeFireOnAReleaseWithinSixteenPixels)
{
    CardButton button ("INSTALL UPDATE", true);
    fwk::ui::UpdateNotice notice;
    button.setSize (150, 35);
    notice.setSize (100, 20);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    notice.onClick = [&] { clicks += 100; };

    // The button is 150 by 35, and a release counts up to 16 px outside it. The near edge is
    // included and the far one isn't: x = -16 fires, 165.9 fires, and 166 = 150 + 16 doesn't.
    // Downwards the limit is 35 + 16 = 51, so 51.5 misses.
    for (const auto& [x, y, fires] : std::vector<std::tuple<float, float, bool>> { { 75, 17, true },
                                                                                   { -16, 17, true },
                                                                                   { 165.9f, 17, true },
                                                                                   { 75, -16, true },
                                                                                   { -16.5f, 17, false },
                                                                                   { 166, 17, false },
                                                                                   { 75, 51.5f, false } })
    {
        clicks = 0;
        vlm::test::release (button, { x, y });
        EXPECT_EQ (clicks, fires ? 1 : 0) << x << "," << y;
    }
    clicks = 0;
    // The notice is 100 wide, so its limit is 116: the release at 115 counts and the one at 117
    // doesn't. It adds 100 where the button adds 1, so the total also shows which of them fired.
    vlm::test::release (notice, { 115.0f, 10.0f });
    vlm::test::release (notice, { 117.0f, 10.0f });
    EXPECT_EQ (clicks, 100);

    // A disabled button ignores even a release in its middle, and its cursor stops promising a
    // click.
    button.setEnabledState (false);
    clicks = 0;
    vlm::test::release (button, { 75, 17 });
    EXPECT_EQ (clicks, 0);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    button.setEnabledState (true);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    button.setLabel ("DONE");
    // The title is what assistive technology reads, so it has to change along with the label.
    EXPECT_EQ (button.getTitle(), "DONE");
    EXPECT_FALSE (button.getWantsKeyboardFocus());
}

TEST_F (Cards, TheStatusAndFootnoteFollowTheStage)
{
    UpdatePanel panel;
    const juce::String reopen = "quit and reopen MainStage to use 2.2.0.";
    const juce::String explained =
        "Velmora downloads the package, then checks it two ways: its SHA-256 hash has to match the one Ferrowick "
        "signed and published on updates.example.com, and it has to be signed with the same Apple Developer ID as "
        "every Ferrowick package. If either check fails, the package isn't opened. If both pass, it opens in "
        "Installer. When Installer is done, " +
        reopen;
    // One row for each stage, with the status and footnote expected. Stage 9 stands for a number
    // the card doesn't know: the status is empty and the footnote falls back to the usual
    // explanation.
    const std::vector<std::tuple<int, juce::String, juce::String>> rows {
        { 0, "2.2.0 IS AVAILABLE" + dot + "THIS DEVICE HAS 2.1.0", explained },
        { 1, "DOWNLOADING 2.2.0" + dot + "50%", explained },
        { 2, "CHECKING THE PACKAGE", explained },
        { 3, "INSTALLER IS OPEN", "Installer is open. When it's done, " + reopen },
        { 4, "2.2.0 WASN'T INSTALLED", "The package's SHA-256 hash doesn't match." },
        { 9, "", explained },
    };
    for (const auto& [stage, status, footnote] : rows)
    {
        // No applyStage is needed here, as status and footnote are worked out from the view when
        // they are called.
        panel.view = viewAt (stage);
        EXPECT_EQ (panel.status(), status) << stage;
        EXPECT_EQ (panel.footnote(), footnote) << stage;
    }

    panel.view = viewAt (1);
    // The percentage is rounded to the nearest whole number: 0.004 is 0.4% and shows 0%, 0.006 is
    // 0.6% and shows 1%, and 0.994 is 99.4% and shows 99%.
    for (const auto& [progress, shown] : std::vector<std::pair<float, const char*>> {
             { 0.0f, "0%" }, { 0.004f, "0%" }, { 0.006f, "1%" }, { 0.994f, "99%" }, { 1.0f, "100%" } })
    {
        panel.view.progress = progress;
        EXPECT_TRUE (panel.status().endsWith (dot + shown)) << panel.status();
    }
}

TEST_F (Cards, TheButtonsFollowTheStage)
{
    UpdatePanel panel;
    panel.setSize (800, 500);
    int installs = 0, closes = 0;
    panel.onInstall = [&] { ++installs; };
    panel.onClose = [&] { ++closes; };

    // What one stage should give: the main button's label and state, whether the later button
    // shows, and how many installs and closes one click on the main button causes.
    struct Row
    {
        int stage;
        const char* label;
        bool enabled, later;
        int installs, closes;
    };
    // The same button installs at stages 0 and 4, closes the card at 3 and does nothing at 1 and
    // 2, where it is disabled so that a second click can't start another install.
    for (const auto& r : std::vector<Row> { { 0, "INSTALL UPDATE", true, true, 1, 0 },
                                            { 1, "INSTALL UPDATE", false, false, 0, 0 },
                                            { 2, "INSTALL UPDATE", false, false, 0, 0 },
                                            { 3, "DONE", true, false, 0, 1 },
                                            { 4, "TRY AGAIN", true, true, 1, 0 } })
    {
        SCOPED_TRACE (r.stage);
        panel.view = viewAt (r.stage);
        panel.applyStage();
        EXPECT_EQ (panel.primaryButton.getLabel(), r.label);
        EXPECT_EQ (panel.primaryButton.getTitle(), r.label);
        EXPECT_EQ (panel.primaryButton.isEnabledState(), r.enabled);
        EXPECT_EQ (panel.laterButton.isVisible(), r.later);
        installs = closes = 0;
        vlm::test::release (panel.primaryButton, { 20.0f, 10.0f });
        EXPECT_EQ (installs, r.installs);
        EXPECT_EQ (closes, r.closes);
    }

    const auto c = panel.card();
    // The card is centred: (800 - 640) / 2 = 80 and (500 - 360) / 2 = 70.
    EXPECT_EQ (c, juce::Rectangle<int> (80, 70, 640, 360));
    // The close and main buttons both end 28 px from the card's right edge: 540 + 72 = 462 + 150 =
    // 612 = 640 - 28. The later button ends at 356 + 96 = 452, leaving a 10 px gap, and the lower
    // row ends at 303 + 35 = 338, 22 px above the card's bottom.
    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (c.getX() + 540, c.getY() + 19, 72, 26));
    EXPECT_EQ (panel.primaryButton.getBounds(), juce::Rectangle<int> (c.getX() + 462, c.getY() + 303, 150, 35));
    EXPECT_EQ (panel.laterButton.getBounds(), juce::Rectangle<int> (c.getX() + 356, c.getY() + 303, 96, 35));

    closes = 0;
    vlm::test::release (panel.closeButton, { 5.0f, 5.0f });
    vlm::test::release (panel.laterButton, { 5.0f, 5.0f });
    EXPECT_EQ (closes, 2);
    // A release on the card itself mustn't close it. The next one, at x = 79, is a single pixel
    // left of the card and does.
    vlm::test::release (panel, c.getCentre().toFloat());
    EXPECT_EQ (closes, 2);
    vlm::test::release (panel, { 79.0f, 100.0f });
    EXPECT_EQ (closes, 3);
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 4);
    // Returning false tells JUCE the key wasn't used, so it can be offered to other components.
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('a')));
}

TEST_F (Cards, ManyNotesAreCutWithAFadeOnTheUpdateCard)
{
    UpdatePanel panel;
    // The panel is exactly the card's size, so the card starts at 0, 0 and the numbers below are
    // card coordinates.
    panel.setSize (640, 360);
    panel.view = viewAt (0);
    juce::Image image (juce::Image::ARGB, 640, 360, true);
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
    EXPECT_FALSE (panel.notesFaded());
    EXPECT_GT (panel.notesArea().getHeight(), 40.0f);
    EXPECT_EQ (panel.notesArea().getY(), 66.0f + 10.0f + 18.0f + 6.0f);

    // The view is changed directly, and the card is painted again before the fade and the area are
    // read.
    panel.view.notes = manyNotes (30);
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
    EXPECT_TRUE (panel.notesFaded());
    // The area ends 10 px above the footnote, which sits on the button row's top (360 - 22 - 47).
    const auto footTop = 360.0f - 22.0f - 47.0f -
                         fwk::ui::update_detail::paragraph (
                             panel.footnote(), fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, false),
                             juce::Colours::white, 584.0f)
                             .getHeight();
    // The footnote grows upwards from 360 - 22 - 47 = 291. If it were 60 px high it would start at
    // 231 and the notes would have to end at 221.
    EXPECT_NEAR (panel.notesArea().getBottom(), footTop - 10.0f, 0.01f);
}

TEST_F (Cards, TheWhatsNewCardScrollsItsNotesAndLinksToTheRest)
{
    vlm::platform::MemoryOpener opener;
    // The opener is set for the whole process as a plain pointer to a local variable, so it has to
    // be cleared again before this test returns.
    vlm::platform::setOpener (&opener);
    WhatsNewPanel panel;
    panel.setSize (640, 360);
    int closes = 0;
    panel.onClose = [&] { ++closes; };

    WhatsNewPanel::View v { "Velmora", "2.1.0", manyNotes (30), "updates.example.com/velmora/whats-new" };
    panel.setView (v);
    EXPECT_EQ (panel.viewport.getBounds(), juce::Rectangle<int> (28, 80, 584, 228));
    // The list is 584 - 12 = 572 wide, and its text wraps at 572 - 14 = 558, the width to use when
    // working out the height.
    EXPECT_EQ (panel.notes.getWidth(), 572);
    EXPECT_EQ (panel.notes.getHeight(), (int) std::ceil (fwk::ui::update_detail::notesHeight (v.notes, 558.0f)));
    EXPECT_GT (panel.notes.getHeight(), 228);
    EXPECT_TRUE (panel.showsFade());
    // Scrolls to the very end. The fade only hints at more notes below, so it has to go once there
    // are none.
    panel.viewport.setViewPosition (0, panel.notes.getHeight() - panel.viewport.getHeight());
    EXPECT_FALSE (panel.showsFade());
    EXPECT_FALSE (panel.viewport.isHorizontalScrollBarShown());

    // The link is known only once painted.
    EXPECT_TRUE (panel.linkArea().isEmpty());
    juce::Image image (juce::Image::ARGB, 640, 360, true);
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
    const auto link = panel.linkArea();
    EXPECT_EQ (link.getY(), 320.0f);
    EXPECT_EQ (link.getHeight(), 18.0f);
    const auto font = fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, false);
    // The link is the second part of its line, so it starts where the lead-in text ends, measured
    // in the same font from the 28 px margin.
    EXPECT_NEAR (link.getX(), 28.0f + fwk::ui::text::width (font, "Every version's notes are at "), 0.01f);
    EXPECT_NEAR (link.getWidth(), fwk::ui::text::width (font, v.link), 0.01f);

    vlm::test::move (panel, link.getCentre());
    EXPECT_TRUE (panel.isLinkHovered());
    EXPECT_EQ (panel.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    vlm::test::release (panel, link.getCentre());
    EXPECT_EQ (opener.addresses(), std::vector<juce::String> { "https://updates.example.com/velmora/whats-new" });
    EXPECT_EQ (closes, 0);
    vlm::test::move (panel, { 30.0f, 200.0f });
    EXPECT_FALSE (panel.isLinkHovered());
    vlm::test::release (panel, { 30.0f, 200.0f });
    EXPECT_EQ (closes, 0);
    // x = 700 lies beyond the 640 px card, so this counts as a click outside it and closes, unlike
    // the two releases before.
    vlm::test::release (panel, { 700.0f, 200.0f });
    EXPECT_EQ (closes, 1);
    vlm::test::release (panel.closeButton, { 3.0f, 3.0f });
    EXPECT_EQ (closes, 2);

    v.link.clear();
    v.notes = { "One" };
    panel.setView (v);
    // Without a link the list gets its 30 px back and reaches 80 + 258 = 338, which is 22 px above
    // the card's bottom.
    EXPECT_EQ (panel.viewport.getBounds(), juce::Rectangle<int> (28, 80, 584, 258));
    EXPECT_FALSE (panel.showsFade());
    vlm::platform::setOpener (nullptr);
}

TEST_F (Cards, NotesTakeTheirParagraphsAndGaps)
{
    const juce::StringArray notes { "Short",
                                    "A note long enough to wrap onto a second line when the list is narrow enough" };
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    // Drawing and measuring have to agree, or a list sized by notesHeight would cut its text. 14
    // px of the width go to the indent, so 200 leaves 186 for the text.
    const auto used = fwk::ui::update_detail::drawNotes (g, notes, { 10.0f, 20.0f, 200.0f, 260.0f });
    EXPECT_FLOAT_EQ (used, fwk::ui::update_detail::notesHeight (notes, 186.0f));

    const auto font = fwk::ui::update_detail::notesFont();
    const auto one = fwk::ui::update_detail::paragraph ("Short", font, juce::Colours::white, 186.0f).getHeight();
    const auto wrapped = fwk::ui::update_detail::paragraph (notes[1], font, juce::Colours::white, 186.0f);
    EXPECT_GE (wrapped.getNumLines(), 2);
    // Each note is followed by a 6 px gap, the last one included.
    EXPECT_FLOAT_EQ (used, one + 6.0f + wrapped.getHeight() + 6.0f);
    EXPECT_GT (wrapped.getHeight(), 2.0f * one); // lines 4 px apart
}

TEST_F (Cards, TheNoticeFitsItsHeaderSpaceOrHides)
{
    fwk::ui::UpdateNotice notice;
    const auto full = notice.widthAt (1.0f);
    // placementIn only works out where the notice would go; placeIn, at the end of the test,
    // applies it.
    const auto at = [&] (int width, bool newer) { return notice.placementIn ({ 300, 4, width, 40 }, newer); };

    auto roomy = at (full + 14 + 50, true);
    EXPECT_EQ (roomy.scale, 1.0f);
    EXPECT_TRUE (roomy.visible);
    // The notice sits at the right end of its space: 300 + (full + 64) - full puts its left edge
    // at 364.
    EXPECT_EQ (roomy.bounds, juce::Rectangle<int> (300 + full + 64 - full, 4, full, 40));

    // 14 px of the space have to stay free, so full + 14 is the narrowest width that still gives
    // full scale.
    auto exact = at (full + 14, true);
    EXPECT_EQ (exact.scale, 1.0f);
    EXPECT_TRUE (exact.visible);

    // One pixel short: shrunk by the ratio and 0.97 more.
    auto tight = at (full + 13, true);
    // The room is full + 13 - 14 = full - 1. With full = 100 the scale would be 0.99 * 0.97 =
    // 0.9603.
    EXPECT_FLOAT_EQ (tight.scale, (float) (full - 1) / (float) full * 0.97f);
    EXPECT_TRUE (tight.visible);
    EXPECT_EQ (tight.bounds.getWidth(), notice.widthAt (tight.scale));
    EXPECT_EQ (tight.bounds.getRight(), 300 + full + 13);

    EXPECT_FALSE (at (full + 64, false).visible); // nothing newer known

    // Below 0.7 the scale stops there and the notice hides.
    const auto small = (int) std::floor ((float) full * 0.69f / 0.97f) + 14;
    auto cramped = at (small, true);
    EXPECT_EQ (cramped.scale, 0.7f);
    EXPECT_FALSE (cramped.visible);

    notice.placeIn ({ 300, 4, full + 13, 40 }, true);
    EXPECT_FLOAT_EQ (notice.scale, tight.scale);
    EXPECT_EQ (notice.getBounds(), tight.bounds);
    EXPECT_TRUE (notice.isVisible());
    notice.placeIn ({ 300, 4, small, 40 }, true);
    EXPECT_FALSE (notice.isVisible());
}
