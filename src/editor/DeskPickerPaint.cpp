// How the console picker draws its card: title, columns of strips, numbers and controls, the
// quick-entry hint paragraph and the foot that says what the pick sends.

#include "editor/DeskPicker.h"

#include "consoles/FootSentences.h"
#include "editor/PickerCard.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

namespace
{

constexpr const char* kFamily = "Segoe UI Variable Text";

// Decodes explicitly, because a juce::String built straight from a char pointer expects plain
// ASCII.
juce::String utf8 (const std::string& text)
{
    return juce::String::fromUTF8 (text.c_str());
}

// Needs at least one value, in ascending order and without duplicates; the callers check for two
// or more. 3, 4, 5 gives 5 - 3 + 1 = 3, the size of the list, while 3, 5 gives 3 against a size of
// 2.
bool consecutive (const std::vector<int>& values)
{
    return values.back() - values.front() + 1 == (int) values.size();
}

// One strip or control row: a selected fill, the main text and an optional count at the right.
void paintRow (juce::Graphics& g, juce::Rectangle<int> row, const juce::String& text, const juce::String& right,
               bool selected)
{
    if (row.isEmpty())
        return;

    const auto theme = fwk::ui::theme::current();

    if (selected)
    {
        g.setColour (theme->accentFill);
        g.fillRoundedRectangle (row.toFloat(), 4.0f);
    }

    auto area = row.toFloat().reduced (8.0f, 0.0f);
    auto main = area;
    // Keeps a long name from running under the count. In a 196 px strip row the name gets 196 - 16
    // - 36 = 144 px, and the min covers rows narrower than the count's room.
    if (right.isNotEmpty())
        main.removeFromRight (std::min (main.getWidth(), 36.0f));

    g.setColour (selected ? theme->accentBright : theme->text);
    placeFitted (g, text, main, juce::Justification::centredLeft, 12.5f);

    if (right.isNotEmpty())
    {
        g.setColour (theme->textMuted);
        g.setFont (fwk::ui::text::font (kFamily, 11.0f, false));
        placeText (g, right, area, juce::Justification::centredRight, true);
    }
}

void paintTab (juce::Graphics& g, juce::Rectangle<int> tab, const juce::String& text, bool selected)
{
    if (tab.isEmpty())
        return;

    const auto theme = fwk::ui::theme::current();

    if (selected)
    {
        g.setColour (theme->accentFill);
        g.fillRoundedRectangle (tab.toFloat().reduced (0.0f, 2.0f), 4.0f);
    }

    g.setColour (selected ? theme->accentBright : theme->label);
    placeFitted (g, text, tab.toFloat().reduced (6.0f, 0.0f), juce::Justification::centredLeft, 11.2f, "Semibold");
}

} // namespace

void placeFitted (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                  juce::Justification justification, float size, const char* style)
{
    const auto font = style != nullptr ? fwk::ui::text::fontStyled (kFamily, size, style)
                                       : fwk::ui::text::font (kFamily, size, false);
    g.setFont (fittedFont (font, text, area.getWidth()));
    placeText (g, text, area, justification, true);
}

// Undoes the shift of the bank grid: cell 2 reads 0 and cell 129 reads 127. Targets show their
// bare number, while a strip's numbers take their text from numberName.
juce::String DeskPicker::cellText (int cell) const
{
    if (isBankPart())
        return cell == 1 ? juce::String ("NONE") : juce::String (cell - 2);

    if (showTargets && hasTargets())
        return juce::String (cell);

    return utf8 (vlm::desks::numberName (*currentStrip(), cell));
}

// Sums up several picks when the picked list holds numbers: a run without gaps reads as first TO
// last, other sets as a count. With the plural Inputs and plain numbers as names, 3, 4, 5 reads
// INPUTS 3 TO 5, and 3, 5 reads 2 INPUTS. In other cases it names the single current number.
juce::String DeskPicker::fromTabText() const
{
    const auto& strip = *currentStrip();
    const auto plural = utf8 (strip.plural).toUpperCase();

    if (! pickedTargets && picked.size() >= 2)
    {
        if (consecutive (picked))
            return plural + " " + utf8 (vlm::desks::numberName (strip, picked.front())) + " TO " +
                   utf8 (vlm::desks::numberName (strip, picked.back()));

        return juce::String ((int) picked.size()) + " " + plural;
    }

    return utf8 (strip.singular).toUpperCase() + " " + utf8 (vlm::desks::numberName (strip, pick.number));
}

