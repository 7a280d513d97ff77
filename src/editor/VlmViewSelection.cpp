/*
 * Keeps the set of chosen slots, the focused slot and the anchor that ranges grow from, and turns
 * clicks, keys, drags and triggers into changes of them. Changes of focus go through focusSlot,
 * which rebinds the rest of the view; changes that leave the focus alone call showChosen directly.
 * A carry runs from grabSlot through carrySlots to dropSlots, and a non-empty carried list is what
 * marks it as active. Switch edits and moves are wrapped in undo steps, so each beginStep here
 * needs its endStep. followTrigger lets a started slot take the selection, but waits while
 * followHeld says the user is busy.
 */
#include "editor/MouseHeld.h"
#include "editor/VlmView.h"

#include "model/Preferences.h"
#include "processor/VlmProcessor.h"
#include "state/UndoMoves.h"

namespace
{
// The braces reach the iterator-range constructor, since iterators do not convert to int32_t; the
// order is kept.
std::vector<int32_t> asIndices (const std::vector<int>& slots)
{
    return { slots.begin(), slots.end() };
}
} // namespace

// The result is in ascending order and never empty, because the focused slot stands in when
// nothing is chosen. dropSlots relies on that fixed order when it compares this list with the one
// taken at the grab.
std::vector<int> VlmView::chosenSlots() const
{
    std::vector<int> slots;
    for (int i = 0; i < vlm::kMaxSlots; ++i)
        if (chosen.test ((size_t) i))
            slots.push_back (i);
    if (slots.empty())
        slots.push_back (focusedSlot);
    return slots;
}

// Slot numbers are zero-based inside and one-based in step names: {4} gives "Move Slot 5", while
// {4, 6} gives "Move 2 Slots".
juce::String VlmView::slotsStep (const juce::String& verb, const std::vector<int>& slots)
{
    if (slots.size() == 1)
        return verb + " Slot " + juce::String (slots.front() + 1);
    return verb + " " + juce::String ((int) slots.size()) + " Slots";
}

juce::String VlmView::switchStep (const std::vector<int>& slots, bool on)
{
    return slotsStep ("Switch", slots) + (on ? " On" : " Off");
}

void VlmView::selectSlot (int slot)
{
    chosen.reset();
    const auto i = clampSlot (slot);
    chosen.set ((size_t) i);
    anchorSlot = i;
    focusSlot (i, false);
}

// Adds the slot to chosen but clears nothing, so callers must prepare chosen and anchorSlot first.
// With keepLaneView the lane and tempo card follow the slot to its new index, as after a move,
// instead of being set to a different slot.
void VlmView::focusSlot (int slot, bool keepLaneView)
{
    // Starts up to this moment count as seen, so followTrigger cannot pull the focus back to a
    // slot that started before the user's choice.
    triggerSeen = startedCount();
    focusedSlot = clampSlot (slot);
    chosen.set ((size_t) focusedSlot);
    showChosen();
    scrollToSelected();
    bindSlot();
    if (keepLaneView)
        lane.followSlot (focusedSlot);
    else
        lane.setSlot (focusedSlot);
    tempoCard->follow (focusedSlot, keepLaneView);
    laneTools.refresh();
    if (overlays.automationsBrowserFollow)
        overlays.automationsBrowserFollow (focusedSlot);
    repaint();
}

// Call this after any change to chosen or focusedSlot. It brings the rows and the name box in line
// and hands the same pair to the processor, so undo works with the selection on screen.
void VlmView::showChosen()
{
    markRows();
    armNameBox();
    repaint (panelArea.withHeight (26));
    vlm::undo::View view;
    view.focused = focusedSlot;
    view.chosen = chosen;
    processor.setUndoView (view, this);
}

// Scrolls by the least amount that brings the whole row into view, and not at all when it is
// already visible. The horizontal position is kept.
void VlmView::scrollToSelected()
{
    const auto top = focusedSlot * kRowHeight;
    const auto bottom = top + kRowHeight;
    const auto visibleTop = viewport.getViewPositionY();
    const auto visibleBottom = visibleTop + viewport.getViewHeight();
    if (top < visibleTop)
        viewport.setViewPosition (viewport.getViewPositionX(), top);
    else if (bottom > visibleBottom)
        viewport.setViewPosition (viewport.getViewPositionX(), bottom - viewport.getViewHeight());
}

