/*
 * Cuts names to the length limit and works on the marks of all slots at once. A rename adds one
 * change for each mark it rewrites, so one that matches nothing leaves the change count alone.
 */
#include "processor/SlotNames.h"

namespace vlm
{

void SlotNames::setName (int slot, const juce::String& text)
{
    names[at (slot)] = text.substring (0, kMaxNameLength);
    ++changes;
}

juce::StringArray SlotNames::allMarks() const
{
    juce::StringArray all;
    all.ensureStorageAllocated (kMaxSlots);
    for (const auto& m : marks)
        all.add (m);
    return all;
}

int SlotNames::renameMarks (const juce::String& oldId, const juce::String& newId)
{
    int changed = 0;
    for (auto& m : marks)
    {
        // Exact comparison: case and every character count.
        if (m == oldId)
        {
            m = newId;
            ++changed;
            ++changes;
        }
    }
    return changed;
}

} // namespace vlm
