/*
 * Checks undo and redo as the view carries them out for the header, the keys, the lane and the
 * tempo window. A step is refused with a reason while stepBlockedBy returns one; otherwise the
 * copy's history moves, the choice and focus stored with the step come back, and the editor that
 * was asked says the outcome. The fixture makes one step with slots 4 to 6 chosen and then selects
 * slot 0, so a step that went through shows in both the value and the choice.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

namespace
{
using vlm::test::makeCopy;

const juce::ModifierKeys kShift (juce::ModifierKeys::shiftModifier);
// In JUCE this is Command on a Mac and Control on other systems, so the key presses below suit
// either.
const juce::ModifierKeys kCommand (juce::ModifierKeys::commandModifier);
const juce::ModifierKeys kShiftCommand (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);

/** Eight slots S0..S7, the view claiming the undo selection, and one "CC" step made on slot 5
    while 4..6 were chosen with 5 focused. */
class UndoStepping : public vlm::test::EditorTest
{
protected:
    UndoStepping()
    {
        copy->setSlotCount (8);
        for (int i = 0; i < 8; ++i)
            copy->setSlotName (i, "S" + juce::String (i));
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
        // Claimed before the choosing and the step, so that the step is stored with this view's
        // choice.
        view->claimUndoView();
        // The Shift-click chooses 4 to 6 but leaves the focus on 6. Taking 5 out and adding it
        // again puts the focus in the middle, where it can't be mistaken for either end of the
        // range.
        view->selectSlot (4);
        view->clickSlot (6, kShift);
        view->clickSlot (5, kCommand); // 5 leaves the choice ...
        view->clickSlot (5, kCommand); // ... and comes back focused
        EXPECT_EQ (view->focusedSlot, 5);
        ccStep();
        // Moves the choice away after the step, so that an undo has something to bring back.
        view->selectSlot (0);
    }

    void ccStep()
    {
        // The order matters: the step is opened, the field is watched while it still has its old
        // value, and only then is it written and the step closed.
        copy->beginStep ("CC");
        copy->watchValues ({ 5 }, { vlm::Field::cc });
        vlm::test::writeField (*copy, 5, vlm::Field::cc, 0.5f);
        copy->endStep();
    }

    int cc() const { return copy->getSlotSettings (5).ccNumber; }

    std::unique_ptr<VlmProcessor> copy = makeCopy();
    // Declared after the copy and so destroyed before it, as the view works on that copy.
    std::unique_ptr<VlmView> view;
};
} // namespace

TEST_F (UndoStepping, EveryPlaceThatAsksSaysTheOutcomeInItsOwnEditor)
{
    struct Case
    {
        const char* what;
        std::function<void (VlmView&)> undo, redo;
        bool tempoWindow; // the tempo window's editor says it, else the lane
    };
    // Turns a key press into a function for the table. The press is captured by value because the
    // returned function outlives this call.
    const auto key = [] (juce::KeyPress k) { return [k] (VlmView& v) { v.list.onKey (k); }; };
    const std::vector<Case> cases {
        { "header", [] (VlmView& v) { v.stepFromHeader (true); }, [] (VlmView& v) { v.stepFromHeader (false); },
          false },
        { "keys", key (juce::KeyPress ('z', kCommand, 'z')), key (juce::KeyPress ('z', kShiftCommand, 'Z')), false },
        { "lane", [] (VlmView& v) { v.lane.undo(); }, [] (VlmView& v) { v.lane.redo(); }, false },
        { "tempo window", [] (VlmView& v) { v.tempoCard->tempoEditor().undo(); },
          [] (VlmView& v) { v.tempoCard->tempoEditor().redo(); }, true },
    };
    // The value after the CC step: an undo has to leave it and a redo has to return to it.
    const auto changed = cc();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& sayer = c.tempoWindow ? view->tempoCard->tempoEditor() : view->lane;
        auto& other = c.tempoWindow ? view->lane : view->tempoCard->tempoEditor();
        // Cleared because an earlier case may have spoken there: when the tempo window's turn
        // comes, the lane still says "Nothing to redo".
        other.say ({}, false);

        c.undo (*view);
        EXPECT_EQ (sayer.statusText(), "Undone: CC");
        EXPECT_FALSE (sayer.statusIsWarning());
        EXPECT_NE (cc(), changed);
        EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 4, 5, 6 }));
        EXPECT_EQ (view->focusedSlot, 5);
        EXPECT_EQ (view->anchorSlot, 5);

        // Setting the slot count and names left no steps in the history, so it is empty after one
        // undo.
        c.undo (*view);
        EXPECT_EQ (sayer.statusText(), "Nothing to undo");

        // Another slot is selected first, so the focus on 5 below can only come from the redo.
        view->selectSlot (1);
        c.redo (*view);
        EXPECT_EQ (sayer.statusText(), "Redone: CC");
        EXPECT_EQ (cc(), changed);
        EXPECT_EQ (view->focusedSlot, 5);
        c.redo (*view);
        EXPECT_EQ (sayer.statusText(), "Nothing to redo");
        EXPECT_TRUE (other.statusText().isEmpty());
        // The redo restored the value and this restores the choice, so the next case starts where
        // this one did.
        view->selectSlot (0);
    }
}

