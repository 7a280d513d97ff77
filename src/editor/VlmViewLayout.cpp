/*
 * Places the view's children and paints what lies beneath them: backgrounds, captions, the slot
 * count, the selection note and the output status. resized measures the texts that affect the
 * layout, passes the widths to MainLayout::of and keeps the answer in places, which the later
 * layout steps and paint read. Those steps therefore rely on resized having run, and within it on
 * their order. layOutRows can also run alone, as it does after a preset load.
 */
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/Glow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";

float textWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}
} // namespace

void VlmView::resized()
{
    MainLayout::Given given;
    given.width = getWidth();
    given.height = getHeight();
    given.ccShowsDesk = ccShowsDesk; // a console target takes the Channel field's room
    // Text widths depend on the font in use, so they are measured here on each resize and reach
    // the layout as plain numbers.
    const auto buttonFont = fwk::ui::text::font (kFamily, 10.0f, true);
    given.libraryTextWidth = textWidth (buttonFont, "LIBRARY");
    given.saveTextWidth = textWidth (buttonFont, "SAVE");
    given.consoleCaptionWidth = textWidth (fwk::ui::text::fontStyled (kFamily, 11.2f, "Semibold"), "CONSOLE");
    // The copy chip starts after the title, which the header measures at its own height.
    header.setBounds (0, 0, getWidth(), std::min (getHeight(), MainLayout::kHeaderHeight));
    given.titleRight = header.getTitleRight();
    places = MainLayout::of (given);

    // From here on the steps read places, so none of them may move above the call that fills it.
    layOutCopyChip();
    // The undo and redo pair sits just right of the middle, wherever the view's width puts it.
    if (header.undoAnchor != (float) places.undoAnchor)
    {
        header.undoAnchor = (float) places.undoAnchor;
        header.repaint();
    }

    // Full-view overlays cover the view and place their own cards.
    tempoCard->setBounds (getLocalBounds());
    juce::Component* const cards[] = { &updates->updatePanel, &updates->whatsNewPanel, reportPanel.get() };
    for (auto* card : cards)
        card->setBounds (getLocalBounds());
    placeUpdateNotice();

    // These areas are painted rather than filled by a child, so paint needs its own copies.
    listArea = places.listArea;
    footerArea = places.footerArea;
    panelArea = places.panelArea;
    nameBoxArea = places.nameBoxArea;
    consoleCaptionArea = places.consoleCaptionArea;

    viewport.setBounds (places.viewport);
    addButton.setBounds (places.addButton);
    removeButton.setBounds (places.removeButton);
    // The rows take their width from the viewport, so its bounds come first. Scrolling comes last,
    // when the list has its new height.
    layOutRows();
    scrollToSelected();

    dot.setBounds (places.dot);
    layOutFields();
    tempoCard->place (tempoCardArea()); // beside the Tempo field, laid out just now
    laneTools.layOutToolbar (places.toolbar);
    lane.setBounds (places.grid);
    laneTools.layOutSnapRow (places.snapRow);

    layOutFooter();
    layOutLibraryGlue();
    layOutPickers();
}

void VlmView::layOutCopyChip()
{
    if (copyChip.inset != 7)
    {
        copyChip.inset = 7;
        copyChip.repaint();
    }
    copyChip.setBounds (places.copyChip);
    copyNameBox.setBounds (places.copyNameBox);

    // The name box's text sits centred on its capitals, as the chip's does.
    const auto font = copyNameBox.getFont();
    const auto border = copyNameBox.getBorder();
    // The baseline belongs half a capital's height below the middle, and the text's top lies one
    // ascent above that. The editor adds its border itself, so that is taken off. With a height of
    // 24, capitals of 8, an ascent of 11 and a border of 1, this gives 12 + 4 - 11 - 1 = 4. A very
    // low box gets 0 rather than a negative indent.
    const auto top = std::max (0, juce::roundToInt ((float) places.copyNameBox.getHeight() * 0.5f +
                                                    vlm::ui::capHeightOf (font) * 0.5f - font.getAscent() -
                                                    (float) border.getTop()));
    // The text starts 11 pixels from the box's edge with the border counted in.
    copyNameBox.setIndents (11 - border.getLeft(), top);
}

