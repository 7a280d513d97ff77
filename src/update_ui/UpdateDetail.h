#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Drawing helpers of the update cards for release-note items. Message thread only. */
namespace fwk::ui::update_detail
{

/** The text in the font and colour, top-left, wrapped by word, 4 px between lines, laid out to
    `width`. */
juce::TextLayout paragraph (const juce::String& text, const juce::Font& font, juce::Colour colour, float width);

/** The items' font: "Segoe UI Variable Text" Regular 12.5. */
juce::Font notesFont();

/** Draws the items from the area's top, each a 4 px dot in `textMuted` and its paragraph in
    `textSecondary` 14 px in, 6 px apart; returns the height used. */
float drawNotes (juce::Graphics& g, const juce::StringArray& notes, juce::Rectangle<float> area);

/** The height the items take at a paragraph width: the sum of each paragraph's height plus 6. */
float notesHeight (const juce::StringArray& notes, float paragraphWidth);

} // namespace fwk::ui::update_detail
