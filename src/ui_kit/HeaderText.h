#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How the header bar sets a line of text in a box. Message thread only. */
namespace fwk::ui::header
{

struct TextStyle
{
    bool capCentred = false;   // centre the capitals on the box's middle instead of the font's height
    bool snapToPixels = false; // round the baseline to a whole device pixel
    float deviceScale = 1.0f;  // of the graphics context, at least 0.01
    float screenX = 0.0f;      // the component's left on screen, added before rounding
    float screenY = 0.0f;      // the component's top on screen, added before rounding
};

/** With snapToPixels, r with its edges rounded to whole device pixels; otherwise r. */
juce::Rectangle<float> snapped (juce::Rectangle<float> r, const TextStyle& style);

/** The baseline of a line of `font` vertically centred in a box with that middle. */
float baselineFor (const juce::Font& font, float middle, const TextStyle& style);

/** Draws the text from the box's left (or centred on it), vertically centred by the style, cut
    with an ellipsis when wider than the box, in the current colour. */
void drawText (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
               bool centred, const TextStyle& style);

/** Ink bounds of the text on one line at the origin (baseline at y 0); empty for blank text. */
juce::Rectangle<float> inkOf (const juce::Font& font, const juce::String& text);

} // namespace fwk::ui::header
