#pragma once

#include "model/Fields.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace vlm
{

/** The two texts every slot carries beside its parameters: the name the user typed and the mark,
    the library id of the automation last loaded into or saved from the slot. Both belong to slot
    positions. A plain container: the processor guards it with its slot mutex; message thread. */
class SlotNames
{
public:
    static constexpr int kMaxNameLength = 40;

    /** Slot indexes are held to 0..255. */
    const juce::String& name (int slot) const noexcept { return names[at (slot)]; }
    const juce::String& mark (int slot) const noexcept { return marks[at (slot)]; }

    /** Keeps the first 40 characters of the text, without trimming. */
    void setName (int slot, const juce::String& text);
    void setMark (int slot, const juce::String& text)
    {
        marks[at (slot)] = text;
        ++changes;
    }

    /** All 256 marks in slot order. */
    juce::StringArray allMarks() const;

    /** Every mark equal to `oldId` (exactly) becomes `newId`; returns how many changed. */
    int renameMarks (const juce::String& oldId, const juce::String& newId);

    /** Moves with every write of a name or a mark: a copy whose count has not moved since a
        moment has the names and marks it had then. */
    uint64_t changeCount() const noexcept { return changes; }

private:
    static size_t at (int slot) noexcept { return (size_t) juce::jlimit (0, kMaxSlots - 1, slot); }

    std::array<juce::String, kMaxSlots> names;
    std::array<juce::String, kMaxSlots> marks;
    uint64_t changes = 0;
};

} // namespace vlm