juce::String DeskPicker::toTabText() const
{
    const auto* control = currentControl();
    // A null targetName is replaced first, because utf8 takes a std::string, which must not be
    // built from a null pointer.
    juce::String text = "TO " + utf8 (control->targetName != nullptr ? control->targetName : "").toUpperCase() + " ";

    // Tests pickedTargets the opposite way from fromTabText, so at most one of the two tabs sums
    // up several values. With the target name Mix the results are like TO MIX 2 TO 5, TO MIX (3)
    // or TO MIX 4.
    if (pickedTargets && picked.size() >= 2)
    {
        if (consecutive (picked))
            return text + juce::String (picked.front()) + " TO " + juce::String (picked.back());

        return text + "(" + juce::String ((int) picked.size()) + ")";
    }

    return text + juce::String (pick.target);
}

void DeskPicker::paint (juce::Graphics& g)
{
    if (desk == nullptr)
        return;

    const auto theme = fwk::ui::theme::current();
    // Comes first, since everything after it is drawn on top.
    pickerCard::paintGround (g, card);
    paintTitle (g);

    const int x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    const int columnHeight = std::max (0, h - 134);
    g.setColour (theme->outline);
    g.fillRect (x, y + 56, w, 1);
    g.fillRect (x, y + h - 66, w, 1);
    // The two upright rules stand in the 10 px gaps between the columns, 204 to 214 and 558 to
    // 568.
    g.fillRect (x + 208, y + 62, 1, columnHeight);
    g.fillRect (x + 562, y + 62, 1, columnHeight);

    drawLabel (g, desk->plainMidi ? "MIDI" : "STRIP", { (float) x + 16, (float) y + 62, 188, 22 },
               juce::Justification::centredLeft);
    // The tabs lie in this same place, so the label is drawn only when neither kind of tab is
    // there.
    if (! hasTargets() && ! isProgramControl())
        drawLabel (g, desk->plainMidi ? "CC" : "NUMBER", { (float) x + 222, (float) y + 62, 336, 22 },
                   juce::Justification::centredLeft);
    drawLabel (g, "CONTROL", { (float) x + 576, (float) y + 62, (float) std::max (0, w - 584), 22 },
               juce::Justification::centredLeft);

    paintStrips (g);
    paintTabs (g);
    paintCells (g);
    paintControls (g);
    paintMoreBelow (g);

    const auto* strip = currentStrip();
    // A strip's own hint goes before the desk's note. A hint that is present but empty still wins,
    // and then no paragraph is drawn.
    const char* hint = strip != nullptr && strip->hint != nullptr ? strip->hint : desk->note;
    if (hint != nullptr && *hint != 0)
        drawParagraph (g, utf8 (hint), fwk::ui::text::font (kFamily, 11.0f, false), theme->textMuted,
                       { (float) x + 576, (float) (y + h - 112), (float) std::max (0, w - 592), 40.0f });

    paintFoot (g);
}

void DeskPicker::paintTitle (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    juce::String title;

    if (desk->plainMidi)
        title = juce::String (isProgramControl() ? "Programs" : "CCs") + " on MIDI channel " + juce::String (channel);
    else
        title = utf8 (desk->maker) + " " + utf8 (desk->model) + utf8 (vlm::desks::kLabelSeparator) + "MIDI channel " +
                juce::String (channel);

    // The title gets what lies between 328 px from the left edge and 156 px from the right: on a
    // 900 px card, 744 - 328 = 416 px. On a narrow card the difference can be negative, hence the
    // floor at 0 below.
    const int left = card.getX() + 16 + 300 + 12;
    const int right = card.getRight() - 144 - 12;
    g.setColour (theme->text);
    g.setFont (fwk::ui::text::fontStyled (kFamily, 13.0f, "Semibold"));
    placeText (g, title, { (float) left, (float) card.getY() + 12, (float) std::max (0, right - left), 32.0f },
               juce::Justification::centredRight, true);
}

void DeskPicker::paintStrips (juce::Graphics& g) const
{
    // The index runs through the whole list from the scroll offset, and stripRow takes the offset
    // off again. The min stops the loop at the end of the list when fewer strips than rows are
    // left.
    for (int i = stripOffset; i < std::min (stripCount(), stripOffset + visibleStrips()); ++i)
    {
        const auto& strip = desk->strips[i];
        paintRow (g, stripRow (i), utf8 (strip.plural), juce::String (strip.count), i == pick.strip);
    }
}

void DeskPicker::paintControls (juce::Graphics& g) const
{
    const auto& strip = *currentStrip();

    for (int i = controlOffset; i < std::min (controlCount(), controlOffset + visibleControls()); ++i)
    {
        const auto& control = strip.controls[i];
        juce::String text = utf8 (control.name);

        // The picked control is named together with its current target. The others get an
        // ellipsis, a sign that a target is still to be chosen.
        if (control.targetCount > 0)
            text = i == pick.control ? utf8 (vlm::desks::controlName (control, pick.target))
                                     : text + juce::String::fromUTF8 ("\xE2\x80\xA6");

        paintRow (g, controlRow (i), text, {}, i == pick.control);
    }
}

