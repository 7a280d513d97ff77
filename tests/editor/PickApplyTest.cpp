/*
 * Follows picked console controls and MIDI CCs from the picker, or from a direct applyPicks call,
 * into the slots of a real processor. A single valid pick is written at once; several raise a
 * question in view->confirm, and nothing is settled until a test runs a button's onClick. The
 * results are then read back as picks, fan sizes, slot settings, the choice of slots and the undo
 * name. Slots count from 0 in the code but from 1 in the texts, so index 2 reads "slot 3".
 */
#include "PanelFixture.h"

#include "consoles/Desks.h"

#include <gtest/gtest.h>

namespace
{
using vlm::desks::Pick;
using vlm::desks::Target;

// SQ inputs: strip 0 (48 of them); control 0 the fader, control 4 sends to 12 auxes.
constexpr int kSendToAux = 4;

class PickApply : public vlm::test::FieldPanel
{
protected:
    // The tests start with ten slots, the SQ and console channel 2. A test that changes this
    // copy's console calls followConcertDesk again afterwards, as here.
    PickApply()
    {
        sq = vlm::desks::deskIndexOf ("ah-sq");
        copy->setDesk (sq);
        copy->setDeskChannel (2);
        copy->followConcertDesk();
    }

    // The default channel repeats the one set in the constructor. After a change of channel, pass
    // the new one or the comparison will fail.
    Target targetOf (const Pick& pick, int channel = 2) const
    {
        return vlm::desks::targetOf (vlm::desks::kDesks[(size_t) sq], channel, pick);
    }

    // This reads all the number fields, including those the kind doesn't use, so compare just its
    // kind and channel. For a whole target use sendsTo.
    Target slotTarget (int slot) const
    {
        const auto s = copy->getSlotSettings (slot);
        return { s.message, s.midiChannel, s.ccNumber, s.nrpnNumber };
    }

    /** Whether the slot sends to the target in the fields its kind uses. */
    bool sendsTo (int slot, const Target& target) const
    {
        // The pick is worked out from the slot and turned back into a target, so leftovers in
        // unused fields don't matter. A slot with no console control gives no pick and therefore
        // false.
        const auto pick = copy->getDeskPick (slot);
        return pick.has_value() && targetOf (*pick) == target;
    }

    // The numbers count from 1 and their order is kept, which matters where picks are dealt out
    // one to a slot. inputs ({ 1, 2 }) gives the faders of inputs 1 and 2.
    static std::vector<Pick> inputs (std::initializer_list<int> numbers, int control = 0, int target = 1)
    {
        std::vector<Pick> picks;
        for (int n : numbers)
            picks.push_back ({ 0, n, control, target, -1, -1 });
        return picks;
    }

    int sq = 0;
};

// One pick needs no question. It replaces what each chosen slot sent before, fan included, and a
// single undo has to bring both back.
TEST_F (PickApply, OnePickGoesToEveryChosenSlotAsOneStepAndEmptiesTheirFans)
{
    view->applyPicks ({ 0, 1 }, inputs ({ 1, 2 }), false);
    view->confirm.firstButton().onClick(); // a fan on slots 1 and 2
    // The fan size leaves out the slot's own target: two picks make a fan of 1, five make a fan of
    // 4.
    ASSERT_EQ (copy->getFanSize (0), 1);

    choose ({ 0, 1, 2, 3 });
    view->applyPicksTo (view->tokensOf (view->chosenSlots()), { { 0, 7, kSendToAux, 3, -1, -1 } }, false);
    EXPECT_EQ (copy->getUndoName(), "Console Control on 4 Slots");
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ (copy->getDeskPick (slot), (Pick { 0, 7, kSendToAux, 3, -1, -1 })) << slot;
        EXPECT_EQ (copy->getFanSize (slot), 0) << slot;
    }
    EXPECT_FALSE (copy->getDeskPick (4).has_value());

    ASSERT_TRUE (copy->undo());
    EXPECT_EQ (copy->getFanSize (0), 1);
    EXPECT_EQ (copy->getDeskPick (0), (Pick { 0, 1, 0, 1, -1, -1 }));
}

