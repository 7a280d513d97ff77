/*
 * Checks the quick entry that turns typed words such as "in 5 fader" into a pick. It follows the
 * stages in order: wordsOf splits and lower-cases the text, startsWordsOf matches typed words
 * against a name, and find combines both with numbers, targets and banks. A table lists typed
 * texts with the pick they must give, or none. A final sweep over the desks types "mtx 1" for the
 * first matrix strip of each desk that has one.
 */
#include "ConsoleTestSupport.h"

#include <vector>

namespace vlm::desks
{
namespace
{

using test::deskById;
using test::pickByName;
using Words = std::vector<std::string>;

TEST (WordsOf, SplitsLowerCasedLettersAndDigits)
{
    // A change between letters and digits splits words even without a space, which is why
    // "in5fader" works like "in 5 fader".
    EXPECT_EQ (detail::wordsOf ("in5fader"), (Words { "in", "5", "fader" }));
    EXPECT_EQ (detail::wordsOf ("A1"), (Words { "a", "1" }));
    EXPECT_EQ (detail::wordsOf ("  Program 12, MSB 1 "), (Words { "program", "12", "msb", "1" }));
    EXPECT_EQ (detail::wordsOf ("DX 1/2 sockets"), (Words { "dx", "1", "2", "sockets" }));
    // The literal is split so that the 5 is not read as part of the hex escape. The two bytes of
    // the dot act as separators and leave no word behind.
    EXPECT_EQ (detail::wordsOf ("Mix\xC2\xB7"
                                "5-6"),
               (Words { "mix", "5", "6" }));
    EXPECT_EQ (detail::wordsOf (""), Words {});
    EXPECT_EQ (detail::wordsOf ("-- ,"), Words {});
}

TEST (WordsOf, ReplacesTheShortFormsOnlyAsWholeWords)
{
    EXPECT_EQ (detail::wordsOf ("grp 2 mute"), (Words { "group", "2", "mute" }));
    EXPECT_EQ (detail::wordsOf ("MTX1"), (Words { "matrix", "1" }));
    EXPECT_EQ (detail::wordsOf ("pc 5"), (Words { "program", "5" }));
    // Replacement looks at the whole word, so plurals of the short forms stay as typed.
    EXPECT_EQ (detail::wordsOf ("grps mtxs pcs"), (Words { "grps", "mtxs", "pcs" }));
}

// Each typed word must begin a word of the name, in the same order, and name words may be skipped:
// "send aux" passes over "to mono". Reversed, "aux send" fails because no "send" follows "aux".
TEST (StartsWordsOf, MatchesTypedWordsAsStartsOfLaterWords)
{
    const auto starts = [] (Words typed, const char* name) { return detail::startsWordsOf (typed, name); };

    EXPECT_TRUE (starts ({ "send", "aux" }, "Send to mono aux"));
    EXPECT_FALSE (starts ({ "aux", "send" }, "Send to mono aux"));
    EXPECT_TRUE (starts ({ "sen" }, "Send to mono aux"));
    EXPECT_FALSE (starts ({ "sendx" }, "Send to mono aux"));
    // No typed words match any name, which lets a text such as "in 5" leave out the control.
    EXPECT_TRUE (starts ({}, "Fader"));
    // A name word is used up once matched, so the second "mono" finds nothing left.
    EXPECT_FALSE (starts ({ "mono", "mono" }, "Mono groups"));
    // "matrix" is not a literal start of "matrices", so this pair needs special treatment, and it
    // works one way only: typed "matrices" does not match "Matrix".
    EXPECT_TRUE (starts ({ "matrix" }, "Matrices"));
    EXPECT_TRUE (starts ({ "matrix" }, "Stereo matrices"));
    EXPECT_TRUE (starts ({ "matric" }, "Matrices"));
    EXPECT_FALSE (starts ({ "matrices" }, "Matrix 1-2"));
}

// A typed text and the pick it must give. When strip is null the remaining fields are not read.
// Number is the pick's own count from 1, not the number typed.
struct FindCase
{
    const char* desk;
    const char* typed;
    const char* strip; // nullptr: no result
    int number;
    const char* control;
    int target;
    int bankMsb;
    int bankLsb;
};

// Typed numbers are the shown ones: "exp 12" falls in the sockets 9 to 16 and becomes number 12 -
// 9 + 1 = 4, and "cue 0" becomes number 1. Without a control the first suitable one is taken, so
// "in 5" means the fader. Of two MSBs the later counts. A misspelt word, a number out of range or
// a bank word without its number gives no result at all, never a partial one.
const FindCase kFindCases[] {
    { "ah-dlive", "in 5 fader", "Inputs", 5, "Fader", 1, -1, -1 },
    { "ah-dlive", "in5fader", "Inputs", 5, "Fader", 1, -1, -1 },
    { "ah-dlive", "IN 5", "Inputs", 5, "Fader", 1, -1, -1 },
    { "ah-dlive", "in 5 mute", "Inputs", 5, "Mute", 1, -1, -1 },
    { "ah-dlive", "dca 1 mute", "DCAs", 1, "Mute", 1, -1, -1 },
    { "ah-dlive", "in 5 send aux 3", "Inputs", 5, "Send to mono aux", 3, -1, -1 },
    { "ah-dlive", "in 5 send 7", "Inputs", 5, "Send to mono aux", 7, -1, -1 },
    { "ah-dlive", "in 5 send st aux 31", "Inputs", 5, "Send to stereo aux", 31, -1, -1 },
    { "ah-dlive", "in 5 send aux 63", nullptr, 0, nullptr, 0, 0, 0 },
    { "ah-dlive", "mono 3 fader", "Mono groups", 3, "Fader", 1, -1, -1 },
    { "ah-dlive", "in 129", nullptr, 0, nullptr, 0, 0, 0 },
    { "ah-dlive", "5 fader", "Inputs", 5, "Fader", 1, -1, -1 },
    { "ah-dlive", "cue 0", "Cue list", 1, "Recall", 1, -1, -1 },
    { "ah-dlive", "cue 1999", "Cue list", 2000, "Recall", 1, -1, -1 },
    { "ah-dlive", "cue 2000", nullptr, 0, nullptr, 0, 0, 0 },
    { "ah-dlive", "scene 12345", nullptr, 0, nullptr, 0, 0, 0 },
    { "ah-dlive", "fader", nullptr, 0, nullptr, 0, 0, 0 },
    { "ah-dlive", "in 5 fadr", nullptr, 0, nullptr, 0, 0, 0 },
    { "ah-dlive", "mtx 2", "Mono matrices", 2, "Fader", 1, -1, -1 },
    { "ah-dlive", "st mtx 2 mute", "Stereo matrices", 2, "Mute", 1, -1, -1 },
    { "ah-dlive", "grp 2 mute", "Mono groups", 2, "Mute", 1, -1, -1 },
    { "ah-gld", "exp 12", "Expander sockets 9 to 16", 4, "Preamp gain", 1, -1, -1 },
    { "ah-gld", "exp 3 48v", "Expander sockets 1 to 8", 3, "48V", 1, -1, -1 },
    { "ah-gld", "surface in 41 pad", "Surface inputs", 1, "Pad", 1, -1, -1 },
    { "ah-ilive", "mixrack 10 pad", "MixRack sockets", 10, "Pad", 1, -1, -1 },
    { "ah-sq", "grp 2 mute", "Groups", 2, "Mute", 1, -1, -1 },
    { "ah-sq", "mtx 5", "Matrices 4 to 6", 2, "Fader", 1, -1, -1 },
    { "ah-sq", "lr 1 send mtx 3", "LR", 1, "Send to matrix", 3, -1, -1 },
    { "behringer-x32", "mtx 1", "Matrices", 1, "Fader", 1, -1, -1 },
    { "behringer-x32", "mtx 6 mute", "Matrices", 6, "Mute", 1, -1, -1 },
    { "behringer-x32", "main 1 pan", "Main LR", 1, "Pan", 1, -1, -1 },
    { "yamaha-cl", "mtx 8", "Matrices", 8, "Fader", 1, -1, -1 },
    { "yamaha-cl", "ch 3 send mix 4", "Channels", 3, "Send to mix", 4, -1, -1 },
    { "ah-qu", "matrix 1", "Matrix 1-2", 1, "Fader", 1, -1, -1 },
    { "midi-cc", "cc 20", "CCs", 21, "Value", 1, -1, -1 },
    { "midi-cc", "cc 0", "CCs", 1, "Value", 1, -1, -1 },
    { "midi-cc", "program 12, msb 1", "Programs", 12, "Program change", 1, 1, -1 },
    { "midi-cc", "program 12 msb 1 lsb 2", "Programs", 12, "Program change", 1, 1, 2 },
    { "midi-cc", "program 12 msb 1 msb 3", "Programs", 12, "Program change", 1, 3, -1 },
    { "midi-cc", "pc 5", "Programs", 5, "Program change", 1, -1, -1 },
    { "midi-cc", "program 12 msb", nullptr, 0, nullptr, 0, 0, 0 },
    { "midi-cc", "program 12 msb 128", nullptr, 0, nullptr, 0, 0, 0 },
    { "midi-cc", "program 12 msb 0127", nullptr, 0, nullptr, 0, 0, 0 },
    { "midi-cc", "program 12 bank 1", nullptr, 0, nullptr, 0, 0, 0 },
    { "midi-cc", "program 129", nullptr, 0, nullptr, 0, 0, 0 },
};

// Lets GoogleTest print the desk and typed text of a failing case. It is found by argument lookup,
// so it has to stay in the same namespace as FindCase.
std::ostream& operator<< (std::ostream& os, const FindCase& c)
{
    return os << c.desk << ": " << c.typed;
}

class Find : public ::testing::TestWithParam<FindCase>
{
};

TEST_P (Find, ReadsTheTypedWordsIntoAPick)
{
    const auto& c = GetParam();
    const Desk& desk = deskById (c.desk);
    const auto found = find (desk, c.typed);

    if (c.strip == nullptr)
    {
        // The message is built only when the check fails, which is when found holds a pick, so the
        // dereference is valid.
        EXPECT_FALSE (found) << labelOf (desk, *found);
        return;
    }

    // ASSERT and not EXPECT, because the lines below dereference the result.
    ASSERT_TRUE (found);
    EXPECT_EQ (*found, pickByName (desk, c.strip, c.number, c.control, c.target, c.bankMsb, c.bankLsb))
        << labelOf (desk, *found);
    EXPECT_TRUE (isValid (desk, *found));
}

INSTANTIATE_TEST_SUITE_P (Examples, Find, ::testing::ValuesIn (kFindCases));

TEST (Find, ReachesTheFirstMatrixStripOfEveryConsoleThroughMtx)
{
    int consoles = 0;

    for (const auto& desk : kDesks)
    {
        for (const Strip& s : stripsOf (desk))
        {
            // The words before the matrix word ("mono" of "Mono matrices"), then "mtx 1".
            std::string typed;
            // Both variables start afresh for each strip, so words gathered from a strip without a
            // matrix word do not reach the next one.
            bool hasMatrix = false;

            for (const auto& w : detail::wordsOf (s.plural))
            {
                // rfind with position 0 is a test for a start, and "matri" covers both "matrix"
                // and "matrices".
                if (w.rfind ("matri", 0) == 0)
                {
                    hasMatrix = true;
                    break;
                }

                typed += w + " ";
            }

            if (! hasMatrix)
                continue;

            ++consoles;
            const auto found = find (desk, typed + "mtx 1");
            ASSERT_TRUE (found) << desk.id << ": " << typed << "mtx 1";
            // Only the strip's name is compared. For "Mono matrices" the typed text is "mono mtx
            // 1", and landing on a stereo strip would fail here.
            EXPECT_STREQ (desk.strips[found->strip].plural, s.plural) << desk.id;
            // One strip per desk is enough; this also keeps the counter at one for each desk.
            break;
        }
    }

    // Guards against a sweep that quietly skips desks. Adding or removing a desk with a matrix
    // strip means changing this number.
    EXPECT_EQ (consoles, 19);
}

} // namespace
} // namespace vlm::desks
