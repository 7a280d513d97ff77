/*
 * Changes the slot list: adding, removing, cutting, copying, pasting and duplicating slots, plus
 * copying and pasting curves. Each change to the number of slots runs between beginStep and
 * endStep, and the processor changes first; rows, selection, anchor and focus follow only if it
 * reports success. Paste and duplicate share insertCopies, which relies on its caller to have
 * opened the step.
 */
#include "editor/SlotClipboard.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

#include <algorithm>

namespace
{
juce::String listFull()
{
    return "The list is full, at " + juce::String (vlm::kMaxSlots) + " slots";
}
} // namespace

void VlmView::addSlotAtEnd()
{
    processor.beginStep ("Add Slot");
    const auto added = processor.addSlot();
    // A negative index means no slot was added; the step is still ended below.
    if (added >= 0)
    {
        layOutRows();
        chosen.reset();
        anchorSlot = juce::jlimit (0, slotCount() - 1, added);
        focusSlot (anchorSlot, false);
    }
    processor.endStep();
    refreshSignButtons();
}

void VlmView::removeChosen (const juce::String& verb)
{
    const auto slots = chosenSlots();
    if (slots.size() == 1 && slotCount() == 1)
        return; // the copy keeps its last slot

    processor.beginStep (slotsStep (verb, slots));
    if (processor.removeSlots (slots) > 0)
    {
        layOutRows();
        chosen.reset();
        // Focus lands on the slot that moved up into the gap, or on the new last one. Removing
        // slots 3 and 4 of five leaves three, so min(3, 2) gives 2.
        anchorSlot = std::min (slots.front(), slotCount() - 1);
        focusSlot (anchorSlot, false);
    }
    processor.endStep();
    refreshSignButtons();
}

void VlmView::refreshSignButtons()
{
    const auto count = slotCount();
    const auto set = [] (vlm::ui::SignButton& button, bool enabled)
    {
        if (button.enabled == enabled)
            return;
        button.enabled = enabled;
        // A button that cannot act does not invite a click.
        button.setMouseCursor (enabled ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        button.repaint();
    };
    set (addButton, count < vlm::kMaxSlots);
    set (removeButton, count > 1);
}

std::vector<vlm::SlotCopy> VlmView::copiesOfChosen() const
{
    std::vector<vlm::SlotCopy> copies;
    for (const auto slot : chosenSlots())
    {
        copies.push_back (processor.copyOfSlot (slot));
        copies.back().mark.clear(); // a copy is not the library's automation any more
    }
    return copies;
}

void VlmView::copySlots()
{
    vlm::ui::slotClipboard() = copiesOfChosen();
}

// The copy must come first, while the slots still exist. With a single slot left, it is copied but
// stays.
void VlmView::cutSlots()
{
    copySlots();
    removeChosen ("Cut");
}

void VlmView::pasteSlots()
{
    // A copy of the clipboard: inserting may reach another view's code that copies again.
    const auto copies = vlm::ui::slotClipboard();
    if (copies.empty())
        return;
    const auto n = (int) copies.size();
    processor.beginStep (n == 1 ? juce::String ("Paste Slot") : "Paste " + juce::String (n) + " Slots");
    insertCopies (chosenSlots().back() + 1, copies);
    processor.endStep();
}

// Copies go in together after the last chosen slot: with 0 and 3 chosen, they land at 4 and 5.
void VlmView::duplicateSlots()
{
    const auto slots = chosenSlots();
    const auto copies = copiesOfChosen();
    processor.beginStep (slotsStep ("Duplicate", slots));
    insertCopies (slots.back() + 1, copies);
    processor.endStep();
}

bool VlmView::canPasteSlots() const
{
    return ! vlm::ui::slotClipboard().empty();
}

void VlmView::insertCopies (int at, const std::vector<vlm::SlotCopy>& copies)
{
    const auto position = juce::jlimit (0, slotCount(), at);
    const auto n = (int) copies.size();
    const auto inserted = insertSlotsAt (position, copies);
    if (inserted == 0)
    {
        if (n > 0)
            lane.say (listFull(), true);
        return;
    }

    chosen.reset();
    // The new slots become the selection: two copies inserted at 4 select 4 and 5.
    for (int i = position; i < position + inserted; ++i)
        chosen.set ((size_t) i);
    anchorSlot = position;
    focusSlot (position, false);
    // Reached when only part of the copies fitted, for example 3 of 5; those stay in and the lane
    // says so.
    if (inserted < n)
        lane.say (juce::String (inserted) + " of " + juce::String (n) + " went in. " + listFull(), true);
}

// Leaves selection and focus to the caller and returns how many slots really went in, which may be
// fewer than asked.
int VlmView::insertSlotsAt (int position, const std::vector<vlm::SlotCopy>& copies)
{
    const auto inserted = copies.empty() ? 0 : processor.insertSlots (position, copies, {});
    if (inserted > 0)
    {
        layOutRows();
        refreshSignButtons();
    }
    return inserted;
}

void VlmView::copyCurveOf (int slot)
{
    vlm::ui::GridEditor::copyCurveOf (processor, clampSlot (slot));
}

void VlmView::pasteCurve()
{
    // Zero means no slot took the curve, so there is nothing to refresh.
    if (vlm::ui::GridEditor::pasteCurveInto (processor, chosenSlots()) == 0)
        return;
    lane.refresh();
    laneTools.refresh();
    pollNow();
}
