/*
 * Adds to the stock text editor a Tab hook, a record of whether text went in at the caret, and the
 * kit's styling. An owner styles the field, sizes it, and then opens it with a text.
 */
#include "ui_kit/NumberTyping.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

NumberTyping::NumberTyping()
{
    setMultiLine (false, true);
    setReturnKeyStartsNewLine (false);
    setEscapeAndReturnKeysConsumed (true);
}

bool NumberTyping::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::tabKey && onTab)
    {
        onTab (key.getModifiers().isShiftDown());
        return true;
    }
    return juce::TextEditor::keyPressed (key);
}

void NumberTyping::insertTextAtCaret (const juce::String& text)
{
    typed = true;
    juce::TextEditor::insertTextAtCaret (text);
}

void NumberTyping::takeKitLook()
{
    // The colours are copied, so a later theme needs another call. Call this before open(),
    // because setFont styles only text added afterwards.
    const auto theme = fwk::ui::theme::current();
    setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
    setColour (juce::TextEditor::textColourId, theme->text);
    setColour (juce::TextEditor::outlineColourId, theme->accent);
    setColour (juce::TextEditor::focusedOutlineColourId, theme->accent);
    setColour (juce::TextEditor::highlightColourId, theme->selection);
    setColour (juce::CaretComponent::caretColourId, theme->accentBright);
    setFont (fwk::ui::text::font ("Segoe UI Variable Text", 13.5f, false));
}

void NumberTyping::open (const juce::String& text)
{
    setText (text, false);
    openText = text;
    // Cleared last, so the opening text never counts as typed.
    typed = false;
}

int NumberTyping::capBandTopIndent() const
{
    const auto font = getFont();
    // Height 26, capitals 10, ascent 14 and top border 1 give 13 + 5 - 14 - 1 = 3. Bounds, font
    // and border must be set first.
    const float indent =
        (float) getHeight() / 2.0f + capHeightOf (font) / 2.0f - font.getAscent() - (float) getBorder().getTop();
    return std::max (0, juce::roundToInt (indent));
}

} // namespace vlm::ui
