/*
 * Checks the conversion between sets of MIDI notes 0 to 127 and text in both directions: splitting
 * a set into runs, writing runs and sets, and reading typed text. Note names depend on the middle
 * C setting, so the tests whose result depends on it hold a ScopedMiddleC of 3 or 4 around their
 * calls. Expected sets are built with setOf and compared through describe, so a failure prints
 * note numbers. The last test feeds written texts back to the reader, which ties the two
 * directions together.
 */
#include "model/NoteTexts.h"
#include "support/ScopedMiddleC.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using vlm::NoteSet;
using vlm::test::ScopedMiddleC;

// The tables hold dashes and accidentals as UTF-8 bytes, and juce::String's plain char pointer
// constructor expects ASCII, so texts with such bytes have to pass through here.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

/** A set of the listed notes and of the inclusive runs given as {low, high} pairs. */
NoteSet setOf (std::initializer_list<int> notes, std::initializer_list<std::pair<int, int>> runs = {})
{
    NoteSet set;
    for (int n : notes)
        set.add (n);
    // Both ends are included: {60, 64} adds five notes, and a pair with low above high would add
    // none.
    for (auto [low, high] : runs)
        for (int n = low; n <= high; ++n)
            set.add (n);
    return set;
}

// Gives EXPECT_EQ something readable to print. A refused text becomes "nothing" and an empty set
// becomes "", so the two cannot be mistaken for each other; notes 60 and 64 give "60 64 ".
std::string describe (const std::optional<NoteSet>& set)
{
    if (! set)
        return "nothing";
    std::string s;
    for (int n = 0; n < 128; ++n)
        if (set->contains (n))
            s += std::to_string (n) + " ";
    return s;
}
} // namespace

TEST (NoteTexts, RunsAreTheMaximalAscendingSequences)
{
    // The notes are listed out of order on purpose. 63 is missing, so 62 and 64 fall into separate
    // runs, and 0 and 127 test runs that touch the ends of the note range.
    const auto runs = vlm::notes::runsOf (setOf ({ 60, 61, 62, 64, 127, 0 }));
    const std::vector<vlm::NoteRange> expected { { 0, 0 }, { 60, 62 }, { 64, 64 }, { 127, 127 } };
    EXPECT_EQ (runs, expected);
    EXPECT_TRUE (vlm::notes::runsOf ({}).empty());
}

// With middle C as C3 the octave is note / 12 - 2, with C4 it is note / 12 - 1. Note 127 is 10 *
// 12 + 7, a G, so it reads G8 or G9.
TEST (NoteTexts, RangeTextAtBothMiddleCSettings)
{
    // Literals are split after the dash when a letter from A to F follows, because a \x escape
    // takes in every hex digit after it. G is no hex digit, so "\x93G8" can stay in one piece.
    const struct
    {
        int octave, low, high;
        const char* text;
    } cases[] = {
        { 3, 60, 60, "C3" },
        { 3, 60, 64,
          "C3\xe2\x80\x93"
          "E3" },
        { 3, 0, 127, "C-2\xe2\x80\x93G8" },
        { 4, 60, 60, "C4" },
        { 4, 0, 127, "C-1\xe2\x80\x93G9" },
        { 4, 61, 70,
          "C#4\xe2\x80\x93"
          "A#4" },
    };
    for (const auto& c : cases)
    {
        ScopedMiddleC middleC (c.octave);
        EXPECT_EQ (vlm::notes::rangeText ({ c.low, c.high }), utf8 (c.text)) << c.low << "-" << c.high;
    }
}

