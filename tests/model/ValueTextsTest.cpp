/*
 * Pins down the conversions between stored values and the texts shown or typed for them: on/off,
 * notes, signatures, NRPN numbers, plain decimals and named choices. Tables of cases fix single
 * results, and round trips check that displayed texts read back as the value they came from.
 * Parsers that take a fallback return it for unreadable text, and the tests pass one outside the
 * valid range where they must tell the two apart. Note names also depend on the middle C setting,
 * which `ScopedMiddleC` sets for a scope.
 */
#include "model/ValueTexts.h"
#include "model/Fields.h"
#include "model/Preferences.h"
#include "support/ScopedMiddleC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <set>
#include <utility>

namespace
{
using vlm::test::ScopedMiddleC;

// Needed for the texts with bytes above 127, because the plain `const char*` constructor of
// `juce::String` is meant for ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// Texts that no parser should be able to read as anything but its fallback (or a clamped number).
const std::vector<juce::String> kGarbage{
    "",
    " ",
    "\t\n",
    "abc",
    "/",
    "//",
    "/ /",
    "--",
    "-",
    ".",
    "0x",
    "h",
    "#",
    "nan",
    "inf",
    "-inf",
    "1e999999999999999999",
    "-1e999999999999999999",
    "99999999999999",
    "-99999999999999",
    "18446744073709551616",
    utf8 ("\xe2\x88\x92\x35"), // "−5" with the minus sign U+2212
    utf8 ("\xf0\x9f\x8e\xb9"),
    utf8 ("C\xe2\x99\xaf\x33"), // "C♯3"
    juce::String::repeatedString ("9", 5000),
    juce::String::repeatedString ("/1", 2000),
};

} // namespace

//==============================================================================
TEST (Signatures, TableHasTheCommonOnesFirstThenEveryPairOnce)
{
    // 693 is 7 denominators times 99 numerators. The ten common signatures are moved to the front,
    // not added.
    static_assert (vlm::kSignatures.size() == 693);
    static_assert (vlm::kSignatures[2].numerator == 4 && vlm::kSignatures[2].denominator == 4);

    const std::vector<std::pair<int, int>> common{{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4},
                                                  {7, 4}, {3, 8}, {6, 8}, {9, 8}, {12, 8}};

    for (size_t i = 0; i < common.size(); ++i)
    {
        EXPECT_EQ (vlm::kSignatures[i].numerator, common[i].first) << i;
        EXPECT_EQ (vlm::kSignatures[i].denominator, common[i].second) << i;
    }

    // These indices follow from the layout. After ten common entries come 99 with denominator 1
    // (10 to 108) and 99 with denominator 2 (109 to 207), so 1/4 is 208. 2/4 to 7/4 are already in
    // front, which makes 8/4 the next at 209. The eighths start at 301 and skip 3/8 and 6/8, which
    // puts 7/8 at 305.
    const std::vector<std::tuple<int, int, int>> known{
        {10, 1, 1}, {208, 1, 4}, {209, 8, 4}, {305, 7, 8}, {692, 99, 64}};

    for (auto [index, n, d] : known)
    {
        EXPECT_EQ (vlm::kSignatures[(size_t) index].numerator, n) << index;
        EXPECT_EQ (vlm::kSignatures[(size_t) index].denominator, d) << index;
    }

    // A set drops duplicates, so a size of 693 proves that no pair occurs twice, and the loops
    // below prove that none is absent.
    std::set<std::pair<int, int>> seen;

    for (const auto& s : vlm::kSignatures)
        seen.insert ({s.numerator, s.denominator});

    EXPECT_EQ (seen.size(), 693u);

    for (int d : {1, 2, 4, 8, 16, 32, 64})
        for (int n = 1; n <= 99; ++n)
            EXPECT_EQ (seen.count ({n, d}), 1u) << n << "/" << d;

    // After the common ones, each denominator's run rises in numerator.
    for (size_t i = 11; i < vlm::kSignatures.size(); ++i)
    {
        // A change of denominator starts a new run, where the numerator may fall back to 1, so
        // only neighbours within a run are compared.
        if (vlm::kSignatures[i].denominator == vlm::kSignatures[i - 1].denominator)
        {
            EXPECT_GT (vlm::kSignatures[i].numerator, vlm::kSignatures[i - 1].numerator) << i;
        }
    }
}