void VlmView::clickSlot (int rowIndex, juce::ModifierKeys mods)
{
    const auto row = clampSlot (rowIndex);
    triggerSeen = startedCount();
    if (mods.isShiftDown())
    {
        // Shift replaces the selection with the range from the anchor to the row, in either
        // direction. The anchor stays put: with anchor 3, clicking 6 chooses 3 to 6, and then
        // clicking 1 chooses 1 to 3.
        chosen.reset();
        for (int i = std::min (anchorSlot, row); i <= std::max (anchorSlot, row); ++i)
            chosen.set ((size_t) i);
        focusSlot (row, false);
        return;
    }
    if (mods.isCommandDown())
    {
        // A chosen row is taken out only while another remains, so the selection cannot become
        // empty. Command-clicking the sole chosen row falls through and simply focuses it again.
        if (chosen.test ((size_t) row) && chosen.count() >= 2)
        {
            chosen.reset ((size_t) row);
            // Taking out a row that lacks the focus leaves the focused slot and its bound controls
            // alone, so showing the new set is enough.
            if (row != focusedSlot)
            {
                showChosen();
                return;
            }
            // The nearest slot still chosen takes the focus; after the row wins a tie.
            for (int d = 1; d < vlm::kMaxSlots; ++d)
                for (const auto candidate : { row + d, row - d })
                    if (candidate >= 0 && candidate < vlm::kMaxSlots && chosen.test ((size_t) candidate))
                    {
                        anchorSlot = candidate;
                        focusSlot (candidate, false);
                        return;
                    }
            return;
        }
        chosen.set ((size_t) row);
        anchorSlot = row;
        focusSlot (row, false);
        return;
    }
    chosen.reset();
    chosen.set ((size_t) row);
    anchorSlot = row;
    focusSlot (row, false);
}

// The target is clamped, so stepping past either end stays on the end row. Extending rebuilds the
// range from the anchor, which lets it shrink too: anchor 3 and focus 5 with a delta of -1 leaves
// 3 and 4 chosen.
void VlmView::stepSlot (int delta, bool extend)
{
    const auto target = clampSlot (focusedSlot + delta);
    chosen.reset();
    if (extend)
    {
        anchorSlot = clampSlot (anchorSlot);
        for (int i = std::min (anchorSlot, target); i <= std::max (anchorSlot, target); ++i)
            chosen.set ((size_t) i);
    }
    else
    {
        chosen.set ((size_t) target);
        anchorSlot = target;
    }
    focusSlot (target, false);
}

// Focus and anchor stay where they are, so the bound slot does not change. Starts so far are
// marked as seen here because focusSlot is not called.
void VlmView::selectAllSlots()
{
    triggerSeen = startedCount();
    for (int i = 0; i < slotCount(); ++i)
        chosen.set ((size_t) i);
    showChosen();
}

//==============================================================================
void VlmView::switchStarted (int slotIndex, bool on)
{
    const auto slot = clampSlot (slotIndex);
    // A switch on a chosen row edits the whole selection as one step; on any other row it edits
    // that slot alone. The two cases have separate flags, so a repeated start returns early
    // instead of opening a second step.
    if (chosen.test ((size_t) slot))
    {
        if (chosenEditOpen)
            return;
        const auto slots = chosenSlots();
        chosenEditOpen = true;
        processor.beginStep (switchStep (slots, on));
        processor.watchValues (slots, { vlm::Field::on });
        return;
    }
    if (switchStepOpen)
        return;
    switchStepOpen = true;
    processor.beginStep (switchStep ({ slot }, on));
    processor.watchValues ({ slot }, { vlm::Field::on });
}

// Closes what switchStarted opened. The single-slot step ends first, while the step for the whole
// selection stays open until the other slots have been written, so one undo covers them all.
void VlmView::switchEnded (int slotIndex)
{
    const auto slot = clampSlot (slotIndex);
    if (switchStepOpen)
    {
        switchStepOpen = false;
        processor.endStep();
    }
    if (chosen.test ((size_t) slot))
    {
        // Every chosen slot takes the switched slot's state.
        if (auto* from = processor.slotParameter (slot, vlm::Field::on))
            for (const auto other : chosenSlots())
                if (other != slot)
                    if (auto* to = processor.slotParameter (other, vlm::Field::on))
                        processor.writeQuietly (*to, from->getValue());
        if (chosenEditOpen)
        {
            chosenEditOpen = false;
            processor.endStep();
        }
        return;
    }
    // Switching a row outside a multiple selection drops that selection back to the focused slot.
    // The switched row does not take the focus.
    if (chosen.count() >= 2)
    {
        chosen.reset();
        chosen.set ((size_t) focusedSlot);
        anchorSlot = focusedSlot;
        showChosen();
    }
}

