/*
 * Compares the texts for beat units, start grids and tempos with tables of expected strings,
 * including enum values past the last named one, which must fall back to a readable text. The last
 * test joins these parts through NoteText::plain.
 */
#include "curve_editor/NoteText.h"

#include <gtest/gtest.h>

namespace
{
using vlm::BeatUnit;
using vlm::StartGrid;

// A plain char pointer given to juce::String is meant for ASCII, so text with note signs or arrows
// has to be decoded as UTF-8 before it is compared.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

const char* const kHalfNote = "\xf0\x9d\x85\x9e";
const char* const kQuarterNote = "\xe2\x99\xa9";
const char* const kEighthNote = "\xe2\x99\xaa";
} // namespace

TEST (NoteText, BeatNamesAndSymbolsOfEveryUnit)
{
    const struct
    {
        int unit;
        const char* name;
        juce::String symbol;
    } cases[] = {
        { 0, "half", utf8 (kHalfNote) },
        { 1, "dotted half", utf8 (kHalfNote) + "." },
        { 2, "quarter", utf8 (kQuarterNote) },
        { 3, "dotted quarter", utf8 (kQuarterNote) + "." },
        { 4, "eighth", utf8 (kEighthNote) },
        { 5, "dotted eighth", utf8 (kEighthNote) + "." },
        // Past the table the name reads as the last unit, the note as the quarter.
        { 6, "dotted eighth", utf8 (kQuarterNote) },
        { 255, "dotted eighth", utf8 (kQuarterNote) },
    };
    // The casts let the table hold numbers that have no enumerator, as a damaged or newer saved
    // value might.
    for (const auto& c : cases)
    {
        EXPECT_EQ (vlm::ui::beatName ((BeatUnit) c.unit), c.name) << c.unit;
        EXPECT_EQ (vlm::ui::beatSymbol ((BeatUnit) c.unit), c.symbol) << c.unit;
    }
    // The half note is one code point, not a pair of surrogates or a second character.
    EXPECT_EQ (vlm::ui::beatSymbol (BeatUnit::half).length(), 1);
    EXPECT_EQ ((int) vlm::ui::beatSymbol (BeatUnit::half)[0], 0x1d15e);
}

TEST (NoteText, StartGridTexts)
{
    const struct
    {
        int grid;
        const char* text;
    } cases[] = { { 0, "KEY" }, { 1, "1/8" }, { 2, "BEAT" }, { 3, "1/2" }, { 4, "BAR" }, { 5, "KEY" }, { 200, "KEY" } };
    // Grid values 5 and 200 lie past the table and read like 0.
    for (const auto& c : cases)
        EXPECT_EQ (vlm::ui::startGridText ((StartGrid) c.grid), c.text) << c.grid;
}

TEST (NoteText, TempoTextsWithAndWithoutAnEndShare)
{
    const struct
    {
        // When set, the share is multiplied by the tempo to give the end tempo: 1.5 * 100 = 150.
        // The start keeps its decimals, while the end is rounded to a whole number. Without a
        // share the separator is left out too.
        std::optional<float> share;
        const char* separator;
        double tempo;
        const char* text;
    } cases[] = {
        { std::nullopt, "\xe2\x86\x92", 120.0, "120" },
        { std::nullopt, "\xe2\x86\x92", 97.5, "97.5" },
        { 1.5f, " \xe2\x86\x92 ", 100.0, "100 \xe2\x86\x92 150" },
        { 1.5f, "\xe2\x86\x92", 99.5,
          "99.5\xe2\x86\x92"
          "149" }, // 149.25
        // Halves go to the even neighbour.
        { 0.5f, "/", 121.0, "121/60" }, // 60.5
        { 0.5f, "/", 123.0, "123/62" }, // 61.5
        { 0.25f, "/", 10.0, "10/2" },   // 2.5
        { 0.75f, "/", 10.0, "10/8" },   // 7.5
        { 1.0f, "/", 87.4, "87.4/87" },
    };
    // The expected text holds UTF-8 bytes and needs decoding; the separator is passed as it is.
    for (const auto& c : cases)
        EXPECT_EQ (vlm::ui::tempoText (c.share, c.separator, c.tempo), utf8 (c.text)) << c.text;
}

TEST (NoteText, PlainTextWritesTheGlyphAsItsNoteOnlyWhenShown)
{
    const vlm::ui::NoteText withGlyph { "2 bars  ", BeatUnit::dottedQuarter, true, "=120" };
    EXPECT_EQ (withGlyph.plain(), "2 bars  " + utf8 (kQuarterNote) + ".=120");

    // With the glyph off, the text after it is dropped as well, so only the first part remains.
    const vlm::ui::NoteText without { "3 s", BeatUnit::half, false, "ignored" };
    EXPECT_EQ (without.plain(), "3 s");
}