TEST (Signatures, ChoosableDenominators)
{
    // Denominator 1 is left out, although the table has entries for it. The reading tests below
    // depend on this.
    EXPECT_EQ (vlm::kChoosableDenominators, (std::array<int32_t, 6>{2, 4, 8, 16, 32, 64}));
}

//==============================================================================
TEST (OnOff, Texts)
{
    // The threshold itself is still off: 0.5 gives "Off" and 0.51 "On". NaN counts as off.
    const std::vector<std::pair<float, const char*>> cases{
        {0.0f, "Off"}, {0.5f, "Off"},  {0.51f, "On"},
        {1.0f, "On"},  {-3.0f, "Off"}, {std::numeric_limits<float>::quiet_NaN(), "Off"},
    };

    for (auto [value, text] : cases)
        EXPECT_EQ (vlm::onOffText (value), text) << value;
}

TEST (OnOff, Parser)
{
    // The word "on" counts in any case and with spaces around it, but only as the whole text.
    // Otherwise the leading integer decides, and any value but zero is on: "-2" and "7 dB" are on,
    // while "0 on" is off because it starts with 0.
    const std::vector<std::pair<const char*, float>> cases{
        {"ON ", 1.0f},
        {"on", 1.0f},
        {" On", 1.0f},
        {"1", 1.0f},
        {"-2", 1.0f},
        {"7 dB", 1.0f},
        {"12", 1.0f},
        {"off", 0.0f},
        {"0", 0.0f},
        {"yes", 0.0f},
        {"", 0.0f},
        {"onn", 0.0f},
        {"0 on", 0.0f},
        {"+3", 1.0f},
        // 2^32 and 2^64 wrap to 0 in a 32- or 64-bit accumulator; saturation keeps them non-zero.
        {"4294967296", 1.0f},
        {"18446744073709551616", 1.0f},
        {"-4294967296", 1.0f},
    };

    for (auto [text, value] : cases)
        EXPECT_EQ (vlm::onOffFromText (text), value) << text;
}

//==============================================================================
TEST (NoteNames, FollowTheMiddleCSetting)
{
    // Each row holds the octave given to middle C, the note and its name. The octave number is
    // note / 12 - 5 plus that setting: note 13 with setting 3 gives 1 - 5 + 3 = -1, hence "C#-1".
    // Notes outside 0 to 127 are clamped first, so 500 is named like 127.
    const std::vector<std::tuple<int, int, const char*>> cases{
        {3, 60, "C3"},   {3, 0, "C-2"},  {3, 127, "G8"},
        {3, 13, "C#-1"}, {3, 61, "C#3"}, {3, 71, "B3"},
        {3, 72, "C4"},   {3, 36, "C1"},  {3, 23, "B-1"},
        {3, 24, "C0"},   {4, 60, "C4"},  {4, 0, "C-1"},
        {4, 127, "G9"},  {4, 13, "C#0"}, {4, 11, "B-1"},
        {3, -20, "C-2"}, {3, 500, "G8"}, {4, std::numeric_limits<int>::min(), "C-1"},
    };

    for (auto [octave, note, text] : cases)
    {
        // `noteName` has no argument for the octave and takes it from the setting, so this object
        // has to live until the call below is done.
        ScopedMiddleC middleC (octave);
        EXPECT_EQ (vlm::noteName (note), text) << octave << " " << note;
    }
}

TEST (NoteNames, AnUnexpectedSettingReadsAsC3)
{
    // Only 3 and 4 are expected. With 7, both directions must behave as with 3, or names would not
    // read back.
    ScopedMiddleC middleC (7);
    EXPECT_EQ (vlm::noteName (60), "C3");
    EXPECT_EQ (vlm::noteFromString ("C3", -1), 60);
}

