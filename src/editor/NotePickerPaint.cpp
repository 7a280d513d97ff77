// How the trigger-note picker draws its card: title, overview strip, scroll buttons, the visible
// keys with their octave labels, and the range bars above them.

#include "editor/NotePicker.h"

#include "editor/PickerCard.h"
#include "model/Preferences.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{

namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";

int middleC()
{
    // Read afresh on each call, so a changed setting shows at the next repaint.
    return vlm::mac::middleCOctave.load();
}

juce::Colour darker (juce::Colour c)
{
    return c.interpolatedWith (juce::Colours::black, 0.35f);
}
} // namespace

juce::String NotePicker::titleText()
{
    // The separating dot lies outside ASCII, so the text has to be read as UTF-8.
    return juce::String::fromUTF8 ("Trigger notes \xC2\xB7 Middle C is C") + juce::String (middleC());
}

std::pair<juce::String, juce::String> NotePicker::stripEndLabels()
{
    // Note 60 is the C of the set octave, which puts note 0 five octaves below it and note 127 on
    // the G five octaves above. With middle C as C4 the labels are C-1 and G9.
    return { "C" + juce::String (middleC() - 5), "G" + juce::String (middleC() + 5) };
}

void NotePicker::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    pickerCard::paintGround (g, card);

    // Starts 12 units after the LEARN button, repeating its offset and width from resized; the two
    // must change together. On a narrow card the title's width falls to zero rather than below it.
    const float titleLeft = (float) card.getX() + 326 + 76 + 12;
    g.setColour (theme->text);
    g.setFont (fwk::ui::text::fontStyled (kFamily, 13.0f, "Semibold"));
    placeText (
        g, titleText(),
        { titleLeft, (float) card.getY() + 12, std::max (0.0f, (float) card.getRight() - 16 - titleLeft), 32.0f },
        juce::Justification::centredRight, true);

    g.setColour (theme->outline);
    g.fillRect (card.getX(), card.getY() + 56, card.getWidth(), 1);
    g.fillRect (card.getX(), card.getBottom() - 56, card.getWidth(), 1);

    paintStrip (g);
    paintButtons (g);
    paintKeys (g);
    paintLabels (g);
    paintBars (g);
}

void NotePicker::paintStrip (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const auto keys = keysArea().toFloat();
    // Here the full 75 keys share the width that 35 take below, so the strip needs its own scale,
    // the same one press and dragTo use to read the pointer.
    const float scale = keys.getWidth() / kWhiteKeys;
    const float top = (float) card.getY();

    g.setColour (juce::Colour (kBlackKey));
    g.fillRoundedRectangle (stripArea().toFloat(), 3.0f);

    g.setColour (theme->accent);
    for (const auto& run : vlm::notes::runsOf (notes))
    {
        const float x0 = keys.getX() + (float) spanOf (run.low).start * scale;
        const float x1 = keys.getX() + (float) spanOf (run.high).end * scale;
        // At least two units wide, so a single note stays visible on a narrow card. The runs come
        // from `notes`, so a bar being dragged appears here already merged with the rest.
        g.fillRoundedRectangle (x0, top + 72, std::max (2.0f, x1 - x0), 6.0f, 1.0f);
    }

    g.setColour (theme->text);
    // The frame marks the part of the keyboard in view, 35 of the strip's 75 keys wide, and stands
    // two units beyond the strip above and below.
    g.drawRoundedRectangle (keys.getX() + (float) firstWhite * scale, top + 68, kVisibleWhites * scale, 14.0f, 3.0f,
                            1.0f);

    g.setColour (theme->textMuted);
    g.setFont (fwk::ui::text::font (kFamily, 10.0f, false));
    placeText (g, stripEndLabels().first, { keys.getX() - 30, top + 70, 26, 10 }, juce::Justification::centredRight,
               false);
    placeText (g, stripEndLabels().second, { keys.getRight() + 4, top + 70, 30, 10 }, juce::Justification::centredLeft,
               false);
}

