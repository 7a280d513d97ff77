/*
 * Paints the update notice and the update, what's-new and report cards in their states and
 * compares them with reference pictures at two scales. Some tests also sample pixels, with
 * expected colours built up in paint order: ground, dimming, card fill, then outline or accent.
 * The fixture supplies the theme, the ground and a fixed site address. A test sizes its component
 * and gives it a state before it asks for a picture, since the helpers take the size from the
 * component.
 */
#include "update_ui/ReportPanel.h"
#include "update_ui/UpdateNotice.h"
#include "update_ui/UpdatePanel.h"
#include "update_ui/WhatsNewPanel.h"

#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"
#include "updates/UpdateSite.h"

#include <gtest/gtest.h>

using fwk::ui::UpdatePanel;
using fwk::ui::WhatsNewPanel;
using vlm::ui::ReportPanel;

namespace
{
constexpr int W = 700, H = 420; // the cards' component: 30 px of backdrop around the update cards

// The site address is set through a free function, so it outlasts the fixture; the destructor
// clears it to keep it from reaching tests that run later in the same process.
class Pictures : public vlm::test::ProductLook
{
protected:
    Pictures() { fwk::updates::overrideSiteBase ("https://updates.example.com/"); }
    ~Pictures() override { fwk::updates::overrideSiteBase ({}); }

    const std::shared_ptr<const fwk::ui::theme::Theme> theme = fwk::ui::theme::current();
    // Members are initialised in the order they are declared, so this has to stay below theme,
    // which it reads.
    const juce::Colour ground = theme->backdropTop;

    // The values are matched to View's members by position, so a reordered View needs a reordered
    // list here. Progress and error are filled in for every stage; the stage decides whether the
    // card shows them.
    static UpdatePanel::View viewAt (int stage, juce::StringArray notes = { "Faster start", "Fixes for MainStage 3.6" })
    {
        UpdatePanel::View v { "Velmora",
                              "MainStage",
                              "2.2.0",
                              "2.1.0",
                              std::move (notes),
                              stage,
                              0.5f,
                              "The package's SHA-256 hash doesn't match the one Ferrowick published." };
        return v;
    }

    juce::Image snapshot (juce::Component& c, float scale = 1.0f)
    {
        return vlm::test::paintScaled (
            c.getWidth(), c.getHeight(), scale, [&c] (juce::Graphics& g) { c.paintEntireComponent (g, false); },
            ground);
    }

    void expectBoth (const juce::String& name, juce::Component& c)
    {
        vlm::test::expectPicturesAtBothScales (
            name, c.getWidth(), c.getHeight(), [&c] (juce::Graphics& g) { c.paintEntireComponent (g, false); }, ground);
    }

    /** The backdrop, the card's fill and its border where nothing else is drawn. */
    void expectFrame (juce::Component& c, juce::Rectangle<int> card)
    {
        // One picture serves the three checks. The fill is sampled 14 px in from the card's left
        // edge, half way across the 28 px margin in which the card has no content.
        const auto image = snapshot (c);
        const auto dimmed = vlm::test::blended (ground, juce::Colours::black.withAlpha (0.55f));
        vlm::test::expectColourNear (image.getPixelAt (2, 2), dimmed, "backdrop");
        vlm::test::expectColourNear (image.getPixelAt (card.getX() + 14, card.getCentreY()),
                                     vlm::test::blended (dimmed, theme->cardFill), "card fill");
        // The border's line is half a pixel in from the edge, so the edge column carries it whole.
        vlm::test::expectColourNear (image.getPixelAt (card.getX(), card.getCentreY()),
                                     vlm::test::blended (vlm::test::blended (dimmed, theme->cardFill), theme->outline),
                                     "border");
    }
};
} // namespace

TEST_F (Pictures, TheNoticeInItsTwoStates)
{
    fwk::ui::UpdateNotice notice;
    // The width comes from the notice itself at the scale in use, so the scale and the size have
    // to change together, as they do again below.
    notice.setSize (notice.widthAt (1.0f), 24);
    expectBoth ("update-notice", notice);

    notice.scale = 0.7f;
    notice.setSize (notice.widthAt (0.7f), 24);
    // Calls the handler directly with a made-up event, so the hovered look doesn't depend on where
    // the real pointer is.
    notice.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0,
                                         &notice, &notice, {}, {}, {}, 1, false));
    expectBoth ("update-notice-hovered-small", notice);
}

TEST_F (Pictures, TheUpdateCardInEachStage)
{
    UpdatePanel panel;
    panel.setSize (W, H);
    for (const auto stage : { 0, 1, 2, 3, 4 })
    {
        SCOPED_TRACE (stage);
        panel.view = viewAt (stage);
        // Assigning the view alone leaves the buttons as they were; applyStage brings their labels
        // and states into line with the new stage.
        panel.applyStage();
        expectBoth ("update-card-stage" + juce::String (stage), panel);
    }
    expectFrame (panel, panel.card());
}