TEST (NoteNames, Parser)
{
    // An accidental may cross the octave border: "Cb3" is 59 and "B#3" is 72. Named notes and
    // plain numbers out of range are clamped, so "G9" with setting 3, which works out as 139,
    // gives 127. A plain negative number such as "-5" is not clamped but gives the fallback.
    // 18446744073709551676 is 2^64 + 60 and would pass for middle C if it wrapped.
    const std::vector<std::tuple<int, const char*, int, int>> cases{
        // middle C, text, fallback, expected
        {3, "C3", -1, 60},
        {3, "c3", -1, 60},
        {3, "C#3", -1, 61},
        {3, "Db3", -1, 61},
        {3, "db3", -1, 61},
        {3, "Cb3", -1, 59},
        {3, "B#3", -1, 72},
        {3, "E-1", -1, 16},
        {3, "C-2", -1, 0},
        {3, "G8", -1, 127},
        {3, "C#-1", -1, 13},
        {3, "  a4 ", -1, 81},
        {3, "C", -1, -1},
        {3, "H3", 7, 7},
        {3, "Bb", 5, 5},
        {3, "BB3", -1, 70},
        {3, "200", -1, 127},
        {3, "0", -1, 0},
        {3, "64", -1, 64},
        {3, "-5", 9, 9},
        {3, "", 42, 42},
        {3, "C3x", -1, -1},
        {3, "C 3", -1, -1},
        {3, "C+3", -1, -1},
        {3, "C#", -1, -1},
        {3, "C-", -1, -1},
        {3, "G9", -1, 127},
        {3, "C-3", -1, 0},
        {3, "Cb-2", -1, 0},
        {3, "12.5", 3, 3},
        {3, "3C", -1, -1},
        {4, "C4", -1, 60},
        {4, "C3", -1, 48},
        {4, "G9", -1, 127},
        {4, "C-1", -1, 0},
        // Numbers that would wrap in 32 or 64 bits saturate.
        {3, "99999999999999", -1, 127},
        {3, "18446744073709551676", -1, 127},
        {3, "C99999999999999", -1, 127},
        {3, "C-99999999999999", -1, 0},
        {3, "C4294967296", -1, 127},
        {3, "C-4294967296", -1, 0},
    };

    for (auto [octave, text, fallback, expected] : cases)
    {
        ScopedMiddleC middleC (octave);
        EXPECT_EQ (vlm::noteFromString (text, fallback), expected) << octave << " \"" << text << "\"";
    }
}

TEST (NoteNames, EveryNameReadsBackAsItsNote)
{
    for (int octave : {3, 4})
    {
        ScopedMiddleC middleC (octave);

        for (int note = 0; note < 128; ++note)
        {
            const auto name = vlm::noteName (note);
            // The fallback -1 is no note, so a name that fails to parse cannot pass by accident,
            // not even for note 0.
            EXPECT_EQ (vlm::noteFromString (name, -1), note) << name;
            // Lower case is the harder reading for the flat sign and the note B, which then share
            // the letter b.
            EXPECT_EQ (vlm::noteFromString (name.toLowerCase(), -1), note) << name;
        }
    }
}

//==============================================================================
TEST (TrimmedNumber, Texts)
{
    // At most two decimals are kept, and trailing zeros go only after the point: 1.999 rounds to
    // "2", but 100 stays "100". A tiny negative value must not leave a sign, so -0.001 gives "0".
    // The float literals are widened to double and carry an error, 599.99f being slightly below
    // 599.99, which the rounding has to hide.
    const std::vector<std::pair<double, const char*>> cases{
        {2.0, "2"},    {2.5, "2.5"},          {0.25, "0.25"}, {120.0, "120"},      {999.0, "999"},
        {0.1, "0.1"},  {10.5, "10.5"},        {0.0, "0"},     {100.0, "100"},      {10.0, "10"},
        {0.004, "0"},  {0.006, "0.01"},       {1.999, "2"},   {120.01, "120.01"},  {-2.5, "-2.5"},
        {-0.001, "0"}, {1.0e9, "1000000000"}, {0.1f, "0.1"},  {599.99f, "599.99"},
    };

    for (auto [value, text] : cases)
        EXPECT_EQ (vlm::trimmedNumber (value), text) << value;

    // Only the first 16 digits are compared, as the full text of this value has 309 digits before
    // any point.
    EXPECT_TRUE (vlm::trimmedNumber (std::numeric_limits<double>::max()).startsWith ("1797693134862315"));
    // The wording for NaN is left open. It only has to be some text.
    EXPECT_TRUE (vlm::trimmedNumber (std::numeric_limits<double>::quiet_NaN()).isNotEmpty());
}

