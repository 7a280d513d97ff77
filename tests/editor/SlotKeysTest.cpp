/*
 * Sends key presses to the slot list and runs items of the slot menu, checking that both reach the
 * same commands on the chosen slots. One prepared state serves as the start: its slots, history,
 * choice and two clipboards hold distinct values, so an unwanted side effect shows up as a changed
 * value. Keys go straight to the list's handler, whose result says whether the key was taken or
 * left for others. Menus are read as plain lines of text, shortcut and enabled state, and their
 * actions are called directly, without opening a window.
 */
#include "curve_view/Clipboard.h"
#include "editor/EditorFixture.h"
#include "editor/SlotClipboard.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

namespace
{
using vlm::test::makeCopy;

const juce::ModifierKeys kShift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kCommand (juce::ModifierKeys::commandModifier);
const juce::ModifierKeys kShiftCommand (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kAlt (juce::ModifierKeys::altModifier);

juce::String utf8 (const char* text)
{
    // JUCE expects plain ASCII when a String is made from a char pointer, so text with other
    // symbols has to go through fromUTF8.
    return juce::String::fromUTF8 (text);
}

/** Six slots S0..S5 with 2..4 chosen and 4 focused, one "CC" step to undo, one slot named "Clip"
    on the slot clipboard and slot 0's ramp from 20 on the curve clipboard. */
class SlotKeys : public vlm::test::EditorTest
{
protected:
    SlotKeys() { prepare(); }

    /** A fresh copy and view in the state above. */
    void prepare()
    {
        // The view works on the old processor, which the next line destroys, so the view has to go
        // first.
        view.reset();
        copy = makeCopy();
        copy->setSlotCount (6);
        for (int i = 0; i < 6; ++i)
            copy->setSlotName (i, "S" + juce::String (i));
        copy->setParam (0, vlm::Field::start, 20.0f);
        // Slot 4 will have the focus, so copying its curve changes the clipboard's first value
        // from 20 to 77 and cannot be mistaken for the curve already there.
        copy->setParam (4, vlm::Field::start, 77.0f);
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
        view->claimUndoView();

        auto clip = copy->copyOfSlot (5);
        // The new name tells a pasted slot from S5, which it was copied from.
        clip.name = "Clip";
        vlm::ui::slotClipboard() = { clip };
        vlm::ui::clipboard() = {};
        vlm::ui::GridEditor::copyCurveOf (*copy, 0);

        // The step is recorded before the choice below is made, while the new view still has slot
        // 0 chosen. Undoing it therefore brings back the choice { 0 }, which the undo case relies
        // on.
        copy->beginStep ("CC");
        copy->watchValues ({ 0 }, { vlm::Field::cc });
        vlm::test::writeField (*copy, 0, vlm::Field::cc, 0.5f);
        copy->endStep();

        view->selectSlot (2);
        // The Shift click stretches the choice from 2 to 4 and leaves the focus on 4, where the
        // arrow keys start.
        view->clickSlot (4, kShift);
    }

    bool press (const juce::KeyPress& key) { return view->list.onKey (key); }

    std::unique_ptr<VlmProcessor> copy;
    std::unique_ptr<VlmView> view;
};
} // namespace

TEST_F (SlotKeys, EachKeyRunsItsCommandOnTheChosenSlots)
{
    // A case gives the whole state after the key, not just what should change, so a copy that
    // added a step or a key that also touched a clipboard would fail.
    struct Case
    {
        const char* what;
        juce::KeyPress key;
        bool handled;
        int count;
        std::vector<int> chosen;
        const char* undoName;
        size_t clipboardSize;
        const char* status;
        float curveStart; // the curve clipboard's first value
    };
    // The choice when a key leaves it alone. Commands that insert place their slots after 4: one
    // pasted slot is at 5, three duplicates are at 5 to 7. Removing 2 to 4 leaves S0, S1 and S5,
    // with index 2 chosen.
    const std::vector<int> start { 2, 3, 4 };
    const auto bs = juce::KeyPress::backspaceKey;
    // clang-format off
    const std::vector<Case> cases {
        { "up", juce::KeyPress (juce::KeyPress::upKey), true, 6, { 3 }, "CC", 1, "", 20.0f },
        { "shift down extends", juce::KeyPress (juce::KeyPress::downKey, kShift, 0),
          true, 6, { 2, 3, 4, 5 }, "CC", 1, "", 20.0f },
        { "alt up is not plain", juce::KeyPress (juce::KeyPress::upKey, kAlt, 0),
          false, 6, start, "CC", 1, "", 20.0f },
        { "select all", juce::KeyPress ('a', kCommand, 'a'), true, 6, { 0, 1, 2, 3, 4, 5 }, "CC", 1, "", 20.0f },
        { "copy", juce::KeyPress ('C', kCommand, 0), true, 6, start, "CC", 3, "", 20.0f },
        { "duplicate", juce::KeyPress ('d', kCommand, 'd'), true, 9, { 5, 6, 7 }, "Duplicate 3 Slots", 1, "", 20.0f },
        { "paste after", juce::KeyPress ('V', kCommand, 0), true, 7, { 5 }, "Paste Slot", 1, "", 20.0f },
        { "cut", juce::KeyPress ('x', kCommand, 'x'), true, 3, { 2 }, "Cut 3 Slots", 3, "", 20.0f },
        { "undo restores the step's choice", juce::KeyPress ('z', kCommand, 'z'),
          true, 6, { 0 }, "", 1, "Undone: CC", 20.0f },
        { "redo", juce::KeyPress ('Z', kShiftCommand, 0), true, 6, start, "CC", 1, "Nothing to redo", 20.0f },
        { "copy curve", juce::KeyPress ('c', kShiftCommand, 'C'), true, 6, start, "CC", 1, "", 77.0f },
        { "paste curve", juce::KeyPress ('v', kShiftCommand, 'V'),
          true, 6, start, "Paste Curve into 3 Slots", 1, "", 20.0f },
        { "backspace", juce::KeyPress (bs), true, 3, { 2 }, "Remove 3 Slots", 1, "", 20.0f },
        { "delete", juce::KeyPress (juce::KeyPress::deleteKey), true, 3, { 2 }, "Remove 3 Slots", 1, "", 20.0f },
        { "shift backspace", juce::KeyPress (bs, kShift, 0), false, 6, start, "CC", 1, "", 20.0f },
        { "command backspace", juce::KeyPress (bs, kCommand, 0), false, 6, start, "CC", 1, "", 20.0f },
        { "escape collapses", juce::KeyPress (juce::KeyPress::escapeKey), true, 6, { 4 }, "CC", 1, "", 20.0f },
        { "other command key", juce::KeyPress ('q', kCommand, 'q'), false, 6, start, "CC", 1, "", 20.0f },
        { "other shift command key", juce::KeyPress ('a', kShiftCommand, 'A'), false, 6, start, "CC", 1, "", 20.0f },
        { "command with alt", juce::KeyPress ('c', juce::ModifierKeys (kCommand.getRawFlags() | kAlt.getRawFlags()), 'c'),
          false, 6, start, "CC", 1, "", 20.0f },
        { "a plain letter", juce::KeyPress ('x', {}, 'x'), false, 6, start, "CC", 1, "", 20.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cutting, undoing and pasting change the slots, history and clipboards, so each case
        // needs a new start.
        prepare();
        EXPECT_EQ (press (c.key), c.handled);
        EXPECT_EQ (copy->getSlotCount(), c.count);
        EXPECT_EQ (view->chosenSlots(), c.chosen);
        EXPECT_EQ (copy->getUndoName(), juce::String (c.undoName));
        EXPECT_EQ (vlm::ui::slotClipboard().size(), c.clipboardSize);
        EXPECT_EQ (view->lane.statusText(), juce::String (c.status));
        EXPECT_EQ (vlm::ui::clipboard().automation.clip.points[0].value, c.curveStart);
    }
}

TEST_F (SlotKeys, EscapeWithOneChosenSlotIsLeftToTheHost)
{
    // With several slots chosen, Escape reduces them to the focused one. With a single slot there
    // is nothing to reduce, so the key is refused and can travel on.
    view->selectSlot (3);
    EXPECT_FALSE (press (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 3 });
}

TEST_F (SlotKeys, AKeyDuringACarryPutsItDownFirstOrIsSwallowedWhileTheButtonHolds)
{
    // Slot 3 is inside the choice, so lifting it keeps 2 to 4 chosen. Positions are measured down
    // the list: the first is 10 pixels below the top of row 3, the second the middle of row 5.
    const auto lift = [this]
    {
        view->grabSlot (3);
        view->carrySlots (3.0f * VlmView::kRowHeight + 10.0f);
        view->carrySlots (5.5f * VlmView::kRowHeight);
        // A failed ASSERT returns from the lambda only, not from the test.
        ASSERT_FALSE (view->carried.empty());
    };
    // The key press itself carries the mouse button flag, so no real button has to be held.
    const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);

    lift();
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::upKey, held, 0)));
    EXPECT_FALSE (view->carried.empty());
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 2, 3, 4 })); // swallowed
    // Commands are swallowed too: the cut is reported as handled, yet the six slots stay.
    EXPECT_TRUE (press (juce::KeyPress ('x', juce::ModifierKeys (held.getRawFlags() | kCommand.getRawFlags()), 'x')));
    EXPECT_EQ (copy->getSlotCount(), 6);
    // Escape is the exception to the swallowing: it ends the carry even with the button down.
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::escapeKey, held, 0)));
    EXPECT_TRUE (view->carried.empty());
    EXPECT_EQ (vlm::test::slotNames (*copy)[3], "S3"); // put down, not moved

    // Without a button the carry goes down and the key has its usual effect.
    lift();
    // The focus is still on 4, so the arrow moves the choice to 5 once the carry has ended.
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_TRUE (view->carried.empty());
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 5 });
    EXPECT_EQ (vlm::test::slotNames (*copy)[3], "S3");
}

