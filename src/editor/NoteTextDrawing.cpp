/*
 * Measures and draws a note text through the same plain() string, so a width taken for layout
 * belongs to the very characters that are drawn.
 */
#include "editor/NoteTextDrawing.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"

namespace vlm::ui
{

float noteTextWidth (const juce::Font& font, const NoteText& text)
{
    return fwk::ui::text::width (font, text.plain());
}

void drawNoteText (juce::Graphics& g, const NoteText& text, juce::Rectangle<float> r, juce::Justification justification,
                   juce::Colour colour, bool squeeze)
{
    g.setColour (colour);
    placeText (g, text.plain(), r, justification, squeeze);
}

} // namespace vlm::ui