// With "A SLOT EACH", the first pick stays on the chosen slot and the second goes to a copy
// inserted right after it. The name "Verse" on index 3 shows that it is a copy and not an empty
// slot.
TEST_F (PickApply, TwoPicksForOneSlotAskAndASlotEachInsertsOneCopyAfterIt)
{
    choose ({ 2 });
    copy->setSlotName (2, "Verse");
    view->applyPicksTo (view->tokensOf ({ 2 }), inputs ({ 1, 2 }), false);

    ASSERT_TRUE (view->confirm.isVisible());
    EXPECT_TRUE (view->overlayShowing().isNotEmpty());
    EXPECT_EQ (
        view->confirm.getTitle(),
        juce::String::fromUTF8 (vlm::desks::labelOfMany (vlm::desks::kDesks[(size_t) sq], inputs ({ 1, 2 })).c_str()));
    EXPECT_EQ (view->confirm.getMessage(), "One slot can send the same automation to both. Or each can have a slot of "
                                           "its own, after slot 3, so you can give each its own automation.");
    EXPECT_EQ (view->confirm.firstButton().getText(), "ONE SLOT FOR BOTH");
    EXPECT_EQ (view->confirm.secondButton().getText(), "A SLOT EACH");

    view->confirm.secondButton().onClick();
    EXPECT_EQ (copy->getSlotCount(), 11);
    EXPECT_EQ (copy->getUndoName(), "Console Controls, a Slot Each");
    EXPECT_TRUE (sendsTo (2, targetOf ({ 0, 1, 0, 1, -1, -1 })));
    EXPECT_TRUE (sendsTo (3, targetOf ({ 0, 2, 0, 1, -1, -1 })));
    EXPECT_EQ (copy->getSlotName (3), "Verse");
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 2, 3 }));
    EXPECT_EQ (view->focusedSlot, 2);

    // Inserting the slot and writing the controls form one step, so one undo removes the slot and
    // clears the pick on index 2, and one redo restores both.
    ASSERT_TRUE (copy->undo());
    EXPECT_EQ (copy->getSlotCount(), 10);
    EXPECT_FALSE (copy->getDeskPick (2).has_value());
    ASSERT_TRUE (copy->redo());
    EXPECT_EQ (copy->getSlotCount(), 11);
    EXPECT_TRUE (sendsTo (3, targetOf ({ 0, 2, 0, 1, -1, -1 })));
}

// The picks are dealt out in order: the first two to slots 4 and 6, the other three to new slots
// 7, 8 and 9 after the last chosen one, which makes 13. Slot 5 lies between the chosen slots and
// must stay untouched.
TEST_F (PickApply, FivePicksForTwoSlotsOfferAFanOrThreeNewSlots)
{
    choose ({ 4, 6 });
    const auto picks = inputs ({ 1, 2, 3, 4, 5 });
    view->applyPicksTo (view->tokensOf ({ 4, 6 }), picks, false);
    EXPECT_EQ (view->confirm.getMessage(),
               "Each of the 2 chosen slots can send its automation to all 5. Or the chosen slots can be given one "
               "each, in order, with 3 new slots after slot 7 for the rest.");
    EXPECT_EQ (view->confirm.firstButton().getText(), "EACH SLOT TO ALL 5");

    view->confirm.firstButton().onClick();
    EXPECT_EQ (copy->getUndoName(), "Console Controls on 2 Slots");
    EXPECT_EQ (copy->getSlotCount(), 10);
    for (int slot : { 4, 6 })
    {
        EXPECT_EQ (copy->getDeskPicks (slot), picks) << slot;
        EXPECT_EQ (copy->getFanSize (slot), 4) << slot;
    }

    // The first answer is undone so that the second one starts from the same ten slots.
    ASSERT_TRUE (copy->undo());
    view->applyPicksTo (view->tokensOf ({ 4, 6 }), picks, false);
    view->confirm.secondButton().onClick();
    EXPECT_EQ (copy->getSlotCount(), 13);
    EXPECT_TRUE (sendsTo (4, targetOf (picks[0])));
    EXPECT_TRUE (sendsTo (6, targetOf (picks[1])));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE (sendsTo (7 + k, targetOf (picks[(size_t) (2 + k)]))) << k;
    EXPECT_FALSE (copy->getDeskPick (5).has_value());
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 4, 6, 7, 8, 9 }));
}

