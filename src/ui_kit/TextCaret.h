#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A value followed by a small menu caret, as segmented selectors and menu chips show it; and the
    check for typed values. Message thread only. */
namespace vlm::ui
{

struct CaretLayout
{
    juce::Font font;        // already fitted
    float lineWidth = 0.0f; // width limit to pass to detail::lineOf, 0 for none
    float textX = 0.0f;     // x of the text's origin
    float caretX = 0.0f;    // x of the caret's centre
};

/** Fits the text into r less 7 on each side and centres the span from the text's left edge to the
    caret's right end in r; the caret's centre sits 10.5 right of the text's box. */
CaretLayout layOutTextWithCaret (const juce::Font& font, const juce::String& text, juce::Rectangle<float> r);

/** Draws the text in the current colour and the caret in `caretColour` (left set on g). */
void placeTextWithCaret (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                         juce::Colour caretColour);

/** A down chevron 6 wide and 3 high centred on (x, y), stroked 1.2 in the current colour. */
void drawMenuCaret (juce::Graphics& g, float x, float y);

/** Whether typed text starts like a number: an optional sign, an optional full stop or comma, then
    a digit; hexadecimal written with "0x" is not a number here. Blanks around are ignored. */
bool startsWithNumber (const juce::String& text);

} // namespace vlm::ui