TEST_F (SlotKeys, NoKeyIsTakenWhileACardOrPickerShows)
{
    bool showing = true;
    // The callback reads the flag at the time of the key press, so clearing it below is enough to
    // let keys through again.
    view->overlays.confirmationCard = [&showing] { return showing; };
    EXPECT_FALSE (press (juce::KeyPress ('z', kCommand, 'z')));
    EXPECT_FALSE (press (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (copy->getUndoName(), "CC");
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 2, 3, 4 }));
    showing = false;
    EXPECT_TRUE (press (juce::KeyPress ('z', kCommand, 'z')));
    // The step "CC" was the only one in the history, so one working undo empties it.
    EXPECT_FALSE (copy->canUndo());
}

//==============================================================================
namespace
{
// One menu entry reduced to what the tests compare. A separator is an entry with empty texts that
// is not enabled.
struct Line
{
    juce::String text, shortcut;
    bool enabled;
    bool operator== (const Line&) const = default;
};

// GoogleTest uses this operator to print a line when a comparison fails, so it has to be in the
// same namespace as the type.
std::ostream& operator<< (std::ostream& out, const Line& line)
{
    return out << (line.text.isEmpty() ? juce::String ("----")
                                       : line.text + " [" + line.shortcut + "] " + (line.enabled ? "on" : "off"));
}

std::vector<Line> linesOf (const juce::PopupMenu& menu)
{
    std::vector<Line> lines;
    // The iterator stands before the first item, so next() has to succeed before getItem() is
    // called. It does not go into submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators get fixed values here, so they compare equal whatever the item itself says
        // about being enabled.
        if (item.isSeparator)
            lines.push_back ({ {}, {}, false });
        else
            lines.push_back ({ item.text, item.shortcutKeyDescription, item.isEnabled });
    }
    return lines;
}