TEST (DecimalFromText, Texts)
{
    // The limit is that of float, not double: 1e99 would fit a double but must saturate here.
    constexpr float largest = std::numeric_limits<float>::max();

    // Comma and point both serve as the decimal separator, and neither groups digits: "1,000.5" is
    // read as 1,000 and stops at the second separator, giving 1. An exponent without digits is
    // ignored, so "2e+" is 2.
    const std::vector<std::pair<const char*, float>> cases{
        {"2,5", 2.5f},
        {"2.5", 2.5f},
        {"120", 120.0f},
        {" 16 bars", 16.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"-3", -3.0f},
        {"+4.5", 4.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"1e3", 1000.0f},
        {"2e", 2.0f},
        {"2e+", 2.0f},
        {"1,000.5", 1.0f},
        {"0,25", 0.25f},
        {"nan", 0.0f},
        {"inf", 0.0f},
        {"1e-999", 0.0f},
        {"1e99", largest},
        {"-1e99", -largest},
        {"1e999999999999999999", largest},
        {"0.000001e400", largest},
        {"100000e-400", 0.0f},
    };

    for (auto [text, value] : cases)
        EXPECT_EQ (vlm::decimalFromText (text), value) << text;

    // This text has no exponent, so the digits alone must lead to saturation.
    EXPECT_EQ (vlm::decimalFromText (juce::String::repeatedString ("9", 5000)), largest);
}

TEST (ValueTexts, NumbersIgnoreTheProcessLocale)
{
    // A global C++ locale whose decimal point is a comma, as a host may install.
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The grouping string holds counts as character values, so "\3" means groups of three
        // digits. Under this locale, a C++ stream would write 1234.5 as "1.234,5".
        std::string do_grouping() const override { return "\3"; }
    };

    // The locale takes ownership of the facet and deletes it with its last reference, so no delete
    // belongs here. `std::locale::global` returns the locale it replaces, which is needed for
    // restoring it.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new Comma));

    EXPECT_EQ (vlm::trimmedNumber (1234.5), "1234.5");
    EXPECT_EQ (vlm::decimalFromText ("1234.5"), 1234.5f);
    EXPECT_EQ (vlm::decimalFromText ("2,5"), 2.5f);
    EXPECT_EQ (vlm::signatureName (305), "7/8");
    EXPECT_EQ (vlm::nrpnText (16383), "127/127");

    // The global locale applies to the whole process and would reach later tests. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    std::locale::global (previous);
}

//==============================================================================
TEST (SignatureNames, Texts)
{
    // An index outside the table is clamped to its ends: -4 gives the first entry, "2/4", and 1000
    // the last, "99/64".
    const std::vector<std::pair<int, const char*>> cases{
        {2, "4/4"},      {0, "2/4"},  {9, "12/8"},  {692, "99/64"}, {-4, "2/4"},
        {1000, "99/64"}, {10, "1/1"}, {305, "7/8"}, {209, "8/4"},
    };

    for (auto [index, text] : cases)
        EXPECT_EQ (vlm::signatureName (index), text) << index;
}

