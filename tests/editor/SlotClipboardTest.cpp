/*
 * Drives copying, cutting, duplicating and pasting of slots, and copying and pasting of a curve,
 * through VlmView objects laid over one or two processors in the same process. The slot clipboard
 * and the curve clipboard are shared by the whole process, which is how slots copied in one view
 * can be pasted in another. A test first fills a processor with numbered names, then opens a view
 * on it, chooses slots and runs a command. The result is read from both sides: slots and undo name
 * from the processor, choice, focus and status text from the view.
 */
#include "editor/SlotClipboard.h"
#include "curve_view/Clipboard.h"
#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"
#include "support/SlotContent.h"

namespace
{
using vlm::test::makeCopy;

const juce::ModifierKeys kShift (juce::ModifierKeys::shiftModifier);
// In JUCE this flag is the Command key on macOS and Ctrl on Windows and Linux.
const juce::ModifierKeys kCommand (juce::ModifierKeys::commandModifier);

/** Two copies of the plug-in in one process, each with its own view, and empty clipboards. */
class SlotClipboard : public vlm::test::EditorTest
{
protected:
    SlotClipboard()
    {
        // The clipboards outlive a test, so slots left by an earlier one would let a paste run
        // before anything was copied here.
        vlm::ui::slotClipboard().clear();
        vlm::ui::clipboard() = {};
    }

    static void fill (VlmProcessor& copy, int count, const juce::String& prefix)
    {
        copy.setSlotCount (count);
        for (int i = 0; i < count; ++i)
            copy.setSlotName (i, prefix + juce::String (i));
    }

    static std::unique_ptr<VlmView> viewOf (VlmProcessor& copy)
    {
        auto v = std::make_unique<VlmView> (copy);
        // One tick is run by hand, so the view takes in the processor's slots without waiting for
        // a message loop.
        v->timerCallback();
        v->claimUndoView();
        return v;
    }

    /** Chooses the slots: the first alone, the rest added with Command clicks. */
    static void choose (VlmView& v, const std::vector<int>& slots)
    {
        // The list must not be empty, as front() has no meaning then. Selecting drops the former
        // choice, so it has to come before the Command clicks.
        v.selectSlot (slots.front());
        for (size_t i = 1; i < slots.size(); ++i)
            v.clickSlot (slots[i], kCommand);
    }

    // The tests keep their views as locals, so a view is gone before the fixture frees the
    // processor it was built on.
    std::unique_ptr<VlmProcessor> source = makeCopy();
    std::unique_ptr<VlmProcessor> target = makeCopy();
};
} // namespace

