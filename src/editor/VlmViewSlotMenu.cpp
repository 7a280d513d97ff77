/*
 * Offers the slot commands twice, as a context menu and as keys, both calling the same VlmView
 * methods. slotMenu settles the selection before it builds any label, so the texts and the
 * commands refer to the same slots. slotKey returns true when it has used a key and false to let
 * it travel on. It deals with other windows, open overlays and an unfinished carry before it looks
 * at any command.
 */
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/CommandKeys.h"

// The slot list's context menu and keys: both reach the slot commands and undo stepping.

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// Shortcut texts shown beside the items; the keys themselves are read by slotKey.
const char* const kCommand = "\xe2\x8c\x98";
const char* const kShiftCommand = "\xe2\x87\xa7\xe2\x8c\x98";
const char* const kBackspace = "\xe2\x8c\xab";

/** An item whose action reaches the view only while it still exists: the menu shows
    asynchronously and may outlive the view. */
juce::PopupMenu::Item item (const juce::String& text, const juce::String& shortcut, bool enabled, VlmView& view,
                            std::function<void (VlmView&)> action)
{
    juce::PopupMenu::Item entry (text);
    entry.setEnabled (enabled);
    entry.shortcutKeyDescription = shortcut;
    entry.setAction (
        [weak = juce::Component::SafePointer<VlmView> (&view), action = std::move (action)]
        {
            if (auto* v = weak.getComponent())
                action (*v);
        });
    return entry;
}

// Compares in upper case, so Shift or Caps Lock makes no difference. The letter passed in must
// itself be a capital.
bool isLetter (const juce::KeyPress& key, char letter)
{
    return juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode()) == (juce::juce_wchar) letter;
}
} // namespace

juce::PopupMenu VlmView::slotMenu (int rowIndex)
{
    const auto row = clampSlot (rowIndex);
    // Opening the menu on a row outside the selection selects that row alone, while a chosen row
    // keeps the whole selection. This has to come before the counts and labels below.
    if (! chosen.test ((size_t) row))
        selectSlot (row);

    // With one slot chosen the labels name it, as in "Copy Slot 3"; with three chosen they read
    // "Copy 3 Slots".
    const auto k = (int) chosen.count();
    const auto n = slotCount();
    const auto label = k < 2 ? "Slot " + juce::String (focusedSlot + 1) : juce::String (k) + " Slots";
    // Cut and Remove are greyed out when the list holds a single slot.
    const auto several = k > 1 || n > 1;

    juce::PopupMenu menu;
    // The name is empty when there is nothing to undo, and trimEnd then removes the space left
    // after the verb.
    menu.addItem (item (("Undo " + processor.getUndoName()).trimEnd(), utf8 (kCommand) + "Z", processor.canUndo(),
                        *this, [] (VlmView& v) { v.stepHistory (true, v.lane); }));
    menu.addItem (item (("Redo " + processor.getRedoName()).trimEnd(), utf8 (kShiftCommand) + "Z", processor.canRedo(),
                        *this, [] (VlmView& v) { v.stepHistory (false, v.lane); }));
    menu.addSeparator();
    menu.addItem (item ("Copy " + label, utf8 (kCommand) + "C", true, *this, [] (VlmView& v) { v.copySlots(); }));
    menu.addItem (item ("Cut " + label, utf8 (kCommand) + "X", several, *this, [] (VlmView& v) { v.cutSlots(); }));
    // Paste and Duplicate need room for at least one more slot, so both are disabled once the list
    // holds kMaxSlots.
    menu.addItem (item ("Paste After " + label, utf8 (kCommand) + "V", n <= vlm::kMaxSlots - 1 && canPasteSlots(),
                        *this, [] (VlmView& v) { v.pasteSlots(); }));
    menu.addItem (item ("Duplicate " + label, utf8 (kCommand) + "D", n < vlm::kMaxSlots, *this,
                        [] (VlmView& v) { v.duplicateSlots(); }));
    menu.addSeparator();
    // Copying a curve takes the row under the pointer even when several slots are chosen, whereas
    // pasting one goes to the whole selection. The row is captured by value for the later call.
    menu.addItem (item ("Copy Curve of Slot " + juce::String (row + 1), utf8 (kShiftCommand) + "C", true, *this,
                        [row] (VlmView& v) { v.copyCurveOf (row); }));
    const auto pasteInto = k < 2 ? "Paste Curve into Slot " + juce::String (focusedSlot + 1)
                                 : "Paste Curve into " + juce::String (k) + " Slots";
    menu.addItem (item (pasteInto, utf8 (kShiftCommand) + "V", vlm::ui::GridEditor::hasCurve(), *this,
                        [] (VlmView& v) { v.pasteCurve(); }));
    menu.addSeparator();
    menu.addItem (
        item ("Remove " + label, utf8 (kBackspace), several, *this, [] (VlmView& v) { v.removeChosen ("Remove"); }));
    menu.addSeparator();
    menu.addItem (item ("Select All", utf8 (kCommand) + "A", k < n, *this, [] (VlmView& v) { v.selectAllSlots(); }));
    return menu;
}