TEST (SignatureNames, Parser)
{
    // Looks the expected index up in the table, so the cases below can name a pair instead of a
    // bare number.
    const auto indexOf = [] (int n, int d)
    {
        for (size_t i = 0; i < vlm::kSignatures.size(); ++i)
            if (vlm::kSignatures[i].numerator == n && vlm::kSignatures[i].denominator == d)
                return (int) i;

        // Differs from both fallbacks used below, -1 and -7, so a pair absent from the table can't
        // match a failed parse.
        return -100;
    };

    // A number alone is a numerator over 4, so "8" means 8/4 at index 209. Numerators above 99
    // become 99, and denominators go to the nearest choosable one, as in "7/9" to 7/8. Zero,
    // negative or absent parts give the fallback instead, and a second slash ends the reading:
    // "4/4/4" is 4/4.
    const std::vector<std::tuple<const char*, int, int>> cases{
        {"4", -1, 2},
        {"3", -1, 1},
        {"150", -1, indexOf (99, 4)},
        {"8", -1, 209},
        {"6/8", -1, 7},
        {"7/8", -1, 305},
        {"3/1", -1, indexOf (3, 2)},
        {"5/0", -7, -7},
        {"0/4", -7, -7},
        {"/4", -7, -7},
        {"7/9", -1, 305},
        {"7/12", -1, 305},
        {"7/24", -1, indexOf (7, 16)},
        {"7/3", -1, indexOf (7, 2)},
        {"7/6", -1, indexOf (7, 4)},
        {"7/100", -1, indexOf (7, 64)},
        {"7/48", -1, indexOf (7, 32)},
        {" 4 / 4 ", -1, 2},
        {"150/8", -1, indexOf (99, 8)},
        {"4/4/4", -1, 2},
        {"", -7, -7},
        {"0", -7, -7},
        {"-4", -7, -7},
        {"abc", -7, -7},
        {"4/", -7, -7},
        {"-4/4", -7, -7},
        {"4/-4", -7, -7},
        {"x/4", -7, -7},
        {"12/8", -1, 9},
        {"99999999999999", -1, indexOf (99, 4)},
        {"99999999999999/99999999999999", -1, 692},
        {"4294967300/4", -1, indexOf (99, 4)}, // wraps to 4 in 32 bits
        {"4/4294967300", -1, indexOf (4, 64)},
    };

    for (auto [text, fallback, expected] : cases)
        EXPECT_EQ (vlm::signatureFromText (text, fallback), expected) << "\"" << text << "\"";
}

TEST (SignatureNames, EveryNameOfAChoosableDenominatorReadsBack)
{
    for (int i = 0; i < vlm::kNumSignatures; ++i)
    {
        const auto read = vlm::signatureFromText (vlm::signatureName (i), -1);
        // An ASSERT, because `read` is used as an index below and the fallback -1 would become a
        // huge `size_t`.
        ASSERT_GE (read, 0) << vlm::signatureName (i);

        // n/1 is in the table but typing snaps to the choosable denominators, so it reads as n/2.
        if (vlm::kSignatures[(size_t) i].denominator == 1)
        {
            EXPECT_EQ (vlm::kSignatures[(size_t) read].numerator, vlm::kSignatures[(size_t) i].numerator);
            EXPECT_EQ (vlm::kSignatures[(size_t) read].denominator, 2);
        }
        else
        {
            EXPECT_EQ (read, i) << vlm::signatureName (i);
        }
    }
}

TEST (SignatureNames, NearestChoosableDenominator)
{
    // A tie goes to the smaller denominator: 3 lies midway between 2 and 4 and gives 2, and 12
    // gives 8. Zero and negative values end at 2, anything beyond 64 at 64.
    const std::vector<std::pair<int64_t, int>> cases{
        {1, 2},    {2, 2},   {3, 2},   {5, 4},
        {6, 4},    {7, 8},   {12, 8},  {13, 16},
        {24, 16},  {25, 32}, {48, 32}, {49, 64},
        {100, 64}, {0, 2},   {-50, 2}, {std::numeric_limits<int64_t>::max() / 2, 64},
    };

    for (auto [d, expected] : cases)
        EXPECT_EQ (vlm::detail::nearestChoosableDenominator (d), expected) << d;
}

//==============================================================================
TEST (NrpnTexts, Texts)
{
    // The text is the number split into two 7-bit halves, n / 128 and n % 128: 130 is 1 * 128 + 2,
    // hence "1/2". Numbers outside 0 to 16383 are clamped.
    const std::vector<std::pair<int, const char*>> cases{
        {0, "0/0"}, {130, "1/2"}, {16383, "127/127"}, {127, "0/127"}, {128, "1/0"}, {-5, "0/0"}, {20000, "127/127"},
    };

    for (auto [n, text] : cases)
        EXPECT_EQ (vlm::nrpnText (n), text) << n;
}

