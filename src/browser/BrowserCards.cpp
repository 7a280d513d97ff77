/*
 * Shows questions and notices as a centred card over a dimmed background and reports the answer
 * through callbacks, which may be left empty. Each card's cardArea is the one source of its
 * geometry: painting, button placement and the test for a click outside all call it, so they agree
 * at any size and scale. Escape, a click outside and the dismissing button all end in
 * cancelAnswer. Text is painted from stored values while buttons are children with bounds of their
 * own, so a setter that changes content or scale calls both resized and repaint.
 */
#include "browser/BrowserCards.h"

#include "browser/BrowserFonts.h"
#include "browser/BrowserLines.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui::browser
{
namespace
{
// Component bounds are whole pixels. Sizes are rounded apart from positions, so buttons in a row
// stay equally wide wherever the card lands.
int R (float v)
{
    return juce::roundToInt (v);
}

/** One text line taken from the top of `inner`: min(remaining, height) high. */
juce::Rectangle<float> takeLine (juce::Rectangle<float>& inner, float height)
{
    return inner.removeFromTop (std::min (inner.getHeight(), height));
}

/** Draws a line centred horizontally, aligned to the top of its line box. */
void topLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> line, bool ellipsis)
{
    g.drawText (text, line, juce::Justification::centredTop, ellipsis);
}
} // namespace

//==============================================================================
Card::Card()
{
    // Keys go to the focused component and then its parents, so the card must be able to hold the
    // focus for Escape to reach keyPressed.
    setWantsKeyboardFocus (true);
}

Card::~Card() = default;

// Negative sizes become zero: in a 10 px wide component at scale 1, a width of 10 - 24 = -14 gives
// an empty card in the middle.
juce::Rectangle<float> Card::centred (float width, float height) const
{
    width = std::max (0.0f, width);
    height = std::max (0.0f, height);
    return { ((float) getWidth() - width) / 2.0f, ((float) getHeight() - height) / 2.0f, width, height };
}

void Card::mouseDown (const juce::MouseEvent& e)
{
    // Clicks on the buttons go to those children; a click on the card beside them does nothing.
    if (! cardArea().contains (e.position))
        cancelAnswer();
}

bool Card::keyPressed (const juce::KeyPress& key)
{
    // Escape counts only without modifier keys. Other keys return false, which passes them on to
    // the parent.
    if (key != juce::KeyPress::escapeKey)
        return false;
    cancelAnswer();
    return true;
}

// Paints the shared background and returns the area left for text, so it has to run before a card
// draws its lines. A 264 by 108 card at scale 1 leaves 236 by 84.
juce::Rectangle<float> Card::paintFrame (juce::Graphics& g, juce::Colour outline) const
{
    const auto theme = theme::current();
    const float k = scale;
    g.fillAll (juce::Colours::black.withAlpha (0.55f));
    const auto card = cardArea();
    g.setColour (theme->noticeFill);
    g.fillRoundedRectangle (card, 7.0f * k);
    g.setColour (outline);
    g.drawRoundedRectangle (card, 7.0f * k, k);
    // Capped at half the card, so that the padding of a very small card cannot push the text area
    // outside it.
    const float left = std::min (14.0f * k, card.getWidth() / 2.0f),
                top = std::min (12.0f * k, card.getHeight() / 2.0f);
    return card.reduced (left, top);
}

//==============================================================================
ConfirmDelete::ConfirmDelete()
{
    confirmButton.colour = theme::current()->danger;
    // The callback is looked up at the click, so the owner may set it after construction.
    confirmButton.onClick = [this]
    {
        if (onConfirm)
            onConfirm();
    };
    dismissButton.onClick = [this] { cancelAnswer(); };
    addAndMakeVisible (dismissButton);
    addAndMakeVisible (confirmButton);
}

ConfirmDelete::~ConfirmDelete() = default;

void ConfirmDelete::cancelAnswer()
{
    if (onCancel)
        onCancel();
}

juce::String ConfirmDelete::titleText() const
{
    return verb + " this " + noun + "?";
}

void ConfirmDelete::setTarget (const juce::String& name, float newScale)
{
    targetName = name;
    scale = newScale;
    // A new scale does not change the component's own size, so nothing else would trigger the
    // layout.
    resized();
    repaint();
}

juce::Rectangle<float> ConfirmDelete::cardArea() const
{
    const float k = scale;
    // At scale 1 a 600 px wide parent area gives the full 264; one of 200 gives 176, a 12 px
    // margin on each side.
    return centred (std::min (264.0f * k, (float) getWidth() - 24.0f * k), 108.0f * k);
}

