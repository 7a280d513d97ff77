/*
 * Works the slot list through the callbacks of its rows and keys, without mouse events, and checks
 * the focused slot, the chosen set and the anchor in the view against the slot order and undo
 * history in the processor. Gestures come in a fixed order: grab, carry, drop for a move, and
 * switch start, field write, switch end for a power dot. Sixteen slots are named S0 to S15, so
 * after a move a name tells where a slot went.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

namespace
{
using vlm::test::makeCopy;

const juce::ModifierKeys kShift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kCommand (juce::ModifierKeys::commandModifier);

// Reads the raw bits in ascending order. The view's own chosenSlots() differs when no bit is set,
// as it then answers with the focused slot.
std::vector<int> chosenOf (const VlmView& view)
{
    std::vector<int> slots;
    for (int i = 0; i < 256; ++i)
        if (view.chosen.test ((size_t) i))
            slots.push_back (i);
    return slots;
}

class Selection : public vlm::test::EditorTest
{
protected:
    Selection()
    {
        copy->setSlotCount (16);
        for (int i = 0; i < 16; ++i)
            copy->setSlotName (i, "S" + juce::String (i));
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
    }

    std::vector<juce::String> names() const { return vlm::test::slotNames (*copy); }
    std::vector<uint32_t> tokens() const { return vlm::test::slotTokens (*copy); }
    // Only the lookup is clamped, not the index a caller passes on to the callback: a click on 300
    // uses the row object 255 but still reports 300, so the view has to bring it into range
    // itself.
    vlm::ui::SlotRow& row (int i) { return *view->rows[(size_t) juce::jlimit (0, 255, i)]; }
    void click (int i, juce::ModifierKeys mods = {}) { row (i).onClick (i, mods); }
    void grab (int i) { row (i).onGrab (i); }
    void carry (int i, float y) { row (i).onCarry (i, y); }
    void drop (int i, float y, bool dragged, bool wasClick) { row (i).onDrop (i, y, dragged, wasClick); }
    // Writes the field of slot i alone, between start and end. When several slots are chosen,
    // switching the others is left to the view.
    void switchDot (int i, bool on)
    {
        row (i).onSwitchStart (i, on);
        vlm::test::writeField (*copy, i, vlm::Field::on, on ? 1.0f : 0.0f);
        row (i).onSwitchEnd (i);
    }

    /** Grabs the row, carries it to y (list coordinates) and drops it there. */
    void drag (int from, float y)
    {
        grab (from);
        // The first carry stays 10 pixels inside the row's own place, and the second goes to the
        // target, as a drag passes through positions on its way.
        carry (from, (float) (from * VlmView::kRowHeight) + 10.0f);
        carry (from, y);
        drop (from, y, true, false);
    }

    // Declared before the view, which is built on it, so that it is destroyed after the view.
    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
};
} // namespace

TEST_F (Selection, StartsWithTheFirstSlotFocusedAndChosen)
{
    EXPECT_EQ (view->focusedSlot, 0);
    EXPECT_EQ (chosenOf (*view), std::vector<int> { 0 });
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 0 });
    view->chosen.reset();
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 0 }); // the focused slot stands in
}

TEST_F (Selection, ShiftClicksChooseRangesFromTheAnchor)
{
    click (5, {});
    click (2, kShift);
    EXPECT_EQ (chosenOf (*view), (std::vector<int> { 2, 3, 4, 5 }));
    EXPECT_EQ (view->focusedSlot, 2);
    // The second range replaces the first instead of adding to it. The anchor stays at 5 through
    // both shift clicks, so 2 to 5 gives way to 5 to 8.
    click (8, kShift);
    EXPECT_EQ (chosenOf (*view), (std::vector<int> { 5, 6, 7, 8 }));
    EXPECT_EQ (view->focusedSlot, 8);
    EXPECT_EQ (view->anchorSlot, 5);
}

