/*
 * Shows the running version's notes in a viewport, with a painted link line below it. setView
 * hands the items to the list and lays out again, which measures the list's height and so decides
 * whether it scrolls and fades. The link is no component: paint measures its rectangle, and the
 * mouse methods test against that, so it responds only after a first painting.
 */
#include "update_ui/WhatsNewPanel.h"

#include "platform/Opener.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"
#include "update_ui/CardFrame.h"
#include "update_ui/UpdateDetail.h"

#include <cmath>

namespace fwk::ui
{
namespace
{
const char* const family = "Segoe UI Variable Text";
const char* const linkPrefix = "Every version's notes are at ";
} // namespace

void WhatsNewPanel::Notes::paint (juce::Graphics& g)
{
    update_detail::drawNotes (g, items, getLocalBounds().toFloat());
}

WhatsNewPanel::WhatsNewPanel()
{
    setWantsKeyboardFocus (true);
    addAndMakeVisible (closeButton);
    addAndMakeVisible (viewport);
    // False leaves ownership here: the list is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&notes, false);
    viewport.setScrollBarsShown (true, false);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
}

void WhatsNewPanel::setView (View shown)
{
    view = std::move (shown);
    // The items have to be in place before resized, which measures them.
    notes.items = view.notes;
    resized();
}

juce::String WhatsNewPanel::status() const
{
    return view.product.toUpperCase() + " " + view.version + juce::String::fromUTF8 (" \xc2\xb7 ") +
           "THE VERSION ON THIS DEVICE";
}

juce::Rectangle<int> WhatsNewPanel::card() const
{
    return { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
}

void WhatsNewPanel::resized()
{
    const auto c = card();
    closeButton.setBounds (c.getX() + 540, c.getY() + 19, 72, 26);
    // With a link the list ends at 308 in the card, 12 px above the link line at 320; without one
    // it runs on to 338.
    viewport.setBounds (c.getX() + 28, c.getY() + 80, 584, view.link.isNotEmpty() ? 228 : 258);
    // The list is 12 px narrower than the viewport, which leaves room for the scroll bar. Its
    // height is rounded up, so a measured 300.2 becomes 301 and the last line is not cut.
    notes.setSize (572, (int) std::ceil (update_detail::notesHeight (notes.items, 558.0f)));
}

bool WhatsNewPanel::showsFade() const
{
    // A 400 px list in a 228 px viewport hides 172: the fade shows at scroll positions 0 to 171
    // and goes at 172.
    const auto hidden = notes.getHeight() - viewport.getHeight();
    return hidden > 0 && viewport.getViewPositionY() < hidden;
}

void WhatsNewPanel::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const auto c = card();
    paintCardFrame (g, c, "What's New", status(), theme->textMuted);

    if (view.link.isEmpty())
        return;

    const auto font = text::font (family, 12.0f, false);
    const auto x = (float) c.getX() + 28.0f;
    const auto centre = (float) c.getY() + 329.0f;
    // The line is drawn as three runs end to end, since the link has its own colour and its
    // measured width is needed for the mouse.
    const auto prefixWidth = text::width (font, linkPrefix);
    const auto linkWidth = text::width (font, view.link);

    g.setColour (theme->textMuted);
    text::drawOnCapBand (g, font, linkPrefix, x, centre, prefixWidth);
    g.setColour (linkHovered ? theme->accentBright : theme->accent);
    text::drawOnCapBand (g, font, view.link, x + prefixWidth, centre, linkWidth);
    g.setColour (theme->textMuted);
    text::drawOnCapBand (g, font, ".", x + prefixWidth + linkWidth, centre, text::width (font, "."));

    // 18 px high from 320 to 338, which centres it on the text's 329.
    link = { x + prefixWidth, (float) c.getY() + 320.0f, linkWidth, 18.0f };
}

void WhatsNewPanel::paintOverChildren (juce::Graphics& g)
{
    if (! showsFade())
        return;
    // Painted over the children because the viewport would cover it otherwise. It stops 10 px
    // short of the right edge, where the scroll bar runs.
    const auto v = viewport.getBounds().toFloat();
    paintFadeIntoCard (g, { v.getX(), v.getBottom() - 28.0f, v.getWidth() - 10.0f, 28.0f });
}

void WhatsNewPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto inside = link.contains (e.position);
    // Cursor and colour change only when the pointer crosses the link's edge, so other moves cost
    // no repaint.
    if (inside == linkHovered)
        return;
    linkHovered = inside;
    setMouseCursor (inside ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint (link.getSmallestIntegerContainer());
}

void WhatsNewPanel::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    // The link is tested first and returns, so opening the page does not close the card.
    if (link.contains (e.position))
    {
        vlm::platform::opener().openAddress ("https://" + view.link);
        return;
    }
    if (! card().contains (e.getPosition()) && onClose)
        onClose();
}

bool WhatsNewPanel::keyPressed (const juce::KeyPress& key)
{
    return closeOnEscape (key, onClose);
}

} // namespace fwk::ui