TEST (NrpnTexts, Parser)
{
    // Reading is stricter than writing: a number out of range gives the fallback and is not
    // clamped. Two parts combine as first * 128 + second, so "12.00/3" is 12 * 128 + 3 = 1539. A
    // slash, a space or a tab separates them, but a newline does not. A decimal number may have
    // five digits, so "00001" is 1 while "000001" is refused despite its value.
    const std::vector<std::tuple<const char*, int, int>> cases{
        {"1/2", -1, 130},
        {"1 2", -1, 130},
        {"1\t2", -1, 130},
        {"16383", -1, 16383},
        {"3FFFh", -1, 16383},
        {"0x3FFF", -1, 16383},
        {"0X3fff", -1, 16383},
        {"3fffH", -1, 16383},
        {"127/127", -1, 16383},
        {"128/0", -1, -1},
        {"1 2 3", -1, -1},
        {"0x4000", -1, -1},
        {"100000", -1, -1},
        {"12.00/3", -1, 1539},
        {"5/", -1, -1},
        {"/5", -1, -1},
        {"", 9, 9},
        {"0", -1, 0},
        {"16384", -1, -1},
        {" 1 / 2 ", -1, 130},
        {"12.", -1, 12},
        {"12.5", -1, -1},
        {"-1", -1, -1},
        {"1/-2", -1, -1},
        {"7Fh/7Fh", -1, 16383},
        {"0x/1", -1, -1},
        {"abc", 4, 4},
        {"//", -1, -1},
        {"00001", -1, 1},
        {"000001", -1, -1},
        {"1//2", -1, 130},
        {"1\n2", -1, -1},
        {"99999999999999", -1, -1},
    };

    for (auto [text, fallback, expected] : cases)
        EXPECT_EQ (vlm::nrpnFromText (text, fallback), expected) << "\"" << text << "\"";
}

TEST (NrpnTexts, EveryTextReadsBack)
{
    // An ASSERT stops at the first number that fails, where an EXPECT could print up to 16384
    // messages.
    for (int n = 0; n <= 16383; ++n)
        ASSERT_EQ (vlm::nrpnFromText (vlm::nrpnText (n), -1), n);
}

TEST (NrpnTexts, Part)
{
    // Here -1 is the fixed answer for a refused part, not a fallback passed in. The limit of five
    // digits holds apart from the maximum: "FFFFFh" is 1048575 and passes, while "FFFFFFh" and
    // "123456" are refused even where the maximum would allow longer numbers. After a point only
    // zeros may follow, and no sign is accepted, not even behind "0x".
    const std::vector<std::tuple<const char*, int, int>> cases{
        {"12", 127, 12},
        {" 12 ", 127, 12},
        {"12.0", 127, 12},
        {"12.", 127, 12},
        {"12.000", 127, 12},
        {"12.5", 127, -1},
        {"12.0.0", 127, -1},
        {"128", 127, -1},
        {"127", 127, 127},
        {"0x7f", 127, 127},
        {"7Fh", 127, 127},
        {"0x80", 127, -1},
        {"FFFFFh", 2000000, 1048575},
        {"FFFFFFh", 2000000, -1},
        {"99999", 100000, 99999},
        {"123456", 1000000, -1},
        {"", 127, -1},
        {"h", 127, -1},
        {"0x", 127, -1},
        {"1a", 127, -1},
        {"-1", 127, -1},
        {"+1", 127, -1},
        {"0x-1", 127, -1},
        {"-1h", 127, -1},
        {"1 2", 127, -1},
        {".0", 127, -1},
        {"0.0", 127, 0},
    };

    for (auto [text, max, expected] : cases)
        EXPECT_EQ (vlm::detail::nrpnPart (text, max), expected) << "\"" << text << "\" " << max;
}

