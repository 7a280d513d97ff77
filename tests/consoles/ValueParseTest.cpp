/*
 * Checks valueFromText, which turns typed text into a slot value from 0 to 127 under a given law,
 * or refuses it. One table drives one parameterised test: a row gives the law, the text and the
 * value, and the test takes a different path when the row expects a refusal. The rows pin down
 * spelling (case, spaces, units, both minus signs), the ends of the ranges, and where a law clamps
 * and where it refuses.
 */
#include "ConsoleTestSupport.h"

#include <cmath>

namespace vlm::desks
{
namespace
{

// Accepted values in the table lie between 0 and 127, so a negative number cannot be mistaken for
// one.
constexpr double kNone = -1.0;

struct ParseCase
{
    // The law decides what the same text means: a bare "0" is 107 for dlive, 64 for pan, 0 for
    // pan37, and refused for type.
    Scale law;
    // A sign, a decimal point or a unit can change the reading. Under qu a bare "5" is the value 5
    // itself, while "+5", "5.0" and "5 dB" are decibels and give 114; under ends "10" stays 10 but
    // "10 db" gives 127.
    const char* typed;
    // Fractions belong to laws finer than 128 steps. Up to 64 one unit is 128 words, so -89 dB in
    // ah14 is 4630 / 128 = 36.171875, and "below -89 dB" is the word just under it, 4629 / 128.
    double value; // kNone: refused
};

std::ostream& operator<< (std::ostream& os, const ParseCase& c)
{
    // The law prints as its number, which also works for the row that casts 29 to Scale.
    return os << "law " << (int) c.law << " \"" << c.typed << "\"";
}

// UTF-8 for U+2212. It is a macro because only literals join at compile time, as in MINUS "3 dB".
// The escape also needs a literal of its own: a hex escape takes in all hex digits after it, so
// writing 60 straight after it would change the character.
#define MINUS "\xE2\x88\x92"
// UTF-8 for U+221E. With or without a minus before it, the level law reads it as its bottom, 0.
#define INFINITY_SIGN "\xE2\x88\x9E"

// The level law has two steps per decibel and 0 dB at 107, so "-3" gives 107 - 6 = 101 and ".5"
// gives 108. What happens beyond the ends depends on the law: level refuses "11" but takes "-200"
// as 0, ahm takes "+20" as 127, roland takes "-200" as 1, its lowest step above off, and ah14
// refuses "-90".
const ParseCase kParseCases[] {
    { Scale::level, MINUS "3 dB", 101 },
    { Scale::level, "-3db", 101 },
    { Scale::level, "-3 DB", 101 },
    { Scale::level, "  -3  ", 101 },
    { Scale::level, "-3", 101 },
    { Scale::level, "-3 d", kNone },
    { Scale::level, "-3 dbfs", kNone },
    { Scale::level, "11", kNone },
    { Scale::level, "-200", 0 },
    { Scale::level, "OFF", 0 },
    { Scale::level, MINUS INFINITY_SIGN, 0 },
    { Scale::level, INFINITY_SIGN, 0 },
    { Scale::level, "-inf", 0 },
    { Scale::level, "Inf", 0 },
    { Scale::level, "0 dB", 107 },
    { Scale::level, "-10", 87 },
    { Scale::level, "+10", 127 },
    { Scale::level, "10.1", kNone },
    { Scale::level, "", kNone },
    { Scale::level, "loud", kNone },
    { Scale::level, "nan", kNone },
    { Scale::level, "1e400", kNone },
    { Scale::level, "-1e1", 87 },
    { Scale::level, ".5", 108 },
    { Scale::dlive, "+9.9", 127 },
    { Scale::dlive, "9.4", 126 },
    { Scale::dlive, "-0.5", 106 },
    { Scale::dlive, "0", 107 },
    { Scale::dlive, "+10", 127 },
    { Scale::dlive, "off", 0 },
    { Scale::dlive, "10.5", kNone },
    // Levels far below the law's lowest step are its bottom, not an overflowing conversion.
    { Scale::dlive, "-2e9", 0 },
    { Scale::dlive, "-1e300 dB", 0 },
    { Scale::dlive, MINUS "60", 0 },
    { Scale::ahm, "-60", 0 },
    { Scale::ahm, "+20", 127 },
    { Scale::ahm, "0", 105 },
    { Scale::ahm, "-48", 1 },
    { Scale::gain, "-15", 0 },
    { Scale::gain, "15", 127 },
    { Scale::gain, "-0.1", 63 },
    { Scale::gain, "15.1", kNone },
    { Scale::gain, "-16", kNone },
    { Scale::gain, "off", kNone },
    { Scale::frequency, "1K", 72 },
    { Scale::frequency, "250 hz", 46 },
    { Scale::frequency, "19 hz", kNone },
    { Scale::frequency, "20k", 127 },
    { Scale::frequency, "20.1k", kNone },
    { Scale::frequency, "20", 0 },
    { Scale::frequency, "1 kHz", 72 },
    { Scale::frequency, "1000", 72 },
    { Scale::frequency, "5 mhz", kNone },
    { Scale::hpf, "2k", 127 },
    { Scale::hpf, "2.1k", kNone },
    { Scale::hpf, "100", 44 },
    { Scale::width, "1/3", 18 },
    { Scale::width, "0.5", 15 },
    { Scale::width, "1.5 oct", 0 },
    { Scale::width, "1/9 OCT", 24 },
    { Scale::width, "0.74", 10 },
    { Scale::width, "5", 0 },
    { Scale::width, "0.01", 24 },
    { Scale::width, "oct", kNone },
    { Scale::width, "2/4", kNone },
    { Scale::type, "bell", 0 },
    { Scale::type, "LF", 1 },
    { Scale::type, "lf shelf", 1 },
    { Scale::type, "HP", 4 },
    { Scale::type, "High pass", 4 },
    { Scale::type, "low pass", 3 },
    { Scale::type, "lp", 3 },
    { Scale::type, "peak", kNone },
    { Scale::type, "0", kNone },
    { Scale::onOff, "on", 127 },
    { Scale::onOff, "OFF", 0 },
    { Scale::onOff, "1", kNone },
    { static_cast<Scale> (29), "On", 127 },
    { Scale::preamp, "30 dB", 46 },
    { Scale::preamp, "10", 0 },
    { Scale::preamp, "65", 127 },
    { Scale::preamp, "9", kNone },
    { Scale::preamp, "66", kNone },
    { Scale::trim, "0", 64 },
    { Scale::trim, "-24", 0 },
    { Scale::trim, "24", 127 },
    { Scale::trim, "25", kNone },
    { Scale::ahmGain, "5", 0 },
    { Scale::ahmGain, "60", 127 },
    { Scale::ahmGain, "30", 58 },
    { Scale::dliveGain, "30", 57 },
    { Scale::dliveGain, "4", kNone },
    { Scale::color, "Lt Blue", 6 },
    { Scale::color, "light blue", 6 },
    { Scale::color, "RED", 1 },
    { Scale::color, "6", kNone },
    { Scale::color, "off", 0 },
    { Scale::source, "source 20", 19 },
    { Scale::source, "20", 19 },
    { Scale::source, "Source 1", 0 },
    { Scale::source, "21", kNone },
    { Scale::source, "0", kNone },
    { Scale::source, "2.5", kNone },
    { Scale::source, "source", kNone },
    { Scale::trigger, "go", 127 },
    { Scale::trigger, "Wait", 0 },
    { Scale::trigger, "1", kNone },
    { Scale::raw, "0", 0 },
    { Scale::raw, "127", 127 },
    { Scale::raw, " 64 ", 64 },
    { Scale::raw, "128", kNone },
    { Scale::raw, "-1", kNone },
    { Scale::raw, "2.5", kNone },
    { Scale::raw, "12 db", kNone },
    { Scale::x32, "-85", 1 },
    { Scale::x32, "0", 95 },
    { Scale::x32, "+10", 127 },
    { Scale::x32, "+0.5", 96 },
    { Scale::x32, "10.5", kNone },
    { Scale::x32, "-91", 0 },
    { Scale::x32, "off", 0 },
    { Scale::roland, "0", 97 },
    { Scale::roland, "-80", 1 },
    { Scale::roland, "-200", 1 },
    { Scale::roland, "+10", 127 },
    { Scale::roland, "10.1", kNone },
    { Scale::roland, "-10.2", 66 },
    { Scale::ends, "+10 dB", 127 },
    { Scale::ends, "10 db", 127 },
    { Scale::ends, "9 db", kNone },
    { Scale::ends, "50", 50 },
    { Scale::ends, "127", 127 },
    { Scale::ends, "128", kNone },
    { Scale::ends, "off", 0 },
    { Scale::ends, "10", 10 },
    { Scale::pan, "L101", kNone },
    { Scale::pan, "R 50", 96 },
    { Scale::pan, "C", 64 },
    { Scale::pan, "l30", 45 },
    { Scale::pan, "r100", 127 },
    { Scale::pan, "l100", 1 },
    { Scale::pan, "Centre", 64 },
    { Scale::pan, "0", 64 },
    { Scale::pan, "l", kNone },
    { Scale::pan, "x30", kNone },
    { Scale::pan, "l30 db", kNone },
    { Scale::percent, "50%", 64 },
    { Scale::percent, "50", 64 },
    { Scale::percent, "100 %", 127 },
    { Scale::percent, "101%", kNone },
    { Scale::percent, "0%", 0 },
    { Scale::ah14, "0 db", 117.870345501 },
    { Scale::ah14, "-89", 36.171875 },
    { Scale::ah14, "-90", kNone },
    { Scale::ah14, "+10", 127 },
    { Scale::ah14, "off", 0 },
    { Scale::ah14, "below " MINUS "89 dB", 4629.0 / 128.0 },
    { Scale::cq, "+10", 126.515443779 },
    { Scale::cq, "0", 97.472836039 },
    { Scale::cq, "-89", 1.5 },
    { Scale::cq, "below -89 dB", 191.0 / 128.0 },
    { Scale::cq, "below -80 dB", kNone },
    { Scale::pan14, "C", 64 },
    { Scale::pan14, "L100", 0 },
    { Scale::pan14, "R100", 127 },
    { Scale::pan14, "L50", 32 },
    { Scale::yamaha, "-138 dB", 0.1875 },
    { Scale::yamaha, "-139", kNone },
    { Scale::yamaha, "off", 0 },
    { Scale::yamaha, "0 db", 102.333780979 },
    { Scale::yamaha, "+10", 126.946160420 },
    { Scale::pan63, "l63", 0 },
    { Scale::pan63, "l20.5", kNone },
    { Scale::pan63, "r63", 126 },
    { Scale::pan63, "c", 63 },
    { Scale::pan63, "l64", kNone },
    { Scale::qu, "5", 5 },
    { Scale::qu, "11", 11 },
    { Scale::qu, "+5", 114 },
    { Scale::qu, "5 dB", 114 },
    { Scale::qu, "5.0", 114 },
    { Scale::qu, "-45", 12 },
    { Scale::qu, "0", 98 },
    { Scale::qu, "12", kNone },
    { Scale::qu, "-46", kNone },
    { Scale::qu, "off", 0 },
    { Scale::pan37, "37", 37 },
    { Scale::pan37, "74", 74 },
    { Scale::pan37, "75", kNone },
    { Scale::pan37, "l50", kNone },
    { Scale::pan37, "L100", 0 },
    { Scale::pan37, "R100", 74 },
    { Scale::pan37, "c", 37 },
    { Scale::pan37, "0", 0 },
};

#undef MINUS
#undef INFINITY_SIGN

class ValueFromText : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P (ValueFromText, ReadsTypedConsoleText)
{
    const auto& c = GetParam();
    const auto value = valueFromText (c.law, c.typed);

    // An exact comparison is enough, since refused rows hold this very constant and not a computed
    // number.
    if (c.value == kNone)
    {
        // googletest evaluates the streamed part only when the check fails, so *value is read only
        // when there is a value to show.
        EXPECT_FALSE (value) << *value;
        // Without this return a text that was rightly refused would go on to fail the ASSERT_TRUE
        // below.
        return;
    }

    // ASSERT and not EXPECT, because the lines below dereference value.
    ASSERT_TRUE (value);
    // Loose enough for table values cut to nine decimals, yet far below the gap between two
    // fourteen-bit words, which is about 1 / 130.
    EXPECT_NEAR (*value, c.value, 1e-6);
    // A value of -0.0 passes EXPECT_NEAR against 0, so the sign bit needs its own check.
    EXPECT_FALSE (std::signbit (*value));
}

// Tests are named by row index, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P (Examples, ValueFromText, ::testing::ValuesIn (kParseCases));

} // namespace
} // namespace vlm::desks
