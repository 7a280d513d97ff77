/*
 * Removes and adds slots through a view and checks what is left, where choice and focus land, and
 * what undo brings back. The open method sets up numbered slots and puts a new view over the same
 * processor, so one test can go through several cases. Slots are chosen with a plain selection
 * followed by Shift clicks. Tokens are compared along with names, because undo has to return the
 * same slots and not just slots with equal names.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

namespace
{
using vlm::test::makeCopy;

class SlotCommands : public vlm::test::EditorTest
{
protected:
    void open (int count)
    {
        copy->setSlotCount (count);
        for (int i = 0; i < count; ++i)
            copy->setSlotName (i, "S" + juce::String (i));
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
    }

    std::vector<juce::String> names() const { return vlm::test::slotNames (*copy); }
    std::vector<uint32_t> tokens() const { return vlm::test::slotTokens (*copy); }
    // The view is declared after the processor it works on, so it is destroyed first.
    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
};
} // namespace

TEST_F (SlotCommands, RemovingChosenSlotsIsOneNamedStepThatUndoesWithNamesAndTokens)
{
    struct Case
    {
        std::vector<int> chosen;
        // Focus stays at the index of the first removed slot if one is still there: removing 1 to
        // 3 of five leaves S4 at index 1. Removing 3 and 4 leaves three slots, so focus drops to
        // 2.
        int count, focusAfter;
        const char* step;
        std::vector<juce::String> left;
    };
    const std::vector<Case> cases {
        { { 2 }, 5, 2, "Remove Slot 3", { "S0", "S1", "S3", "S4" } },
        { { 1, 2, 3 }, 5, 1, "Remove 3 Slots", { "S0", "S4" } },
        { { 3, 4 }, 5, 2, "Remove 2 Slots", { "S0", "S1", "S2" } }, // the new last slot takes the focus
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        open (c.count);
        view->claimUndoView();
        view->selectSlot (c.chosen.front());
        // Shift clicks stretch a range from the first slot, so a case can only list neighbouring
        // slots in ascending order.
        for (size_t i = 1; i < c.chosen.size(); ++i)
            view->clickSlot (c.chosen[i], juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
        ASSERT_EQ (view->chosenSlots(), c.chosen);
        const auto namesBefore = names();
        const auto tokensBefore = tokens();

        view->removeChosen ("Remove");
        EXPECT_EQ (names(), c.left);
        EXPECT_EQ (view->focusedSlot, c.focusAfter);
        EXPECT_EQ (view->chosenSlots(), std::vector<int> { c.focusAfter });

        const auto undone = copy->undo();
        ASSERT_TRUE (undone.has_value());
        EXPECT_EQ (undone->name, juce::String (c.step));
        EXPECT_TRUE (undone->structural);
        // The step holds the focus from before the removal, which the last Shift click had put on
        // the final chosen slot.
        EXPECT_EQ (undone->view.focused, c.chosen.back());
        EXPECT_EQ (names(), namesBefore);
        EXPECT_EQ (tokens(), tokensBefore);
    }
}

TEST_F (SlotCommands, RemovingEverySlotLeavesOneResetSlotChosenAndTheLastSlotStays)
{
    open (2);
    copy->beginStep ("On");
    vlm::test::writeField (*copy, 0, vlm::Field::on, 1.0f);
    copy->endStep();
    view->selectSlot (0);
    view->clickSlot (1, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));

    // The word passed in becomes the start of the step name, here "Cut 2 Slots".
    view->removeChosen ("Cut");
    ASSERT_EQ (copy->getSlotCount(), 1);
    EXPECT_FALSE (copy->getSlotSettings (0).enabled);
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 0 });
    view->timerCallback();
    EXPECT_FALSE (view->removeButton.enabled);
    EXPECT_TRUE (view->addButton.enabled);

    // Undo is used to read the name of the step; the redo after it returns to the single slot
    // needed below.
    const auto stepsBefore = copy->undo();
    ASSERT_TRUE (stepsBefore.has_value());
    EXPECT_EQ (stepsBefore->name, juce::String ("Cut 2 Slots"));
    ASSERT_TRUE (copy->redo().has_value());

    // One slot left: the command does nothing and records nothing.
    ASSERT_EQ (copy->getSlotCount(), 1);
    // A count of one would also fit a slot swapped for a fresh one, so the token is kept to show
    // it is the same slot.
    const auto lastToken = copy->getSlotToken (0);
    view->removeChosen ("Remove");
    EXPECT_EQ (copy->getSlotCount(), 1);
    EXPECT_EQ (copy->getSlotToken (0), lastToken);
    const auto undone = copy->undo();
    ASSERT_TRUE (undone.has_value());
    EXPECT_EQ (undone->name, juce::String ("Cut 2 Slots")); // the refused remove left no step of its own
}

TEST_F (SlotCommands, TheSignButtonsFollowTheSlotCountAndAddChoosesTheNewSlot)
{
    open (255);
    EXPECT_TRUE (view->addButton.enabled);
    EXPECT_TRUE (view->removeButton.enabled);
    // A choice in the middle of the list shows that adding goes to the end and replaces the
    // choice.
    view->selectSlot (3);
    view->clickSlot (7, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));

    view->addButton.onClick();
    ASSERT_EQ (copy->getSlotCount(), 256);
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 255 });
    EXPECT_EQ (view->focusedSlot, 255);
    EXPECT_FALSE (view->addButton.enabled);

    // Calling the handler directly gets past the disabled button, so the command itself has to
    // refuse.
    view->addButton.onClick(); // refused at the limit: no slot, no step
    EXPECT_EQ (copy->getSlotCount(), 256);
    const auto undone = copy->undo();
    ASSERT_TRUE (undone.has_value());
    EXPECT_EQ (undone->name, juce::String ("Add Slot"));
    // The undo ran on the processor and not through the view, so a tick is needed before the
    // buttons are read.
    view->timerCallback();
    EXPECT_EQ (copy->getSlotCount(), 255);
    EXPECT_TRUE (view->addButton.enabled);
}
