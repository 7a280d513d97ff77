/*
 * Sets up slot 0 of a fresh processor copy through its parameters, asks lengthReadout for that
 * slot's text, and compares the pieces that come back: the text before the note glyph, whether
 * there is a glyph, its unit and the text after it. The first test runs a table of settings over
 * one shared copy, so each row writes all the settings again before it reads. The second adds a
 * tempo curve and takes the seconds from the processor itself.
 */
#include "curve_view/LengthReadout.h"
#include "model/ValueTexts.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vlm::BeatUnit;
using vlm::Field;

// Decodes explicitly, because the dot and the arrow in the expected texts are multi-byte UTF-8 and
// a plain juce::String constructor expects ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

TEST (LengthReadout, ReadsTheSlotsLengthTempoAndSecondsAsTheToolbarShowsThem)
{
    struct Case
    {
        const char* what;
        int mode;
        float length, tempo;
        BeatUnit unit;
        int numerator, denominator;
        bool followsHost;
        double hostTempo;
        vlm::ui::NoteText expected;
    };
    // The seconds in the rows are beats times 60 over the tempo, counted in the row's own unit.
    // Two dotted quarters at 80 last 2 x 0.75 = 1.5 s. A host tempo counts quarters, so 90 reads
    // as 180 in eighths and three of them last 1 s.
    const auto dot = utf8 ("  \xc2\xb7  ");
    // clang-format off
    const std::vector<Case> cases {
        { "seconds", 0, 2.5f, 120.0f, BeatUnit::quarter, 4, 4, false, 0.0,
          { "2.500 s", BeatUnit::quarter, false, {} } },
        { "seconds ignore the beat unit", 0, 1.0f, 120.0f, BeatUnit::eighth, 4, 4, false, 0.0,
          { "1.000 s", BeatUnit::quarter, false, {} } },
        { "one beat", 1, 1.0f, 120.0f, BeatUnit::quarter, 4, 4, false, 0.0,
          { "1 beat at 120 BPM" + dot + "0.500 s", BeatUnit::quarter, false, {} } },
        { "bars", 2, 2.0f, 120.0f, BeatUnit::quarter, 4, 4, false, 0.0,
          { "2 bars of 4/4 at 120 BPM" + dot + "4.000 s", BeatUnit::quarter, false, {} } },
        { "one bar", 2, 1.0f, 120.0f, BeatUnit::quarter, 3, 4, false, 0.0,
          { "1 bar of 3/4 at 120 BPM" + dot + "1.500 s", BeatUnit::quarter, false, {} } },
        { "dotted quarter", 1, 2.0f, 80.0f, BeatUnit::dottedQuarter, 4, 4, false, 0.0,
          { "2 beats at ", BeatUnit::dottedQuarter, true, " = 80" + dot + "1.500 s" } },
        { "following the host", 1, 3.0f, 120.0f, BeatUnit::quarter, 4, 4, true, 90.0,
          { "3 beats at MainStage's 90 BPM" + dot + "2.000 s", BeatUnit::quarter, false, {} } },
        { "the host's tempo in eighths", 1, 3.0f, 120.0f, BeatUnit::eighth, 4, 4, true, 90.0,
          { "3 beats at MainStage's ", BeatUnit::eighth, true, " = 180" + dot + "1.000 s" } },
        { "no host tempo: the slot's own", 1, 1.0f, 100.0f, BeatUnit::quarter, 4, 4, true, 0.0,
          { "1 beat at MainStage's 100 BPM" + dot + "0.600 s", BeatUnit::quarter, false, {} } },
        { "a host tempo out of range", 1, 1.0f, 100.0f, BeatUnit::quarter, 4, 4, true, 10000.0,
          { "1 beat at MainStage's 100 BPM" + dot + "0.600 s", BeatUnit::quarter, false, {} } },
    };
    // clang-format on

    vlm::test::ScopedUserFolders folders;
    const auto copy = vlm::test::makeCopy();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        copy->setParam (0, Field::mode, (float) c.mode);
        copy->setParam (0, Field::len, c.length);
        copy->setParam (0, Field::bpm, c.tempo);
        copy->setParam (0, Field::beat, (float) c.unit);
        copy->setParam (0, Field::sig, (float) vlm::signatureIndexOf (c.numerator, c.denominator));
        copy->setParam (0, Field::tsrc, c.followsHost ? 1.0f : 0.0f);
        // With tsrc set, a host tempo of 0 or 10000 is not used and the slot's own 100 BPM stands
        // in: one beat is 0.6 s.
        copy->setHostTempo (c.hostTempo);

        const auto readout = vlm::ui::lengthReadout (*copy, 0);
        EXPECT_EQ (readout.before, c.expected.before);
        EXPECT_EQ (readout.hasGlyph, c.expected.hasGlyph);
        // Rows without a glyph carry a filler unit and an empty tail, so those two are compared
        // only when a glyph is expected.
        if (c.expected.hasGlyph)
        {
            EXPECT_EQ (readout.unit, c.expected.unit);
            EXPECT_EQ (readout.after, c.expected.after);
        }
    }
}

TEST (LengthReadout, ATempoCurveShowsItsEndTempoAfterAnArrow)
{
    vlm::test::ScopedUserFolders folders;
    const auto copy = vlm::test::makeCopy();
    copy->setParam (0, Field::mode, 1.0f);
    copy->setParam (0, Field::len, 4.0f);
    copy->setParam (0, Field::bpm, 120.0f);
    // Curve values are shares of the slot's tempo: 1.0 to 1.5 of 120 BPM gives the 120 and 180 in
    // the text.
    copy->setTempo (0, vlm::test::clipOf ({ 1.0f, 1.5f }));
    ASSERT_TRUE (copy->getTempoEnd (0).has_value());

    // The length under a curve is not a round number, so the expected text borrows the processor's
    // figure; the next line bounds it on its own, as four beats at a steady 120 would take exactly
    // 2 s.
    const auto seconds = juce::String (copy->getSlotSeconds (0), 3) + " s";
    EXPECT_LT (copy->getSlotSeconds (0), 2.0); // faster towards the end than 120 throughout
    EXPECT_EQ (vlm::ui::lengthReadout (*copy, 0).before,
               utf8 ("4 beats at 120 \xe2\x86\x92 180 BPM  \xc2\xb7  ") + seconds);

    // Any unit but the quarter needs a glyph, which splits the text around the note and drops the
    // word BPM. The tempo counts the chosen unit, so the numbers stay 120 and 180.
    copy->setParam (0, Field::beat, (float) BeatUnit::half);
    const auto half = vlm::ui::lengthReadout (*copy, 0);
    EXPECT_EQ (half.before, "4 beats at ");
    EXPECT_EQ (half.after,
               utf8 (" = 120 \xe2\x86\x92 180  \xc2\xb7  ") + juce::String (copy->getSlotSeconds (0), 3) + " s");
}
