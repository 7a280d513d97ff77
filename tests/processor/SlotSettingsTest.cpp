/*
 * Checks how plain and normalised values get into a slot's parameters and come out again as a
 * settings record. Values pass through setParam or the quiet writers, are held to each field's
 * range, and are rounded to whole numbers by roundedField where the record needs them. The readers
 * then interpret them: one group of fields can spell a hidden program, and the played settings can
 * take the host's tempo. Counters, listeners and the change mark show whether a write took place
 * and who was told.
 */
#include "SlotFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using vlm::Field;

class SlotSettingsAccess : public vlm::test::SlotFixture
{
protected:
    // Takes plain field values, not normalised ones, and writes them one by one in the order
    // given.
    void write (int slot, std::initializer_list<std::pair<Field, float>> values)
    {
        for (const auto& [field, value] : values)
            processor->setParam (slot, field, value);
    }
};

// One tally serves both the parameter's and the processor's listener lists, so a single check for
// zero covers value, gesture and processor notifications.
struct CountingListener : juce::AudioProcessorParameter::Listener, juce::AudioProcessorListener
{
    int calls = 0;
    void parameterValueChanged (int, float) override { ++calls; }
    void parameterGestureChanged (int, bool) override { ++calls; }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++calls; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++calls; }
};
} // namespace

TEST (SlotSettingsRecord, ADefaultRecordHoldsTheDocumentedValues)
{
    // A bare record is not the same as a fresh slot: here enabled is false and the curve 0, while
    // slot 0 of a new processor reads true and 4.
    const vlm::SlotSettings s;
    EXPECT_FALSE (s.enabled);
    EXPECT_EQ (s.triggerNote, 36);
    EXPECT_EQ (s.ccNumber, 21);
    EXPECT_EQ (s.midiChannel, 1);
    EXPECT_EQ (s.startValue, 0.0);
    EXPECT_EQ (s.endValue, 127.0);
    EXPECT_EQ (s.timeMode, 2);
    EXPECT_EQ (s.duration, 2.0);
    EXPECT_EQ (s.tempo, 120.0);
    EXPECT_EQ (s.signature, 2);
    EXPECT_EQ (s.curve, 0);
    EXPECT_FALSE (s.followsHostTempo);
    EXPECT_EQ (s.message, 0);
    EXPECT_EQ (s.beatUnit, 2);
    EXPECT_EQ (s.nrpnNumber, 0);
    EXPECT_EQ (s.startGrid, 0);
}