// A slot has one MIDI channel, so a fan can't reach controls on two. That leaves one answer, and
// it moves to the first button, which elsewhere offers the fan.
TEST_F (PickApply, PicksOnDifferentChannelsOfferOnlyASlotEach)
{
    const int x32 = vlm::desks::deskIndexOf ("behringer-x32");
    copy->setDesk (x32);
    copy->followConcertDesk();
    choose ({ 0 });
    // An X32 channel's fader and its mute arrive on neighbouring MIDI channels.
    const std::vector<Pick> picks { { 0, 1, 0, 1, -1, -1 }, { 0, 1, 1, 1, -1, -1 } };
    view->applyPicksTo (view->tokensOf ({ 0 }), picks, false);
    EXPECT_EQ (view->confirm.getMessage(), "The console receives these on more than one MIDI channel, and a slot "
                                           "sends on only one. Each can have a slot of its own, after slot 1.");
    EXPECT_EQ (view->confirm.firstButton().getText(), "A SLOT EACH");
    EXPECT_FALSE (view->confirm.secondButton().isVisible());
    EXPECT_FALSE (view->confirm.firstButton().isWarning());

    view->confirm.firstButton().onClick();
    EXPECT_EQ (copy->getSlotCount(), 11);
    EXPECT_EQ (copy->getDeskPick (1), picks[1]);
}

// Three picks for one slot need two new slots, but 255 of 256 are taken. One slot is inserted for
// the second pick, and the third pick is dropped.
TEST_F (PickApply, ANearlyFullListSaysWhatFitsAndInsertsOnlyThat)
{
    copy->setSlotCount (255);
    // The timer callback is run by hand so that the view takes in the new slot count before a slot
    // is chosen.
    view->timerCallback();
    choose ({ 0 });
    view->applyPicksTo (view->tokensOf ({ 0 }), inputs ({ 1, 2, 3 }), false);
    EXPECT_TRUE (view->confirm.getMessage().endsWith (" The list has room for 1 more slots."));
    view->confirm.secondButton().onClick();
    EXPECT_EQ (copy->getSlotCount(), 256);
    EXPECT_TRUE (sendsTo (1, targetOf ({ 0, 2, 0, 1, -1, -1 })));
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 0, 1 }));
}

// Tokens stand for slots, not positions. Once slot 3 is gone, the token taken at index 5 leads to
// index 4, which the undo name calls "Slot 5".
TEST_F (PickApply, SlotsRemovedWhileTheQuestionIsOpenDropOut)
{
    choose ({ 3, 5 });
    const auto tokens = view->tokensOf ({ 3, 5 });
    view->applyPicksTo (tokens, inputs ({ 9, 10 }), false);
    ASSERT_TRUE (view->confirm.isVisible());
    copy->removeSlots ({ 3 });
    view->confirm.firstButton().onClick();
    EXPECT_EQ (copy->getUndoName(), "Console Controls on Slot 5");
    EXPECT_EQ (copy->getDeskPicks (4), inputs ({ 9, 10 }));
    EXPECT_EQ (view->slotsOf (tokens), std::vector<int> { 4 });

    copy->removeSlots ({ 4 });
    // With both slots gone the tokens lead nowhere, so applying even a single pick must add no
    // step.
    const auto before = copy->getUndoName();
    view->applyPicksTo (tokens, inputs ({ 1 }), false);
    EXPECT_EQ (copy->getUndoName(), before);
}

// The two slots differ on purpose: slot 1 holds a send to aux 6 and has the focus, so it decides
// what the picker shows, while Done writes to both. stepBlockedBy gives a reason while the picker
// is open and is empty once Done has closed it.
TEST_F (PickApply, ThePickerOpensOnTheFocusedSlotsControlsAndDoneWritesTheChosenSlots)
{
    view->applyPicks ({ 1 }, { { 0, 3, kSendToAux, 6, -1, -1 } }, false);
    choose ({ 1, 2 });
    view->openDeskPicker();
    auto& picker = view->deskPicker;
    ASSERT_TRUE (picker.isVisible());
    EXPECT_EQ (picker.getBounds(), view->getLocalBounds());
    EXPECT_EQ (picker.getCard(), view->pickerArea (view->ccField, 470));
    EXPECT_EQ (picker.currentPick(), (Pick { 0, 3, kSendToAux, 6, -1, -1 }));
    EXPECT_EQ (picker.getChannel(), 2);
    EXPECT_EQ (view->stepBlockedBy(), "Close the console picker first");

    picker.search ("in 9 fader");
    picker.pressDone();
    EXPECT_EQ (copy->getUndoName(), "Console Control on 2 Slots");
    EXPECT_EQ (copy->getDeskPick (2), (Pick { 0, 9, 0, 1, -1, -1 }));
    EXPECT_TRUE (view->stepBlockedBy().isEmpty());
}

