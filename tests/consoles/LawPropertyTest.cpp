/*
 * Checks the laws that turn a slot's value, 0 to 127 with fractions on some laws, into text and
 * back. The parameterized tests run over each law from allLaws: valueText makes a text,
 * valueFromText reads it, and the result must show the same text again; ticks must sit where their
 * labels read. The table tests then pin fader tables, tick lists and sentences to fixed numbers.
 * The locale test changes settings of the whole process and has to put them back before it ends.
 */
#include "ConsoleTestSupport.h"

#include <clocale>
#include <cmath>
#include <locale>
#include <vector>

namespace vlm::desks
{
namespace
{

// Besides the listed laws this adds 29, a number outside the list, so that the fallback for
// unknown laws goes through the same tests. If the list ever grows to include 29, two instances
// would be called "law29", which GoogleTest rejects; pick another number then.
std::vector<Scale> allLaws()
{
    std::vector<Scale> laws;

    for (int law = 0; law < kNumScales; ++law)
        laws.push_back (static_cast<Scale> (law));

    laws.push_back (static_cast<Scale> (29));
    return laws;
}

// A list kept by hand. A new 14-bit law missing here would still pass, but be tested at its 128
// whole values and not at its 16384 words.
bool isFourteenBit (Scale law)
{
    return law == Scale::ah14 || law == Scale::cq || law == Scale::pan14 || law == Scale::yamaha;
}

// The values a slot can show: every whole value, and on the 14-bit laws every 14-bit word.
std::vector<double> valuesOf (Scale law)
{
    std::vector<double> values;

    for (int v = 0; v <= 127; ++v)
        values.push_back (v);

    if (isFourteenBit (law))
        for (int w = 0; w <= 16383; ++w)
            values.push_back (detail::valueOfWord14 (w));

    return values;
}

class EveryLaw : public ::testing::TestWithParam<Scale>
{
};

TEST_P (EveryLaw, ReadsBackWhatItShows)
{
    const Scale law = GetParam();
    // Mismatches are counted in full but only the first five are printed, since a broken 14-bit
    // law could otherwise print thousands of lines. The check after the loop reports the total.
    int failures = 0;

    for (const double v : valuesOf (law))
    {
        const auto shown = valueText (law, v);
        const auto typed = valueFromText (law, shown);

        if (! typed)
        {
            if (++failures <= 5)
                ADD_FAILURE() << "value " << v << " shows \"" << shown << "\", which does not read back";
            // Leaves before the result is dereferenced below; an empty optional has no value to
            // compare.
            continue;
        }

        EXPECT_GE (*typed, 0.0);
        EXPECT_LE (*typed, 127.0);

        // Compares texts, not values: texts are rounded, so neighbouring values may share one, and
        // reading it can give just one of them. The count goes up only on a mismatch, because &&
        // stops before the increment otherwise.
        if (valueText (law, *typed) != shown && ++failures <= 5)
            ADD_FAILURE() << "value " << v << " shows \"" << shown << "\", read back as " << *typed
                          << ", which shows \"" << valueText (law, *typed) << "\"";
    }

    EXPECT_EQ (failures, 0);
}

TEST_P (EveryLaw, HasASentenceAnExampleAndTicksInRange)
{
    const Scale law = GetParam();
    EXPECT_FALSE (std::string (lawSentence (law)).empty());
    EXPECT_FALSE (std::string (typedExample (law)).empty());

    const auto ticks = ticksOf (law);
    // Without this an empty tick list would pass, as the loop below would check nothing.
    ASSERT_FALSE (ticks.empty());

    for (const auto& tick : ticks)
    {
        EXPECT_GE (tick.value, 0.0);
        EXPECT_LE (tick.value, 127.0);
        EXPECT_FALSE (std::string (tick.label).empty());
    }
}

TEST_P (EveryLaw, PutsEachTickWhereItsLabelReads)
{
    const Scale law = GetParam();

    // The raw law borrows the on/off ticks; its own texts are plain numbers.
    if (law == Scale::raw)
        return;

    // A label reads as a value near its tick, or one the law shows the same way (On at 64 and 127).
    const auto fits = [law] (const Tick& tick, const std::optional<double>& typed) {
        return typed &&
               (std::abs (*typed - tick.value) <= 1.0 || valueText (law, *typed) == valueText (law, tick.value));
    };

    for (const auto& tick : ticksOf (law))
    {
        const std::string label (tick.label);

        // These labels name a side without an amount, so they are not read back as values.
        if (label == "L" || label == "R")
            continue;

        auto typed = valueFromText (law, label);

        // Level ticks such as "+9.9" leave out the unit. If the bare label does not read as a
        // value that fits, it is tried once more as a level in dB.
        if (! fits (tick, typed))
            typed = valueFromText (law, label + " dB");

        EXPECT_TRUE (fits (tick, typed)) << label << " at " << tick.value;
    }
}

INSTANTIATE_TEST_SUITE_P (AllLaws, EveryLaw, ::testing::ValuesIn (allLaws()),
                          [] (const ::testing::TestParamInfo<Scale>& law)
                          { return "law" + std::to_string ((int) law.param); });

TEST (LawTables, TheRolandTableHoldsEveryPublishedStep)
{
    // The maker's published fader table, every entry: a one-digit slip anywhere changes what a
    // typed level sends.
    // Ten entries a row, as the maker prints them.
    // clang-format off
    static constexpr double published[127] {
        -80.0, -76.7, -73.3, -70.0, -66.7, -63.3, -60.0, -58.6, -57.1, -55.7,
        -54.3, -52.9, -51.4, -50.0, -48.9, -47.8, -46.7, -45.6, -44.4, -43.3,
        -42.2, -41.1, -40.0, -39.2, -38.5, -37.7, -36.9, -36.2, -35.4, -34.6,
        -33.8, -33.1, -32.3, -31.5, -30.8, -30.0, -29.3, -28.7, -28.0, -27.3,
        -26.7, -26.0, -25.3, -24.7, -24.0, -23.3, -22.7, -22.0, -21.3, -20.7,
        -20.0, -19.3, -18.7, -18.0, -17.3, -16.7, -16.0, -15.3, -14.7, -14.0,
        -13.3, -12.7, -12.0, -11.3, -10.7, -10.3, -10.0, -9.7, -9.3, -9.0,
        -8.7, -8.3, -8.0, -7.7, -7.3, -7.0, -6.7, -6.3, -6.0, -5.7,
        -5.3, -5.0, -4.7, -4.3, -4.0, -3.7, -3.3, -3.0, -2.7, -2.3,
        -2.0, -1.7, -1.3, -1.0, -0.7, -0.3, 0.0, 0.3, 0.7, 1.0,
        1.3, 1.7, 2.0, 2.3, 2.7, 3.0, 3.3, 3.7, 4.0, 4.3,
        4.7, 5.0, 5.3, 5.7, 6.0, 6.3, 6.7, 7.0, 7.3, 7.7,
        8.0, 8.3, 8.7, 9.0, 9.3, 9.7, 10.0,
    };
    // clang-format on

    EXPECT_EQ (detail::kRolandLevels[0], -1000.0);

    // The bound comes from the table under test, and published has 127 entries, so that table must
    // not grow past 128 without this array growing too.
    for (size_t i = 1; i < detail::kRolandLevels.size(); ++i)
        EXPECT_EQ (detail::kRolandLevels[i], published[i - 1]) << "entry " << i;
}

TEST (LawTables, HoldThePublishedFaderTables)
{
    EXPECT_EQ (detail::kRolandLevels[0], -1000.0);
    EXPECT_EQ (detail::kRolandLevels[1], -80.0);
    EXPECT_EQ (detail::kRolandLevels[66], -10.3);
    EXPECT_EQ (detail::kRolandLevels[97], 0.0);
    EXPECT_EQ (detail::kRolandLevels[127], 10.0);

    // Strictly rising, so no level appears twice and a level points to one step.
    for (size_t i = 2; i < detail::kRolandLevels.size(); ++i)
        EXPECT_LT (detail::kRolandLevels[i - 1], detail::kRolandLevels[i]) << i;

    // Both columns must rise together; sorting by value is then also sorting by level, and a
    // search on either column finds one place.
    for (size_t i = 1; i < detail::kCqLevels.size(); ++i)
    {
        EXPECT_LT (detail::kCqLevels[i - 1].value, detail::kCqLevels[i].value) << i;
        EXPECT_LT (detail::kCqLevels[i - 1].dB, detail::kCqLevels[i].dB) << i;
    }

    EXPECT_EQ (detail::kCqLevels[19].value, 4160);
    EXPECT_EQ (detail::kCqLevels[19].dB, -29.0);
    EXPECT_EQ (detail::kCqLevels[48].value, 12544);
    EXPECT_EQ (detail::kAhmLevels[10].value, 105);
    EXPECT_EQ (detail::kQuLevels[9].value, 98);
}

TEST (LawTables, GiveEachLawItsTicksSentenceAndExample)
{
    const auto ticksOfRaw = ticksOf (Scale::raw);
    // Compares addresses, not contents: the raw law and an unknown law must hand out the very same
    // tick table as on/off, not a copy of it.
    EXPECT_EQ (ticksOfRaw.data(), ticksOf (Scale::onOff).data());
    EXPECT_EQ (ticksOf (static_cast<Scale> (200)).data(), ticksOf (Scale::onOff).data());
    EXPECT_STREQ (lawSentence (static_cast<Scale> (29)), "Below 64 is off, from 64 on.");
    EXPECT_STREQ (lawSentence (Scale::level), "0 is off, 107 is 0 dB and 127 is +10 dB, about half a dB a step.");
    EXPECT_STREQ (typedExample (Scale::level), "such as -10 dB, or off");
    EXPECT_STREQ (typedExample (Scale::raw), "a number from 0 to 127");
    EXPECT_STREQ (typedExample (Scale::pan37), "C, L100, R100, or a number from 0 to 74");
    EXPECT_STREQ (typedExample (static_cast<Scale> (29)), "on or off");

    // Ticks are listed from the top of the fader down, so index 0 is the loudest mark and the last
    // is minus infinity, written with the true minus sign and the infinity sign in UTF-8.
    const auto dlive = ticksOf (Scale::dlive);
    ASSERT_EQ (dlive.size(), 8u);
    EXPECT_STREQ (dlive[0].label, "+9.9");
    EXPECT_NEAR (dlive[2].value, 107.1563, 1e-4);
    EXPECT_TRUE (dlive[2].major);
    EXPECT_STREQ (dlive[7].label, "\xE2\x88\x92\xE2\x88\x9E");

    const auto ah14 = ticksOf (Scale::ah14);
    ASSERT_EQ (ah14.size(), 9u);
    EXPECT_NEAR (ah14[1].value, 117.8703, 1e-4);
    // The literal is split because a hex escape takes all hex digits that follow; joined up, "89"
    // would become part of the escape.
    EXPECT_STREQ (ah14[7].label, "\xE2\x88\x92"
                                 "89");
    EXPECT_EQ (ticksOf (Scale::frequency).size(), 5u);
    EXPECT_EQ (ticksOf (Scale::type)[1].label, std::string ("HP"));
}

// Number texts must not follow the machine's locale: a comma-decimal locale changes nothing.
TEST (ValueLaws, IgnoreTheLocale)
{
    const char* found = nullptr;

    // Locale names differ between systems, so several spellings are tried. A successful call has
    // already switched the C locale, and the loop stops there.
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE" })
        if (std::setlocale (LC_ALL, name) != nullptr)
        {
            found = name;
            break;
        }

    if (found == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";

    // The C++ global locale is switched too, so text made by streams is tested as well as text
    // made by C functions.
    std::locale::global (std::locale (found));
    EXPECT_EQ (valueText (Scale::gain, 63), "\xE2\x88\x92"
                                            "0.1 dB");
    EXPECT_EQ (valueText (Scale::frequency, 72), "1.00 kHz");
    // Shown text uses the true minus sign, yet a typed plain hyphen must read as the same value. A
    // decimal comma stays unreadable even while the locale uses one.
    EXPECT_EQ (valueFromText (Scale::gain, "-0.1"), 63.0);
    EXPECT_EQ (valueFromText (Scale::gain, "-0,1"), std::nullopt);
    // Both locales are process-wide and would leak into later tests. The checks above are EXPECT
    // and not ASSERT, so a failure still reaches these two lines.
    std::locale::global (std::locale::classic());
    std::setlocale (LC_ALL, "C");
}

} // namespace
} // namespace vlm::desks
