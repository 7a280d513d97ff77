/*
 * Lays out and draws the update card from `view`, which the owner fills. A new stage takes effect
 * in two steps: applyStage brings the buttons in line, then a repaint runs paint, which draws the
 * frame, the progress bar while downloading, and the text through paintBody. Clicks leave through
 * onInstall and onClose, both looked up at the moment of the click, so the owner may set them
 * after construction. The notes' area and the fade flag are results of the last paintBody and lag
 * behind `view` until the next painting.
 */
#include "update_ui/UpdatePanel.h"

#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"
#include "update_ui/CardFrame.h"
#include "update_ui/UpdateDetail.h"
#include "updates/UpdateSite.h"

#include <algorithm>
#include <cmath>

namespace fwk::ui
{
namespace
{
const char* const family = "Segoe UI Variable Text";

juce::String dot()
{
    // The literal holds non-ASCII UTF-8 bytes, which juce::String's plain char pointer constructor
    // does not take.
    return juce::String::fromUTF8 (" \xc2\xb7 ");
}

/** Takes up to `wanted` from the top of what is left of `space`. */
juce::Rectangle<float> takeTop (juce::Rectangle<float>& space, float wanted)
{
    // With 5 px left, asking for 18 gives 5 and leaves `space` empty, so later calls get empty
    // rectangles.
    return space.removeFromTop (std::clamp (wanted, 0.0f, space.getHeight()));
}
} // namespace

UpdatePanel::UpdatePanel()
{
    setWantsKeyboardFocus (true);
    addAndMakeVisible (closeButton);
    addAndMakeVisible (laterButton);
    addAndMakeVisible (primaryButton);

    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    // A copy of the handler: replacing closeButton.onClick later leaves LATER as it is.
    laterButton.onClick = closeButton.onClick;
    primaryButton.onClick = [this]
    {
        // At stage 3 the button reads DONE and closes the card; at 0 and 4 it starts or retries
        // the install. applyStage disables it at 1 and 2.
        if (view.stage == 3)
        {
            if (onClose)
                onClose();
        }
        else if (onInstall)
            onInstall();
    };
    applyStage();
}

juce::Rectangle<int> UpdatePanel::card() const
{
    // In a 900 × 600 component the card starts at (130, 120). A component smaller than the card
    // gives negative offsets, so the card overhangs on both sides.
    return { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
}

void UpdatePanel::applyStage()
{
    const auto stage = view.stage;
    primaryButton.setLabel (stage == 3 ? "DONE" : stage == 4 ? "TRY AGAIN" : "INSTALL UPDATE");
    // Stages 1 and 2 keep the install label on a disabled button.
    primaryButton.setEnabledState (stage != 1 && stage != 2);
    laterButton.setVisible (stage == 0 || stage == 4);
}

juce::String UpdatePanel::status() const
{
    switch (view.stage)
    {
    case 0:
        return view.newVersion + " IS AVAILABLE" + dot() + "THIS DEVICE HAS " + view.thisVersion;
    case 1:
        // A progress of 0.426 reads 43%.
        return "DOWNLOADING " + view.newVersion + dot() + juce::String (juce::roundToInt (view.progress * 100.0f)) +
               "%";
    case 2:
        return "CHECKING THE PACKAGE";
    case 3:
        return "INSTALLER IS OPEN";
    case 4:
        return view.newVersion + " WASN'T INSTALLED";
    default:
        return {};
    }
}

juce::String UpdatePanel::footnote() const
{
    // The failure sentence replaces the whole explanation; the other stages end with the advice to
    // reopen the host.
    if (view.stage == 4)
        return view.error;

    const auto reopen = "quit and reopen " + view.host + " to use " + view.newVersion + ".";
    if (view.stage == 3)
        return "Installer is open. When it's done, " + reopen;
    return view.product +
           " downloads the package, then checks it two ways: its SHA-256 hash has to match the one Ferrowick signed "
           "and published on " +
           fwk::updates::siteHost() +
           ", and it has to be signed with the same Apple Developer ID as every Ferrowick package. If either check "
           "fails, the package isn't opened. If both pass, it opens in Installer. When Installer is done, " +
           reopen;
}

void UpdatePanel::resized()
{
    const auto c = card();
    // CLOSE and the primary button both end 28 px from the card's right edge: 540 + 72 and 462 +
    // 150 are 612 of 640. LATER is placed even while hidden, so a stage change needs no new
    // layout.
    closeButton.setBounds (c.getX() + 540, c.getY() + 19, 72, 26);
    primaryButton.setBounds (c.getX() + 462, c.getY() + 303, 150, 35);
    laterButton.setBounds (c.getX() + 356, c.getY() + 303, 96, 35);
}

void UpdatePanel::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const auto c = card();
    const auto warns = view.stage == 0 || view.stage == 4;
    paintCardFrame (g, c, "Update", status(), warns ? theme->warning : theme->textMuted);

    juce::Rectangle<float> body ((float) c.getX() + 28.0f, (float) c.getY() + 66.0f, 584.0f, 272.0f);
    if (view.stage == 1)
    {
        const juce::Rectangle<float> track ((float) c.getX() + 28.0f, (float) c.getY() + 71.0f, 584.0f, 3.0f);
        g.setColour (theme->outline);
        g.fillRoundedRectangle (track, 1.5f);
        g.setColour (theme->accentStrong);
        // Clamped so that a progress outside 0 to 1 stays within the track; 0.25 fills 146 of the
        // 584 px.
        g.fillRoundedRectangle (track.withWidth (std::clamp (view.progress, 0.0f, 1.0f) * 584.0f), 1.5f);
        // The body now starts below the track but keeps its bottom edge, as 74 + 264 equals 66 +
        // 272.
        body = { body.getX(), (float) c.getY() + 74.0f, 584.0f, 264.0f };
    }
    paintBody (g, body);
}

void UpdatePanel::paintBody (juce::Graphics& g, juce::Rectangle<float> body)
{
    const auto theme = theme::current();
    // Cleared first, so the early returns below leave an empty area and no fade, not the previous
    // painting's values.
    lastNotesArea = {};
    lastNotesFaded = false;

    auto space = body;
    takeTop (space, 10.0f);
    // Ends the text at 291 in the card, 12 px above the lower buttons at 303.
    space.removeFromBottom (std::min (47.0f, space.getHeight()));

    const auto foot = update_detail::paragraph (footnote(), text::font (family, 12.0f, false),
                                                view.stage == 4 ? theme->text : theme->textMuted, 584.0f);
    const auto footHeight = foot.getHeight();
    // The footnote stands at the bottom of the space. One taller than the space starts at its top
    // and overruns the bottom, which leaves no room for notes.
    const auto footTop = footHeight > space.getHeight() ? space.getY() : space.getBottom() - footHeight;
    foot.draw (g, { space.getX(), footTop, 584.0f, footHeight });

    if (view.notes.isEmpty())
        return;

    // The notes get what the footnote leaves. Outside stage 1 the space runs from 76 to 291 in the
    // card: a 60 px footnote starts at 231, and after the 10 px gap, the heading's 18 and 6 more,
    // the notes have 100 to 221.
    auto above = space.withBottom (std::max (space.getY(), footTop));
    above.removeFromBottom (std::min (10.0f, above.getHeight()));
    const auto heading = takeTop (above, 18.0f);
    g.setColour (theme->text);
    if (! heading.isEmpty())
        text::drawOnCapBand (g, text::fontStyled (family, 12.5f, "Semibold"), "What's new in " + view.newVersion,
                             heading.getX(), heading.getCentreY(), heading.getWidth());
    takeTop (above, 6.0f);

    lastNotesArea = above;
    if (above.isEmpty())
        return;
    {
        // The clip keeps long notes off the footnote and ends with this block.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (above.getSmallestIntegerContainer());
        update_detail::drawNotes (g, view.notes, above);
    }

    // Notes taller than their area are cut by the clip; the fade over the last 24 px marks the cut
    // and has to be drawn after them.
    if (update_detail::notesHeight (view.notes, 570.0f) > above.getHeight())
    {
        lastNotesFaded = true;
        paintFadeIntoCard (g, above.withTop (std::max (above.getY(), above.getBottom() - 24.0f)));
    }
}

void UpdatePanel::mouseUp (const juce::MouseEvent& e)
{
    // The position is relative to the event's component, so it can be compared with card() only
    // when that component is this panel.
    if (e.eventComponent == this && ! card().contains (e.getPosition()) && onClose)
        onClose();
}

bool UpdatePanel::keyPressed (const juce::KeyPress& key)
{
    return closeOnEscape (key, onClose);
}

} // namespace fwk::ui
