/*
 * Checks how a slot value is shown as console text under a law, and the number helpers behind
 * that. Rows of the table write their text in plain ASCII, and consoleText turns it into the
 * characters valueText really returns before the two are compared. The later tests call the detail
 * helpers directly, for rounding, clamping, table interpolation and the round trips between
 * decibels, steps and fourteen-bit words.
 */
#include "ConsoleTestSupport.h"

#include <cmath>

namespace vlm::desks
{
namespace
{

// Expected console texts are written with '-' for the minus sign U+2212 and "inf" for the
// infinity sign U+221E; no console text holds an ASCII hyphen.
std::string consoleText (std::string text)
{
    // The replacement contains no "inf", so searching again from the start ends once the last one
    // is gone.
    for (auto at = text.find ("inf"); at != std::string::npos; at = text.find ("inf"))
        text.replace (at, 3, "\xE2\x88\x9E");

    for (auto at = text.find ('-'); at != std::string::npos; at = text.find ('-'))
        text.replace (at, 1, "\xE2\x88\x92");

    return text;
}

struct TextCase
{
    Scale law;
    // May lie between two steps or outside the range. Level 64.5 rounds up to 65, which is (65 -
    // 107) / 2 = -21 dB; -5 reads as 0 does, and 500 as 127 does.
    double value;
    const char* text;
};

std::ostream& operator<< (std::ostream& os, const TextCase& c)
{
    // The expected text can be left out, because EXPECT_EQ prints both strings when they differ.
    return os << "law " << (int) c.law << " value " << c.value;
}

// Gain has no step at 0 dB: 63 * 30 / 127 - 15 is about -0.12 and 64 gives about +0.12, hence
// "-0.1 dB" next to "+0.1 dB". The frequency rows fit 20 * 1000^(value / 127), so 72 is about 1004
// Hz and shows as "1.00 kHz"; hpf has 100 in place of 1000. In yamaha, 52.9375 * 128 = 6776 = 423
// * 16 + 8 lies in step 423, which is 400 steps of 0.05 dB below 0 dB at step 823.
const TextCase kTextCases[] {
    { Scale::level, 0, "-inf" },
    { Scale::level, 1, "-53 dB" },
    { Scale::level, 2, "-52.5 dB" },
    { Scale::level, 87, "-10 dB" },
    { Scale::level, 107, "0 dB" },
    { Scale::level, 108, "+0.5 dB" },
    { Scale::level, 127, "+10 dB" },
    { Scale::level, -5, "-inf" },
    { Scale::level, 500, "+10 dB" },
    { Scale::level, 64.5, "-21 dB" },
    { Scale::level, 65, "-21 dB" },
    { Scale::level, 64.4, "-21.5 dB" },
    { Scale::gain, 0, "-15 dB" },
    { Scale::gain, 63, "-0.1 dB" },
    { Scale::gain, 64, "+0.1 dB" },
    { Scale::gain, 127, "+15 dB" },
    { Scale::frequency, 0, "20.0 Hz" },
    { Scale::frequency, 1, "21.1 Hz" },
    { Scale::frequency, 46, "244 Hz" },
    { Scale::frequency, 72, "1.00 kHz" },
    { Scale::frequency, 100, "4.61 kHz" },
    { Scale::frequency, 127, "20.0 kHz" },
    { Scale::hpf, 0, "20.0 Hz" },
    { Scale::hpf, 44, "98.6 Hz" },
    { Scale::hpf, 88, "486 Hz" },
    { Scale::hpf, 127, "2.00 kHz" },
    { Scale::width, 0, "1.5 oct" },
    { Scale::width, 12, "2/3 oct" },
    { Scale::width, 24, "1/9 oct" },
    { Scale::width, 100, "1/9 oct" },
    { Scale::type, 1, "LF shelf" },
    { Scale::type, 4, "High pass" },
    { Scale::type, 9, "High pass" },
    { Scale::onOff, 63, "Off" },
    { Scale::onOff, 64, "On" },
    { Scale::onOff, 63.5, "On" },
    { static_cast<Scale> (29), 64, "On" },
    { static_cast<Scale> (255), 10, "Off" },
    { Scale::ahm, 0, "-inf" },
    { Scale::ahm, 1, "-48 dB" },
    { Scale::ahm, 3, "-46.8 dB" },
    { Scale::ahm, 105, "0 dB" },
    { Scale::ahm, 127, "+10 dB" },
    { Scale::preamp, 0, "+10 dB" },
    { Scale::preamp, 1, "+10.5 dB" },
    { Scale::preamp, 127, "+65 dB" },
    { Scale::trim, 0, "-24 dB" },
    { Scale::trim, 127, "+24 dB" },
    { Scale::ahmGain, 0, "+5 dB" },
    { Scale::ahmGain, 127, "+60 dB" },
    { Scale::dliveGain, 0, "+5 dB" },
    { Scale::dliveGain, 127, "+60 dB" },
    { Scale::color, 6, "Light blue" },
    { Scale::color, 50, "White" },
    { Scale::color, 0, "Off" },
    { Scale::source, 0, "Source 1" },
    { Scale::source, 19, "Source 20" },
    { Scale::source, 127, "Source 20" },
    { Scale::trigger, 63, "Wait" },
    { Scale::trigger, 64, "Go" },
    { Scale::raw, 0, "0" },
    { Scale::raw, 64.5, "65" },
    { Scale::raw, 127, "127" },
    { Scale::x32, 0, "-inf" },
    { Scale::x32, 1, "-85 dB" },
    { Scale::x32, 95, "0 dB" },
    { Scale::x32, 96, "+0.5 dB" },
    { Scale::x32, 126, "+9.7 dB" },
    { Scale::x32, 127, "+10 dB" },
    { Scale::roland, 0, "-inf" },
    { Scale::roland, 1, "-80 dB" },
    { Scale::roland, 66, "-10.3 dB" },
    { Scale::roland, 97, "0 dB" },
    { Scale::roland, 127, "+10 dB" },
    { Scale::ends, 0, "-inf" },
    { Scale::ends, 50, "50" },
    { Scale::ends, 126, "126" },
    { Scale::ends, 127, "+10 dB" },
    { Scale::pan, 0, "L100" },
    { Scale::pan, 1, "L100" },
    { Scale::pan, 64, "C" },
    { Scale::pan, 65, "R2" },
    { Scale::pan, 127, "R100" },
    { Scale::percent, 64, "50%" },
    { Scale::percent, 127, "100%" },
    { Scale::percent, 0, "0%" },
    { Scale::ah14, 0, "-inf" },
    { Scale::ah14, 36, "below -89 dB" },
    { Scale::ah14, 36.171875, "-89 dB" },
    { Scale::ah14, 117.8703455, "0 dB" },
    { Scale::ah14, 127, "+10 dB" },
    { Scale::cq, 0, "-inf" },
    { Scale::cq, 1, "below -89 dB" },
    { Scale::cq, 1.5, "-89 dB" },
    { Scale::cq, 62, "-10 dB" },
    { Scale::cq, 127, "+10 dB" },
    { Scale::pan14, 0, "L100" },
    { Scale::pan14, 32, "L50" },
    { Scale::pan14, 64, "C" },
    { Scale::pan14, 64.4, "R1" },
    { Scale::pan14, 127, "R100" },
    { Scale::yamaha, 0, "-inf" },
    { Scale::yamaha, 0.1875, "-138 dB" },
    { Scale::yamaha, 102.3338, "0 dB" },
    { Scale::yamaha, 52.9375, "-20 dB" },
    { Scale::yamaha, 127, "+10 dB" },
    { Scale::pan63, 0, "L63" },
    { Scale::pan63, 63, "C" },
    { Scale::pan63, 126, "R63" },
    { Scale::pan63, 127, "R63" },
    { Scale::qu, 0, "-inf" },
    { Scale::qu, 5, "5" },
    { Scale::qu, 11, "11" },
    { Scale::qu, 12, "-45 dB" },
    { Scale::qu, 98, "0 dB" },
    { Scale::qu, 127, "+10 dB" },
    { Scale::pan37, 0, "L100" },
    { Scale::pan37, 20, "20" },
    { Scale::pan37, 37, "C" },
    { Scale::pan37, 74, "R100" },
    { Scale::pan37, 100, "R100" },
    { Scale::dlive, 0, "-inf" },
    { Scale::dlive, 106, "-0.5 dB" },
    { Scale::dlive, 107, "0 dB" },
    { Scale::dlive, 108, "+0.4 dB" },
    { Scale::dlive, 127, "+9.9 dB" },
};

class ValueText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (ValueText, ReadsAsTheConsoleShowsIt)
{
    const auto& c = GetParam();
    // Compares bytes, so an ASCII hyphen in the returned text would fail.
    EXPECT_EQ (valueText (c.law, c.value), consoleText (c.text));
}

INSTANTIATE_TEST_SUITE_P (Examples, ValueText, ::testing::ValuesIn (kTextCases));

// Clamping does not stop a NaN, since its ordered comparisons are all false, and converting it to
// an integer is undefined. The parameterised suite runs as Examples/ValueText, so this plain suite
// can use the same name without mixing two fixtures.
TEST (ValueText, TreatsAnUnreadableValueAsZero)
{
    EXPECT_EQ (valueText (Scale::level, std::nan ("")), consoleText ("-inf"));
    EXPECT_EQ (valueText (Scale::yamaha, std::nan ("")), consoleText ("-inf"));
}

TEST (LawHelpers, FormatDecibelsAndHertz)
{
    EXPECT_EQ (detail::decibels (5), "+5 dB");
    EXPECT_EQ (detail::decibels (-3.5), consoleText ("-3.5 dB"));
    EXPECT_EQ (detail::decibels (-0.1), consoleText ("-0.1 dB"));
    EXPECT_EQ (detail::decibels (0.04), "0 dB");
    // The sign has to be chosen after rounding to one decimal, or this would read as minus zero.
    EXPECT_EQ (detail::decibels (-0.04), "0 dB");
    EXPECT_EQ (detail::decibels (10.0), "+10 dB");
    EXPECT_EQ (detail::shownHertz (20), "20.0 Hz");
    EXPECT_EQ (detail::shownHertz (1000), "1.00 kHz");
    EXPECT_EQ (detail::shownHertz (20000), "20.0 kHz");
    // Three digits are shown, and the decimals depend on the rounded number: 99.96 becomes "100
    // Hz" and not "100.0 Hz".
    EXPECT_EQ (detail::shownHertz (99.96), "100 Hz");
    EXPECT_EQ (detail::shownHertz (12345), "12.3 kHz");
}

TEST (LawHelpers, FindTheRoundestNumberInARange)
{
    // -85 is the only multiple of 5 in the range, so it is preferred to numbers nearer the middle.
    EXPECT_DOUBLE_EQ (detail::roundestIn (-86.2, -82.4), -85.0);
    EXPECT_DOUBLE_EQ (detail::roundestIn (10.43, 10.87), 10.5);
    // The lower end belongs to the range.
    EXPECT_DOUBLE_EQ (detail::roundestIn (10.0, 10.01), 10.0);
    // The upper end does not, or the rounder 10.0 would be returned.
    EXPECT_NEAR (detail::roundestIn (9.685, 10.0), 9.7, 1e-9);
    EXPECT_NEAR (detail::roundestIn (1.001, 1.019), 1.01, 1e-12);
    // Nothing with two decimals fits between these ends, so the lower end comes back as it is.
    EXPECT_DOUBLE_EQ (detail::roundestIn (1.0011, 1.0019), 1.0011);
}

TEST (LawHelpers, InterpolateThePublishedTables)
{
    EXPECT_DOUBLE_EQ (detail::ahmDecibels (1), -48.0);
    // Carries the slope of 0.6 dB one step below -48, although valueText shows the value 0 as
    // minus infinity.
    EXPECT_DOUBLE_EQ (detail::ahmDecibels (0), -48.6);
    EXPECT_DOUBLE_EQ (detail::ahmDecibels (200), 10.0);
    EXPECT_DOUBLE_EQ (detail::quDecibels (14), -42.5);
    // Five steps of 0.6 dB above -48, which is value 1, so the inverse gives 6.
    EXPECT_DOUBLE_EQ (detail::ahmValue (-45), 6.0);
    EXPECT_DOUBLE_EQ (detail::ahmValue (20), 127.0);
    EXPECT_DOUBLE_EQ (detail::quValue (-42.5), 14.0);
    // There are 16 words to a decibel here: -89 dB is 1.5 * 128 = 192, and two decibels more make
    // 224.
    EXPECT_DOUBLE_EQ (detail::cqLevelOf (-87), 224.0);
    EXPECT_DOUBLE_EQ (detail::cqLevelOf (0), 12544.0);
    // Clamps to the word of +10 dB, which is below the largest word, 16383.
    EXPECT_DOUBLE_EQ (detail::cqLevelOf (11), 16320.0);
}

TEST (LawHelpers, MapYamahaStepsBothWays)
{
    EXPECT_DOUBLE_EQ (detail::yamahaLevel (823), 0.0);
    EXPECT_DOUBLE_EQ (detail::yamahaLevel (1023), 10.0);
    EXPECT_DOUBLE_EQ (detail::yamahaLevel (1), -138.0);
    EXPECT_DOUBLE_EQ (detail::yamahaLevel (33), -78.0);

    // Exact equality needs a distinct level for each step. Step 0 is left out because it means off
    // and has no level in decibels.
    for (int s = 1; s <= 1023; ++s)
        EXPECT_EQ (detail::yamahaStep (detail::yamahaLevel (s)), s) << s;

    // The lowest result is 1 and not 0, so a very low level does not turn into off.
    EXPECT_EQ (detail::yamahaStep (-500), 1);
    EXPECT_EQ (detail::yamahaStep (50), 1023);
}

TEST (LawHelpers, MapSlotValuesToFourteenBitsAndBack)
{
    EXPECT_EQ (detail::word14 (0), 0);
    EXPECT_EQ (detail::word14 (64), 8192);
    // Up to 64 a unit is 128 words. Above that, 63 units share the remaining 8191 words, so 127
    // reaches 16383 and not 127 * 128 = 16256.
    EXPECT_EQ (detail::word14 (127), 16383);
    EXPECT_EQ (detail::word14 (-3), 0);
    EXPECT_EQ (detail::word14 (300), 16383);

    // Tries all 16384 words, and ASSERT stops at the first mismatch instead of reporting
    // thousands.
    for (int w = 0; w <= 16383; ++w)
        ASSERT_EQ (detail::word14 (detail::valueOfWord14 (w)), w) << w;
}

} // namespace
} // namespace vlm::desks