TEST_F (UndoStepping, AnOpenCardPickerOrFieldDragRefusesWithItsReasonAndChangesNothing)
{
    struct Case
    {
        // A pointer to the hook's member, so that one loop can switch on a different overlay in
        // each case.
        std::function<bool()> VlmView::OpenOverlays::*showing;
        const char* reason;
    };
    const std::vector<Case> cases {
        { &VlmView::OpenOverlays::consolePicker, "Close the console picker first" },
        { &VlmView::OpenOverlays::triggerNotesPicker, "Close the trigger notes picker first" },
        { &VlmView::OpenOverlays::confirmationCard, "Answer the question first" },
        { &VlmView::OpenOverlays::reportCard, "Close the report first" },
        { &VlmView::OpenOverlays::updateCard, "Close the update window first" },
        { &VlmView::OpenOverlays::whatsNewCard, "Close What's New first" },
    };
    const auto changed = cc();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reason);
        // Removes the hook of the case before, so that only this one can give the reason.
        view->overlays = {};
        view->overlays.*c.showing = [] { return true; };
        EXPECT_EQ (view->stepBlockedBy(), juce::String (c.reason));
        view->stepFromHeader (true);
        EXPECT_EQ (view->lane.statusText(), juce::String (c.reason));
        EXPECT_FALSE (view->lane.statusIsWarning());
        view->tempoCard->tempoEditor().undo();
        EXPECT_EQ (view->tempoCard->tempoEditor().statusText(), juce::String (c.reason));
        EXPECT_EQ (cc(), changed);
        // A step that went through would have brought back 4, 5 and 6.
        EXPECT_EQ (view->chosenSlots(), std::vector<int> { 0 });
    }

    // The first that shows gives the reason.
    view->overlays = {};
    view->overlays.whatsNewCard = [] { return true; };
    view->overlays.triggerNotesPicker = [] { return true; };
    // The hooks were set in the opposite order, so the reason follows the view's own order of
    // asking.
    EXPECT_EQ (view->stepBlockedBy(), "Close the trigger notes picker first");

    // A field drag refuses only while the button is held.
    view->overlays = {};
    view->overlays.fieldDragged = [] { return true; };
    EXPECT_EQ (view->stepBlockedBy(), "");
    windows.buttonDown = true;
    EXPECT_EQ (view->stepBlockedBy(), "Let go of the drag first");
    view->lane.undo();
    EXPECT_EQ (view->lane.statusText(), "Let go of the drag first");
    EXPECT_EQ (cc(), changed);
    // The button is still down here, which alone refuses nothing: it takes a reported drag and a
    // held button together.
    view->overlays.fieldDragged = [] { return false; };
    EXPECT_EQ (view->stepBlockedBy(), "");
    view->lane.undo();
    windows.buttonDown = false;
    EXPECT_EQ (view->lane.statusText(), "Undone: CC");
    EXPECT_NE (cc(), changed);
}