TEST_F (SlotClipboard, SlotsCopiedInOneCopyPasteIntoAnotherWithEverythingButTheirMarks)
{
    // The fixed seed gives the same slot contents on every run, so a failure can be repeated.
    juce::Random random (29);
    fill (*source, 6, "A");
    fill (*target, 3, "B");
    std::vector<vlm::SlotCopy> wanted;
    for (const auto slot : { 1, 4 })
    {
        source->putSlot (slot, vlm::test::randomSlot (random), 0);
        // The expected value is read back from the processor, not taken from the random slot, so
        // the test compares what the source really held.
        wanted.push_back (source->copyOfSlot (slot));
        // Without a mark to begin with, clearing it below would not show that pasting drops marks.
        ASSERT_TRUE (wanted.back().mark.isNotEmpty());
        wanted.back().mark.clear();
    }
    const auto sourceView = viewOf (*source);
    const auto targetView = viewOf (*target);
    // Slot 4 is chosen before slot 1 on purpose: the paste must follow list order, not click
    // order.
    choose (*sourceView, { 4, 1 });

    EXPECT_FALSE (targetView->canPasteSlots());
    sourceView->copySlots();
    EXPECT_FALSE (source->canUndo()); // copying is no step
    ASSERT_TRUE (targetView->canPasteSlots());

    // Pasting two slots after index 0 turns B0, B1, B2 into B0, copy of 1, copy of 4, B1, B2, so
    // the count goes from 3 to 5 and B1 moves to index 3.
    targetView->selectSlot (0);
    targetView->pasteSlots();
    ASSERT_EQ (target->getSlotCount(), 5);
    EXPECT_EQ (target->copyOfSlot (1), wanted[0]); // ascending order, after the chosen slot
    EXPECT_EQ (target->copyOfSlot (2), wanted[1]);
    EXPECT_EQ (target->getSlotName (3), "B1");
    EXPECT_EQ (targetView->chosenSlots(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ (targetView->focusedSlot, 1);
    EXPECT_EQ (target->getUndoName(), "Paste 2 Slots");

    // The source keeps its slots and marks, and its history has none of it.
    EXPECT_TRUE (source->getMark (1).isNotEmpty());
    EXPECT_FALSE (source->canUndo());

    // One slot pastes as "Paste Slot", and undo takes the pasted slots out again.
    sourceView->selectSlot (0);
    sourceView->copySlots();
    targetView->pasteSlots();
    EXPECT_EQ (target->getUndoName(), "Paste Slot");
    EXPECT_EQ (target->getSlotName (3), "A0"); // after the pasted pair, which is chosen now
    // Each paste was a step of its own: the first undo takes the count from 6 to 5, the second
    // from 5 to 3.
    ASSERT_TRUE (target->undo().has_value());
    ASSERT_TRUE (target->undo().has_value());
    EXPECT_EQ (vlm::test::slotNames (*target), (std::vector<juce::String> { "B0", "B1", "B2" }));
}

TEST_F (SlotClipboard, CutCopiesThenRemovesAndDuplicateInsertsCopiesAfterTheChosen)
{
    fill (*source, 5, "S");
    source->setMark (2, "library-id");
    const auto v = viewOf (*source);
    choose (*v, { 1, 2 });

    // The last chosen slot is 2, so the copies go in at 3 and 4 and the old S3 moves to 5.
    v->duplicateSlots();
    EXPECT_EQ (source->getUndoName(), "Duplicate 2 Slots");
    EXPECT_EQ (vlm::test::slotNames (*source),
               (std::vector<juce::String> { "S0", "S1", "S2", "S1", "S2", "S3", "S4" }));
    EXPECT_EQ (v->chosenSlots(), (std::vector<int> { 3, 4 }));
    EXPECT_EQ (v->focusedSlot, 3);
    EXPECT_EQ (source->getMark (2), "library-id");
    EXPECT_TRUE (source->getMark (4).isEmpty()); // a duplicate carries no mark
    EXPECT_FALSE (v->canPasteSlots());           // duplicating leaves the clipboard alone

    // Index 6 is the last of the seven slots. Step names count from one, hence "Slot 7".
    v->selectSlot (6);
    v->cutSlots();
    EXPECT_EQ (source->getUndoName(), "Cut Slot 7");
    EXPECT_EQ (source->getSlotCount(), 6);
    ASSERT_EQ (vlm::ui::slotClipboard().size(), 1u);
    EXPECT_EQ (vlm::ui::slotClipboard()[0].name, "S4");
    EXPECT_EQ (v->chosenSlots(), std::vector<int> { 5 }); // the new last slot

    v->selectSlot (0);
    v->pasteSlots();
    EXPECT_EQ (source->getSlotName (1), "S4");
    EXPECT_EQ (source->getUndoName(), "Paste Slot");
}

TEST_F (SlotClipboard, PasteAfterAScatteredChoiceGoesAfterItsLastSlotAndChoosesTheCopies)
{
    fill (*source, 12, "S");
    const auto v = viewOf (*source);
    choose (*v, { 0, 5, 6 });
    v->copySlots();
    // The clipboard keeps 0, 5 and 6 while the choice moves on. The paste looks at 9, the last
    // chosen index, so the copies land at 10 to 12 and the old S10 ends up at 13.
    choose (*v, { 2, 9 });

    v->pasteSlots();
    EXPECT_EQ (source->getSlotName (10), "S0");
    EXPECT_EQ (source->getSlotName (11), "S5");
    EXPECT_EQ (source->getSlotName (12), "S6");
    EXPECT_EQ (source->getSlotName (13), "S10");
    EXPECT_EQ (v->chosenSlots(), (std::vector<int> { 10, 11, 12 }));
    EXPECT_EQ (v->focusedSlot, 10);
    EXPECT_EQ (v->anchorSlot, 10);
    EXPECT_EQ (v->lane.getSlot(), 10);
}

TEST_F (SlotClipboard, AFullListTakesWhatFitsAndTheLaneSaysSoAsAWarning)
{
    // The list holds at most 256 slots, so room is 256 minus the count. With 255 slots and 3
    // copies one goes in, while 253 slots leave room for all three and no message.
    struct Case
    {
        int count, copies;
        const char* message; // empty when everything went in
        int inserted;
    };
    const std::vector<Case> cases {
        { 255, 3, "1 of 3 went in. The list is full, at 256 slots", 1 },
        { 254, 3, "2 of 3 went in. The list is full, at 256 slots", 2 },
        { 256, 2, "The list is full, at 256 slots", 0 },
        { 253, 3, "", 3 },
    };
    fill (*source, 3, "C");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.count);
        // Sets the count and the names afresh, so slots pasted in the case before do not carry
        // over.
        fill (*target, c.count, "T");
        const auto v = viewOf (*target);
        const auto sourceView = viewOf (*source);
        // The vector holds one element of value 0; it is not a list of 1 and 0.
        choose (*sourceView, std::vector<int> (1, 0));
        sourceView->selectAllSlots();
        sourceView->copySlots();
        ASSERT_EQ (vlm::ui::slotClipboard().size(), 3u);
        if (c.copies == 2)
            vlm::ui::slotClipboard().pop_back();

        v->selectSlot (0);
        v->pasteSlots();
        EXPECT_EQ (target->getSlotCount(), c.count + c.inserted);
        EXPECT_EQ (v->lane.statusText(), juce::String (c.message));
        if (c.inserted > 0)
        {
            std::vector<int> expected;
            for (int i = 1; i <= c.inserted; ++i)
                expected.push_back (i);
            EXPECT_EQ (v->chosenSlots(), expected);
            EXPECT_EQ (target->getSlotName (1), "C0");
        }
        else
        {
            // A paste that inserts nothing leaves the choice where it was.
            EXPECT_EQ (v->chosenSlots(), std::vector<int> { 0 });
        }
        if (*c.message != 0)
            EXPECT_TRUE (v->lane.statusIsWarning());
        // An empty list of copies inserts nothing and returns 0, whether or not the list is full.
        EXPECT_EQ (v->insertSlotsAt (0, {}), 0);
    }
}