// Finds an item by its exact text, so running an action also checks its wording. The function is
// returned by value and can be called after the menu is gone.
std::function<void()> actionOf (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().action;
    ADD_FAILURE() << "no item " << text;
    // The failure above does not stop the test, and calling an empty std::function would throw, so
    // the caller gets one that does nothing.
    return [] {};
}
} // namespace

TEST_F (SlotKeys, TheSlotMenuNamesTheChosenSlotsWithShortcutsAndEnablesWhatCanRun)
{
    const auto cmd = utf8 ("\xe2\x8c\x98");
    const auto shiftCmd = utf8 ("\xe2\x87\xa7\xe2\x8c\x98");
    const Line sep { {}, {}, false };

    // A right-click on a chosen row keeps the choice.
    const auto several = linesOf (view->slotMenu (3));
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 2, 3, 4 }));
    // Copying a curve concerns the clicked row alone, index 3 and so "Slot 4", while pasting a
    // curve covers the three chosen slots. Redo is off and has no step name because nothing has
    // been undone yet.
    const std::vector<Line> forThree {
        { "Undo CC", cmd + "Z", true },
        { "Redo", shiftCmd + "Z", false },
        sep,
        { "Copy 3 Slots", cmd + "C", true },
        { "Cut 3 Slots", cmd + "X", true },
        { "Paste After 3 Slots", cmd + "V", true },
        { "Duplicate 3 Slots", cmd + "D", true },
        sep,
        { "Copy Curve of Slot 4", shiftCmd + "C", true },
        { "Paste Curve into 3 Slots", shiftCmd + "V", true },
        sep,
        { "Remove 3 Slots", utf8 ("\xe2\x8c\xab"), true },
        sep,
        { "Select All", cmd + "A", true },
    };
    EXPECT_EQ (several, forThree);

    // On an unchosen row it chooses that row alone; empty clipboards disable the pastes.
    vlm::ui::slotClipboard().clear();
    // Copied points do not count as a curve, so this kind turns the curve paste off.
    vlm::ui::clipboard().kind = vlm::ui::Clipboard::copiedPoints;
    // The undo moves "CC" from the Undo item to the Redo item and leaves Undo without a name.
    ASSERT_TRUE (copy->undo().has_value());
    const auto one = linesOf (view->slotMenu (0));
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 0 });
    EXPECT_EQ (view->focusedSlot, 0);
    // The indexes below follow the order of the list above, separators included, so the sizes have
    // to match first.
    ASSERT_EQ (one.size(), forThree.size());
    EXPECT_EQ (one[0], (Line { "Undo", cmd + "Z", false }));
    EXPECT_EQ (one[1], (Line { "Redo CC", shiftCmd + "Z", true }));
    EXPECT_EQ (one[3].text, "Copy Slot 1");
    EXPECT_EQ (one[5], (Line { "Paste After Slot 1", cmd + "V", false }));
    EXPECT_EQ (one[8].text, "Copy Curve of Slot 1");
    EXPECT_EQ (one[9], (Line { "Paste Curve into Slot 1", shiftCmd + "V", false }));
    EXPECT_EQ (one[11], (Line { "Remove Slot 1", utf8 ("\xe2\x8c\xab"), true }));
}

