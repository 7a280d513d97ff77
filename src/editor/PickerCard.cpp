/*
 * Gives picker cards their shared key handling, backdrop and entry field. styleField must run
 * before placeField, because the placing measures the font that the styling sets. Nothing is
 * stored here; the field itself carries the result.
 */
#include "editor/PickerCard.h"

#include "ui_kit/CardBackdrop.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui::pickerCard
{

// Comparing with a bare key code matches only without modifiers, so Shift+Return is left for
// others. Both callbacks must be set, as calling an empty std::function throws.
bool answerKey (const juce::KeyPress& key, const std::function<void()>& onEscape, const std::function<void()>& onReturn)
{
    if (key == juce::KeyPress::escapeKey)
        onEscape();
    else if (key == juce::KeyPress::returnKey)
        onReturn();
    else
        return false;

    return true;
}

void paintGround (juce::Graphics& g, juce::Rectangle<int> card)
{
    paintCardBackdrop (g, card, 0.45f);
}

void styleField (fwk::ui::HintField& field, const juce::String& hint)
{
    const auto theme = fwk::ui::theme::current();
    field.setMultiLine (false);
    field.setReturnKeyStartsNewLine (false);
    field.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 13.0f, false));
    // setFont affects only text entered later, so text already in the field is changed separately.
    field.applyFontToAllText (field.getFont());
    // The colours are copied into the field, so it would need styling again to take on a different
    // theme.
    field.setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
    field.setColour (juce::TextEditor::textColourId, theme->text);
    field.setColour (juce::TextEditor::outlineColourId, theme->controlOutline);
    field.setColour (juce::TextEditor::focusedOutlineColourId, theme->accent);
    field.setColour (juce::TextEditor::highlightColourId, theme->selection);
    field.setColour (juce::CaretComponent::caretColourId, theme->accentBright);
    field.setTextToShowWhenEmpty (hint, theme->textMuted);
    field.hintColour = theme->textMuted;
}

void placeField (fwk::ui::HintField& field, juce::Rectangle<int> bounds)
{
    field.setBounds (bounds);
    const auto font = field.getFont();
    const auto border = field.getBorder();
    const float inner = (float) (bounds.getHeight() - border.getTopAndBottom());
    // Solves for the indent that puts the middle of the capitals at half the inner height. With an
    // inner height of 24, capitals of 10 and an ascent of 14, top is 12 + 5 - 14 = 3: the baseline
    // lies at 17 and the capitals span 7 to 17, centred on 12. A field too low for its font stops
    // at 0.
    const int top =
        std::max (0, juce::roundToInt (0.5f * inner + 0.5f * fwk::ui::text::capHeight (font) - font.getAscent()));
    // Keeps the horizontal alignment but forces the top, since vertical centring would shift the
    // line on top of the computed indent.
    field.setJustification (
        juce::Justification (field.getJustificationType().getOnlyHorizontalFlags() | juce::Justification::top));
    field.setIndents (field.getLeftIndent(), top);
}

} // namespace vlm::ui::pickerCard