TEST_F (SlotClipboard, InsertSlotsAtLaysOutTheRowsWithoutChoosingOrSaying)
{
    fill (*source, 4, "S");
    const auto v = viewOf (*source);
    v->selectSlot (3);
    std::vector<vlm::SlotCopy> copies (2, source->copyOfSlot (0));
    EXPECT_EQ (v->insertSlotsAt (1, copies), 2);
    EXPECT_EQ (source->getSlotCount(), 6);
    // The rows are already laid out here, with no timer tick after the insertion.
    EXPECT_EQ (v->shownCount, 6);
    // The choice stays on index 3, although S3 itself has moved to index 5.
    EXPECT_EQ (v->chosenSlots(), std::vector<int> { 3 });
    EXPECT_TRUE (v->lane.statusText().isEmpty());
}

TEST_F (SlotClipboard, RemovingBothOfTwoSlotsLeavesOneResetSlotChosenAndFocused)
{
    fill (*source, 2, "S");
    // Switches slot 1 on, so the check for a disabled slot below can tell a reset slot from a
    // survivor.
    vlm::test::writeField (*source, 1, vlm::Field::on, 1.0f);
    const auto v = viewOf (*source);
    choose (*v, { 0, 1 });
    v->removeChosen ("Remove");
    ASSERT_EQ (source->getSlotCount(), 1);
    EXPECT_EQ (source->getSlotName (0), "");
    EXPECT_FALSE (source->getSlotSettings (0).enabled);
    EXPECT_EQ (v->chosenSlots(), std::vector<int> { 0 });
    EXPECT_EQ (v->focusedSlot, 0);
    EXPECT_EQ (source->getUndoName(), "Remove 2 Slots");
}

TEST_F (SlotClipboard, PastingACurveGoesIntoEveryChosenSlotAsOneStep)
{
    fill (*source, 4, "S");
    source->setParam (1, vlm::Field::start, 20.0f);
    source->setParam (1, vlm::Field::end, 40.0f);
    const auto v = viewOf (*source);
    v->copyCurveOf (99); // clamped to the last slot
    // With four slots, 99 becomes index 3.
    EXPECT_EQ (vlm::ui::clipboard().automation.clip.points[1].value, source->getAutomation (3).clip.points[1].value);
    v->copyCurveOf (1);
    choose (*v, { 0, 2, 3 });
    v->pasteCurve();
    EXPECT_EQ (source->getUndoName(), "Paste Curve into 3 Slots");
    for (const auto slot : { 0, 2, 3 })
        EXPECT_EQ (source->getAutomation (slot).clip.points[0].value, 20.0f) << slot;

    // Changing the kind alone is enough to stop the paste, even though the copied clip is still in
    // the clipboard.
    vlm::ui::clipboard().kind = vlm::ui::Clipboard::empty;
    v->selectSlot (1);
    v->pasteCurve(); // nothing to paste: no step
    EXPECT_EQ (source->getUndoName(), "Paste Curve into 3 Slots");
}
