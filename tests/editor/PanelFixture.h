#pragma once

#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

#include <algorithm>

namespace vlm::test
{

/** A copy of ten slots on a real processor, and its main view without a window, with helpers to
    choose slots and to read the history. */
class FieldPanel : public EditorTest
{
protected:
    static inline const juce::ModifierKeys kCommand { juce::ModifierKeys::commandModifier };

    FieldPanel()
    {
        copy->setSlotCount (10);
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
    }

    /** Chooses the slots (indices) with the focus on the first one given. */
    void choose (std::vector<int> slots)
    {
        view->clickSlot (slots.front(), {});
        for (size_t i = 1; i < slots.size(); ++i)
            view->clickSlot (slots[i], kCommand);
        view->clickSlot (slots.front(), kCommand); // unchoose and choose again: focus back
        view->clickSlot (slots.front(), kCommand);
        ASSERT_EQ (view->focusedSlot, slots.front());
        std::sort (slots.begin(), slots.end());
        ASSERT_EQ (view->chosenSlots(), slots);
    }

    float plain (int slot, vlm::Field field) const { return copy->rawValue (slot, field); }
    float normalised (int slot, vlm::Field field) const { return copy->slotParameter (slot, field)->getValue(); }
    void set (int slot, vlm::Field field, float value) { copy->setParam (slot, field, value); }
    std::vector<float> plains (const std::vector<int>& slots, vlm::Field field) const
    {
        std::vector<float> all;
        for (const auto s : slots)
            all.push_back (plain (s, field));
        return all;
    }

    /** The steps the history holds, by undoing them all and redoing them again. */
    int stepCount()
    {
        int n = 0;
        while (copy->undo())
            ++n;
        for (int i = 0; i < n; ++i)
            copy->redo();
        return n;
    }

    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
};

} // namespace vlm::test
