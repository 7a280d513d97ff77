#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

#include <algorithm>

void VlmView::addSlotAtEnd()
{
    processor.beginStep ("Add Slot");
    const auto added = processor.addSlot();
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
        button.repaint();
    };
    set (addButton, count < vlm::kMaxSlots);
    set (removeButton, count > 1);
}