juce::Rectangle<float> VlmView::footerStatusArea() const
{
    return places.footerStatus;
}

// Fits the list to the present slot count. The row components are a fixed set of kMaxSlots: those
// past the count are hidden, not destroyed, so a slot added later finds its row ready.
void VlmView::layOutRows()
{
    const auto count = slotCount();
    // The scroll bar only takes room from the rows when there is something to scroll.
    const auto scrolls = count * kRowHeight > viewport.getHeight();
    const auto width = juce::jmax (0, viewport.getWidth() - (scrolls ? viewport.getScrollBarThickness() : 0));
    list.setSize (width, count * kRowHeight);
    for (int i = 0; i < vlm::kMaxSlots; ++i)
    {
        auto& row = *rows[(size_t) i];
        row.setBounds (0, i * kRowHeight, width, kRowHeight);
        row.setVisible (i < count);
    }
    // paint prints this number, so the title band agrees with the rows laid out here even if the
    // processor's count has since moved on.
    shownCount = count;
    refreshSignButtons();
    // The title band's "N of 256" follows the count, whoever changed it.
    repaint (listArea.withHeight (juce::jmin (listArea.getHeight(), MainLayout::kTitleBand)));
}

// Children are painted after this, so everything drawn here lies beneath them. The order within it
// matters too: each band is filled before the text that stands on it.
void VlmView::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto H = (float) getHeight();

    g.setGradientFill (juce::ColourGradient (theme->backdropTop, 0.0f, 0.0f, theme->backdropBottom, 0.0f, H, false));
    g.fillAll();

    // List column and its title band.
    g.setColour (theme->panelBackground);
    g.fillRect (listArea);
    g.setColour (theme->barBackground);
    // The dividing line sits one pixel outside the list area, so it takes no width from the list.
    g.fillRect (listArea.getRight(), listArea.getY(), 1, listArea.getHeight());
    const auto list0 = listArea.toFloat();
    vlm::ui::drawLabel (g, "Slots", { list0.getX() + 14.0f, list0.getY(), list0.getWidth() - 14.0f, 32.0f },
                        juce::Justification::centredLeft);
    g.setColour (theme->textFaint);
    g.setFont (fwk::ui::text::font (kFamily, 11.0f, false));
    vlm::ui::placeText (g, juce::String (shownCount) + " of 256",
                        { list0.getX(), list0.getY(), list0.getWidth() - 16.0f, 32.0f },
                        juce::Justification::centredRight, false);

    // Panel caption and, with several chosen slots, the selection note.
    const auto panel = panelArea.toFloat();
    const auto count = (int) chosen.count();
    // With fewer than two chosen slots the panel names the focused one. Slots count from 0 in the
    // code and from 1 on screen, so focusedSlot 0 reads "Slot 1".
    if (count < 2)
    {
        vlm::ui::drawLabel (g, "Slot " + juce::String (focusedSlot + 1), panel.withHeight (26.0f),
                            juce::Justification::centredLeft);
    }
    else
    {
        const auto caption = (juce::String (count) + " slots").toUpperCase();
        g.setColour (theme->label);
        // The caption has 52 pixels whatever the number, so the font is fitted to the text.
        g.setFont (vlm::ui::fittedFont (fwk::ui::text::fontStyled (kFamily, 11.2f, "Semibold"), caption, 52.0f));
        vlm::ui::placeText (g, caption, { panel.getX(), panel.getY(), 52.0f, 26.0f }, juce::Justification::centredLeft,
                            true);

        // With three chosen slots and focusedSlot 4 this reads "Each change goes to all 3. The
        // lane shows slot 5 alone."
        const auto note = (count == 2 ? juce::String ("Each change goes to both")
                                      : "Each change goes to all " + juce::String (count)) +
                          ". The lane shows slot " + juce::String (focusedSlot + 1) + " alone.";
        // The name box is 180 wide with several chosen slots.
        const auto left = (float) nameBoxArea.getX() + 180.0f + 12.0f;
        const auto right = (float) places.libraryButton.getX() - 12.0f;
        const auto width = juce::jmax (0.0f, right - left);
        g.setColour (theme->textSecondary);
        g.setFont (vlm::ui::fittedFont (fwk::ui::text::font (kFamily, 12.5f, false), note, width));
        vlm::ui::placeText (g, note, { left, panel.getY(), width, 26.0f }, juce::Justification::centredLeft, true);
    }

    // Captions the view draws itself.
    vlm::ui::drawLabel (g, "Time", places.timeCaption.toFloat(), juce::Justification::centredLeft);
    vlm::ui::drawLabel (g, "Curve", places.curveCaption.toFloat(), juce::Justification::centredLeft);
    laneTools.paintLabels (g);

    // Footer band.
    g.setColour (theme->panelBackground);
    g.fillRect (footerArea);
    g.setColour (theme->barBackground);
    g.fillRect (footerArea.getX(), footerArea.getY(), footerArea.getWidth(), 1);
    vlm::ui::drawLabel (g, "Console", consoleCaptionArea.toFloat(), juce::Justification::centredLeft);

    // Status dot and text.
    const auto fy = (float) footerArea.getY(), fh = (float) footerArea.getHeight();
    const juce::Point<float> centre ((float) places.consoleChip.getRight() + 14.0f, fy + fh / 2.0f);
    // The glow is drawn first so that the dot lies on top of it. Both branches leave the colour
    // set for the ellipse below.
    if (outputLive)
    {
        fwk::ui::drawGlow (g, centre, 3.5f, 6.0f, theme->glow);
        g.setColour (theme->accent);
    }
    else
        g.setColour (theme->warning);
    g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (centre));

    const auto status = footerStatusArea();
    // The layout can leave the status no width at all, and then no text is fitted or drawn.
    if (outputStatus.isNotEmpty() && status.getWidth() > 0.0f)
    {
        const auto lines =
            vlm::ui::fitInTwoLines (fwk::ui::text::font (kFamily, 10.0f, false), outputStatus, status.getWidth());
        g.setColour (theme->textSecondary);
        g.setFont (lines.font);
        if (lines.second.isEmpty())
            vlm::ui::placeText (g, lines.first, status, juce::Justification::centredLeft, true);
        else
        {
            // Each line moves 0.6 of the font's height away from the middle. At a height of 10
            // that is 6 up and 6 down, so the lines are 12 apart and the pair stays centred.
            const auto h = 0.6f * lines.font.getHeight();
            vlm::ui::placeText (g, lines.first, status.translated (0.0f, -h), juce::Justification::centredLeft, true);
            vlm::ui::placeText (g, lines.second, status.translated (0.0f, h), juce::Justification::centredLeft, true);
        }
    }

    // Selector captions.
    const auto& o = places;
    // The caption hangs on the lock to its right and takes its height from the mode selector. With
    // the lock at 400 the box runs from 348 to 398, leaving a gap of 2; the MIDI Thru caption
    // keeps the same gap with a wider box.
    vlm::ui::drawLabel (
        g, "Output",
        juce::Rectangle<int> (o.outputLock.getX() - 52, o.outputMode.getY(), 50, o.outputMode.getHeight()).toFloat(),
        juce::Justification::centredRight);
    vlm::ui::drawLabel (
        g, "MIDI Thru",
        juce::Rectangle<int> (o.thruLock.getX() - 64, o.thruMode.getY(), 62, o.thruMode.getHeight()).toFloat(),
        juce::Justification::centredRight);
}

// Draws the focus ring round the slot list. It has to come after the children, because the
// viewport would cover it in paint.
void VlmView::paintOverChildren (juce::Graphics& g)
{
    // False leaves out the list's children, so a field being edited inside a row shows no ring
    // round the list.
    if (! list.hasKeyboardFocus (false))
        return;
    const auto r = viewport.getBounds().toFloat();
    g.setColour (fwk::ui::theme::current()->focusRing);
    // The ring starts 0.75 in from the edge, which takes 1.5 off each dimension: a viewport 200
    // wide gives 198.5. The floor keeps a tiny viewport from giving a negative size.
    g.drawRect (r.getX() + 0.75f, r.getY() + 0.75f, juce::jmax (0.0f, r.getWidth() - 1.5f),
                juce::jmax (0.0f, r.getHeight() - 1.5f), 1.5f);
}
