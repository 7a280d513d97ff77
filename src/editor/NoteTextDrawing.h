#pragma once

#include "curve_editor/NoteText.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Drawing and measuring of a NoteText. For now the glyph is written as its note character (the
    text's plain form); a drawn note takes its place where the glyph painter exists. Message
    thread: the text caches behind them are unlocked. */
namespace vlm::ui
{

/** The width of the text's plain form in the font. */
float noteTextWidth (const juce::Font& font, const NoteText& text);

/** Draws the text's plain form in r in the graphics' current font, with the colour, placed by
    cap height and the justification; cut with an ellipsis when `squeeze` is set. */
void drawNoteText (juce::Graphics& g, const NoteText& text, juce::Rectangle<float> r, juce::Justification justification,
                   juce::Colour colour, bool squeeze);

} // namespace vlm::ui