TEST_F (UndoStepping, UndoClosesTheOpenChosenSlotsStepFirstAndUndoesIt)
{
    copy->beginStep ("Channel on Slot 1");
    copy->watchValues ({ 0 }, { vlm::Field::ch });
    vlm::test::writeField (*copy, 0, vlm::Field::ch, 1.0f);
    // The step above was begun but not ended; this flag tells the view that it is open and has to
    // be closed.
    view->chosenEditOpen = true;
    const auto channel = copy->getSlotSettings (0).midiChannel;

    view->lane.undo();
    EXPECT_FALSE (view->chosenEditOpen);
    EXPECT_EQ (view->lane.statusText(), "Undone: Channel on Slot 1");
    EXPECT_NE (copy->getSlotSettings (0).midiChannel, channel);
    // With the channel step gone, CC is on top again, so the undo took back just one step.
    EXPECT_EQ (copy->getUndoName(), "CC");
}

TEST_F (UndoStepping, UndoOfAMoveBringsTheChoiceBackAndTheLaneKeepsItsViewForTheSameSlot)
{
    view->selectSlot (1);
    view->clickSlot (3, kShift); // 1..3, 3 focused
    const auto names = vlm::test::slotNames (*copy);
    // Slots 1 to 3 go in front of slot 7. The order becomes S0, S4, S5, S6, S1, S2, S3, S7, which
    // puts the focused S3 at 6.
    view->moveChosen (7);
    ASSERT_EQ (copy->getUndoName(), "Move 3 Slots");
    ASSERT_EQ (copy->getSlotName (6), "S3");
    ASSERT_EQ (view->focusedSlot, 6);

    // The undo moves the lane from slot 6 to slot 3, but both numbers mean S3, so this count must
    // not rise.
    const auto resets = view->lane.getViewResets();
    view->lane.undo();
    EXPECT_EQ (view->lane.statusText(), "Undone: Move 3 Slots");
    EXPECT_EQ (vlm::test::slotNames (*copy), names);
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (view->focusedSlot, 3);
    EXPECT_EQ (view->lane.getSlot(), 3);
    EXPECT_EQ (view->lane.getViewResets(), resets); // S3 again: the lane keeps its view
    EXPECT_TRUE (view->rows[2]->chosen);
    EXPECT_TRUE (view->rows[3]->focused);

    // Another slot in focus before the redo: the lane shows the returning slot afresh.
    view->selectSlot (0);
    const auto before = view->lane.getViewResets();
    view->lane.redo();
    EXPECT_EQ (view->lane.statusText(), "Redone: Move 3 Slots");
    EXPECT_EQ (copy->getSlotName (6), "S3");
    EXPECT_GT (view->lane.getViewResets(), before);
}

TEST_F (UndoStepping, TheHeaderLetsThePresetsBrowserTakeTheFocusWhenItShows)
{
    int asked = 0;
    // Counts the calls: the header has to ask once, and the undo goes ahead even though the answer
    // is true.
    view->overlays.presetsBrowserTakesFocus = [&asked]
    {
        ++asked;
        return true;
    };
    view->stepFromHeader (true);
    EXPECT_EQ (asked, 1);
    EXPECT_EQ (view->lane.statusText(), "Undone: CC");
}

TEST_F (UndoStepping, ShowStepChoosesOnlySlotsThatStillExistAndFollowsTheAutomationsBrowser)
{
    int followed = -1;
    view->overlays.automationsBrowserFollow = [&followed] (int slot) { followed = slot; };
    vlm::undo::View stored;
    // Only slots 0 to 7 exist, so 12 drops out of the choice and the focus comes down to 7.
    stored.focused = 12;
    stored.chosen.set (2);
    stored.chosen.set (7);
    stored.chosen.set (12);
    view->showStep (stored, true, 0);
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 2, 7 }));
    EXPECT_EQ (view->focusedSlot, 7);
    // The browser is given the corrected slot, not the stored 12; the -1 at the start would show
    // that it was not called.
    EXPECT_EQ (followed, 7);
}