void ConfirmDelete::resized()
{
    const float k = scale;
    const auto card = cardArea();
    const int bw = R (78.0f * k), bh = R (22.0f * k), gap = R (6.0f * k);
    const int cx = R (card.getX() + card.getWidth() / 2.0f);
    const int y = R (card.getBottom() - 12.0f * k) - bh;
    dismissButton.setBounds (cx - gap / 2 - bw, y, bw, bh);
    // Adding the whole gap to the left button's end keeps an odd gap exact: with 7 px, one button
    // ends at cx - 3 and the other starts at cx + 4.
    confirmButton.setBounds (cx - gap / 2 + gap, y, bw, bh);
}

void ConfirmDelete::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const float k = scale;
    // Each takeLine cuts its strip off `inner`, so the order of the calls is the order of the
    // lines. At scale 1 they use 16 + 17 + 14 = 47 of the 84 px, and the buttons sit below.
    auto inner = paintFrame (g, theme->danger.withAlpha (0.45f));
    g.setFont (browserFont (12.0f * k, "Semibold"));
    g.setColour (theme->text);
    topLine (g, titleText(), takeLine (inner, 16.0f * k), false);
    g.setFont (browserFont (11.5f * k));
    g.setColour (theme->accentBright);
    topLine (g, targetName, takeLine (inner, 17.0f * k), true);
    g.setFont (browserFont (9.5f * k));
    g.setColour (theme->textFaint);
    topLine (g, detail, takeLine (inner, 14.0f * k), false);
}

//==============================================================================
ConfirmFolderDelete::ConfirmFolderDelete()
{
    deleteAllButton.colour = theme::current()->danger;
    deleteAllButton.onClick = [this]
    {
        if (onDeleteContents)
            onDeleteContents();
    };
    keepButton.onClick = [this]
    {
        if (onKeepContents)
            onKeepContents();
    };
    dismissButton.onClick = [this] { cancelAnswer(); };
    addAndMakeVisible (dismissButton);
    // Hidden until setTarget reports a folder with something in it.
    addChildComponent (keepButton);
    addAndMakeVisible (deleteAllButton);
}

ConfirmFolderDelete::~ConfirmFolderDelete() = default;

void ConfirmFolderDelete::cancelAnswer()
{
    if (onCancel)
        onCancel();
}

// The count and scale are stored before resized, which reads both. The keep button's visibility
// and the layout test the same count > 0; changing one alone would leave a hole or an unplaced
// button.
void ConfirmFolderDelete::setTarget (const juce::String& name, int count, float newScale)
{
    folderName = name;
    itemCount = count;
    deleteAllButton.setButtonText (lines::deleteAllCaption (count));
    keepButton.setVisible (count > 0);
    scale = newScale;
    resized();
    repaint();
}

void ConfirmFolderDelete::setNoun (const juce::String& singular, const juce::String& plural)
{
    noun = singular;
    nounPlural = plural;
    keepButton.setButtonText ("KEEP " + plural.toUpperCase());
    // The new caption can widen the keep button and with it the card. Since both setters lay out
    // again, they can be called in either order.
    resized();
    repaint();
}

juce::String ConfirmFolderDelete::messageText() const
{
    return lines::folderMessage (itemCount, noun, nounPlural);
}

// Returns the extra pixels the keep caption needs over "KEEP PRESETS", the text the base width is
// meant for; a shorter caption gives 0, so the button never shrinks. The font must match the one
// FooterButton::paintButton picks for the same height: at scale 1, 22 px gives 9 * 1.1 = 9.9.
int ConfirmFolderDelete::keepGrowth() const
{
    const int bh = R (22.0f * scale);
    const auto font = browserFont (9.0f * std::max (1.0f, (float) bh / 20.0f), "Bold");
    const auto boxWidth = [&font] (const juce::String& caption)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, caption, 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    };
    return std::max (0, R (boxWidth (keepButton.getButtonText()) - boxWidth ("KEEP PRESETS")));
}

juce::Rectangle<float> ConfirmFolderDelete::cardArea() const
{
    const float k = scale;
    return centred (std::min (300.0f * k + (float) keepGrowth(), (float) getWidth() - 20.0f * k), 108.0f * k);
}

