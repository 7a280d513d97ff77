#include "editor/PanelFixture.h"
#include "ui_kit/FieldFixture.h"

namespace
{
using vlm::test::FieldPanel;

class NameBox : public FieldPanel
{
protected:
    NameBox()
    {
        for (int i = 0; i < 10; ++i)
            copy->setSlotName (i, "S" + juce::String (i));
        view->clickSlot (1, {});
        view->clickSlot (0, {}); // re-arm the box with the names just set
    }

    /** Types into the box as keys do. Typing keys hold the focus, which keeps the view's poll
        from putting the shown name back before the box's change message arrives; this window-less
        box has no focus, so the change is handed on at once, as that message would. */
    void type (const juce::String& text)
    {
        view->nameBox.setText (text, false);
        view->nameBox.onTextChange();
        vlm::test::settle();
    }

    std::vector<juce::String> namesOf (const std::vector<int>& slots) const
    {
        std::vector<juce::String> all;
        for (const auto s : slots)
            all.push_back (copy->getSlotName (s));
        return all;
    }
};

TEST_F (NameBox, RenamingThreeSlotsWithANumberIsOneStepOnReturn)
{
    choose ({ 2, 3, 4 });
    EXPECT_EQ (view->nameBox.getTextToShowWhenEmpty(), "Name all 3");
    EXPECT_EQ (view->nameBox.getText(), "");

    type ("Pad");
    type ("Pad 0");
    type ("Pad 09");
    EXPECT_EQ (namesOf ({ 2, 3, 4 }), (std::vector<juce::String> { "Pad 09", "Pad 10", "Pad 11" }));
    EXPECT_FALSE (copy->canUndo()) << "the step is recorded when the typing closes";

    view->nameBox.onReturnKey();
    EXPECT_EQ (stepCount(), 1);
    EXPECT_EQ (copy->getUndoName(), "Rename 3 Slots");
    EXPECT_TRUE (view->list.hasKeyboardFocus (false) || ! view->isShowing());

    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (namesOf ({ 2, 3, 4 }), (std::vector<juce::String> { "S2", "S3", "S4" }));
}

TEST_F (NameBox, EscapePutsTheNamesBackAndLeavesNoStep)
{
    choose ({ 2, 3, 4 });
    type ("Pad 09");
    view->nameBox.onEscapeKey();
    EXPECT_EQ (namesOf ({ 2, 3, 4 }), (std::vector<juce::String> { "S2", "S3", "S4" }));
    EXPECT_FALSE (copy->canUndo());
    EXPECT_EQ (view->nameBox.getText(), "");
}

TEST_F (NameBox, LosingTheFocusClosesTheRename)
{
    choose ({ 6 });
    EXPECT_EQ (view->nameBox.getText(), "S6");
    EXPECT_EQ (view->nameBox.getTextToShowWhenEmpty(), "Name this slot");
    type ("Kick");
    view->nameBox.onFocusLost();
    EXPECT_EQ (copy->getUndoName(), "Rename Slot 7");
    EXPECT_EQ (stepCount(), 1);

    // Typing on after the close starts a new session, and typing back to the closed name is none.
    type ("Kick 2");
    type ("Kick");
    view->nameBox.onReturnKey();
    EXPECT_EQ (stepCount(), 1);
    EXPECT_EQ (copy->getSlotName (6), "Kick");
}

TEST_F (NameBox, TwoSlotsWithDifferentNamesShowAnEmptyBoxAndComeBackWhenEmptied)
{
    copy->setSlotName (2, "A");
    copy->setSlotName (3, "B");
    choose ({ 2, 3 });
    EXPECT_EQ (view->nameBox.getText(), "");
    EXPECT_EQ (view->nameBox.getTextToShowWhenEmpty(), "Name both");
    EXPECT_EQ (view->nameBox.getWidth(), 180);

    type ("K");
    EXPECT_EQ (namesOf ({ 2, 3 }), (std::vector<juce::String> { "K", "K" }));
    type ("");
    EXPECT_EQ (namesOf ({ 2, 3 }), (std::vector<juce::String> { "A", "B" }));
    view->nameBox.onReturnKey();
    EXPECT_FALSE (copy->canUndo());
}

TEST_F (NameBox, ASameNameShowsForEveryChosenSlot)
{
    copy->setSlotName (2, "Same");
    copy->setSlotName (3, "Same");
    choose ({ 2, 3 });
    EXPECT_EQ (view->chosenName(), "Same");
    EXPECT_EQ (view->nameBox.getText(), "Same");
}

TEST_F (NameBox, ASelectionChangeClosesTheTypingAsOneStepForTheOldSlots)
{
    choose ({ 2, 3 });
    type ("Hat");
    view->clickSlot (8, {});
    EXPECT_EQ (copy->getSlotName (8), "S8");
    EXPECT_EQ (view->nameBox.getText(), "S8");
    type ("Snare");
    view->nameBox.onReturnKey();
    EXPECT_EQ (namesOf ({ 2, 3, 8 }), (std::vector<juce::String> { "Hat", "Hat", "Snare" }));
    EXPECT_EQ (stepCount(), 2);
    EXPECT_EQ (copy->getUndoName(), "Rename Slot 9");
    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (copy->getUndoName(), "Rename 2 Slots");
}

TEST_F (NameBox, NamesAreCutToFortyCharactersByCodePoint)
{
    EXPECT_EQ (view->nameBox.getComponentID(), "slotName");
    choose ({ 1, 2 });
    const auto longName = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 39) + "9";
    type (longName);
    EXPECT_EQ (copy->getSlotName (1), longName);
    EXPECT_EQ (copy->getSlotName (2), juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 38) + "10");
    EXPECT_EQ (copy->getSlotName (2).length(), 40);
}

TEST_F (NameBox, AHugeNameSetWholeIsCutToFortyCharactersBeforeItIsNumbered)
{
    // Past the box's typing limit, as a text set whole into it arrives: the name is what the
    // first forty characters say, so its last digit is not there to number the slots with.
    choose ({ 1, 2 });
    const auto x = juce::String::repeatedString ("x", 40);
    type (juce::String::repeatedString ("x", 100000) + "5");
    EXPECT_EQ (view->nameBox.getText(), x);
    EXPECT_EQ (namesOf ({ 1, 2 }), (std::vector<juce::String> { x, x }));
}
} // namespace
