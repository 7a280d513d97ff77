/*
 * Pins down how clip positions and lane values are turned into text and read back. A position is a
 * fraction of the clip from 0 to 1; format writes it as bar, beat and sixteenth, parse reads that
 * form back, and parseSeconds and parseValue read seconds and lane values. The readers return an
 * empty optional for a text they refuse, so most tests are tables of a text and the result it must
 * give. The last test switches the locale of the whole process and has to put it back before it
 * ends.
 */
#include "curve_editor/Position.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>

namespace vlm::position
{
namespace
{

// The three lengths are in quarter notes: the clip, a bar and a beat. A position of 0.5 is
// therefore quarter 4, the start of bar 2, and the tables below write positions as quarters
// divided by 8.
constexpr Musical kTwoBars { 8.0, 4.0, 1.0 }; // two bars of 4/4 with a quarter-note beat

TEST (Trimmed, DropsTrailingZerosAndMinusZero)
{
    // Exact ties go to the even digit: 2.5 gives 2, 3.5 gives 4 and -1.25 gives -1.2. The double
    // nearest 2.345 lies slightly above it, so that one is no tie and gives 2.35. Zeros are cut
    // after a decimal point, not from a whole number such as 10 or 100, and -0.001 rounds to zero
    // and must lose its sign.
    const std::tuple<double, int, const char*> cases[] = {
        { 2.50, 2, "2.5" },
        { 3.0, 2, "3" },
        { -0.001, 2, "0" },
        { 0.0, 0, "0" },
        { -0.0, 2, "0" },
        { 2.345, 2, "2.35" },
        { 2.5, 0, "2" },
        { 3.5, 0, "4" },
        { 10.0, 0, "10" },
        { 100.0, 2, "100" },
        { -1.25, 1, "-1.2" },
        { 0.125, 3, "0.125" },
        { 1e20, 1, "100000000000000000000" },
        { 7.0, -3, "7" },
    };

    for (const auto& [number, decimals, text] : cases)
        EXPECT_EQ (detail::trimmed (number, decimals), text) << number << " with " << decimals;

    // Written out, 1e300 has 301 digits before the point, so a size of 47 means the text is cut
    // short.
    EXPECT_EQ (detail::trimmed (1e300, 2).size(), 47u);
    EXPECT_EQ (detail::trimmed (std::numeric_limits<double>::infinity(), 2), "inf");
}

TEST (WithoutBlanks, CutsSpacesAndTabsOnly)
{
    // The blank between two numbers has to stay because it separates them. A newline is not a
    // blank here, in line with parse refusing "2\n" below.
    EXPECT_EQ (detail::withoutBlanks (" \t 3 1 \t"), "3 1");
    EXPECT_EQ (detail::withoutBlanks ("\n3\n"), "\n3\n");
    EXPECT_EQ (detail::withoutBlanks ("  "), "");
}

TEST (Format, CountsBarBeatAndSixteenthFromOne)
{
    // (4 + 1.375) / 8 is quarter 5.375: one bar of 4, one beat of 1 and 0.375 of a quarter, which
    // is 1.5 sixteenths and counts as 2.5 from one. A hair below a bar line is carried over to the
    // next bar, while 0.9999 of a beat is far enough away to stay in its beat and show as
    // sixteenth 5.
    const std::tuple<double, Musical, const char*> cases[] = {
        { 0.0, kTwoBars, "1 1 1" },
        { -0.5, kTwoBars, "1 1 1" },
        { (4 + 1.375) / 8.0, kTwoBars, "2 2 2.5" },
        { 0.5, kTwoBars, "2 1 1" },
        { 0.5 - 1e-10, kTwoBars, "2 1 1" },
        { 1.0, kTwoBars, "3 1 1" },
        { 0.1 / 8.0, kTwoBars, "1 1 1.4" },
        { 1.0 / 3.0, { 9.0, 3.0, 1.5 }, "2 1 1" }, // 6/8 in dotted quarters
        { 0.25, { 6.0, 3.0, 1.5 }, "1 2 1" },
        { 0.33, { 3.0, 3.0, 1.0 }, "1 1 4.96" },
        { 0.3333, { 3.0, 3.0, 1.0 }, "1 1 5" },
    };

    for (const auto& [x, musical, text] : cases)
        EXPECT_EQ (format (x, musical), text) << x;
}

TEST (Parse, BarBeatSixteenthFromSpacesOrPoints)
{
    // Parts left out count as 1, and a run of separators counts as one. In "2.3.1" the points
    // separate the parts; in "2 3 1.5" blanks do, and the point marks a decimal: half a sixteenth,
    // 0.125 of a quarter. "3 1 2" is refused because it is quarter 8.25 of a clip of 8.
    const std::tuple<const char*, std::optional<double>> cases[] = {
        { "1", 0.0 },
        { " 3 ", 1.0 },
        { "3.1", 1.0 },
        { " 2 ", 0.5 },
        { "2.1", 0.5 },
        { "3 1 1", 1.0 },
        { "2.3.1", (4 + 2) / 8.0 },
        { "2 3 1.5", (4 + 2 + 0.125) / 8.0 },
        { "2  3", (4 + 2) / 8.0 },
        { "2..3", (4 + 2) / 8.0 },
        { "\t2\t", 0.5 },
        { "+2", 0.5 },
        { "3 1 2", std::nullopt },
        { "0 1 1", std::nullopt },
        { "1 0.5", std::nullopt },
        { "1 1 1 1", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "...", std::nullopt },
        { "2,5", std::nullopt },
        { "two", std::nullopt },
        { "2 x", std::nullopt },
        { "0x2", std::nullopt },
        { "inf", std::nullopt },
        { "nan", std::nullopt },
        { "1e400", std::nullopt },
        { "2\n", std::nullopt },
    };

    for (const auto& [text, x] : cases)
        EXPECT_EQ (parse (text, kTwoBars), x) << '"' << text << '"';

    // Without a positive clip length, or with a bar that is not a number, no position can be
    // worked out, so even a well-formed text is refused.
    EXPECT_EQ (parse ("1", { 0.0, 4.0, 1.0 }), std::nullopt);
    EXPECT_EQ (parse ("1", { -8.0, 4.0, 1.0 }), std::nullopt);
    EXPECT_EQ (parse ("2", { 8.0, std::numeric_limits<double>::quiet_NaN(), 1.0 }), std::nullopt);
}

TEST (Parse, JustPastTheEndIsHeldToIt)
{
    // The first text is about 3e-10 of the clip past the end and counts as rounding. The second is
    // about 3e-5 past it and is refused.
    EXPECT_EQ (parse ("3 1 1.00000001", kTwoBars), 1.0);
    EXPECT_EQ (parse ("3 1 1.001", kTwoBars), std::nullopt);
}

TEST (ParseSeconds, OptionalUnitAndTheSlotsLength)
{
    // The second argument of parseSeconds is the length in seconds, so "2.5" of 5 gives 0.5. A
    // value past the end by mere rounding is held to 1, but 5.1 is refused.
    const std::tuple<const char*, std::optional<double>> cases[] = {
        { "2.5", 0.5 },
        { "2.5s", 0.5 },
        { "2.5 S", 0.5 },
        { " 2.5 s ", 0.5 },
        { "0", 0.0 },
        { "-0", 0.0 },
        { "5", 1.0 },
        { "5.000000001", 1.0 },
        { "2.5ss", std::nullopt },
        { "s", std::nullopt },
        { "", std::nullopt },
        { "-1", std::nullopt },
        { "5.1", std::nullopt },
        { "2,5", std::nullopt },
        { "1e999", std::nullopt },
        { "0x1", std::nullopt },
        { "infs", std::nullopt },
    };

    for (const auto& [text, x] : cases)
        EXPECT_EQ (parseSeconds (text, 5.0), x) << '"' << text << '"';

    EXPECT_EQ (parseSeconds ("1", 0.0), std::nullopt);
    EXPECT_EQ (parseSeconds ("1", std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    // Minus zero compares equal to 0.0, so the table above can't tell them apart; the sign has to
    // be checked by itself.
    EXPECT_FALSE (std::signbit (*parseSeconds ("-0", 5.0)));
}

TEST (ParseValue, HeldToTheLane)
{
    // Unlike the position readers, parseValue pulls a number outside 0 to 127 to the nearer limit
    // instead of refusing it. Text that is not a plain decimal number is still refused.
    const std::tuple<const char*, std::optional<double>> cases[] = {
        { "64", 64.0 },           { " 12.5 ", 12.5 },
        { "200", 127.0 },         { "-3", 0.0 },
        { "1e2", 100.0 },         { ".5", 0.5 },
        { "12a", std::nullopt },  { "", std::nullopt },
        { "-", std::nullopt },    { "12,5", std::nullopt },
        { "--1", std::nullopt },  { "+-1", std::nullopt },
        { "0x10", std::nullopt }, { "infinity", std::nullopt },
    };

    for (const auto& [text, value] : cases)
        EXPECT_EQ (parseValue (text), value) << '"' << text << '"';
}

TEST (PositionTexts, TextsOfAnyLengthAndContent)
{
    const std::string longText (100000, '1');
    EXPECT_EQ (parseValue (longText), std::nullopt); // beyond a double's range
    EXPECT_EQ (parse (longText, kTwoBars), std::nullopt);

    std::string noise;
    // 131 is odd, so i * 131 modulo 256 runs through all 256 byte values before it repeats, zero
    // bytes and bytes above 127 included.
    for (int i = 0; i < 4096; ++i)
        noise += (char) ((i * 131) % 256);
    EXPECT_EQ (parseSeconds (noise, 5.0), std::nullopt);
    EXPECT_EQ (parse (noise, kTwoBars), std::nullopt);

    // The length is passed explicitly so that the zero byte becomes part of the string. A reader
    // that stopped at it would see "3" and wrongly accept the text.
    const std::string withZero ("3\0 1", 4);
    EXPECT_EQ (parse (withZero, kTwoBars), std::nullopt);
    EXPECT_EQ (parseValue (std::string ("12\0", 3)), std::nullopt);
}

// A host may set a comma-decimal locale for the whole process; the texts must not follow it.
TEST (PositionTexts, ACommaDecimalLocaleChangesNothing)
{
    const char* found = nullptr;

    // setlocale returns null for a locale that is not installed and otherwise puts it in force, so
    // the loop stops at the first name that works.
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" })
        if (std::setlocale (LC_ALL, name) != nullptr)
        {
            found = name;
            break;
        }

    // A fatal check, because std::locale can't be built from a null pointer.
    ASSERT_NE (found, nullptr) << "no comma-decimal locale installed (scripts/install-deps.sh makes de_DE.UTF-8)";
    // Sets the C++ locale as well as the C one, so that newly made streams would write a comma
    // too.
    std::locale::global (std::locale (found));

    char check[16];
    std::snprintf (check, sizeof check, "%.1f", 2.5);
    EXPECT_STREQ (check, "2,5"); // the locale is really in force

    // These checks are non-fatal, so the locale is restored below even when one of them fails.
    EXPECT_EQ (detail::trimmed (2.5, 2), "2.5");
    EXPECT_EQ (format ((4 + 1.375) / 8.0, kTwoBars), "2 2 2.5");
    EXPECT_EQ (parse ("2 3 1.5", kTwoBars), (4 + 2 + 0.125) / 8.0);
    EXPECT_EQ (parse ("2.3.1", kTwoBars), (4 + 2) / 8.0);
    EXPECT_EQ (parse ("2,5", kTwoBars), std::nullopt);
    EXPECT_EQ (parseSeconds ("2.5s", 5.0), 0.5);
    EXPECT_EQ (parseSeconds ("2,5s", 5.0), std::nullopt);
    EXPECT_EQ (parseValue ("12.5"), 12.5);
    EXPECT_EQ (parseValue ("12,5"), std::nullopt);

    // The locale belongs to the process, so leaving it in place would affect tests that run later.
    std::locale::global (std::locale::classic());
    std::setlocale (LC_ALL, "C");
}

} // namespace
} // namespace vlm::position