//==============================================================================
TEST (NameTables, TextsAndParsers)
{
    // Both helpers return a function bound to a table and its number of entries, so the count
    // passed here has to match the table.
    const auto modeText = vlm::detail::namesFor (vlm::kModeNames.data(), 3);
    const auto modeParse = vlm::detail::parseNames (vlm::kModeNames.data(), 3);
    const auto curveText = vlm::detail::namesFor (vlm::kCurveNames.data(), 5);
    const auto curveParse = vlm::detail::parseNames (vlm::kCurveNames.data(), 5);

    // Values are rounded to the nearest index with halves going up, so 2.5 reads as entry 3,
    // "S-Curve". Values outside the table, infinity included, go to its nearest end, and NaN goes
    // to the first entry.
    const std::vector<std::pair<float, const char*>> curveTexts{
        {0.0f, "Linear"},
        {4.0f, "Drawn"},
        {3.4f, "S-Curve"},
        {2.5f, "S-Curve"},
        {1.5f, "Logarithmic"},
        {0.49f, "Linear"},
        {-7.0f, "Linear"},
        {99.0f, "Drawn"},
        {std::numeric_limits<float>::quiet_NaN(), "Linear"},
        {std::numeric_limits<float>::infinity(), "Drawn"},
    };

    for (auto [value, text] : curveTexts)
        EXPECT_EQ (curveText (value), text) << value;

    EXPECT_EQ (modeText (2.0f), "Bars");

    // Without a matching name, the leading integer is taken as an index and clamped: "1" is the
    // entry for beats. 4294967297 is 2^32 + 1 and would wrap to 1, but must saturate to the last
    // index, 2. Part of a name doesn't count, so "bar" falls to 0.
    const std::vector<std::pair<const char*, float>> modeCases{
        {"bars", 2.0f}, {" BEATS ", 1.0f}, {"Seconds", 0.0f},    {"xyz", 0.0f}, {"1", 1.0f},
        {"-1", 0.0f},   {"", 0.0f},        {"4294967297", 2.0f}, {"bar", 0.0f},
    };

    for (auto [text, value] : modeCases)
        EXPECT_EQ (modeParse (text), value) << text;

    EXPECT_EQ (curveParse ("drawn"), 4.0f);
    EXPECT_EQ (curveParse ("s-curve"), 3.0f);
    EXPECT_EQ (curveParse ("9"), 4.0f);
    EXPECT_EQ (curveParse ("xyz"), 0.0f);

    // A name that looks like a number is found by name first.
    const auto gridParse = vlm::detail::parseNames (vlm::kStartGridNames.data(), 5);
    // Read as a number first, "1/2" would give its leading 1 and thereby the entry for "1/8".
    EXPECT_EQ (gridParse ("1/2"), 3.0f);
    EXPECT_EQ (gridParse ("1/8"), 1.0f);
    EXPECT_EQ (gridParse ("2"), 2.0f);
}

TEST (NameTables, EveryNameReadsBackAsItsIndex)
{
    // Generic, because the tables are arrays of different lengths. The count comes from each
    // table, so a name added to one is covered without a change here.
    const auto check = [] (const auto& names)
    {
        const auto count = (int) names.size();
        const auto toText = vlm::detail::namesFor (names.data(), count);
        const auto fromText = vlm::detail::parseNames (names.data(), count);

        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ (toText ((float) i), names[(size_t) i]);
            EXPECT_EQ (fromText (toText ((float) i)), (float) i) << names[(size_t) i];
            // The upper-case form checks that names are matched without regard to case in each
            // table.
            EXPECT_EQ (fromText (toText ((float) i).toUpperCase()), (float) i) << names[(size_t) i];
        }
    };

    check (vlm::kModeNames);
    check (vlm::kCurveNames);
    check (vlm::kTempoSourceNames);
    check (vlm::kMessageNames);
    check (vlm::kBeatUnitNames);
    check (vlm::kStartGridNames);
    check (vlm::kOutputNames);
    check (vlm::kThruNames);
}

// The Beat Unit and Starts On fields are one byte each; a beat unit is a note value.
TEST (NameTables, BeatUnitsAreNoteValues)
{
    static_assert (sizeof (vlm::BeatUnit) == 1 && sizeof (vlm::StartGrid) == 1);
    // An ASSERT, since the lines below index the notes by beat unit, which needs one note for each
    // name.
    ASSERT_EQ (vlm::kBeatNotes.size(), vlm::kBeatUnitNames.size());

    const vlm::NoteValue dottedQuarter = vlm::kBeatNotes[(size_t) vlm::BeatUnit::dottedQuarter];
    // A dot adds half the value: 1/4 + 1/8 = 3/8. In the same way a dotted eighth is counted in
    // sixteenths.
    EXPECT_EQ (dottedQuarter.numerator, 3);
    EXPECT_EQ (dottedQuarter.denominator, 8);
    EXPECT_EQ (vlm::kBeatNotes[(size_t) vlm::BeatUnit::half].denominator, 2);
    EXPECT_EQ (vlm::kBeatNotes[(size_t) vlm::BeatUnit::dottedEighth].denominator, 16);
    // Ties the enum to its table of names, as both have to list the grids in the same order.
    EXPECT_EQ (std::string (vlm::kStartGridNames[(size_t) vlm::StartGrid::bar]), "Bar");
}

