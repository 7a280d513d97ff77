/*
 * Checks the way from the trigger notes picker to the processor copy. The view opens the card on
 * the focused slot's notes, a search or played notes change the card's own set, and Done writes
 * that set to the chosen slots as one undo step. Leaving by Escape or a click outside therefore
 * has nothing to take back. For learning, processBlock receives the note-ons and the picker
 * collects them on its next tick, so a test has to play first and tick afterwards.
 */
#include "PanelFixture.h"
#include "RowEvents.h"

#include "support/ScopedMiddleC.h"

#include <gtest/gtest.h>

namespace
{
using vlm::NoteSet;

class TriggerNotesApply : public vlm::test::FieldPanel
{
protected:
    /** One block into the copy with note-ons of the given notes, as a host plays them. */
    void play (std::initializer_list<int> notes)
    {
        juce::MidiBuffer midi;
        // Each note gets its own sample, 0, 1, 2 and so on, which fixes their order within the
        // block.
        int sample = 0;
        for (int note : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), sample++);
        // The buffer has no channels, as only the MIDI matters here; its 256 samples still give
        // the block its length.
        juce::AudioBuffer<float> audio (0, 256);
        copy->processBlock (audio, midi);
    }

    // Note names depend on this setting: with 3, note 60 is C3, 64 is E3 and 69 is A3. As a member
    // it holds for the whole test.
    vlm::test::ScopedMiddleC middleC { 3 };
};

TEST_F (TriggerNotesApply, TheCardOpensUnderTheTriggerFieldOnTheFocusedSlotsNotes)
{
    set (2, vlm::Field::note, 64.0f);
    choose ({ 2 });
    view->openNotePicker();
    auto& picker = view->notePicker;
    ASSERT_TRUE (picker.isVisible());
    EXPECT_EQ (picker.getBounds(), view->getLocalBounds());
    const auto trigger = view->getLocalArea (&view->triggerField, view->triggerField.getLocalBounds());
    // The card starts 24 pixels left of the field but at least 8 right of the list. The outer min
    // wins, so x is at most 292 and the 800 wide card ends by 1092. Its height shrinks likewise,
    // to end by 598.
    const int x = std::min (std::max (trigger.getX() - 24, view->listArea.getRight() + 8), 1100 - 808);
    EXPECT_EQ (picker.getCard(),
               juce::Rectangle<int> (x, trigger.getBottom() + 6, 800, std::min (323, 604 - trigger.getBottom() - 12)));
    EXPECT_EQ (picker.getNotes(), NoteSet::of (64));
    EXPECT_EQ (picker.getFirstWhite(), 35.0);
    EXPECT_EQ (picker.quickEntryField().getText(), "E3");
    EXPECT_EQ (view->stepBlockedBy(), "Close the trigger notes picker first");
}

TEST_F (TriggerNotesApply, DoneSetsTheNotesOfEveryChosenSlotAsOneStepThatUndoReverts)
{
    set (3, vlm::Field::note, 40.0f);
    set (5, vlm::Field::note, 50.0f);
    choose ({ 3, 5 });
    view->openNotePicker();
    view->notePicker.search ("C3, E3, G3");
    view->notePicker.pressDone();

    NoteSet chord;
    for (int n : { 60, 64, 67 })
        chord.add (n);
    EXPECT_EQ (copy->getTriggerNotes (3), chord);
    EXPECT_EQ (copy->getTriggerNotes (5), chord);
    // The single note field follows the chord too and holds its 60.
    EXPECT_EQ (plain (5, vlm::Field::note), 60.0f);
    EXPECT_EQ (copy->getUndoName(), "Trigger Notes on 2 Slots");

    ASSERT_TRUE (copy->undo());
    EXPECT_EQ (copy->getTriggerNotes (3), NoteSet::of (40));
    EXPECT_EQ (copy->getTriggerNotes (5), NoteSet::of (50));
}

TEST_F (TriggerNotesApply, EscapeAndAClickOutsideChangeNothing)
{
    choose ({ 1 });
    const auto before = copy->getTriggerNotes (1);
    const auto steps = stepCount();
    view->openNotePicker();
    view->notePicker.search ("C1");
    view->notePicker.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (view->notePicker.isVisible());

    view->openNotePicker();
    view->notePicker.search ("D1");
    // The point 5, 5 lies outside the card, which begins to the right of the slot list.
    view->notePicker.mouseDown (vlm::test::mouseAt (view->notePicker, { 5.0f, 5.0f }));
    EXPECT_FALSE (view->notePicker.isVisible());
    EXPECT_EQ (copy->getTriggerNotes (1), before);
    EXPECT_EQ (stepCount(), steps);
}

TEST_F (TriggerNotesApply, SlotsRemovedWhileTheCardIsOpenDropOut)
{
    choose ({ 2, 4 });
    view->openNotePicker();
    // Slot 4 moves down to index 3, so the open picker has to follow the slot and not its old
    // number. The step's name counts from one and thus says Slot 4.
    copy->removeSlots ({ 2 });
    view->notePicker.search ("A3");
    view->notePicker.pressDone();
    EXPECT_EQ (copy->getTriggerNotes (3), NoteSet::of (69));
    EXPECT_EQ (copy->getUndoName(), "Trigger Notes on Slot 4");
}

TEST_F (TriggerNotesApply, LearnTakesThePlayedNotesReplacingThenAdding)
{
    copy->prepareToPlay (48000.0, 256);
    choose ({ 0 });
    view->openNotePicker();
    auto& picker = view->notePicker;
    picker.learnButton().onClick();
    EXPECT_TRUE (copy->isLearningNotes());

    play ({ 60 });
    // The first notes learned replace the slot's own, so 60 stands alone; the 64 played next joins
    // it.
    picker.tick (0.0);
    EXPECT_EQ (picker.getNotes(), NoteSet::of (60));
    play ({ 64 });
    picker.tick (33.0);
    NoteSet both;
    both.add (60);
    both.add (64);
    EXPECT_EQ (picker.getNotes(), both);

    picker.pressDone();
    EXPECT_FALSE (copy->isLearningNotes());
    EXPECT_EQ (copy->getTriggerNotes (0), both);
}

TEST_F (TriggerNotesApply, TheViewSwitchesLearningOffWhenItGoes)
{
    view->openNotePicker();
    view->notePicker.setLearning (true);
    ASSERT_TRUE (copy->isLearningNotes());
    // Only the view goes. The copy lives on and would keep learning with no picker left to switch
    // it off.
    view.reset();
    EXPECT_FALSE (copy->isLearningNotes());
}

} // namespace