void DeskPicker::paintTabs (juce::Graphics& g) const
{
    if (isProgramControl())
    {
        // A negative value means no bank is chosen, while 0 is a real bank value and is shown as
        // 0.
        const auto bank = [] (const char* name, int value)
        { return juce::String (name) + (value < 0 ? juce::String ("NONE") : juce::String (value)); };
        // The index given to programTab is the one mouseDown stores in programPart, so these three
        // must keep their order.
        paintTab (g, programTab (0), "PROGRAM " + juce::String (pick.number), programPart == 0);
        paintTab (g, programTab (1), bank ("MSB ", pick.bankMsb), programPart == 1);
        paintTab (g, programTab (2), bank ("LSB ", pick.bankLsb), programPart == 2);
        return;
    }

    if (hasTargets())
    {
        paintTab (g, fromTab(), fromTabText(), ! showTargets);
        paintTab (g, toTab(), toTabText(), showTargets);
    }
}

void DeskPicker::paintCells (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    for (int cell = 1; cell <= gridCells(); ++cell)
    {
        const auto r = numberCell (cell);
        if (r.isEmpty())
            continue;

        const bool on = isPicked (cell);
        const auto box = r.toFloat();
        g.setColour (on ? theme->accentFill : theme->fieldBackground);
        g.fillRoundedRectangle (box, 3.0f);
        g.setColour (on ? theme->accent : theme->controlOutline);
        // Half a pixel inward puts the 1 px line wholly inside the cell, out of the gap to its
        // neighbours.
        g.drawRoundedRectangle (box.reduced (0.5f), 3.0f, 1.0f);
        g.setColour (on ? theme->accentBright : theme->textSecondary);
        placeFitted (g, cellText (cell), box.reduced (1.0f), juce::Justification::centred, 11.0f);
    }
}

void DeskPicker::paintMoreBelow (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const auto more = [&] (juce::Rectangle<int> column, int visible, bool beyond)
    {
        if (! beyond || column.isEmpty())
            return;

        g.setColour (theme->textMuted);
        g.setFont (fwk::ui::text::font (kFamily, 11.0f, false));
        // The note starts right under the last visible row, in the 16 px that the visible-row
        // counts hold back. With 8 rows visible that is 84 + 22 * 8 = 260 px below the card's top.
        placeText (g, juce::String::fromUTF8 ("more below \xE2\x86\x93"),
                   { (float) column.getX() + 8, (float) (card.getY() + 84 + 22 * visible),
                     (float) std::max (0, column.getWidth() - 16), 16.0f },
                   juce::Justification::centredLeft, true);
    };

    more (stripsColumn(), visibleStrips(), stripOffset + visibleStrips() < stripCount());
    // A bank grid has 11 rows: with 8 of them visible the note shows at offsets 0 to 2 and goes
    // away at 3, where 3 + 8 reaches the end.
    more (numbersColumn(), visibleNumberRows(), gridOffset + visibleNumberRows() < gridRows());
    more (controlsColumn(), visibleControls(), controlOffset + visibleControls() < controlCount());
}

void DeskPicker::paintFoot (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    // Fetched once, so that the label and the line on what is sent speak of the same picks.
    const auto picks = getPicks();
    const int x = card.getX(), h = card.getHeight(), y = card.getY(), w = card.getWidth();
    const auto* control = currentControl();

    g.setColour (theme->text);
    // The foot's three lines start 16 px in and stop 142 px before the right edge, 158 px in all.
    placeFitted (g, utf8 (vlm::desks::labelOfMany (*desk, picks)),
                 { (float) x + 16, (float) (y + h - 56), (float) std::max (0, w - 158), 18.0f },
                 juce::Justification::centredLeft, 14.0f, "Semibold");

    g.setColour (theme->textSecondary);
    placeFitted (g, vlm::desks::sendsOfPicks (*desk, channel, picks),
                 { (float) x + 16, (float) (y + h - 38), (float) std::max (0, w - 158), 16.0f },
                 juce::Justification::centredLeft, 11.5f);
    // With no current control the sentence for Scale::level is shown.
    placeFitted (
        g, juce::String (vlm::desks::lawSentence (control != nullptr ? control->scale : vlm::desks::Scale::level)),
        { (float) x + 16, (float) (y + h - 22), (float) std::max (0, w - 158), 12.0f },
        juce::Justification::centredLeft, 11.5f);
}

} // namespace vlm::ui