void NotePicker::paintButtons (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const float top = (float) card.getY();

    for (const bool higher : { false, true })
    {
        const auto button = (higher ? higherButton() : lowerButton()).toFloat();
        const float x = button.getX();
        g.setColour (juce::Colour (kButtonGround));
        g.fillRoundedRectangle (button, 5.0f);
        g.setColour (theme->controlOutline);
        // The half-unit inset keeps the one-unit outline within the 24 by 92 button.
        g.drawRoundedRectangle (x + 0.5f, top + 132.5f, 23.0f, 91.0f, 5.0f, 1.0f);

        juce::Path chevron;
        // Swapping the two x positions mirrors the chevron: its point is at x + 10 for the lower
        // button, facing left, and at x + 14 for the higher one.
        const float outer = higher ? x + 10 : x + 14, inner = higher ? x + 14 : x + 10;
        chevron.startNewSubPath (outer, top + 173.5f);
        chevron.lineTo (inner, top + 178.0f);
        chevron.lineTo (outer, top + 182.5f);
        g.setColour (theme->textSecondary);
        g.strokePath (chevron,
                      juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // The dot tells that chosen notes reach beyond the view on this side. It is 6 units
        // across, so 3 is taken off each coordinate to centre it.
        if (higher ? moreAbove() : moreBelow())
        {
            g.setColour (theme->accent);
            g.fillEllipse (x + 12 - 3, top + 145 - 3, 6.0f, 6.0f);
        }
    }
}

void NotePicker::paintKeys (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const juce::Graphics::ScopedSaveState saved (g);
    // The clip does more than hide scrolled keys: each key is drawn from a little above the area,
    // so its upper rounded corners are cut off and only the lower ones show.
    g.reduceClipRegion (keysArea());

    const int first = std::max (0, (int) std::floor (firstWhite));
    // A view between two keys shows part of one at each end, so one more than 35 is drawn: from
    // 10.5, keys 10 to 45. Limiting the start to 39 makes a view from 40 end at 74, the last key.
    const int last = std::min (std::min (first, 39) + kVisibleWhites, kWhiteKeys - 1);

    for (int w = first; w <= last; ++w)
    {
        const int note = whiteNote (w);
        const auto key = keyBounds (note);
        if (key.isEmpty())
            continue;
        g.setColour (notes.contains (note) ? theme->accentBright : juce::Colour (kWhiteKey));
        g.fillRoundedRectangle (key.withTop (key.getY() - 3.0f), 3.0f);
    }

    // Black keys need a second pass, since they lie over the white keys on both sides and would be
    // partly covered if drawn along with them.
    for (int w = first; w <= last; ++w)
    {
        const int note = whiteNote (w) + 1;
        // The note after an E or a B is white and has been drawn already; the one after the last
        // white key is past 127.
        if (note > 127 || ! isBlack (note))
            continue;
        const auto key = keyBounds (note);
        if (key.isEmpty())
            continue;
        g.setColour (notes.contains (note) ? darker (theme->accent) : juce::Colour (kBlackKey));
        g.fillRoundedRectangle (key.withTop (key.getY() - 2.0f), 2.0f);
    }

    g.setColour (juce::Colour (kDot));
    for (int note = whiteNote (first); note <= std::min (127, whiteNote (last) + 1); ++note)
    {
        if (! notes.contains (note))
            continue;
        const auto span = spanOf (note);
        // The centre comes from the key's full extent rather than its visible part, so a dot
        // scrolls away with its key instead of sliding along the edge.
        const float centre = (float) toPixel ((span.start + span.end) / 2.0);
        const bool black = isBlack (note);
        const float size = black ? 7.0f : 9.0f;
        // Dots are placed from the lower end of their key, and black keys end at 72 units, where
        // white ones reach 120.
        const float bottom = (float) keysArea().getY() + (black ? 72.0f : 120.0f);
        g.fillEllipse (centre - size / 2, bottom - (black ? 14.0f : 18.0f), size, size);
    }
}

void NotePicker::paintLabels (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (labelArea());
    g.setColour (theme->textMuted);
    g.setFont (fwk::ui::text::font (kFamily, 11.0f, false));

    // Covers the keyboard's eleven Cs, from white key 0 to white key 70; k = 0 is note 60 at white
    // key 35. Those out of view are removed by the clip.
    for (int k = -5; k <= 5; ++k)
    {
        const float x = (float) toPixel (7.0 * (k + 5)) + 3.0f;
        placeText (g, "C" + juce::String (middleC() + k), { x, (float) labelArea().getY(), 40.0f, 16.0f },
                   juce::Justification::centredLeft, false);
    }
}

void NotePicker::paintBars (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const juce::Graphics::ScopedSaveState saved (g);
    const auto area = barArea().toFloat();
    g.reduceClipRegion (barArea());

    for (const auto& bar : barsShown())
    {
        const auto r = barRect (bar.range);
        const auto visible = r.getIntersection (area);
        if (r.isEmpty() || visible.isEmpty())
            continue;

        // The dragged bar gets a rim in the card's colour, so its ends stay readable while it lies
        // over another bar.
        if (bar.live)
        {
            g.setColour (theme->cardFill);
            g.drawRoundedRectangle (r.getX() - 1, (float) card.getY() + 93, r.getWidth() + 2, 20.0f, 4.0f, 2.0f);
        }

        g.setColour (theme->accent);
        g.fillRoundedRectangle (r, 3.0f);

        // The same width that press uses, so the darker ends show exactly where a drag resizes the
        // bar.
        const float handle = std::min (r.getWidth() / 3.0f, 6.0f);
        g.setColour (darker (theme->accent));
        // An end gets its handle only while it is in view; a bar that runs past the edge is drawn
        // without one there.
        if (r.getX() >= area.getX())
            g.fillRoundedRectangle (r.withWidth (handle), 3.0f);
        if (r.getRight() <= area.getRight())
            g.fillRoundedRectangle (r.withLeft (r.getRight() - handle), 3.0f);

        if (bar.range.high > bar.range.low)
        {
            const auto text = vlm::notes::rangeText (bar.range);
            // The text is centred in the visible part of the bar, so it stays readable while the
            // bar is partly scrolled out. If even the fitted font is too wide for the space
            // between the handles, the text is left out.
            const auto space = visible.reduced (handle + 2.0f, 0.0f);
            const auto font = fittedFont (fwk::ui::text::fontStyled (kFamily, 11.0f, "Bold"), text, space.getWidth());
            if (fwk::ui::text::width (font, text) <= space.getWidth())
            {
                g.setColour (juce::Colour (kDot));
                g.setFont (font);
                placeText (g, text, space, juce::Justification::centred, false);
            }
        }
    }
}

} // namespace vlm::ui