//==============================================================================
void VlmView::grabSlot (int rowIndex)
{
    const auto row = clampSlot (rowIndex);
    // Grabbing a row outside the selection selects it alone, while grabbing a chosen row keeps the
    // group together so that all of it is carried.
    if (! chosen.test ((size_t) row))
        selectSlot (row);
    carried = chosenSlots();
    // The load revision is noted so dropSlots can refuse the move if it has changed by the time of
    // the drop.
    grabLoads = processor.getLoadRevision();
    grabbedRow = row;
}

// Turns a height in the list into a gap between rows: 0 lies before the first row and slotCount()
// after the last. At 2.4 row heights the gap is 2, at 2.6 it is 3, and heights beyond the list are
// clamped.
int VlmView::dropBefore (float y) const
{
    return juce::jlimit (0, slotCount(), juce::roundToInt (y / (float) kRowHeight));
}

void VlmView::carrySlots (float y)
{
    if (carried.empty())
        return;
    // The ghost is made on the first carry call and not at the grab, so a plain click never shows
    // one. The press point inside the row is measured here, before ghostGrab is derived from it.
    if (! ghostShown)
    {
        pressInRow = juce::jlimit (0.0f, (float) kRowHeight, y - (float) (grabbedRow * kRowHeight));
        liftGhost();
    }
    liftChosen (true);

    const auto gap = dropBefore (y);
    // An empty result from movedTo means that nothing would move, and the line is then hidden with
    // its position set to 0. moveChosen makes the same test, so the line and the drop agree.
    const auto shows = ! vlm::undo::movedTo (slotCount(), asIndices (carried), gap).empty();
    const auto line = shows ? kRowHeight * gap : 0;
    if (line != dropLineY || shows != dropLineShown)
    {
        dropLineY = line;
        dropLineShown = shows;
        showDropLine();
    }

    // autoScroll expects a position relative to the viewport, so the scroll offset is subtracted.
    // The middle of the width keeps the view from scrolling sideways.
    viewport.autoScroll (viewport.getWidth() / 2, juce::roundToInt (y) - viewport.getViewPositionY(), 24, 12);

    // Read again after autoScroll, which may have moved the view; the ghost is then held inside
    // the part now visible. The max below keeps the limits in order when the ghost is taller than
    // the viewport.
    const auto visibleTop = viewport.getViewPositionY();
    const auto visibleBottom = visibleTop + viewport.getViewHeight();
    const auto top = juce::jlimit (visibleTop, std::max (visibleTop, visibleBottom - ghostHeight()),
                                   juce::roundToInt (y - ghostGrab));
    if (top != ghostTop)
    {
        ghostTop = top;
        moveGhost();
    }
}

void VlmView::dropSlots (int row, float y, bool dragged, bool wasClick)
{
    // Copied before putDown, which clears carried. An empty copy means the carry was already put
    // down, for instance by Escape, and the release then does nothing.
    const auto wereCarried = carried;
    putDown();
    if (wereCarried.empty())
        return;
    // A click on one of several chosen rows narrows the selection to that row, which grabSlot had
    // left whole. A drag moves slots only if the selection and the load revision are still those
    // of the grab.
    if (wasClick)
        clickSlot (row, {});
    else if (dragged && chosenSlots() == wereCarried && processor.getLoadRevision() == grabLoads)
        moveChosen (dropBefore (y));
}

// Works as a cancel as well as the end of a drop, and does no harm when nothing is carried.
// Clearing carried is what makes later carrySlots and dropSlots calls return early.
void VlmView::putDown()
{
    liftChosen (false);
    dropGhost();
    if (dropLineY != 0 || dropLineShown)
    {
        dropLineY = 0;
        dropLineShown = false;
        showDropLine();
    }
    carried.clear();
}

void VlmView::liftGhost()
{
    // At most four slots get a picture. k is the picture held under the pointer: the number of
    // carried slots above the grabbed row, limited to the last picture. Carrying 2, 3 and 5 by row
    // 5 gives k = 2, so ghostGrab is 60 plus the press offset scaled from the row height to 30.
    // Carrying seven by the lowest gives k = 3.
    pictures = std::min (4, (int) carried.size());
    const auto above = (int) std::count_if (carried.begin(), carried.end(), [this] (int s) { return s < grabbedRow; });
    const auto k = std::min (above, std::max (0, pictures - 1));
    ghostGrab = pressInRow * 30.0f / (float) kRowHeight + 30.0f * (float) k;
    ghostShown = true;
    takeGhostPictures();
}

