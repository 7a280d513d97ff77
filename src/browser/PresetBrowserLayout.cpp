/*
 * Places the browser's controls and paints the panel behind them. resized works from the top and
 * bottom edges towards the middle: search row above, form strip and description pane below, and
 * the list takes what is left. It stores formTop, paneTop and errorArea, which paint uses, so a
 * change of form, scale or button visibility needs a new layout before the repaint is right. Sizes
 * are design units multiplied by scaleFactor.
 */
#include "browser/PresetBrowser.h"

#include "browser/BrowserFonts.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{
namespace
{
int R (float v)
{
    return juce::roundToInt (v);
}
} // namespace

void PresetBrowser::resized()
{
    const float s = scaleFactor();
    const int W = getWidth(), H = getHeight();
    const int rowH = R (24.0f * s), pad = R (8.0f * s), gap = R (5.0f * s), fieldH = R (22.0f * s);

    centreText (searchField, browser::browserFont (11.5f * s), rowH);
    // Width is reserved per visible button. At scale 1 and width 300, one button gives a search
    // field of 300 - 16 - 29 = 255, so newFolderButton ends at 292, the right padding. A hidden
    // moreButton is still given bounds, further right, with no effect.
    const int buttons = moreButton.isVisible() ? 2 : 1;
    searchField.setBounds (pad, pad, W - 2 * pad - buttons * (rowH + gap), rowH);
    newFolderButton.setBounds (searchField.getRight() + gap, pad, rowH, rowH);
    moreButton.setBounds (newFolderButton.getRight() + gap, pad, rowH, rowH);

    // The save form wins if both states are set, matching the branches below. With no form open
    // the height is 0 and formTop equals the bottom edge.
    const int formH = saving ? R (145.0f * s) : folderForm != FolderForm::none ? R (42.0f * s) : 0;
    formTop = H - formH;
    paneTop = formTop - R (52.0f * s);

    const int searchBottom = pad + rowH;
    // Rounding a small scale could give 0, so the row height is kept at 1 or more.
    list.setRowHeight (std::max (1, R (21.0f * s)));
    list.setBounds (pad, searchBottom + R (6.0f * s), W - 2 * pad, paneTop - searchBottom - pad);

    descPane.applyFontToAllText (browser::browserFont (10.0f * s));
    descPane.setBounds (pad + R (2.0f * s), paneTop + gap, W - 2 * pad - R (4.0f * s), R (52.0f * s) - R (9.0f * s));

    if (saving)
    {
        for (auto* field : { &nameField, &authorField, &descField })
            centreText (*field, browser::browserFont (11.0f * s), fieldH);
        // At scale 1 the rows add up to 7 + 22 + 5 + 22 + 5 + 48 + 5 + 24 = 138 of the 145 units
        // reserved in formH. Making a row taller means raising that figure as well.
        const int y0 = formTop + R (7.0f * s);
        const int innerW = W - 2 * pad;
        const int nameW = R (0.56f * (float) innerW);
        nameField.setBounds (pad, y0, nameW, fieldH);
        authorField.setBounds (pad + nameW + gap, y0, innerW - nameW - gap, fieldH);
        const int y1 = y0 + fieldH + gap;
        descField.setBounds (pad, y1, innerW, fieldH);
        const int y2 = y1 + fieldH + gap;
        tagInput.scale = s;
        tagInput.applyEntryFont();
        // Spans from the first field row down through the tag rows, so its bounds overlap the
        // three text fields.
        tagInput.setBounds (pad, y0, innerW, y2 + R (48.0f * s) - y0);
        tagInput.repaint();
        const int bw = R (54.0f * s);
        const int footY = y2 + R (48.0f * s) + gap;
        cancelButton.setBounds (pad + innerW - bw, footY, bw, rowH);
        saveButton.setBounds (cancelButton.getX() - gap - bw, footY, bw, rowH);
        // The space left of saveButton. setSaveError repaints only this rectangle, so the message
        // must stay inside it.
        errorArea = { pad, footY, saveButton.getX() - pad - gap, rowH };
    }
    else if (folderForm != FolderForm::none)
    {
        centreText (folderField, browser::browserFont (11.0f * s), fieldH);
        const int y = formTop + R (9.0f * s);
        const int bw = R (58.0f * s);
        folderCancelButton.setBounds (W - pad - bw, y, bw, fieldH);
        createButton.setBounds (folderCancelButton.getX() - gap - bw, y, bw, fieldH);
        folderField.setBounds (pad, y, createButton.getX() - gap - pad, fieldH);
    }

    layoutCards();
}