TEST_F (SlotKeys, TheSlotMenuFollowsTheSlotLimitAndTheLastSlot)
{
    // The slot clipboard holds one slot, so pasting needs room for one: it is on at 255 and off at
    // 256, as is duplicating. A single slot cannot be cut or removed, but four chosen out of four
    // can, since one reset slot then remains. Select All is off when nothing is left to add, which
    // is also so for a list of one.
    struct Case
    {
        int count;
        bool all; // every slot chosen
        bool cut, paste, duplicate, remove, selectAll;
    };
    const std::vector<Case> cases {
        { 1, false, false, true, true, false, false },
        { 255, false, true, true, true, true, true },
        { 256, false, true, false, false, true, true },
        { 4, true, true, true, true, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.count);
        copy->setSlotCount (c.count);
        // The count was changed on the processor, so the view needs a tick before a slot is chosen
        // and the menu built.
        view->timerCallback();
        view->selectSlot (0);
        if (c.all)
            view->selectAllSlots();
        const auto lines = linesOf (view->slotMenu (0));
        ASSERT_EQ (lines.size(), 14u);
        EXPECT_EQ (lines[4].enabled, c.cut);
        EXPECT_EQ (lines[5].enabled, c.paste);
        EXPECT_EQ (lines[6].enabled, c.duplicate);
        EXPECT_EQ (lines[11].enabled, c.remove);
        EXPECT_EQ (lines[13].enabled, c.selectAll);
        // Copying a slot or its curve needs neither room nor a second slot, so both stay on in
        // these cases.
        EXPECT_TRUE (lines[3].enabled);
        EXPECT_TRUE (lines[8].enabled);
    }
}