// Pictures take 30 each, with 18 more when some slots have none: three carried give 90, seven give
// 4 * 30 + 18 = 138.
int VlmView::ghostHeight() const
{
    return 30 * pictures + ((int) carried.size() > pictures ? 18 : 0);
}

void VlmView::moveChosen (int gap)
{
    const auto slots = chosenSlots();
    const auto count = slotCount();
    const auto moved = vlm::undo::movedTo (count, asIndices (slots), gap);
    if (moved.empty())
        return;
    processor.beginStep (slotsStep ("Move", slots));
    processor.moveSlots (asIndices (slots), gap);
    const auto order = vlm::undo::moveOrder (count, asIndices (slots), moved);
    if (! order.empty())
    {
        // order lists the old index found at each new position, and this inverts it. With order
        // {1, 2, 0}, old slot 0 is now at 2, so a focus on slot 0 becomes a focus on 2.
        std::vector<int> newIndexOf ((size_t) count);
        for (int p = 0; p < count; ++p)
            newIndexOf[(size_t) order[(size_t) p]] = p;
        chosen.reset();
        for (const auto m : moved)
            chosen.set ((size_t) m);
        anchorSlot = newIndexOf[(size_t) clampSlot (anchorSlot)];
        // The focus is renumbered but still means the same slot, hence true for keeping the lane's
        // view. This happens before endStep, so the processor has the new selection when the step
        // closes.
        focusSlot (newIndexOf[(size_t) clampSlot (focusedSlot)], true);
    }
    processor.endStep();
}

//==============================================================================
void VlmView::followTrigger()
{
    // One word carries both values, so they belong to the same start: the high half is a running
    // count and the low half the slot's token. For 0x0000000500000002 the count is 5 and the token
    // 2.
    const auto word = processor.getLastStarted();
    const auto count = (uint32_t) (word >> 32);
    if (count == triggerSeen)
        return;
    if (! vlm::mac::selectOnTrigger.load (std::memory_order_relaxed))
    {
        // With the preference off, starts are still used up, so turning it on later does not jump
        // to an old one.
        triggerSeen = count;
        return;
    }
    // triggerSeen is left alone on this path, which is what makes the start count as new on the
    // next call. A start that meets a multiple selection, below, is used up without being
    // followed.
    if (followHeld())
        return; // followed as soon as nothing holds it
    triggerSeen = count;
    if (chosen.count() >= 2)
        return;
    const auto slot = processor.slotOfToken ((uint32_t) (word & 0xffffffffu), slotCount());
    if (slot >= 0 && slot != focusedSlot)
        selectSlot (slot);
}

// Answers whether moving the selection now would disturb something in progress: an open edit step,
// a carry, a card, a pressed mouse button, a modal component or a value being typed.
bool VlmView::followHeld() const
{
    if (chosenEditOpen || switchStepOpen || ! carried.empty())
        return true;
    // Whatever refuses an undo step also keeps the selection still: a card or picker open over
    // the view shows the slot it was opened for, wherever its keyboard focus went.
    if (stepBlockedBy().isNotEmpty())
        return true;
    if (tempoCard->isVisible())
        return true;
    if (automationBrowser != nullptr && automationBrowser->isShowing())
        return true;
    if (vlm::ui::mouseButtonHeld())
        return true;
    if (juce::Component::getCurrentlyModalComponent() != nullptr)
        return true;
    if (lane.isTyping() || tempoCard->tempoEditor().isTyping())
        return true;
    // A typed value stays with the slot it was begun on, wherever the keys went meanwhile.
    for (const auto* field :
         { &triggerField, &ccField, &channelField, &startField, &endField, &lengthField, &tempoField })
        if (field->typing != nullptr)
            return true;
    if (signatureField.typingEditor() != nullptr)
        return true;
    // Catches any other editable text field with the keyboard focus in this view or the tempo
    // card. Read-only editors do not hold the selection.
    if (auto* focused = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()))
        if (! focused->isReadOnly() && (isParentOf (focused) || tempoCard->isParentOf (focused)))
            return true;
    return false;
}
