#pragma once

#include "model/Fields.h"

#include <juce_core/juce_core.h>

#include <optional>

/** Texts that carry a beat unit's note between words and numbers ("2 bars  ♩.=120"), and the
    short texts of the beat unit, the start grid and a tempo. Pure: no GUI, no state, no lock;
    they build strings, so the audio thread never calls them. */
namespace vlm::ui
{

/** A text with at most one note glyph: `before`, the glyph of `unit` when `hasGlyph`, then
    `after`. Without the glyph only `before` counts. */
struct NoteText
{
    juce::String before;
    vlm::BeatUnit unit = vlm::BeatUnit::quarter;
    bool hasGlyph = false;
    juce::String after;

    /** The text with the glyph written as its note character (beatSymbol). */
    juce::String plain() const;

    bool operator== (const NoteText&) const = default;
};

/** "half", "dotted half", "quarter", "dotted quarter", "eighth" or "dotted eighth"; a unit above
    the last reads as the last. */
juce::String beatName (vlm::BeatUnit unit);

/** The unit's note as one character (the half note for a hollow head, ♪ for a flagged note, ♩
    otherwise), then "." when dotted; a unit above the last reads as the quarter. */
juce::String beatSymbol (vlm::BeatUnit unit);

/** "1/8", "BEAT", "1/2", "BAR", and "KEY" for the key and anything unknown. */
juce::String startGridText (vlm::StartGrid grid);

/** The tempo as a trimmed number; with an end share, then the separator (UTF-8) and the tempo
    times the share rounded to a whole number, halves to even. */
juce::String tempoText (std::optional<float> endShare, const char* separator, double tempo);

} // namespace vlm::ui
