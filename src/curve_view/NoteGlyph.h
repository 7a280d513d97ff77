#pragma once

#include "curve_editor/NoteText.h"
#include "model/Fields.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Note values drawn as small vector glyphs sized to a line of text, and texts that carry one
    such glyph between two plain parts. The glyph is a path, never a font character, so every face
    shows it. Message thread: the text measures behind them use unlocked caches. */
namespace vlm::ui
{

/** What a note value's glyph shows. */
struct NoteShape
{
    int32_t flags = 0; ///< flags on the stem
    bool dotted = false;
    int32_t tuplet = 0;  ///< the number above the stem, 0 for none
    bool hollow = false; ///< an open note head

    bool operator== (const NoteShape&) const = default;
};

/** The glyph of a note value; a numerator or denominator below 1 gives a plain filled note. */
NoteShape noteShape (vlm::NoteValue value);

/** The glyph's width at a height: its margin, its head, and room for flags or a dot. */
float noteWidth (vlm::NoteValue value, float height);

/** Draws the glyph centred horizontally in r, its head on r's bottom, in the colour. */
void drawNote (juce::Graphics& g, juce::Rectangle<float> r, vlm::NoteValue value, juce::Colour colour);

/** The note value a beat unit stands for; a unit above the last reads as the quarter. */
vlm::NoteValue noteOf (vlm::BeatUnit unit);

/** The widths a NoteText takes in a font: all 0 but `before` without a glyph. */
struct NoteTextParts
{
    float before = 0.0f;
    float glyph = 0.0f;
    float gap = 0.0f;
    float after = 0.0f;
    float glyphHeight = 0.0f;
};

NoteTextParts partsOf (const juce::Font& font, const NoteText& text);

/** before + glyph + gap + after. */
float noteTextWidth (const juce::Font& font, const NoteText& text);

/** Draws the text in r in the graphics' current font and the colour: without a glyph as its
    `before` text placed by the justification; with one, its parts in a row from r's left (or
    ending at r's right when the justification says right), the note's head on the baseline.
    `squeeze` cuts what does not fit with an ellipsis (never a right-justified text's parts). */
void drawNoteText (juce::Graphics& g, const NoteText& text, juce::Rectangle<float> r, juce::Justification justification,
                   juce::Colour colour, bool squeeze);

} // namespace vlm::ui