TEST_F (Selection, CommandClicksAddAndRemoveAndMoveTheFocusToTheNearest)
{
    struct Case
    {
        std::vector<int> before;
        int focused, clicked;
        std::vector<int> after;
        int focusAfter;
    };
    const Case cases[] = {
        { { 2, 4, 7 }, 4, 4, { 2, 7 }, 2 }, // looks at 5, 3, 6, then 2
        { { 3, 4, 5 }, 4, 4, { 3, 5 }, 5 }, // after the row wins a tie
        { { 3 }, 3, 3, { 3 }, 3 },          // the last chosen slot stays
        { { 2, 4, 7 }, 4, 7, { 2, 4 }, 4 }, // not the focused one: focus stays
        { { 2, 4 }, 4, 9, { 2, 4, 9 }, 9 }, // an unchosen row joins and takes the focus
        { { 1 }, 1, 300, { 1, 15 }, 15 },   // a row past the count is the last slot
    };
    for (const auto& c : cases)
    {
        // The cases share one view, so the bits are cleared and set by hand. Called with false,
        // focusSlot moves the focus and leaves those bits alone.
        view->chosen.reset();
        for (auto s : c.before)
            view->chosen.set ((size_t) s);
        view->focusSlot (c.focused, false);
        row (c.clicked).onClick (c.clicked, kCommand);
        EXPECT_EQ (chosenOf (*view), c.after) << c.clicked;
        EXPECT_EQ (view->focusedSlot, c.focusAfter) << c.clicked;
    }
}

