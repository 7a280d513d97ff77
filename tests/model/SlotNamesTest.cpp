/*
 * Runs `vlm::names::numbered` over a table of base names, then over two bases built in code: one
 * exactly at the limit, and huge pasted ones. The expected lists fix the rules: a trailing run of
 * one to nine digits counts on from its value, keeps its zero padding and pushes the prefix back
 * when it needs room, while other endings are simply repeated. Limits count UTF-8 characters, not
 * bytes.
 */
#include "model/SlotNames.h"

#include <gtest/gtest.h>

namespace
{
using Names = std::vector<std::string>;

struct Case
{
    const char* what;
    std::string base;
    int count;
    // The limit covers prefix and number together. With "abcd9" and a limit of 5, the second
    // number "10" takes two characters, so three remain for the prefix: "abc10".
    int maxChars;
    // The complete list is compared, so its length counts too: a count of zero or less must give
    // an empty list.
    Names expected;
};

// "é" is two bytes, "€" three and "𝄞" four: each is one character.
const Case kCases[] {
    { "count below one", "Pad 1", 0, 40, {} },
    { "negative count", "Pad 1", -3, 40, {} },
    { "no digits: copies", "Kick", 2, 40, { "Kick", "Kick" } },
    { "one slot keeps the name", "Pad 7", 1, 40, { "Pad 7" } },
    { "digit run counts on", "Pad 9", 3, 40, { "Pad 9", "Pad 10", "Pad 11" } },
    { "zero padding kept", "Pad 09", 3, 40, { "Pad 09", "Pad 10", "Pad 11" } },
    { "padding grows only when needed", "Take 098", 4, 40, { "Take 098", "Take 099", "Take 100", "Take 101" } },
    { "digits only", "007", 2, 40, { "007", "008" } },
    { "only the trailing run", "A1B2", 2, 40, { "A1B2", "A1B3" } },
    { "longer number overflows the width", "x99", 2, 40, { "x99", "x100" } },
    { "nine digits still number", "n999999999", 2, 40, { "n999999999", "n1000000000" } },
    { "ten digits are plain text", "n1234567890", 2, 40, { "n1234567890", "n1234567890" } },
    { "trailing space is no number", "Pad 1 ", 2, 40, { "Pad 1 ", "Pad 1 " } },
    { "prefix shortened to fit", "abcd9", 2, 5, { "abcd9", "abc10" } },
    { "shortened by whole characters",
      "a\xc3\xa9\xc3\xa9"
      "9",
      2,
      4,
      { "a\xc3\xa9\xc3\xa9"
        "9",
        "a\xc3\xa9"
        "10" } },
    { "three-byte characters",
      "\xe2\x82\xac\xe2\x82\xac"
      "9",
      2,
      3,
      { "\xe2\x82\xac\xe2\x82\xac"
        "9",
        "\xe2\x82\xac"
        "10" } },
    { "four-byte characters",
      "\xf0\x9d\x84\x9e"
      "99",
      2,
      3,
      { "\xf0\x9d\x84\x9e"
        "99",
        "100" } },
    { "prefix gone, number alone", "ab99", 2, 2, { "99", "100" } },
};

class Numbered : public ::testing::TestWithParam<Case>
{
};

TEST_P (Numbered, GivesTheNamesOfTheTable)
{
    const auto& c = GetParam();
    EXPECT_EQ (vlm::names::numbered (c.base, c.count, c.maxChars), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P (Cases, Numbered, ::testing::ValuesIn (kCases));

TEST (NumberedNames, AFortyCharacterNameEndingInNineDropsOneCharacterForTheSecondSlot)
{
    // 39 letters and the digit fill all 40 places, so the step from 9 to 10 has to cost one
    // letter.
    const std::string base = std::string (39, 'x') + "9";
    const auto names = vlm::names::numbered (base, 2, 40);
    // An ASSERT, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ (names.size(), 2u);
    EXPECT_EQ (names[0], base);
    EXPECT_EQ (names[1], std::string (38, 'x') + "10");
    EXPECT_EQ (names[1].size(), 40u);
}

TEST (NumberedNames, AVeryLongPastedNameIsCutToTheLimitInOnePass)
{
    // Four million characters: cutting one character at a time and recounting the rest would
    // not finish within the test's time limit, cutting in one step takes a moment.
    const struct
    {
        const char* what;
        std::string unit;
    } cases[] = {
        { "ASCII", "a" },
        { "two-byte characters", "\xc3\xa9" },
        { "four-byte characters", "\xf0\x9f\x8e\xb9" },
    };
    for (const auto& c : cases)
    {
        std::string base;
        // The extra byte is for the final digit. With the four-byte unit this is 16,000,001 bytes,
        // reserved once instead of growing during the loop.
        base.reserve (c.unit.size() * 4000000 + 1);
        for (int i = 0; i < 4000000; ++i)
            base += c.unit;
        base += "9";

        // The base is over the limit itself, so even the first name is shortened: 39 units and
        // "9", then 38 units with "10" and "11".
        const auto names = vlm::names::numbered (base, 3, 40);
        std::string first, shorter;
        for (int i = 0; i < 39; ++i)
            first += c.unit;
        for (int i = 0; i < 38; ++i)
            shorter += c.unit;
        EXPECT_EQ (names, (std::vector<std::string> { first + "9", shorter + "10", shorter + "11" })) << c.what;
    }
}
} // namespace
