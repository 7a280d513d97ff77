/*
 * Checks how a slot's set of trigger notes works with its single Trigger Note, how notes are
 * learned, and how tokens are drawn and queued for removal. A set of several notes is stored
 * beside the parameter and counts only while its lowest note equals it; a reader otherwise gets
 * the parameter's note alone. The tests compare the processor's answer with the store's audio
 * copy, and use the writer counters to tell a refused or repeated write from a real one.
 */
#include "SlotFixture.h"

namespace
{
class SlotNotes : public vlm::test::SlotFixture
{
};

vlm::NoteSet notes (std::initializer_list<int> list)
{
    vlm::NoteSet set;
    for (auto n : list)
        set.add (n);
    return set;
}
} // namespace

//==============================================================================
// Trigger-note sets

TEST_F (SlotNotes, AOneNoteSetMovesTheTriggerNoteAndClearsAStoredSet)
{
    processor->setTriggerNotes (2, notes ({ 40, 52 }));
    EXPECT_EQ (processor->getTriggerNotes (2), notes ({ 40, 52 }));
    EXPECT_EQ (processor->getSlotSettings (2).triggerNote, 40);
    EXPECT_EQ (processor->store().audioNotesOf (2), notes ({ 40, 52 }));

    // One note needs no stored set: the parameter moves to 45 and the audio copy is emptied, so
    // the answer below is built from the parameter.
    processor->setTriggerNotes (2, notes ({ 45 }));
    EXPECT_EQ (processor->getSlotSettings (2).triggerNote, 45);
    EXPECT_EQ (processor->getTriggerNotes (2), notes ({ 45 }));
    EXPECT_TRUE (processor->store().audioNotesOf (2).empty());
}

TEST_F (SlotNotes, ASetFollowsOnlyWhileItsLowestNoteIsTheTriggerNote)
{
    processor->setTriggerNotes (8, notes ({ 40, 52, 127 }));
    EXPECT_EQ (processor->getTriggerNotes (8), notes ({ 40, 52, 127 }));

    // The set's lowest note is 40, so 41 hides it without deleting it; going back to 40 brings all
    // three notes back.
    processor->setParam (8, vlm::Field::note, 41.0f);
    EXPECT_EQ (processor->getTriggerNotes (8), notes ({ 41 }));

    processor->setParam (8, vlm::Field::note, 40.0f);
    EXPECT_EQ (processor->getTriggerNotes (8), notes ({ 40, 52, 127 }));
}

TEST_F (SlotNotes, NoteSetWritesAreBracketedAndCountedForTheRenderThread)
{
    const auto& w = processor->writers();
    const auto writes = w.slotWriteCount (3);
    const auto generation = w.generation();
    const auto params = w.paramWriteCount();

    processor->setTriggerNotes (3, notes ({ 60, 64, 67 }));

    // One edit moves each count by two, one step as the bracket opens and one as it closes, and
    // busy is back at 0 afterwards.
    EXPECT_EQ (w.slotWriteCount (3), writes + 2);
    EXPECT_EQ (w.generation(), generation + 2);
    EXPECT_EQ (w.busy(), 0);
    EXPECT_EQ (w.paramWriteCount(), params + 2); // the Trigger Note and the set

    // The same set again changes no set: only the Trigger Note's quiet write counts.
    const auto again = w.paramWriteCount();
    processor->setTriggerNotes (3, notes ({ 60, 64, 67 }));
    EXPECT_EQ (w.paramWriteCount(), again + 1);
}

TEST_F (SlotNotes, EmptySetsAndSlotsOutsideTheCopyAreRefused)
{
    forgetChanges();
    // An unchanged generation shows that the refused calls did not even open a write bracket.
    const auto generation = processor->writers().generation();
    processor->setTriggerNotes (3, vlm::NoteSet {});
    processor->setTriggerNotes (-1, notes ({ 1, 2 }));
    processor->setTriggerNotes (256, notes ({ 1, 2 }));
    processor->clearTriggerNotes (256);
    processor->clearTriggerNotes (3); // no stored set
    EXPECT_EQ (processor->writers().generation(), generation);
    EXPECT_FALSE (processor->isStateChanged());
    EXPECT_EQ (processor->getTriggerNotes (3), notes ({ 39 })); // slot 4's default note
}

TEST_F (SlotNotes, ClearTriggerNotesRemovesBothCopies)
{
    processor->setTriggerNotes (11, notes ({ 30, 31 }));
    forgetChanges();
    const auto params = processor->writers().paramWriteCount();

    processor->clearTriggerNotes (11);

    // The Trigger Note stays at 30, the lowest note of the removed set, so the slot still answers
    // to that note.
    EXPECT_EQ (processor->getTriggerNotes (11), notes ({ 30 }));
    EXPECT_TRUE (processor->store().audioNotesOf (11).empty());
    // Only the removal of the set counts, as the Trigger Note is not written again.
    EXPECT_EQ (processor->writers().paramWriteCount(), params + 1);
    EXPECT_TRUE (processor->isStateChanged());
}

//==============================================================================
// Note learning

TEST_F (SlotNotes, LearningLastsFromTheFirstRequestToTheLastRelease)
{
    processor->learnNote (5); // before learning: cleared when learning starts
    // Two requests need two releases, so one caller ending its learning does not end another's.
    processor->setLearningNotes (true);
    processor->setLearningNotes (true);
    EXPECT_TRUE (processor->isLearningNotes());
    EXPECT_TRUE (processor->takeLearnedNotes().empty());

    processor->learnNote (3);
    processor->learnNote (100);
    processor->setLearningNotes (false);
    EXPECT_TRUE (processor->isLearningNotes());
    // Taking the notes also empties the list, so the second take finds nothing.
    EXPECT_EQ (processor->takeLearnedNotes(), notes ({ 3, 100 }));
    EXPECT_TRUE (processor->takeLearnedNotes().empty());

    processor->setLearningNotes (false);
    EXPECT_FALSE (processor->isLearningNotes());
    // The count must stop at zero. At -2 the next request would only reach -1 and learning would
    // not start.
    processor->setLearningNotes (false);
    processor->setLearningNotes (false);
    EXPECT_FALSE (processor->isLearningNotes());

    // Extra releases do not let a later request end early.
    processor->setLearningNotes (true);
    EXPECT_TRUE (processor->isLearningNotes());
    processor->setLearningNotes (false);
    EXPECT_FALSE (processor->isLearningNotes());
}

//==============================================================================
// Tokens

TEST_F (SlotNotes, RemovingMoreSlotsThanTheRingHoldsRaisesTheStopRequest)
{
    std::vector<uint32_t> tokens;
    for (int i = 0; i < 70; ++i)
        tokens.push_back (processor->getSlotToken (i));

    ASSERT_FALSE (processor->isStopRequested());

    // The ring takes the first 63 tokens in order. The other seven do not fit, and the stop
    // request stands in for them.
    processor->queueRemovedTokens (tokens.data(), (int) tokens.size());
    EXPECT_TRUE (processor->isStopRequested());

    uint32_t token = 0;
    for (int i = 0; i < 63; ++i)
    {
        ASSERT_TRUE (processor->popRemovedToken (token));
        EXPECT_EQ (token, tokens[(size_t) i]);
    }
    EXPECT_FALSE (processor->popRemovedToken (token));
}

TEST_F (SlotNotes, FreshTokensFollowTheConstructorsOnes)
{
    // The 256 slots already hold tokens of their own, so the next number drawn is 257.
    EXPECT_EQ (processor->writers().drawToken(), 257u);
    EXPECT_EQ (processor->writers().drawToken(), 258u);
}
