/*
 * Checks the text that names a control on a mixing desk, from the bare number name up to the label
 * for a whole selection. The small tests call numberName and controlName directly, then a table
 * drives labelOf through pickByName, and the last group feeds lists of picks to labelOfMany.
 * Expected labels are written with a bar where the real text has a middle dot, and withDots turns
 * them into real labels just before the comparison. Desks are found by id but several strips by
 * position, so reordering a desk's strips changes what these tests look at.
 */
#include "ConsoleTestSupport.h"

#include <vector>

namespace vlm::desks
{
namespace
{

using test::deskById;
using test::pickByName;

// The two UTF-8 bytes of the middle dot, spelled as escapes so the test does not depend on the
// encoding of the source file.
const std::string kDot = "\xC2\xB7";

// The labels as UTF-8, with "·" written plainly for reading.
std::string withDots (std::string text)
{
    // Each search starts again from the front, which ends because the replacement holds no bar.
    // Every bar is replaced, so an expected label cannot contain a literal one.
    for (auto at = text.find ('|'); at != std::string::npos; at = text.find ('|'))
        text.replace (at, 1, kDot);

    return text;
}

TEST (NumberName, ShowsLettersOrTheNumberFromTheStripsBase)
{
    const Desk& ilive = deskById ("ah-ilive");
    const Strip& mixRack = ilive.strips[5];
    // Sockets on this strip go in letters of eight: 8 is still A8, 9 starts B1, and 80 is nine
    // full letters plus 8, so J8.
    EXPECT_EQ (numberName (mixRack, 1), "A1");
    EXPECT_EQ (numberName (mixRack, 8), "A8");
    EXPECT_EQ (numberName (mixRack, 9), "B1");
    EXPECT_EQ (numberName (mixRack, 80), "J8");
    EXPECT_EQ (numberName (ilive.strips[6], 32), "D8");

    // A pick's number counts from 1 while the shown number counts from the strip's base. With base
    // 0, pick number 1 shows 0 and 2000 shows 1999; with base 9, number 1 shows 9.
    EXPECT_EQ (numberName (deskById ("ah-dlive").strips[19], 1), "0");
    EXPECT_EQ (numberName (deskById ("ah-dlive").strips[19], 2000), "1999");
    EXPECT_EQ (numberName (deskById ("ah-ahm").strips[4], 128), "127");
    EXPECT_EQ (numberName (kMidiCcs.strips[0], 1), "0");
    EXPECT_EQ (numberName (deskById ("ah-gld").strips[7], 1), "9");
    EXPECT_EQ (numberName (deskById ("ah-gld").strips[9], 4), "44");
    EXPECT_EQ (numberName (deskById ("ah-sq").strips[6], 1), "4");
    EXPECT_EQ (numberName (deskById ("ah-dlive").strips[0], 12), "12");
}

TEST (ControlName, AddsTheTargetOnlyWhenTheControlHasTargets)
{
    const Desk& dlive = deskById ("ah-dlive");
    EXPECT_EQ (controlName (dlive.strips[0].controls[0], 5), "Fader");
    // The same target 5 is passed to both controls. The fader has no targets, so its name must
    // ignore it.
    EXPECT_EQ (controlName (dlive.strips[0].controls[2], 5), "Send to mono aux 5");
}

// One pick and the label it must give. A bank of -1 means no bank was chosen, which differs from
// bank 0: the latter must appear in the label. Controls without targets use target 1.
struct LabelCase
{
    const char* desk;
    const char* strip;
    int number;
    const char* control;
    int target;
    int bankMsb;
    int bankLsb;
    const char* label;
};

// Numbers here are pick numbers, not shown ones: CC number 8 is labelled "CC 7". Strips with a
// single instance, such as "Main LR", show no number, and a program change shows its banks in
// place of the control's name, or nothing after the number when neither bank is set.
const LabelCase kLabelCases[] {
    { "ah-dlive", "Inputs", 12, "Fader", 1, -1, -1, "Input 12 | Fader" },
    { "ah-dlive", "Inputs", 3, "Send to mono aux", 5, -1, -1, "Input 3 | Send to mono aux 5" },
    { "ah-dlive", "Cue list", 1, "Recall", 1, -1, -1, "Cue 0 | Recall" },
    { "ah-ilive", "MixRack sockets", 10, "Pad", 1, -1, -1, "MixRack socket B2 | Pad" },
    { "behringer-x32", "Main LR", 1, "Mute", 1, -1, -1, "Main LR | Mute" },
    { "ah-sq", "LR", 1, "Send to matrix", 2, -1, -1, "LR | Send to matrix 2" },
    { "midi-cc", "CCs", 8, "Value", 1, -1, -1, "CC 7 | Value" },
    { "midi-cc", "Programs", 10, "Program change", 1, 2, -1, "Program 10 | Bank MSB 2" },
    { "midi-cc", "Programs", 10, "Program change", 1, -1, 0, "Program 10 | Bank LSB 0" },
    { "midi-cc", "Programs", 1, "Program change", 1, 127, 3, "Program 1 | Bank MSB 127 | Bank LSB 3" },
    { "midi-cc", "Programs", 128, "Program change", 1, -1, -1, "Program 128" },
    { "ah-gld", "Expander sockets 9 to 16", 2, "48V", 1, -1, -1, "Expander socket 10 | 48V" },
    { "ah-qu", "Mix 5-6", 1, "Fader", 1, -1, -1, "Mix 5-6 | Fader" },
};

class LabelOf : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P (LabelOf, NamesTheStripInstanceAndControl)
{
    const auto& c = GetParam();
    const Desk& desk = deskById (c.desk);
    const auto pick = pickByName (desk, c.strip, c.number, c.control, c.target, c.bankMsb, c.bankLsb);
    // A row that names no real pick stops here, so a typing slip in the table is not reported as a
    // wrong label.
    ASSERT_TRUE (isValid (desk, pick));
    EXPECT_EQ (labelOf (desk, pick), withDots (c.label));
}

INSTANTIATE_TEST_SUITE_P (Examples, LabelOf, ::testing::ValuesIn (kLabelCases));

TEST (LabelOf, UsesAFourByteSeparator)
{
    const Desk& dlive = deskById ("ah-dlive");
    const auto label = labelOf (dlive, pickByName (dlive, "Inputs", 1, "Mute"));
    EXPECT_EQ (label, "Input 1 \xC2\xB7 Mute");
    // Space, two-byte dot, space: four bytes though three characters. Code that measures or cuts
    // labels by bytes has to count it this way.
    EXPECT_EQ (std::string (kLabelSeparator).size(), 4u);
}

// Builds picks that share a strip and a control, one for each pair of number and target. Order and
// duplicates are kept, because labelOfMany treats both as meaningful.
std::vector<Pick> picksOf (const Desk& desk, const char* strip, const char* control,
                           std::initializer_list<std::pair<int, int>> numbersAndTargets)
{
    std::vector<Pick> picks;

    for (const auto& [n, t] : numbersAndTargets)
        picks.push_back (pickByName (desk, strip, n, control, t));

    return picks;
}

TEST (LabelOfMany, JoinsRunsCountsAndMixedPicks)
{
    const Desk& dlive = deskById ("ah-dlive");
    const Desk& sq = deskById ("ah-sq");

    EXPECT_EQ (labelOfMany (dlive, {}), "");
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Fader", { { 4, 1 } })), withDots ("Input 4 | Fader"));
    EXPECT_EQ (labelOfMany (
                   dlive, picksOf (dlive, "Inputs", "Fader",
                                   { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { 6, 1 }, { 7, 1 }, { 8, 1 } })),
               withDots ("Inputs 1 to 8 | Fader"));
    // A range is written for numbers that rise by one in the given order. 1, 3, 5 has gaps, 3, 2,
    // 1 runs backwards and 2, 2 repeats, so each falls back to a count, and the repeated pick
    // counts twice.
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Fader", { { 1, 1 }, { 3, 1 }, { 5, 1 } })),
               withDots ("3 Inputs | Fader"));
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Fader", { { 3, 1 }, { 2, 1 }, { 1, 1 } })),
               withDots ("3 Inputs | Fader"));
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Fader", { { 2, 1 }, { 2, 1 } })),
               withDots ("2 Inputs | Fader"));
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Send to mono aux", { { 5, 3 }, { 6, 3 } })),
               withDots ("Inputs 5 to 6 | Send to mono aux 3"));
    // With one input and several targets, the run moves to the target side: 1 to 4 is a range,
    // while 1 and 4 alone give a count in brackets.
    EXPECT_EQ (
        labelOfMany (dlive, picksOf (dlive, "Inputs", "Send to mono aux", { { 3, 1 }, { 3, 2 }, { 3, 3 }, { 3, 4 } })),
        withDots ("Input 3 | Send to mono aux 1 to 4"));
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Send to mono aux", { { 3, 1 }, { 3, 4 } })),
               withDots ("Input 3 | Send to mono aux (2 of them)"));
    // Here number and target both change, so no range can describe the picks; the first is named
    // and the rest are counted.
    EXPECT_EQ (labelOfMany (dlive, picksOf (dlive, "Inputs", "Send to mono aux", { { 3, 1 }, { 4, 2 } })),
               withDots ("Input 3 | Send to mono aux 1 and 1 more"));

    // Different controls or strips also end in the first pick's label plus a count. Taking off the
    // DCA leaves two picks on the same input that differ in control, which still counts as mixed.
    auto mixed = picksOf (dlive, "Inputs", "Fader", { { 1, 1 } });
    mixed.push_back (pickByName (dlive, "Inputs", 1, "Mute"));
    mixed.push_back (pickByName (dlive, "DCAs", 2, "Fader"));
    EXPECT_EQ (labelOfMany (dlive, mixed), withDots ("Input 1 | Fader and 2 more"));
    mixed.pop_back();
    EXPECT_EQ (labelOfMany (dlive, mixed), withDots ("Input 1 | Fader and 1 more"));

    // Unlike the single label "LR", the label for several picks does show the number of a strip
    // with one instance.
    EXPECT_EQ (labelOfMany (sq, picksOf (sq, "LR", "Send to matrix", { { 1, 1 }, { 1, 2 }, { 1, 3 } })),
               withDots ("LR 1 | Send to matrix 1 to 3"));
    // The first "4 to 6" belongs to the strip's own name; the second is the run of picks 1 to 3
    // shown from base 4.
    EXPECT_EQ (labelOfMany (sq, picksOf (sq, "Matrices 4 to 6", "Fader", { { 1, 1 }, { 2, 1 }, { 3, 1 } })),
               withDots ("Matrices 4 to 6 4 to 6 | Fader"));
}

TEST (LabelOfMany, ShowsNoBanksForSeveralProgramChanges)
{
    std::vector<Pick> picks;

    // Each pick gets a different bank MSB, 1 to 3, so a label that took the first pick's bank
    // would be wrong for the others.
    for (int n = 1; n <= 3; ++n)
        picks.push_back (pickByName (kMidiCcs, "Programs", n, "Program change", 1, n, 0));

    EXPECT_EQ (labelOfMany (kMidiCcs, picks), withDots ("Programs 1 to 3 | Program change"));
}

} // namespace
} // namespace vlm::desks