TEST_F (SlotKeys, TheSlotMenusActionsRunTheirCommandsAndNothingOnceTheViewIsGone)
{
    auto menu = view->slotMenu (3);
    // Duplicating 2 to 4 adds copies at 5 to 7 and moves the choice onto them, so the next menu
    // can be asked for on row 5 without changing the choice.
    actionOf (menu, "Duplicate 3 Slots")();
    EXPECT_EQ (copy->getSlotCount(), 9);
    EXPECT_EQ (copy->getUndoName(), "Duplicate 3 Slots");

    actionOf (view->slotMenu (5), "Undo Duplicate 3 Slots")();
    EXPECT_EQ (copy->getSlotCount(), 6);
    EXPECT_EQ (view->lane.statusText(), "Undone: Duplicate 3 Slots");
    // The step brings back the choice it was made with, not the one from just before the undo.
    EXPECT_EQ (view->chosenSlots(), (std::vector<int> { 2, 3, 4 }));

    actionOf (view->slotMenu (3), "Redo Duplicate 3 Slots")();
    EXPECT_EQ (view->lane.statusText(), "Redone: Duplicate 3 Slots");
    EXPECT_EQ (copy->getSlotCount(), 9);

    view->selectSlot (1);
    actionOf (view->slotMenu (1), "Copy Slot 2")();
    ASSERT_EQ (vlm::ui::slotClipboard().size(), 1u);
    EXPECT_EQ (vlm::ui::slotClipboard()[0].name, "S1");
    actionOf (view->slotMenu (1), "Copy Curve of Slot 2")();
    // The start of slot 1 was never set, so its 0 replaces the 20 that was on the curve clipboard.
    EXPECT_EQ (vlm::ui::clipboard().automation.clip.points[0].value, 0.0f);
    // The pasted S1 goes to index 2 and makes ten slots; removing it again lets S2 return to that
    // index and leaves the nine cut below.
    actionOf (view->slotMenu (1), "Paste After Slot 2")();
    EXPECT_EQ (copy->getSlotName (2), "S1");
    actionOf (view->slotMenu (2), "Remove Slot 3")();
    EXPECT_EQ (copy->getSlotName (2), "S2");
    actionOf (view->slotMenu (0), "Select All")();
    EXPECT_EQ (view->chosen.count(), (size_t) copy->getSlotCount());
    actionOf (view->slotMenu (0), "Cut 9 Slots")();
    EXPECT_EQ (copy->getSlotCount(), 1);

    // The menu shows asynchronously: an item chosen after the view closed does nothing.
    const auto count = copy->getSlotCount();
    // The action is kept beyond both its menu and its view. The processor lives on, so the count
    // can still show whether calling it did anything.
    auto late = actionOf (view->slotMenu (0), "Duplicate Slot 1");
    view.reset();
    late();
    EXPECT_EQ (copy->getSlotCount(), count);
}