// Console number -1 means none. Without a console table the picks have no meaning, so the undo
// name must stay as it was.
TEST_F (PickApply, WithoutAConsoleTheConsolePickerStaysShutAndPicksAreNotApplied)
{
    copy->setDesk (-1);
    copy->followConcertDesk();
    view->openDeskPicker();
    EXPECT_FALSE (view->deskPicker.isVisible());
    const auto before = copy->getUndoName();
    view->applyPicks ({ 0 }, inputs ({ 1 }), false);
    EXPECT_EQ (copy->getUndoName(), before);
}

// The first pick fits the SQ, with its 48 inputs, but not the Qu with 32. The open picker must
// therefore replace its picks as well as its table and channel.
TEST_F (PickApply, TheOpenCardFollowsAConsoleChangedByAnotherCopyAndDoneSkipsPicksItLacks)
{
    choose ({ 0 });
    view->openDeskPicker();
    view->deskPicker.search ("in 40 send aux 12");
    ASSERT_EQ (view->deskPicker.currentPick(), (Pick { 0, 40, kSendToAux, 12, -1, -1 }));

    // Another copy of the concert chooses a Qu (32 inputs) on channel 5.
    auto other = vlm::test::makeCopy();
    const int qu = vlm::desks::deskIndexOf ("ah-qu");
    other->setDesk (qu);
    other->setDeskChannel (5);
    // The order matters: the copy first takes over the concert's new console, then the view's
    // timer callback passes it on to the open picker.
    copy->catchUpWithConcert();
    view->timerCallback();

    const auto& desk = vlm::desks::kDesks[(size_t) qu];
    EXPECT_EQ (view->deskPicker.getDesk(), &desk);
    EXPECT_EQ (view->deskPicker.getChannel(), 5);
    for (const auto& pick : view->deskPicker.getPicks())
        EXPECT_TRUE (vlm::desks::isValid (desk, pick));

    // Input 40 was given up when the table changed, so Done writes the default pick, on the new
    // channel 5.
    view->deskPicker.pressDone();
    EXPECT_EQ (copy->getDeskPick (0), Pick {});
    EXPECT_EQ (slotTarget (0).kind, vlm::desks::targetOf (desk, 5, Pick {}).kind);
    EXPECT_EQ (slotTarget (0).channel, 5);

    // Picks made for another table are skipped, the valid ones still land.
    view->applyPicks ({ 1 }, { { 0, 40, kSendToAux, 12, -1, -1 }, { 0, 33, 0, 1, -1, -1 }, { 0, 3, 0, 1, -1, -1 } },
                      false);
    // Inputs 40 and 33 lie beyond the Qu's 32, which leaves one pick. The invalid ones are dropped
    // before counting, so no question appears and the undo name is singular.
    EXPECT_FALSE (view->confirm.isVisible());
    EXPECT_EQ (copy->getDeskPick (1), (Pick { 0, 3, 0, 1, -1, -1 }));
    EXPECT_EQ (copy->getUndoName(), "Console Control on Slot 2");
}

//==============================================================================
TEST_F (PickApply, TheProgramPickerOpensOnTheSlotsProgramAndACcPickMakesItPlainAgain)
{
    // Strip 1 of the kMidiCcs table holds the programs, counted from 1, so a slot that isn't a
    // program change yet opens on program 1. The channel comes from the slot (4), not from the
    // console (2).
    choose ({ 0 });
    set (0, vlm::Field::ch, 4.0f);
    view->openCcPicker (true);
    auto& picker = view->deskPicker;
    ASSERT_TRUE (picker.isVisible());
    EXPECT_EQ (picker.getDesk(), &vlm::desks::kMidiCcs);
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 1, 0, 1, -1, -1 }));
    EXPECT_EQ (picker.getChannel(), 4);
    picker.search ("program 12 msb 3");
    picker.pressDone();
    EXPECT_EQ (copy->getUndoName(), "CC on Slot 1");
    EXPECT_EQ (copy->getSlotSettings (0).message, (uint8_t) vlm::SlotMessage::programChange);

    view->openCcPicker (false);
    // The slot is a program change by now, so the picker opens on its program although false was
    // passed. The fifth field of the pick carries the bank MSB, 3.
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 12, 0, 1, 3, -1 }));
    picker.search ("cc 20");
    picker.pressDone();
    const auto s = copy->getSlotSettings (0);
    EXPECT_EQ (s.message, (uint8_t) vlm::SlotMessage::cc);
    EXPECT_EQ (s.ccNumber, 20);
    EXPECT_EQ (s.midiChannel, 4);
}