void VlmView::showSlotMenu (int row)
{
    auto menu = slotMenu (row);
    auto options = juce::PopupMenu::Options().withMousePosition();
    // Setting a target component also sets the target area to that component, so the mouse
    // position is applied again afterwards to keep the menu at the pointer.
    if (auto* target = rows[(size_t) clampSlot (row)].get())
        options = options.withTargetComponent (target).withMousePosition();
    menu.showMenuAsync (options);
}

bool VlmView::slotKey (const juce::KeyPress& key)
{
    if (const auto other = keyForAnotherWindow (key))
        return *other;
    if (overlayShowing().isNotEmpty())
        return false;
    // Done before any command, so a following undo or redo works from this view's selection.
    claimUndoView();

    const auto mods = key.getModifiers();
    // Where Command is its own key, Command with Ctrl is neither class; elsewhere Ctrl is Command.
    const bool command = vlm::ui::commandOnly (mods);
    // Shift is left out of this test on purpose: the arrows accept it to extend the selection, and
    // the delete keys check it themselves.
    const bool plain = ! mods.isCommandDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    const auto code = key.getKeyCode();

    if (! carried.empty())
    {
        // Other keys are swallowed during a drag, since changing the selection or the slots would
        // upset the carry. Once putDown has run, the release that follows finds nothing carried.
        if (mods.isAnyMouseButtonDown())
        {
            // The carry still hangs on the button: only Escape acts, by putting it down.
            if (code == juce::KeyPress::escapeKey)
                putDown();
            return true;
        }
        // A carry with no button down has missed its release, so it is cleared and the key then
        // acts as usual.
        putDown();
    }

    if (plain && (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey))
    {
        stepSlot (code == juce::KeyPress::upKey ? -1 : 1, mods.isShiftDown());
        return true;
    }

    // Tested before plain Command, since Shift+Command satisfies that test too and Redo would
    // otherwise run as Undo. Unknown letters return false here and do not fall through to the
    // unshifted commands.
    if (command && mods.isShiftDown())
    {
        if (isLetter (key, 'Z'))
            stepHistory (false, lane);
        else if (isLetter (key, 'V'))
            pasteCurve();
        else if (isLetter (key, 'C'))
            copyCurveOf (focusedSlot);
        else
            return false;
        return true;
    }
    if (command)
    {
        if (isLetter (key, 'A'))
            selectAllSlots();
        else if (isLetter (key, 'C'))
            copySlots();
        else if (isLetter (key, 'D'))
            duplicateSlots();
        else if (isLetter (key, 'V'))
            pasteSlots();
        else if (isLetter (key, 'X'))
            cutSlots();
        else if (isLetter (key, 'Z'))
            stepHistory (true, lane);
        else
            return false;
        return true;
    }

    if (plain && ! mods.isShiftDown() && (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey))
    {
        removeChosen ("Remove");
        return true;
    }
    // Escape narrows a multiple selection to the focused slot. With a single slot chosen it is not
    // used, so a parent can still act on it.
    if (plain && code == juce::KeyPress::escapeKey && chosen.count() >= 2)
    {
        selectSlot (focusedSlot);
        return true;
    }
    return false;
}