// The short text writes the first run and counts what is left; the long text lists every run and
// joins its ends with "to". For 60, 61, 62, 64 the first run is C3 to D3 and one note remains,
// hence "+1". In these rows each remaining run is a single note, so counting notes or runs gives
// the same number.
TEST (NoteTexts, ShortAndLongTextsOfSets)
{
    const struct
    {
        int octave;
        NoteSet set;
        const char* shortText;
        const char* longText;
    } cases[] = {
        { 3, setOf ({ 60 }), "C3", "C3" },
        { 3, setOf ({ 60, 64, 67 }), "C3 +2", "C3, E3, G3" },
        { 3, setOf ({ 60, 61, 62, 64 }),
          "C3\xe2\x80\x93"
          "D3 +1",
          "C3 to D3, E3" },
        { 3, setOf ({ 84, 88 }, { { 24, 79 } }), "C0\xe2\x80\x93G4 +2", "C0 to G4, C5, E5" },
        { 3, setOf ({}, { { 0, 127 } }), "C-2\xe2\x80\x93G8", "C-2 to G8" },
        { 3, setOf ({}), "", "" },
        { 4, setOf ({ 60, 64, 67 }), "C4 +2", "C4, E4, G4" },
        { 4, setOf ({ 0, 1, 127 }),
          "C-1\xe2\x80\x93"
          "C#-1 +1",
          "C-1 to C#-1, G9" },
    };
    for (const auto& c : cases)
    {
        ScopedMiddleC middleC (c.octave);
        EXPECT_EQ (vlm::notes::shortText (c.set), utf8 (c.shortText)) << c.longText;
        EXPECT_EQ (vlm::notes::longText (c.set), utf8 (c.longText)) << c.longText;
    }
}

// Accepted forms include ranges in either direction, several dash characters, "to" in any case,
// and spaces or commas in any mix between items. Accidentals shift the natural note by one and may
// cross the octave: Cb3 is 60 - 1 = 59. In "BB3" the first B is the letter and the second the
// flat, giving 70.
TEST (NoteTexts, ReadsWhatTheUserTypes)
{
    const struct
    {
        int octave; // 0: both settings
        const char* typed;
        NoteSet expected;
    } cases[] = {
        { 0, "60", setOf ({ 60 }) },
        { 0, "60-64", setOf ({}, { { 60, 64 } }) },
        { 0, "64 - 60", setOf ({}, { { 60, 64 } }) },
        { 3, "c3 to e3", setOf ({}, { { 60, 64 } }) },
        { 3, "C3TO E3", setOf ({}, { { 60, 64 } }) },
        { 3,
          "C3\xe2\x80\x94"
          "E3",
          setOf ({}, { { 60, 64 } }) },
        { 3,
          "C3\xe2\x80\x93"
          "E3",
          setOf ({}, { { 60, 64 } }) },
        { 3,
          "C3\xe2\x88\x92"
          "E3",
          setOf ({}, { { 60, 64 } }) },
        { 3, "C-2", setOf ({ 0 }) },
        { 3, "G8", setOf ({ 127 }) },
        { 4, "C-1", setOf ({ 0 }) },
        { 4, "G9", setOf ({ 127 }) },
        { 4, "C4 to E4", setOf ({}, { { 60, 64 } }) },
        { 3, "Db3", setOf ({ 61 }) },
        { 3,
          "D\xe2\x99\xad"
          "3",
          setOf ({ 61 }) },
        { 3, "C#3", setOf ({ 61 }) },
        { 3,
          "C\xe2\x99\xaf"
          "3",
          setOf ({ 61 }) },
        { 3, "E#3", setOf ({ 65 }) },
        { 3, "Cb3", setOf ({ 59 }) },
        { 3, "EB-1", setOf ({ 15 }) },
        { 3, "B3", setOf ({ 71 }) },
        { 3, "BB3", setOf ({ 70 }) },
        { 0, "012", setOf ({ 12 }) },
        { 3, ", ,C3", setOf ({ 60 }) },
        { 3, "C3,,E3", setOf ({ 60, 64 }) },
        { 3, "C1 to G5, C3, E3", setOf ({}, { { 36, 91 } }) },
        { 3, "  60 72,84  ", setOf ({ 60, 72, 84 }) },
    };
    for (const auto& c : cases)
        for (int octave : { 3, 4 })
        {
            // Plain numbers mean the same note at both settings, so rows with 0 run twice. A name
            // has to stay with its own setting: "C-2" is note 0 with middle C as C3 and is refused
            // with C4.
            if (c.octave != 0 && c.octave != octave)
                continue;
            ScopedMiddleC middleC (octave);
            const auto read = vlm::notes::readNotes (utf8 (c.typed));
            EXPECT_EQ (describe (read), describe (c.expected)) << "\"" << c.typed << "\" with middle C " << octave;
        }
}