// The picker shows the focused slot's channel 3, but that channel is not written to the others:
// slot 1 stays on 9. Its 14-bit kind also survives, as CC 7 is low enough to have a partner.
TEST_F (PickApply, CcPicksUseEachSlotsOwnChannelAndKeepAFourteenBitKind)
{
    set (0, vlm::Field::ch, 3.0f);
    set (1, vlm::Field::ch, 9.0f);
    set (1, vlm::Field::msg, (float) vlm::SlotMessage::cc14);
    choose ({ 0, 1 });
    view->openCcPicker (false);
    EXPECT_EQ (view->deskPicker.getChannel(), 3);
    view->deskPicker.search ("cc 7");
    view->deskPicker.pressDone();
    EXPECT_EQ (copy->getSlotSettings (0).midiChannel, 3);
    EXPECT_EQ (copy->getSlotSettings (1).midiChannel, 9);
    EXPECT_EQ (copy->getSlotSettings (1).ccNumber, 7);
    EXPECT_EQ (copy->getSlotSettings (1).message, (uint8_t) vlm::SlotMessage::cc14);

    // Several CCs for one slot: the fan on the slot's own channel.
    choose ({ 1 });
    // The last argument marks these as picks from the CC table, not the console's. Its numbers
    // count from 1, so 21 and 22 mean CC 20 and CC 21.
    view->applyPicks ({ 1 }, { { 0, 21, 0, 1, -1, -1 }, { 0, 22, 0, 1, -1, -1 } }, true);
    EXPECT_EQ (view->confirm.firstButton().getText(), "ONE SLOT FOR BOTH");
    view->confirm.firstButton().onClick();
    EXPECT_EQ (copy->getUndoName(), "CCs on Slot 2");
    EXPECT_EQ (copy->getFanSize (1), 1);
    EXPECT_EQ (copy->getSlotSettings (1).ccNumber, 20);
    view->openCcPicker (false);
    EXPECT_EQ (view->deskPicker.getPicked(), (std::vector<int> { 21, 22 }));
}

// Having more slots than picks doesn't avoid the question, since two picks could still go to each
// slot. The three different channels would expose a fan written with the focused slot's channel.
TEST_F (PickApply, EachSlotToAllGivesEveryChosenSlotTheCcsOnItsOwnChannel)
{
    set (0, vlm::Field::ch, 3.0f);
    set (1, vlm::Field::ch, 9.0f);
    set (2, vlm::Field::ch, 12.0f);
    choose ({ 0, 1, 2 });
    view->applyPicks ({ 0, 1, 2 }, { { 0, 21, 0, 1, -1, -1 }, { 0, 22, 0, 1, -1, -1 } }, true);
    ASSERT_TRUE (view->confirm.isVisible());
    EXPECT_EQ (view->confirm.firstButton().getText(), "EACH SLOT TO BOTH");
    view->confirm.firstButton().onClick();
    EXPECT_EQ (copy->getUndoName(), "CCs on 3 Slots");
    const std::pair<int, int> channels[] = { { 0, 3 }, { 1, 9 }, { 2, 12 } };
    for (const auto& [slot, channel] : channels)
    {
        const auto s = copy->getSlotSettings (slot);
        EXPECT_EQ (s.midiChannel, channel) << "slot " << slot;
        EXPECT_EQ (s.ccNumber, 20) << "slot " << slot; // the first pick's CC
        EXPECT_EQ (copy->getFanSize (slot), 1) << "slot " << slot;
    }
}

TEST_F (PickApply, TheCardLiesUnderTheCcFieldRightOfTheListAndInsideTheView)
{
    // The field's bounds are converted to the view's coordinates, the ones pickerArea answers in.
    const auto cc = view->getLocalArea (&view->ccField, view->ccField.getLocalBounds());
    const auto area = view->pickerArea (view->ccField, 470);
    EXPECT_EQ (area.getWidth(), 800);
    EXPECT_EQ (area.getY(), cc.getBottom() + 6);
    // The card starts 6 below the field and keeps 6 free at the bottom, hence the 12. The height
    // asked for, 470, is an upper limit.
    EXPECT_EQ (area.getHeight(), std::min (470, view->getHeight() - cc.getBottom() - 12));
    // The card starts 24 left of the field, but at least 8 right of the list. The outer limit wins
    // over both: 1100 - 808 = 292, and 292 + 800 = 1092 leaves 8 free at the right edge.
    EXPECT_EQ (area.getX(), std::min (std::max (cc.getX() - 24, view->listArea.getRight() + 8), 1100 - 808));
    EXPECT_LE (area.getRight(), 1100 - 8);
}

} // namespace
