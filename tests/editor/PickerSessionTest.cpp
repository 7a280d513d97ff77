// Both picker cards in a real editor window: opened from the field panel with clicks that go in
// through the window's peer, driven with typed keys, and finished with Return.

#include "consoles/Desks.h"
#include "editor/VlmEditor.h"
#include "editor/WindowHands.h"
#include "support/ScopedMiddleC.h"
#include "ui_kit/DesktopWindows.h"

namespace
{
class PickerSession : public vlm::test::EditorTest
{
protected:
    // The window has to be on screen and settled before a test starts: the clicks need its peer,
    // and typed keys need it to hold the keyboard focus.
    PickerSession()
    {
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
        vlm::test::showInFront (*editor);
        vlm::test::settleInFront (*editor);
    }
    ~PickerSession() override
    {
        // Closes the window while the processor it was built on still lives, then runs the message
        // loop briefly before the next test.
        editor.reset();
        vlm::test::pump (20);
    }

    vlm::test::ScopedMiddleC middleC { 3 };
    std::unique_ptr<VlmProcessor> copy = vlm::test::makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (PickerSession, TheConsolePickerOpensFromTheCcFieldAndTakesTypedEntries)
{
    auto& view = editor->view();
    copy->setDesk (vlm::desks::deskIndexOf ("ah-sq"));
    copy->followConcertDesk();
    view.applyPicks ({ 0 }, { { 0, 1, 4, 3, -1, -1 }, { 0, 2, 4, 3, -1, -1 }, { 0, 3, 4, 3, -1, -1 } }, false);
    view.confirm.firstButton().onClick();
    // The field takes over the console's label in a polling pass; without it the click below could
    // meet a field that still shows a plain CC number.
    view.pollNow();
    ASSERT_TRUE (view.ccShowsDesk);
    vlm::test::Hands hands { *editor->getPeer() };

    hands.click (view.ccField);
    auto& picker = view.deskPicker;
    ASSERT_TRUE (picker.isVisible());
    EXPECT_TRUE (picker.quickEntryField().hasKeyboardFocus (false));
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 1, 2, 3 }));
    vlm::test::keepPicture (*editor, "console-picker.png");

    hands.type ("in 7 fader");
    // The typed words replace all three picks with a single one, and the picker holds it before
    // Return is pressed. Return then closes the card and leaves the same pick on slot 0.
    EXPECT_EQ (picker.currentPick(), (vlm::desks::Pick { 0, 7, 0, 1, -1, -1 }));
    hands.key (juce::KeyPress::returnKey);
    EXPECT_FALSE (picker.isVisible());
    EXPECT_EQ (copy->getDeskPick (0), (vlm::desks::Pick { 0, 7, 0, 1, -1, -1 }));
    EXPECT_EQ (copy->getUndoName(), "Console Control on Slot 1");
    EXPECT_TRUE (view.list.hasKeyboardFocus (true));
}

TEST_F (PickerSession, TheNotePickerOpensFromTheTriggerFieldAndTakesTypedNotes)
{
    auto& view = editor->view();
    vlm::NoteSet chord;
    // Nineteen notes in three unbroken runs, 48 to 52, 55 alone and 60 to 72, which is why three
    // bars are expected below.
    for (int note : { 48, 49, 50, 51, 52, 55, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72 })
        chord.add (note);
    copy->setTriggerNotes (0, chord);
    view.pollNow();
    ASSERT_TRUE (view.triggerShowsNotes);
    vlm::test::Hands hands { *editor->getPeer() };

    hands.click (view.triggerField);
    auto& picker = view.notePicker;
    ASSERT_TRUE (picker.isVisible());
    EXPECT_EQ (picker.getNotes(), chord);
    EXPECT_EQ (picker.barsShown().size(), 3u);
    vlm::test::keepPicture (*editor, "note-picker.png");

    // The field's text was selected on opening: typing replaces it.
    hands.type ("C1 to E1");
    // With note 60 as C3, C1 is 36 and E1 is 40: five notes, and none of the nineteen from before
    // is left.
    EXPECT_EQ (picker.getNotes().lowest(), 36);
    EXPECT_EQ (picker.getNotes().size(), 5);
    hands.key (juce::KeyPress::returnKey);
    EXPECT_FALSE (picker.isVisible());
    EXPECT_EQ (copy->getTriggerNotes (0).size(), 5);
    EXPECT_EQ (copy->getUndoName(), "Trigger Notes on Slot 1");
}