TEST (SlotSettingsRecord, RoundingGoesHalfAwayFromZeroAndSurvivesBadNumbers)
{
    EXPECT_EQ (vlm::roundedField (2.5), 3);
    EXPECT_EQ (vlm::roundedField (-2.5), -3);
    EXPECT_EQ (vlm::roundedField (2.49), 2);
    // Converting NaN or an out-of-range double to int32 is undefined in C++, so these inputs need
    // answers of their own: 0 for NaN and the nearest limit for the rest.
    EXPECT_EQ (vlm::roundedField (std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ (vlm::roundedField (1.0e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ (vlm::roundedField (-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
}

namespace
{
/** The library's rounding held to the int32 range: what every whole field must read as. */
int32_t libraryRounding (double value)
{
    // NaN has to leave first, as std::clamp passes it through and the cast would then be
    // undefined.
    if (std::isnan (value))
        return 0;
    const auto r = std::round (value);
    // The clamp works in double, which holds both int32 limits exactly. For example, 1.0e20
    // becomes 2147483647 before the cast.
    return (int32_t) std::clamp (r, (double) std::numeric_limits<int32_t>::min(),
                                 (double) std::numeric_limits<int32_t>::max());
}

/** Compares against the library for `count` neighbours either side of `centre`, counting
    mismatches so that one failure does not print thousands of lines. */
template <typename Number> int mismatchesAround (Number centre, int count)
{
    int wrong = 0;
    auto up = centre;
    auto down = centre;
    for (int i = 0; i <= count; ++i)
    {
        wrong += vlm::roundedField ((double) up) != libraryRounding ((double) up);
        wrong += vlm::roundedField ((double) down) != libraryRounding ((double) down);
        up = std::nextafter (up, std::numeric_limits<Number>::infinity());
        down = std::nextafter (down, -std::numeric_limits<Number>::infinity());
    }
    return wrong;
}
} // namespace

TEST (SlotSettingsRecord, RoundingMatchesTheLibraryAcrossFloatsHalvesAndLimits)
{
    int wrong = 0;

    // A spread over every float bit pattern: all exponents, both signs, NaNs and infinities.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 4093)
    {
        float value;
        const auto pattern = (uint32_t) bits;
        // Copying the bytes gives the float with exactly this bit pattern; a conversion would give
        // the number's value instead.
        std::memcpy (&value, &pattern, sizeof value);
        wrong += vlm::roundedField (value) != libraryRounding (value);
    }

    // Every whole number and every half in the fields' ranges, with their nearest neighbours
    // in float (what the parameters hold) and in double.
    for (int k = -17000; k <= 17000; ++k)
    {
        wrong += mismatchesAround ((float) k, 6) + mismatchesAround ((float) k + 0.5f, 6);
        wrong += mismatchesAround ((double) k, 3) + mismatchesAround ((double) k + 0.5, 3);
    }

    // Where the quick path ends and where int32 runs out, and the unusual numbers.
    for (const double edge : { 1073741824.0, 1073741823.5, 2147483647.0, 2147483647.5, 2147483648.0, 4294967296.0,
                               0.49999999999999994, 8388607.5, 4503599627370495.5 })
    {
        wrong += mismatchesAround (edge, 40) + mismatchesAround (-edge, 40);
        // The cast can move the edge: 2147483647.0 becomes 2147483648 as a float, so the float
        // pass tests a different centre.
        wrong += mismatchesAround ((float) edge, 40) + mismatchesAround (-(float) edge, 40);
    }
    for (const double odd :
         { 0.0, -0.0, std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
           std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest() })
        wrong += vlm::roundedField (odd) != libraryRounding (odd);

    EXPECT_EQ (wrong, 0);
}

TEST_F (SlotSettingsAccess, AFreshSlotReadsItsParameterDefaults)
{
    const auto s = processor->getSlotSettings (0);
    EXPECT_TRUE (s.enabled);
    EXPECT_EQ (s.triggerNote, 36);
    EXPECT_EQ (s.ccNumber, 21);
    EXPECT_EQ (s.midiChannel, 1);
    EXPECT_EQ (s.endValue, 127.0);
    EXPECT_EQ (s.timeMode, 2);
    EXPECT_DOUBLE_EQ (s.duration, 2.0);
    EXPECT_DOUBLE_EQ (s.tempo, 120.0);
    EXPECT_EQ (s.signature, 2);
    EXPECT_EQ (s.curve, 4);
    EXPECT_EQ (s.beatUnit, 2);
    // Defaults depend on the slot: the first is on and the third is off.
    EXPECT_FALSE (processor->getSlotSettings (2).enabled);
}

TEST_F (SlotSettingsAccess, SlotIndexesOutsideTheCopyReadTheNearestSlot)
{
    // The two end slots get different numbers, so a clamped read shows which end it reached.
    write (0, { { Field::cc, 11 } });
    write (255, { { Field::cc, 99 } });
    EXPECT_EQ (processor->getSlotSettings (-5).ccNumber, 11);
    EXPECT_EQ (processor->getSlotSettings (300).ccNumber, 99);
    EXPECT_EQ (processor->getPlayedSettings (300).ccNumber, 99);
    // The same parameter object must come back, not just one with an equal value.
    EXPECT_EQ (processor->getParam (300, Field::cc), processor->getParam (255, Field::cc));
}

//==============================================================================
struct ProgramCase
{
    // The text becomes part of the test's name, so it may hold only letters and digits.
    const char* what;
    float msg, cc, curve, start, end, nrpn;
    int expectMessage, expectCc, expectNrpn, expectCurve;
    double expectStart, expectEnd;
};

class ProgramChangeReading : public SlotSettingsAccess, public ::testing::WithParamInterface<ProgramCase>
{
};

// The fields spell a program only when the message is 6, the controller 127, the start at most 63,
// the end at most 7 and the curve not 4. When one of these fails, each field must read exactly as
// written.
TEST_P (ProgramChangeReading, ReadsTheHiddenProgramOrTheFieldsAsTheyAre)
{
    const auto c = GetParam();
    write (20, { { Field::msg, c.msg }, { Field::cc, c.cc }, { Field::curve, c.curve },
                 { Field::start, c.start }, { Field::end, c.end }, { Field::nrpn, c.nrpn } });

    const auto s = processor->getSlotSettings (20);
    EXPECT_EQ (s.message, c.expectMessage);
    EXPECT_EQ (s.ccNumber, c.expectCc);
    EXPECT_EQ (s.nrpnNumber, c.expectNrpn);
    EXPECT_EQ (s.curve, c.expectCurve);
    EXPECT_EQ (s.startValue, c.expectStart);
    EXPECT_EQ (s.endValue, c.expectEnd);

    // The shape is a second reader of the same fields and must reach the same decision as the full
    // settings.
    const auto shape = processor->getSlotShape (20);
    EXPECT_EQ (shape.curve, c.expectCurve);
    EXPECT_EQ (shape.startValue, c.expectStart);
    EXPECT_EQ (shape.endValue, c.expectEnd);
}

// In the program cases the end value works as three bits. Bit 0 adds 64 to the start, bit 1 adds
// 0x8000 and the upper seven bits of nrpn, and bit 2 adds 0x4000 and the lower seven. In msb,
// start 5 and end 3 give 5 + 64 = 69 and, as 1000 is 7 * 128 + 104, 0x8000 + 896. In lsbOnly,
// start 9 and end 4 give 9 and 0x4000 + 104.
INSTANTIATE_TEST_SUITE_P (
    SlotSettings, ProgramChangeReading,
    ::testing::Values (
        ProgramCase { "msb", 6, 127, 2, 5, 3, 1000, 31, 69, 0x8000 + (1000 & 0x3F80), 4, 0, 127 },
        ProgramCase { "drawnIsAScene", 6, 127, 4, 5, 3, 1000, 6, 127, 1000, 4, 5, 3 },
        ProgramCase { "bit6Only", 6, 127, 0, 9, 1, 1000, 31, 73, 0, 4, 0, 127 },
        ProgramCase { "lsbOnly", 6, 127, 1, 9, 4, 1000, 31, 9, 0x4000 + (1000 & 0x7F), 4, 0, 127 },
        ProgramCase { "both", 6, 127, 3, 63, 7, 16383, 31, 127, 0xC000 + 16383, 4, 0, 127 },
        ProgramCase { "startTooHigh", 6, 127, 2, 64, 3, 1000, 6, 127, 1000, 2, 64, 3 },
        ProgramCase { "endTooHigh", 6, 127, 2, 5, 8, 1000, 6, 127, 1000, 2, 5, 8 },
        ProgramCase { "otherMessage", 5, 127, 2, 5, 3, 1000, 5, 127, 1000, 2, 5, 3 },
        ProgramCase { "otherCc", 6, 126, 2, 5, 3, 1000, 6, 126, 1000, 2, 5, 3 }),
    [] (const auto& c) { return std::string (c.param.what); });

//==============================================================================
struct TempoCase
{
    const char* what;
    bool follows;
    double host;
    int beatUnit;
    double expect;
};

class PlayedTempo : public SlotSettingsAccess, public ::testing::WithParamInterface<TempoCase>
{
};

TEST_P (PlayedTempo, FollowsTheHostOnlyWithAUsableTempo)
{
    const auto c = GetParam();
    // The slot's own tempo is 100, not the default 120, so a fallback cannot be mistaken for an
    // unset field.
    write (30, { { Field::bpm, 100 }, { Field::tsrc, c.follows ? 1.0f : 0.0f }, { Field::beat, (float) c.beatUnit } });
    processor->setHostTempo (c.host);
    EXPECT_NEAR (processor->getPlayedSettings (30).tempo, c.expect, 1.0e-9);
    // The stored tempo is unchanged: only the played settings take the host's.
    EXPECT_NEAR (processor->getSlotSettings (30).tempo, 100.0, 1.0e-9);
}

// The host counts quarter notes, so its tempo is divided by the beat's length in quarters: 120 /
// 1.5 = 80 for a dotted quarter, 120 / 2 = 60 for a half and 90 / 0.75 = 120 for a dotted eighth.
// Zero, NaN and 10000 are not usable and leave the slot's 100, while 9999 is still accepted.
INSTANTIATE_TEST_SUITE_P (
    SlotSettings, PlayedTempo,
    ::testing::Values (TempoCase { "noTransport", true, 0.0, 2, 100.0 },
                       TempoCase { "tooFast", true, 10000.0, 2, 100.0 },
                       TempoCase { "notANumber", true, std::numeric_limits<double>::quiet_NaN(), 2, 100.0 },
                       TempoCase { "quarter", true, 9999.0, 2, 9999.0 },
                       TempoCase { "dottedQuarter", true, 120.0, 3, 80.0 },
                       TempoCase { "half", true, 120.0, 0, 60.0 },
                       TempoCase { "dottedEighth", true, 90.0, 5, 120.0 },
                       TempoCase { "ownTempo", false, 120.0, 3, 100.0 }),
    [] (const auto& c) { return std::string (c.param.what); });

//==============================================================================
TEST_F (SlotSettingsAccess, ValuesOutsideTheRangeStoreTheRangesLimit)
{
    write (7, { { Field::cc, 300 }, { Field::bpm, 5 }, { Field::len, 5000 }, { Field::nrpn, -7 }, { Field::ch, 0 } });
    const auto s = processor->getSlotSettings (7);
    EXPECT_EQ (s.ccNumber, 127);
    EXPECT_DOUBLE_EQ (s.tempo, 10.0);
    // The tolerance allows for float rounding on the way through the parameter.
    EXPECT_NEAR (s.duration, 999.0, 1.0e-3);
    EXPECT_EQ (s.nrpnNumber, 0);
    EXPECT_EQ (s.midiChannel, 1);

    // The raw value every reader uses agrees with the parameter object.
    auto* cc = processor->getParam (7, Field::cc);
    // JUCE's getValue is normalised, so it is converted back before the comparison.
    EXPECT_EQ (processor->rawValue (7, Field::cc), cc->convertFrom0to1 (cc->getValue()));
    EXPECT_EQ (processor->rawValue (7, Field::cc), 127.0f);
}

TEST_F (SlotSettingsAccess, NonFiniteValuesAreRefusedEverywhere)
{
    // Both values are set before the counters are read, so a bad write that fell back to a default
    // would show.
    write (9, { { Field::cc, 40 } });
    processor->setOutput (vlm::Output::both);
    forgetChanges();
    const auto writes = processor->writers().paramWriteCount();
    auto* cc = processor->getParam (9, Field::cc);

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity() })
    {
        processor->setParam (9, Field::cc, bad);
        processor->writeQuietly (*cc, bad);
        processor->writeGlobal (0, bad, "Output");
        processor->applyLengthSettings (9, { bad, bad, bad, bad });
    }

    EXPECT_EQ (processor->getSlotSettings (9).ccNumber, 40);
    EXPECT_EQ (processor->rawValue (9, Field::cc), 40.0f);
    EXPECT_EQ (processor->getOutput(), vlm::Output::both);
    EXPECT_EQ (processor->getSlotSettings (9).timeMode, 2);
    // An equal count shows that the bad numbers were turned away before a write, not written and
    // then repaired.
    EXPECT_EQ (processor->writers().paramWriteCount(), writes);
    EXPECT_FALSE (processor->isStateChanged());
}

TEST_F (SlotSettingsAccess, QuietWritesTellNeitherTheHostNorTheParameterListeners)
{
    forgetChanges();
    CountingListener listener;
    auto* cc = processor->getParam (4, Field::cc);
    cc->addListener (&listener);
    processor->addListener (&listener);
    const auto writes = processor->writers().paramWriteCount();

    processor->setParam (4, Field::cc, 64.0f);
    // This takes a normalised value, unlike setParam above, so 1.5 is held to 1 and reads as
    // controller 127.
    processor->writeQuietly (*cc, 1.5f); // normalised values are held to 0..1
    EXPECT_EQ (processor->getSlotSettings (4).ccNumber, 127);
    processor->writeQuietly (*cc, -2.0f);
    EXPECT_EQ (processor->getSlotSettings (4).ccNumber, 0);

    EXPECT_EQ (listener.calls, 0);
    // One setParam and two writeQuietly calls make three counted writes, even though no listener
    // was told.
    EXPECT_EQ (processor->writers().paramWriteCount(), writes + 3);
    EXPECT_TRUE (processor->isStateChanged());

    // The listener is local and the processor outlives it, so it must leave both lists before the
    // test returns.
    cc->removeListener (&listener);
    processor->removeListener (&listener);
}

TEST_F (SlotSettingsAccess, SlotWritesOutsideTheCopyAreIgnored)
{
    forgetChanges();
    processor->setParam (-1, Field::cc, 5.0f);
    processor->setParam (256, Field::cc, 5.0f);
    EXPECT_EQ (processor->getSlotSettings (0).ccNumber, 21);
    // The default controller depends on the slot and repeats after 88 slots: 255 % 88 = 79, so
    // slot 255 starts at 100. Had the refused writes been clamped like reads, this slot or slot 0
    // would read 5.
    EXPECT_EQ (processor->getSlotSettings (255).ccNumber, 21 + 255 % 88);
    EXPECT_FALSE (processor->isStateChanged());
}

TEST_F (SlotSettingsAccess, OutputAndThruAreWrittenQuietlyAndReadBack)
{
    EXPECT_EQ (processor->globalParam (0), processor->outputParameter());
    EXPECT_EQ (processor->globalParam (1), processor->thruParameter());
    // Only 0 and 1 name a global parameter; other indexes give a null pointer, which a caller must
    // check for.
    EXPECT_EQ (processor->globalParam (2), nullptr);
    EXPECT_EQ (processor->globalParam (-1), nullptr);
    EXPECT_EQ (processor->getOutput(), vlm::Output::velmoraPort);
    EXPECT_EQ (processor->getThru(), vlm::Thru::allButTriggers);

    forgetChanges();
    processor->setOutput (vlm::Output::downTheStrip);
    processor->setThru (vlm::Thru::none);
    EXPECT_EQ (processor->getOutput(), vlm::Output::downTheStrip);
    EXPECT_EQ (processor->getThru(), vlm::Thru::none);
    EXPECT_TRUE (processor->isStateChanged());

    processor->writeGlobal (0, 9.0f, "Output"); // held to the range
    EXPECT_EQ (processor->getOutput(), vlm::Output::both);

    const auto writes = processor->writers().paramWriteCount();
    // An index without a parameter is ignored and must not count as a write.
    processor->writeGlobal (2, 1.0f, "Nothing");
    EXPECT_EQ (processor->writers().paramWriteCount(), writes);
}

TEST_F (SlotSettingsAccess, LengthSettingsRoundTrip)
{
    // The four values are the mode, duration, signature and curve, in that order.
    processor->applyLengthSettings (5, { 1.0f, 16.0f, 7.0f, 2.0f });
    const auto length = processor->lengthSettingsOf (5);
    EXPECT_EQ (length.mode, 1.0f);
    // Only the duration gets a tolerance, as the other three are whole numbers and must come back
    // exactly.
    EXPECT_NEAR (length.duration, 16.0f, 1.0e-4f);
    EXPECT_EQ (length.signature, 7.0f);
    EXPECT_EQ (length.curve, 2.0f);

    const auto s = processor->getSlotSettings (5);
    EXPECT_EQ (s.timeMode, 1);
    EXPECT_EQ (s.signature, 7);
    EXPECT_EQ (s.curve, 2);
    EXPECT_EQ (processor->lengthSettingsOf (6).mode, 2.0f); // a neighbour is untouched
}
