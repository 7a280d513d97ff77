/*
 * Checks the name and the mark kept with a slot: their limits, how they are read back and whether
 * they report a change. A test calls forgetChanges just before the writes it is about, so that
 * isStateChanged answers for those and not for the set-up. Setting a name inside the copy marks
 * the state as changed even when the text is equal, while setting or renaming a mark stays quiet.
 */
#include "SlotFixture.h"

namespace
{
class SlotNamesAndMarks : public vlm::test::SlotFixture
{
};

// Bytes above 0x7F need fromUTF8, since JUCE's plain char constructor expects ASCII.
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }
} // namespace

TEST_F (SlotNamesAndMarks, NamesKeepTheirFirst40CharactersUntrimmed)
{
    forgetChanges();
    processor->setSlotName (3, juce::String::repeatedString ("abcde", 9)); // 45 characters
    EXPECT_EQ (processor->getSlotName (3), juce::String::repeatedString ("abcde", 8));
    EXPECT_TRUE (processor->isStateChanged());

    processor->setSlotName (4, "   Lead pad  ");
    EXPECT_EQ (processor->getSlotName (4), "   Lead pad  ");

    // Characters, not bytes: 45 two-byte letters keep 40 letters.
    processor->setSlotName (5, juce::String::repeatedString (utf8 ("\xc3\xa9"), 45));
    // The 45 letters take 90 bytes, so a cut at 40 bytes would leave only 20 of them.
    EXPECT_EQ (processor->getSlotName (5).length(), 40);
    EXPECT_EQ (processor->getSlotName (5), juce::String::repeatedString (utf8 ("\xc3\xa9"), 40));
}

TEST_F (SlotNamesAndMarks, SettingTheSameNameStillMarksTheStateChanged)
{
    processor->setSlotName (1, "Strings");
    forgetChanges();
    processor->setSlotName (1, "Strings");
    EXPECT_TRUE (processor->isStateChanged());
}

TEST_F (SlotNamesAndMarks, NamesOutsideTheCopyAreIgnoredAndReadsClamp)
{
    processor->setSlotName (0, "first");
    processor->setSlotName (255, "last");
    forgetChanges();

    processor->setSlotName (256, "nope");
    processor->setSlotName (-1, "nope");
    EXPECT_FALSE (processor->isStateChanged());
    // Reads go to the nearest slot, -1 to slot 0 and 300 to slot 255, so these also show that the
    // refused writes did not land there.
    EXPECT_EQ (processor->getSlotName (-1), "first");
    EXPECT_EQ (processor->getSlotName (300), "last");
}

TEST_F (SlotNamesAndMarks, MarksChangeQuietlyAndOnlyWhenDifferent)
{
    forgetChanges();
    processor->setMark (2, "auto-17");
    EXPECT_EQ (processor->getMark (2), "auto-17");
    processor->setMark (2, "auto-17");
    EXPECT_EQ (processor->getMark (2), "auto-17");
    processor->setMark (256, "x");
    processor->setMark (-1, "x");
    EXPECT_FALSE (processor->isStateChanged());

    const auto marks = processor->getMarks();
    // The list has one entry for each position of the copy, so an index into it is a slot index.
    ASSERT_EQ (marks.size(), 256);
    EXPECT_EQ (marks[2], "auto-17");
    EXPECT_EQ (marks[0], "");
    EXPECT_EQ (marks[255], "");
    EXPECT_EQ (processor->getMark (-3), "");
    EXPECT_EQ (processor->getMark (999), "");
}

TEST_F (SlotNamesAndMarks, RenamingAMarkFollowsTheLibraryExactly)
{
    processor->setMark (0, "lib/Swell");
    processor->setMark (7, "lib/Swell");
    processor->setMark (8, "lib/swell"); // another id: case counts
    // The trailing space makes this a different id, so only slots 0 and 7 match the rename.
    processor->setMark (9, "lib/Swell ");
    processor->setSlotName (7, "lib/Swell"); // names are not marks
    forgetChanges();

    processor->renameMarks ("lib/Swell", utf8 ("lib/Sw\xc3\xa9ll 2"));

    EXPECT_EQ (processor->getMark (0), utf8 ("lib/Sw\xc3\xa9ll 2"));
    EXPECT_EQ (processor->getMark (7), utf8 ("lib/Sw\xc3\xa9ll 2"));
    EXPECT_EQ (processor->getMark (8), "lib/swell");
    EXPECT_EQ (processor->getMark (9), "lib/Swell ");
    EXPECT_EQ (processor->getSlotName (7), "lib/Swell");
    EXPECT_FALSE (processor->isStateChanged());

    // Comparing whole lists catches a stray change in a slot the test does not name.
    const auto before = processor->getMarks();
    processor->renameMarks ("nobody/holds", "this");
    EXPECT_EQ (processor->getMarks(), before);
}