// Refits the visible cards to the new size. Each card is handed back its own target, since
// setTarget is also how it learns the scale. Hidden cards are skipped; the methods that open them
// pass the scale then.
void PresetBrowser::layoutCards()
{
    const float s = scaleFactor();
    for (auto* card : { &deleteCard, &replaceCard })
        if (card->isVisible())
        {
            card->setBounds (getLocalBounds());
            card->setTarget (card->targetName, s);
        }
    if (folderDeleteCard.isVisible())
    {
        folderDeleteCard.setBounds (getLocalBounds());
        folderDeleteCard.setTarget (folderDeleteCard.folderName, folderDeleteCard.itemCount, s);
    }
    if (noticeCard.isVisible())
    {
        noticeCard.setBounds (getLocalBounds());
        noticeCard.scale = s;
        // setBounds calls resized only when the size changes, so a change of scale alone would
        // leave the old inner layout without this call.
        noticeCard.resized();
        noticeCard.repaint();
    }
}

// Imitates a soft shadow with six translucent rounded rectangles, widest first. Where they overlap
// the darkness adds up, so it is strongest near the panel. At scale 1, k = 1 spreads 5 units with
// a drop of 2 and alpha near 0.088; k = 6 spreads 30 with a drop of 12 and alpha 0, so the fade
// ends without an edge.
void PresetBrowser::drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> area, float radius, float scale)
{
    for (int k = 6; k >= 1; --k)
    {
        const float f = (float) k / 6.0f;
        const float spread = 30.0f * scale * f, drop = 12.0f * scale * f;
        const juce::Rectangle<float> r { area.getX() - spread, area.getY() - spread + drop,
                                         std::max (0.0f, area.getWidth() + 2.0f * spread),
                                         std::max (0.0f, area.getHeight() + 2.0f * spread) };
        g.setColour (juce::Colours::black.withAlpha (0.1265f * (1.0f - f) * (1.0f - f)));
        g.fillRoundedRectangle (r, radius + spread);
    }
}

void PresetBrowser::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const float s = scaleFactor();
    // The half-pixel inset centres a one-pixel outline on whole pixels, which keeps it sharp at
    // scale 1; the clamp avoids negative sizes before the first layout.
    const juce::Rectangle<float> panel { 0.5f, 0.5f, std::max (0.0f, (float) getWidth() - 1.0f),
                                         std::max (0.0f, (float) getHeight() - 1.0f) };
    drawPanelShadow (g, panel, 7.0f * s, s);
    g.setColour (theme->panelBackground);
    g.fillRoundedRectangle (panel, 7.0f * s);
    g.setColour (theme->scrollThumb);
    g.drawRoundedRectangle (panel, 7.0f * s, s);

    g.setColour (theme->stripe);
    g.fillRect (panel.getX(), (float) paneTop, panel.getWidth(), s);
    if (saving || folderForm != FolderForm::none)
        g.fillRect (panel.getX(), (float) formTop, panel.getWidth(), s);

    if (saving && saveError.isNotEmpty())
    {
        g.setColour (theme->danger);
        g.setFont (browser::browserFont (10.0f * s));
        g.drawFittedText (saveError, errorArea, juce::Justification::centredLeft, 2, 1.0f);
    }

    if (items.empty())
    {
        g.setColour (theme->textFaint);
        g.setFont (browser::browserFont (11.0f * s));
        // Passing rows.empty() lets the text differ between a browser with no presets and a search
        // that matches none.
        vlm::ui::placeText (g, lines::emptyListText (rows.empty(), nounPlural), list.getBounds().toFloat(),
                            juce::Justification::centred, false);
    }
}

} // namespace fwk::ui
