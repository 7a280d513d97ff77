/*
 * Creates a row for each possible slot once, hidden, and from then on only updates its state.
 * Gestures on a row are passed to the selection methods with the row's slot number, and those
 * methods call back here to copy the chosen, focused, carried and drop-line state into the rows
 * and the list. The ghost depends on order: carried, pictures and ghostTop are read when it is
 * built.
 */
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"

// The rows' side of the selection: the rows and their hooks, which rows show as chosen, focused
// and lifted, the ghost of a carry and its drop line.

void VlmView::makeRows()
{
    for (int i = 0; i < vlm::kMaxSlots; ++i)
    {
        auto row = std::make_unique<vlm::ui::SlotRow> (processor, i);
        row->onClick = [this] (int slot, juce::ModifierKeys mods) { clickSlot (slot, mods); };
        row->onGrab = [this] (int slot) { grabSlot (slot); };
        row->onCarry = [this] (int, float y) { carrySlots (y); };
        row->onDrop = [this] (int slot, float y, bool dragged, bool wasClick)
        { dropSlots (slot, y, dragged, wasClick); };
        row->onMenu = [this] (int slot) { showSlotMenu (slot); };
        row->onSwitchStart = [this] (int slot, bool on) { switchStarted (slot, on); };
        row->onSwitchEnd = [this] (int slot) { switchEnded (slot); };
        list.addChildComponent (*row);
        rows[(size_t) i] = std::move (row);
    }
}

void VlmView::markRows()
{
    for (int i = 0; i < vlm::kMaxSlots; ++i)
        rows[(size_t) i]->setSelected (chosen.test ((size_t) i), i == focusedSlot);
}

// Works out the full set from carried on each call, so false lowers every row. Rows whose flag
// already matches are not repainted, which keeps it cheap during a drag.
void VlmView::liftChosen (bool lifted)
{
    std::vector<bool> carriedRow ((size_t) vlm::kMaxSlots, false);
    if (lifted)
        for (const auto slot : carried)
            carriedRow[(size_t) slot] = true;
    for (int i = 0; i < vlm::kMaxSlots; ++i)
    {
        auto& row = *rows[(size_t) i];
        if (row.lifted != carriedRow[(size_t) i])
        {
            row.lifted = carriedRow[(size_t) i];
            row.repaint();
        }
    }
}

void VlmView::showDropLine()
{
    list.dropLineY = dropLineY;
    list.showDropLine = dropLineShown;
    list.repaint();
}

void VlmView::moveGhost()
{
    list.moveGhost (ghostTop);
}

void VlmView::dropGhost()
{
    if (ghostShown)
        list.clearGhost();
    ghostShown = false;
    pictures = 0;
}

void VlmView::takeGhostPictures()
{
    std::vector<juce::Image> images;
    for (int i = 0; i < pictures; ++i)
    {
        auto& row = *rows[(size_t) carried[(size_t) i]];
        row.refresh();
        // The flag covers the snapshot alone; left set, it would still be on at the row's next
        // normal paint.
        row.snapshotting = true;
        images.push_back (row.createComponentSnapshot (row.getLocalBounds(), true, 2.0f));
        row.snapshotting = false;
    }
    // The second argument counts carried slots without a picture: 7 carried with 4 pictures gives
    // 3.
    list.setGhost (std::move (images), (int) carried.size() - pictures);
    list.ghostY = ghostTop;
}