void ConfirmFolderDelete::resized()
{
    const float k = scale;
    const auto card = cardArea();
    const int bw = R (84.0f * k), gap = R (7.0f * k), bh = R (22.0f * k), grow = keepGrowth();
    const bool keeps = itemCount > 0;
    // At scale 1 without growth, three buttons take 3 * 84 + 2 * 7 = 266 of the 300 px card; an
    // empty folder leaves two, 84 + 7 + 84 = 175, centred again.
    const int total = keeps ? 3 * bw + grow + 2 * gap : 2 * bw + gap;
    int x = R (card.getX() + card.getWidth() / 2.0f) - total / 2;
    const int y = R (card.getBottom() - 13.0f * k) - bh;
    dismissButton.setBounds (x, y, bw, bh);
    x += bw + gap;
    if (keeps)
    {
        keepButton.setBounds (x, y, bw + grow, bh);
        x += bw + grow + gap;
    }
    deleteAllButton.setBounds (x, y, bw, bh);
}

void ConfirmFolderDelete::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const float k = scale;
    auto inner = paintFrame (g, theme->danger.withAlpha (0.45f));
    g.setFont (browserFont (12.0f * k, "Semibold"));
    g.setColour (theme->text);
    topLine (g, "Delete this folder?", takeLine (inner, 16.0f * k), false);
    g.setFont (browserFont (11.5f * k));
    g.setColour (theme->accentBright);
    topLine (g, folderName, takeLine (inner, 17.0f * k), true);
    g.setFont (browserFont (9.5f * k));
    g.setColour (theme->textFaint);
    topLine (g, messageText(), takeLine (inner, 14.0f * k), false);
}

//==============================================================================
NoticeCard::NoticeCard()
{
    okButton.onClick = [this] { cancelAnswer(); };
    addAndMakeVisible (okButton);
}

NoticeCard::~NoticeCard() = default;

void NoticeCard::cancelAnswer()
{
    if (onDismiss)
        onDismiss();
}

// Measures the body for cardArea and draws it in paint. Both must pass the same width, or the
// lines would wrap differently from the height reserved for them.
juce::TextLayout NoticeCard::layoutOf (float width) const
{
    const float k = scale;
    juce::AttributedString text;
    text.append (body, browserFont (10.5f * k), theme::current()->textMuted);
    text.setLineSpacing (3.0f * k);
    text.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    layout.createLayout (text, std::max (0.0f, width));
    return layout;
}

juce::Rectangle<float> NoticeCard::cardArea() const
{
    const float k = scale;
    const float width = std::min (330.0f * k, (float) getWidth() - 24.0f * k);
    // 28 is twice the 14 px side padding of paintFrame.
    const float bodyHeight = layoutOf (width - 28.0f * k).getHeight();
    // The 80 holds 12 + 18 + 4 px above the body (padding, title, gap) and 12 + 12 + 22 below it
    // (gap, padding, button). A body 40 px high makes a 120 px card at scale 1.
    return centred (width, std::min ((float) getHeight() - 24.0f * k, bodyHeight + 80.0f * k));
}

// The button's place depends on the body's height too, so a changed body or scale needs this call
// again, even at the same component size.
void NoticeCard::resized()
{
    const float k = scale;
    const auto card = cardArea();
    okButton.setBounds (R (card.getRight() - 14.0f * k) - R (78.0f * k),
                        R (card.getBottom() - 12.0f * k) - R (22.0f * k), R (78.0f * k), R (22.0f * k));
}

void NoticeCard::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const float k = scale;
    const auto card = cardArea();
    auto inner = paintFrame (g, theme->buttonOutline);
    g.setFont (browserFont (12.0f * k, "Semibold"));
    g.setColour (theme->text);
    // Kept because the body's top is measured from the title's bottom edge.
    const auto titleLine = takeLine (inner, 18.0f * k);
    vlm::ui::placeText (g, title, titleLine, juce::Justification::centredLeft, true);
    const float bodyWidth = card.getWidth() - 28.0f * k;
    const auto layout = layoutOf (bodyWidth);
    const float top = titleLine.getBottom() + std::min (inner.getHeight(), 4.0f * k);
    layout.draw (g, { inner.getX(), top, std::max (0.0f, bodyWidth), std::max (0.0f, layout.getHeight()) });
}

// Replaces the base handling so that Return closes the notice as well; with a single possible
// answer, both keys mean OK.
bool NoticeCard::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey)
        return false;
    cancelAnswer();
    return true;
}

} // namespace fwk::ui::browser