TEST_F (Pictures, TheProgressBarIsHalfTheTrackAtHalfway)
{
    UpdatePanel panel;
    panel.setSize (W, H);
    panel.view = viewAt (1);
    panel.applyStage();
    const auto c = panel.card();
    const auto image = snapshot (panel);
    const auto fill =
        vlm::test::blended (vlm::test::blended (ground, juce::Colours::black.withAlpha (0.55f)), theme->cardFill);
    const auto y = c.getY() + 72; // the middle row of the 3 px track
    const auto track = vlm::test::blended (fill, theme->outline);
    const auto bar = vlm::test::blended (track, theme->accentStrong); // the bar lies over the track
    // The track is 640 - 2 * 28 = 584 px wide, so progress 0.5 ends the bar at 292. The samples at
    // 290 and 294 sit either side of that end and would catch an error of a few pixels.
    vlm::test::expectColourNear (image.getPixelAt (c.getX() + 28 + 150, y), bar, "bar");
    vlm::test::expectColourNear (image.getPixelAt (c.getX() + 28 + 290, y), bar, "bar's end");
    vlm::test::expectColourNear (image.getPixelAt (c.getX() + 28 + 294, y), track, "track after 292 px");
    vlm::test::expectColourNear (image.getPixelAt (c.getX() + 28 + 500, y), track, "track");
}

TEST_F (Pictures, ManyNotesFadeIntoTheCard)
{
    juce::StringArray notes;
    for (int i = 0; i < 12; ++i)
        notes.add ("Note " + juce::String (i) + ": a change that takes most of a line in the card's list");
    UpdatePanel panel;
    panel.setSize (W, H);
    panel.view = viewAt (0, notes);
    panel.applyStage();
    expectBoth ("update-card-many-notes", panel);

    const auto image = snapshot (panel);
    // Without a fade the row check below would prove nothing, so the test stops here if the notes
    // happened to fit.
    ASSERT_TRUE (panel.notesFaded());
    const auto area = panel.notesArea();
    const auto fill =
        vlm::test::blended (vlm::test::blended (ground, juce::Colours::black.withAlpha (0.55f)), theme->cardFill);
    // The last row of the area is all card, whatever text ran under it.
    const auto bottom = (int) std::floor (area.getBottom()) - 1;
    // Samples every seventh column, close enough together to meet letters if any text still showed
    // through in this row.
    for (int x = (int) area.getX(); x < (int) area.getRight(); x += 7)
        vlm::test::expectColourNear (image.getPixelAt (x, bottom), fill, "faded row");
}

TEST_F (Pictures, TheWhatsNewCardWithAndWithoutItsLink)
{
    WhatsNewPanel panel;
    panel.setSize (W, H);
    panel.setView ({ "Velmora",
                     "2.1.0",
                     { "Curves: draw a slot's automation with the pencil, stamp shapes and bend segments.",
                       "Tempo window: set the tempo a curve follows.", "Full screen: the editor fills the display." },
                     "updates.example.com/velmora/whats-new" });
    expectBoth ("whats-new-card", panel);
    expectFrame (panel, panel.card());

    juce::StringArray many;
    for (int i = 0; i < 20; ++i)
        many.add ("Change " + juce::String (i));
    // Twenty notes are more than the list can show at once, and the empty link gives the picture
    // of the card without its last line.
    panel.setView ({ "Velmora", "2.1.0", many, {} });
    expectBoth ("whats-new-card-scrolling", panel);
}

TEST_F (Pictures, TheReportCardInItsStates)
{
    ReportPanel panel;
    panel.setSize (W, 560);
    // Fixed details, time included, keep the machine and the clock out of the reference pictures.
    panel.detailsSource = []
    {
        return ReportPanel::Details { juce::String::fromUTF8 ("Velmora 2.1.0 \xc2\xb7 Linux, host velmora-host"),
                                      juce::String::fromUTF8 ("Slots: 4, 2 on \xc2\xb7 48000 Hz, blocks of up to 512"),
                                      "2026-12-17 10:00:00  a copy opened" };
    };
    ReportPanel::Done pending;
    // Keeps the callback instead of answering, so the card stays in its sending state until the
    // test calls pending. The lambda holds a reference, so pending has to be there for each send.
    panel.sender = [&pending] (const juce::String&, ReportPanel::Done done) { pending = std::move (done); };

    panel.open (true);
    expectBoth ("report-card-editing", panel);
    expectFrame (panel, panel.card());

    panel.textBox.setText ("The slot list jumps when I scroll.", false);
    panel.emailBox.setText ("me@example.com", false);
    panel.sendReport();
    expectBoth ("report-card-sending", panel);

    pending (false, "Too many reports are coming in right now. Try again in an hour, or email support@ferrowick.com.");
    expectBoth ("report-card-problem", panel);

    // A refused report can be sent again from the same card. This second send puts a new callback
    // in pending, and the answer below goes to that one.
    panel.sendReport();
    pending (true, "Sent. Thank you.");
    expectBoth ("report-card-accepted", panel);

    panel.open (false);
    expectBoth ("report-card-feature", panel);
}