TEST_F (Selection, StepsAndSelectAll)
{
    view->selectSlot (5);
    view->stepSlot (1, false);
    EXPECT_EQ (chosenOf (*view), std::vector<int> { 6 });
    // With true the step extends from the anchor: two on from 6 chooses 6 to 8 and puts the focus
    // on 8.
    view->stepSlot (2, true);
    EXPECT_EQ (chosenOf (*view), (std::vector<int> { 6, 7, 8 }));
    EXPECT_EQ (view->focusedSlot, 8);
    // Steps past either end stop at the first or last slot, so 100 up from slot 0 is 15, the last
    // of 16.
    view->stepSlot (-100, false);
    EXPECT_EQ (view->focusedSlot, 0);
    view->stepSlot (100, false);
    EXPECT_EQ (view->focusedSlot, 15);

    view->selectAllSlots();
    EXPECT_EQ (view->chosen.count(), 16u);
    EXPECT_EQ (view->focusedSlot, 15);

    // The same through the list's keys.
    auto& keys = view->list.onKey;
    // Calling an empty std::function would throw, so the test stops here if the list has no key
    // handler.
    ASSERT_TRUE (keys);
    // All 16 slots are chosen at this point with the focus on 15. A plain arrow key steps from the
    // focus and leaves one slot chosen, 14.
    EXPECT_TRUE (keys (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (chosenOf (*view), std::vector<int> { 14 });
    EXPECT_TRUE (keys (juce::KeyPress (juce::KeyPress::upKey, kShift, 0)));
    EXPECT_EQ (chosenOf (*view), (std::vector<int> { 13, 14 }));
    EXPECT_TRUE (keys (juce::KeyPress ('a', kCommand, 'a')));
    EXPECT_EQ (view->chosen.count(), 16u);
    EXPECT_EQ (view->focusedSlot, 13);
}

TEST_F (Selection, EveryChangeIsOfferedToTheUndoHistory)
{
    view->claimUndoView();
    click (3, {});
    click (5, kShift);
    copy->beginStep ("CC");
    copy->watchValues ({ 4 }, { vlm::Field::cc });
    vlm::test::writeField (*copy, 4, vlm::Field::cc, 0.5f);
    copy->endStep();
    // The selection moves on after the step has closed, so undo has to hand back the one the step
    // was made under, 3 to 5 with the focus on 5, and not slot 0.
    view->selectSlot (0);
    const auto undone = copy->undo();
    ASSERT_TRUE (undone.has_value());
    EXPECT_EQ (undone->view.focused, 5);
    EXPECT_EQ (undone->view.chosen.count(), 3u);
}

TEST_F (Selection, APowerDotOfAnUnchosenSlotIsOneNamedStepAndCollapsesTheSelection)
{
    view->selectSlot (1);
    click (4, kShift); // 1..4 chosen, 4 focused
    switchDot (8, true);
    // Slots count from 0 in the code and from 1 in the step's name, so slot 8 reads as Slot 9.
    EXPECT_EQ (copy->getUndoName(), "Switch Slot 9 On");
    // The selection falls back to the focused slot 4, not to slot 8 whose dot was switched.
    EXPECT_EQ (chosenOf (*view), std::vector<int> { 4 });
    EXPECT_TRUE (copy->getSlotSettings (8).enabled);
    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_FALSE (copy->getSlotSettings (8).enabled);
}

TEST_F (Selection, APowerDotOfAChosenSlotSwitchesEveryChosenSlotInOneStep)
{
    view->selectSlot (2);
    click (4, kShift);
    // Only slot 3's field is written here, and the focus is on 4. Slots 2 and 4 follow because
    // slot 3 is among the chosen, and a single undo takes back all three.
    switchDot (3, true);
    EXPECT_EQ (copy->getUndoName(), "Switch 3 Slots On");
    for (int s : { 2, 3, 4 })
        EXPECT_TRUE (copy->getSlotSettings (s).enabled) << s;
    EXPECT_FALSE (copy->getSlotSettings (5).enabled);
    EXPECT_FALSE (view->chosenEditOpen);
    ASSERT_TRUE (copy->undo().has_value());
    for (int s : { 2, 3, 4 })
        EXPECT_FALSE (copy->getSlotSettings (s).enabled) << s;
}

TEST_F (Selection, ACarryAndDropIsOneMoveStepThatUndoesWithSlotsAndTokens)
{
    const auto namesBefore = names();
    const auto tokensBefore = tokens();
    view->selectSlot (1);
    click (3, kShift); // 1, 2, 3
    // The target is the gap above row 10. The three slots leave from above it, so the block lands
    // three rows higher, on 7, 8 and 9.
    drag (2, 10.0f * VlmView::kRowHeight);

    EXPECT_EQ (copy->getUndoName(), "Move 3 Slots");
    EXPECT_EQ (copy->getSlotName (7), "S1");
    EXPECT_EQ (copy->getSlotName (9), "S3");
    EXPECT_EQ (chosenOf (*view), (std::vector<int> { 7, 8, 9 }));
    EXPECT_EQ (view->focusedSlot, 9); // the focused slot moved with its row
    EXPECT_EQ (view->anchorSlot, 7);
    // The drop has to clear all that the carry put on show: the line, the ghost and the dimmed
    // rows. The focus and chosen marks then sit on the rows the slots moved to.
    EXPECT_TRUE (view->carried.empty());
    EXPECT_EQ (view->dropLineY, 0);
    EXPECT_FALSE (view->list.showDropLine);
    EXPECT_TRUE (view->list.ghostImages.empty());
    EXPECT_FALSE (view->rows[8]->lifted);
    EXPECT_TRUE (view->rows[9]->focused);
    EXPECT_TRUE (view->rows[7]->chosen);

    const auto undone = copy->undo();
    ASSERT_TRUE (undone.has_value());
    EXPECT_TRUE (undone->structural);
    EXPECT_EQ (names(), namesBefore);
    // A token belongs to its slot and travels with it, so undo must bring the tokens back in order
    // along with the names.
    EXPECT_EQ (tokens(), tokensBefore);
    // One undo empties the history, so neither the selection changes nor the fixture's naming left
    // a step of their own.
    EXPECT_FALSE (copy->canUndo());
}

TEST_F (Selection, ACarryShowsTheDropLineOnlyWhereTheOrderWouldChange)
{
    view->selectSlot (4);
    click (6, kShift);
    grab (5);
    // The carry is reported by row 0 although row 5 was grabbed. The grab fixed the carried slots,
    // 4 to 6, and the carry contributes only the height. A line position of 0 stands for no line.
    carry (0, 5.0f * VlmView::kRowHeight + 5.0f);
    EXPECT_EQ (view->dropLineY, 0); // inside its own block
    EXPECT_TRUE (view->ghostShown);
    EXPECT_FALSE (view->list.showDropLine);
    // The ghost pictures the three carried rows at twice their size; the rows are dimmed.
    ASSERT_EQ (view->list.ghostImages.size(), 3u);
    EXPECT_EQ (view->list.ghostImages.front().getWidth(), view->rows[4]->getWidth() * 2);
    EXPECT_EQ (view->list.moreCount, 0);
    EXPECT_TRUE (view->rows[5]->lifted);
    EXPECT_FALSE (view->rows[7]->lifted);
    // Row 12 lies outside the block, so a drop there would change the order and the line appears
    // on that row's upper edge.
    carry (0, 12.0f * VlmView::kRowHeight);
    EXPECT_EQ (view->dropLineY, 12 * VlmView::kRowHeight);
    EXPECT_TRUE (view->list.showDropLine);
    EXPECT_EQ (view->list.dropLineY, 12 * VlmView::kRowHeight);
    carry (0, 5.0f * VlmView::kRowHeight);
    EXPECT_EQ (view->dropLineY, 0);
    drop (5, 5.0f * VlmView::kRowHeight, true, false);
    EXPECT_FALSE (copy->canUndo()); // no step
    EXPECT_EQ (copy->getSlotName (4), "S4");
}

TEST_F (Selection, AGripClickWithoutMovementChoosesThatRowAlone)
{
    view->selectSlot (2);
    click (5, kShift);
    grab (4);
    // The grab leaves 2 to 5 chosen, since a drag would take them all. Only a drop reported as a
    // click narrows the selection to the grabbed row.
    drop (4, 4.0f * VlmView::kRowHeight, false, true);
    EXPECT_EQ (chosenOf (*view), std::vector<int> { 4 });
    EXPECT_FALSE (copy->canUndo());
}

TEST_F (Selection, ADropIsRefusedAfterTheSelectionOrTheStateChanged)
{
    view->selectSlot (1);
    click (2, kShift);
    grab (1);
    carry (0, 40.0f);
    // Slots 1 and 2 were grabbed, and this click adds 3, so the chosen set no longer matches what
    // is being carried.
    click (3, kCommand); // the selection changed under the carry
    drop (1, 10.0f * VlmView::kRowHeight, true, false);
    EXPECT_FALSE (copy->canUndo());
    EXPECT_EQ (copy->getSlotName (1), "S1");

    juce::MemoryBlock state;
    copy->getStateInformation (state);
    view->selectSlot (1);
    grab (1);
    carry (0, 40.0f);
    // The state is the one saved just before, so names and order are the same afterwards, and the
    // drop is refused all the same.
    copy->setStateInformation (state.getData(), (int) state.getSize()); // a reload during the carry
    drop (1, 10.0f * VlmView::kRowHeight, true, false);
    // An accepted drop would have put S1 on slot 9, the gap above row 10 less the one slot leaving
    // above it, so both ends of the move are checked.
    EXPECT_EQ (copy->getSlotName (1), "S1");
    EXPECT_EQ (copy->getSlotName (9), "S9");
}

TEST_F (Selection, ASlotCountChangeUnderADragPutsItDownAndRefocuses)
{
    view->selectSlot (12);
    grab (12);
    carry (0, 12.0f * VlmView::kRowHeight + 8.0f);
    // The carried slot 12 no longer exists among five. The next poll ends the carry and brings the
    // focus down to 4, the new last slot.
    copy->setSlotCount (5);
    view->timerCallback();
    EXPECT_TRUE (view->carried.empty());
    EXPECT_FALSE (view->ghostShown);
    EXPECT_EQ (view->shownCount, 5);
    EXPECT_EQ (view->focusedSlot, 4);
    EXPECT_EQ (chosenOf (*view), std::vector<int> { 4 });
    // The release still arrives after the poll has ended the carry. With nothing carried, it must
    // leave the order alone.
    drop (12, 2.0f * VlmView::kRowHeight, true, false);
    EXPECT_EQ (copy->getSlotName (0), "S0");
}

// The names come from static functions, so the wording is checked without a view or a processor.
TEST (SlotSteps, NameOneSlotByNumberAndSeveralByCount)
{
    EXPECT_EQ (VlmView::slotsStep ("Move", { 3 }), "Move Slot 4");
    EXPECT_EQ (VlmView::slotsStep ("Move", { 1, 2, 3 }), "Move 3 Slots");
    EXPECT_EQ (VlmView::switchStep ({ 2 }, true), "Switch Slot 3 On");
    EXPECT_EQ (VlmView::switchStep ({ 0, 1, 2, 3 }, false), "Switch 4 Slots Off");
}

TEST_F (Selection, ClosingTheViewMidSwitchEndsTheStepItOpened)
{
    view->selectSlot (0);
    row (0).onSwitchStart (0, false);
    vlm::test::writeField (*copy, 0, vlm::Field::on, 0.0f);
    ASSERT_TRUE (view->chosenEditOpen);
    // The switch end never comes. The processor outlives the view, so the view has to close the
    // step as it goes, or nothing else would.
    view.reset();
    EXPECT_EQ (copy->getUndoName(), "Switch Slot 1 Off");

    // An unchosen slot's own step too.
    view = std::make_unique<VlmView> (*copy);
    view->selectSlot (2);
    // Slot 5 is outside the selection, which is slot 2 alone, so this step covers one slot instead
    // of the chosen ones and has to be closed as well.
    row (5).onSwitchStart (5, true);
    vlm::test::writeField (*copy, 5, vlm::Field::on, 1.0f);
    view.reset();
    EXPECT_EQ (copy->getUndoName(), "Switch Slot 6 On");
}