// One bad item refuses the whole text, so "C3 E3x" gives no value rather than note 60. A text
// without notes is refused too instead of giving an empty set.
TEST (NoteTexts, RefusesEveryUnreadableText)
{
    const struct
    {
        int octave; // 0: both settings
        const char* typed;
    } cases[] = {
        { 3, "C-3" },     // below note 0
        { 3, "G#8" },     // above note 127
        { 4, "C-2" },     // below note 0 with middle C as C4
        { 0, "128" },     // number above 127
        { 0, "1000" },    // four digits
        { 0, "0127" },    // four digits, though the value fits
        { 3, "C0003" },   // an octave of four digits
        { 0, "" },        // no notes
        { 0, "  , ,, " }, // no notes
        { 3, "C3 TO" },   // separator without a second note
        { 3, "C3 -" },    // separator without a second note
        { 3, "C3-" },     // separator without a second note
        { 3, "C3 E3x" },  // stray character after an item
        { 3, "60;64" },   // stray character after an item
        { 0, "H3" },      // not a note letter
        { 3, "C" },       // a letter without an octave
        { 3, "Db" },      // a flat sign without an octave
        { 3, "C#-" },     // a minus without an octave
        { 3, "C3 TOE3" }, // "TO" must be followed by a space or the end
        { 3, "C3 to x" }, // the second note fails
        { 0, "-5" },      // a sign on a number
    };
    for (const auto& c : cases)
        for (int octave : { 3, 4 })
        {
            if (c.octave != 0 && c.octave != octave)
                continue;
            ScopedMiddleC middleC (octave);
            EXPECT_FALSE (vlm::notes::readNotes (utf8 (c.typed)).has_value())
                << "\"" << c.typed << "\" with middle C " << octave;
        }
}

TEST (NoteTexts, ATextOverFourThousandCharactersIsRefusedWhole)
{
    // 1333 * 3 + 1 = 4000, and the closing "6" is itself a readable note number.
    const auto fits = juce::String::repeatedString ("60 ", 1333) + "6"; // 4000 characters
    ASSERT_EQ (fits.length(), 4000);
    EXPECT_TRUE (vlm::notes::readNotes (fits).has_value());
    // The extra space adds no note and would be harmless in a shorter text, so only the length can
    // cause this refusal.
    EXPECT_FALSE (vlm::notes::readNotes (fits + " ").has_value());
    // Characters count, not bytes: 4000 dashes of three UTF-8 bytes each stay within the limit.
    const auto dashes = "60" + juce::String::repeatedString (utf8 ("\xe2\x80\x93"), 1) + "64" +
                        juce::String::repeatedString (" ", 3995);
    // Two numbers, one dash and 3995 spaces are 4000 characters but 4002 bytes, so a limit on
    // bytes would refuse this text.
    ASSERT_EQ (dashes.length(), 4000);
    EXPECT_EQ (describe (vlm::notes::readNotes (dashes)), describe (setOf ({}, { { 60, 64 } })));
}

// Only the long and range texts are read back; the short text replaces part of the set with a
// count and cannot restore it.
TEST (NoteTexts, WhatTheTextsWriteReadsBack)
{
    for (int octave : { 3, 4 })
    {
        ScopedMiddleC middleC (octave);
        const NoteSet sets[] = { setOf ({ 0 }),
                                 setOf ({ 127 }),
                                 setOf ({ 60, 64, 67 }),
                                 setOf ({ 84, 88 }, { { 24, 79 } }),
                                 setOf ({}, { { 0, 127 } }),
                                 setOf ({ 1, 3, 5, 126 }) };
        for (const auto& set : sets)
        {
            EXPECT_EQ (describe (vlm::notes::readNotes (vlm::notes::longText (set))), describe (set));
            // front() needs at least one run, so a set added to this list must not be empty.
            const auto first = vlm::notes::runsOf (set).front();
            NoteSet run;
            for (int n = first.low; n <= first.high; ++n)
                run.add (n);
            EXPECT_EQ (describe (vlm::notes::readNotes (vlm::notes::rangeText (first))), describe (run));
        }
    }
}