//==============================================================================
TEST (LeadingInt, SaturatesInsteadOfWrapping)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();

    // Spaces and one sign may come before the digits. A second sign ends the reading, so "--5" is
    // 0, as is text without digits. The rows around 2147483647 and -2147483648 test the last value
    // that fits and the first that doesn't, on both sides.
    const std::vector<std::pair<const char*, int>> cases{
        {"12", 12},
        {"  -7 dB", -7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"--5", 0},
        {"2147483647", most},
        {"2147483648", most},
        {"-2147483648", least},
        {"-2147483649", least},
        {"4294967296", most},
        {"99999999999999", most},
        {"-99999999999999", least},
        {"18446744073709551616", most},
        {"999999999999999999999999999999", most},
    };

    for (auto [text, value] : cases)
        EXPECT_EQ (vlm::detail::leadingInt (text), value) << text;
}

TEST (RoundedIndex, HalvesAwayFromZeroAndClamped)
{
    // Rows hold the value, the lowest and highest index and the result. -0.5 becomes -1, not 0, as
    // halves move away from zero. 1.0e30 doesn't fit an int, and converting it before clamping
    // would be undefined behaviour. NaN must give 0 here.
    const std::vector<std::tuple<float, int, int, int>> cases{
        {2.5f, 0, 10, 3},      {2.49f, 0, 10, 2},
        {-0.5f, -5, 5, -1},    {11.0f, 0, 10, 10},
        {-1.0f, 0, 10, 0},     {1.0e30f, 0, 692, 692},
        {-1.0e30f, 0, 692, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 5, 0},
    };

    for (auto [value, lo, hi, expected] : cases)
        EXPECT_EQ (vlm::detail::roundedIndex (value, lo, hi), expected) << value;
}

//==============================================================================
TEST (ValueTexts, GarbageGivesTheFallbackOrAValueInRange)
{
    for (int octave : {3, 4})
    {
        // Garbage goes through both octave settings, since the setting takes part in computing a
        // note and could push it out of range in only one of them.
        ScopedMiddleC middleC (octave);

        for (const auto& text : kGarbage)
        {
            // -1 lies outside each valid range, so either the fallback or a proper value passes,
            // and nothing between or beyond.
            const auto note = vlm::noteFromString (text, -1);
            EXPECT_TRUE (note == -1 || (note >= 0 && note <= 127)) << text;

            const auto signature = vlm::signatureFromText (text, -1);
            EXPECT_TRUE (signature == -1 || (signature >= 0 && signature < vlm::kNumSignatures)) << text;

            const auto nrpn = vlm::nrpnFromText (text, -1);
            EXPECT_TRUE (nrpn == -1 || (nrpn >= 0 && nrpn <= 16383)) << text;

            const auto onOff = vlm::onOffFromText (text);
            EXPECT_TRUE (onOff == 0.0f || onOff == 1.0f) << text;

            // This parser has no fallback. Even 5000 nines must end at a finite number and not at
            // infinity.
            EXPECT_TRUE (std::isfinite (vlm::decimalFromText (text))) << text;

            const auto index = vlm::detail::parseNames (vlm::kMessageNames.data(), vlm::kNumMessageNames) (text);
            EXPECT_TRUE (index >= 0.0f && index <= 30.0f) << text;
        }
    }

    // The unreadable ones among them give exactly the fallback.
    for (const char* text : {"", "abc", "/", "//", "--", "0x", "h", "#", "nan"})
    {
        // A fallback of -3 is neither a valid result nor the customary -1, so it shows that the
        // argument itself comes back.
        EXPECT_EQ (vlm::noteFromString (text, -3), -3) << text;
        EXPECT_EQ (vlm::signatureFromText (text, -3), -3) << text;
        EXPECT_EQ (vlm::nrpnFromText (text, -3), -3) << text;
    }

    // The musical sharp sign is not the "#" of note names. It must not be skipped, which would
    // turn the text into "C3" and give 60.
    EXPECT_EQ (vlm::noteFromString (utf8 ("C\xe2\x99\xaf\x33"), -3), -3);
    // U+2212 is not the ASCII hyphen, and skipping it would read the text as 5.
    EXPECT_EQ (vlm::nrpnFromText (utf8 ("\xe2\x88\x92\x35"), -3), -3);
}
