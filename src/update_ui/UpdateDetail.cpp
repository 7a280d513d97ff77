/*
 * Lays out and draws bulleted notes. Measuring and drawing share paragraph() and notesFont(), so
 * notesHeight() matches what drawNotes() returns as long as its width is the area's less 14: 570
 * for an area of 584. Layouts are not kept; each call builds them again.
 */
#include "update_ui/UpdateDetail.h"

#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui::update_detail
{

juce::TextLayout paragraph (const juce::String& text, const juce::Font& font, juce::Colour colour, float width)
{
    juce::AttributedString s;
    s.append (text, font, colour);
    s.setJustification (juce::Justification::topLeft);
    s.setWordWrap (juce::AttributedString::byWord);
    s.setLineSpacing (4.0f);

    juce::TextLayout layout;
    layout.createLayout (s, width);
    return layout;
}

juce::Font notesFont()
{
    return text::font ("Segoe UI Variable Text", 12.5f, false);
}

float drawNotes (juce::Graphics& g, const juce::StringArray& notes, juce::Rectangle<float> area)
{
    const auto theme = theme::current();
    const auto font = notesFont();
    auto y = area.getY();
    for (const auto& item : notes)
    {
        g.setColour (theme->textMuted);
        // The dot's centre lies at 3, 8.5 from the item's corner; taking off the radius of 2 gives
        // the ellipse's corner.
        g.fillEllipse (area.getX() + 3.0f - 2.0f, y + 8.5f - 2.0f, 4.0f, 4.0f);

        const auto layout = paragraph (item, font, theme->textSecondary, area.getWidth() - 14.0f);
        const auto height = layout.getHeight();
        layout.draw (g, { area.getX() + 14.0f, y, area.getWidth() - 14.0f, height });
        // The last item adds its gap as well, as in notesHeight(); an empty list gives 0.
        y += height + 6.0f;
    }
    return y - area.getY();
}

float notesHeight (const juce::StringArray& notes, float paragraphWidth)
{
    const auto font = notesFont();
    float total = 0.0f;
    // Colour has no effect on height, so any would do here.
    for (const auto& item : notes)
        total += paragraph (item, font, juce::Colours::white, paragraphWidth).getHeight() + 6.0f;
    return total;
}

} // namespace fwk::ui::update_detail
