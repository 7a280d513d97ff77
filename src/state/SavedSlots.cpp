/*
 * Gives one slot its saved form in two ways: appendSlot builds a value tree, writeSlot writes the
 * same structure straight to bytes. Both take the slot's properties from forEachSlotProperty,
 * which keeps their order and conditions alike. The children are laid out separately in each, so a
 * change to one must be made in the other. The binary form states each count before its content,
 * so writeSlot works out its counts first.
 */
#include "state/SavedSlots.h"

#include "presets/Drawing.h"
#include "state/StateFormat.h"

namespace vlm::state
{
namespace
{
struct SlotKeys
{
    juce::Identifier slot { "slot" }, index { "index" }, name { "name" }, fan { "fan" }, notes { "notes" },
        tempo { "tempo" }, low { "low" }, high { "high" };
};

const SlotKeys& keys()
{
    // Built once, on first use; the language guards this against several threads arriving
    // together, which matters as writeSlot is not tied to one thread.
    static const SlotKeys k;
    return k;
}

/** Calls put (name, value) for each of the slot's own properties in their saved order. */
template <typename Put> void forEachSlotProperty (const SavedSlot& slot, Put&& put)
{
    put (keys().index, slot.index);
    put (keys().name, slot.name);
    if (slot.hasFan)
        put (keys().fan, slot.fan);
    if (slot.hasNotes)
        put (keys().notes, slot.notes);
}

/** A writer's put for the properties a slot and its points hold. */
struct Put
{
    fwk::params::TreeWriter<fwk::params::ByteSink>& writer;

    void operator() (const juce::Identifier& key, int value) const { writer.intProperty (key, value); }
    void operator() (const juce::Identifier& key, double value) const { writer.doubleProperty (key, value); }
    void operator() (const juce::Identifier& key, const juce::String& value) const { writer.textProperty (key, value); }
};

// Runs the same visitor that later writes, with a put that only counts, so the announced count
// follows the optional properties: a slot with a fan but no notes gives 3.
template <typename Each> int countOf (Each&& each)
{
    int n = 0;
    each ([&n] (const juce::Identifier&, const auto&) { ++n; });
    return n;
}

void writePoints (fwk::params::TreeWriter<fwk::params::ByteSink>& writer, const DrawnClip& clip)
{
    const auto& point = presets::pointKeys().point;
    for (size_t i = 0; i < clip.size(); ++i)
    {
        const auto& p = clip.points[i];
        writer.open (point, countOf ([&p] (auto&& put) { presets::forEachPointProperty (p, put); }));
        presets::forEachPointProperty (p, Put { writer });
        // A point has no children, but the format expects a child count after every tree's
        // properties, so the zero must be written.
        writer.childCount (0);
    }
}
} // namespace

const juce::Identifier& slotListType()
{
    static const juce::Identifier type (kSlotsType);
    return type;
}

const juce::Identifier& slotCountKey()
{
    static const juce::Identifier key ("count");
    return key;
}

void appendSlot (juce::ValueTree& slotList, const SavedSlot& slot)
{
    // Filled once it hangs in the list: a subtree appended whole is walked again node by node.
    juce::ValueTree tree (keys().slot);
    slotList.appendChild (tree, nullptr);
    forEachSlotProperty (slot, [&] (const juce::Identifier& key, const auto& value)
                         { tree.setProperty (key, value, nullptr); });

    presets::writeDrawing (tree, *slot.drawing);

    if (slot.tempo != nullptr)
    {
        juce::ValueTree tempo (keys().tempo);
        tree.appendChild (tempo, nullptr);
        tempo.setProperty (keys().low, (double) slot.tempoRange.low, nullptr);
        tempo.setProperty (keys().high, (double) slot.tempoRange.high, nullptr);
        presets::writeDrawing (tempo, *slot.tempo);
    }
}

void writeSlot (fwk::params::TreeWriter<fwk::params::ByteSink>& writer, const SavedSlot& slot)
{
    writer.open (keys().slot, countOf ([&slot] (auto&& put) { forEachSlotProperty (slot, put); }));
    forEachSlotProperty (slot, Put { writer });

    // Must equal the trees written below: a drawing of 5 points with a tempo curve gives 6. A
    // wrong count would make a reader misplace everything after it.
    writer.childCount ((int) slot.drawing->size() + (slot.tempo != nullptr ? 1 : 0));
    writePoints (writer, *slot.drawing);

    if (slot.tempo != nullptr)
    {
        // The 2 stands for low and high just below and must change with them.
        writer.open (keys().tempo, 2);
        writer.doubleProperty (keys().low, (double) slot.tempoRange.low);
        writer.doubleProperty (keys().high, (double) slot.tempoRange.high);
        writer.childCount ((int) slot.tempo->size());
        writePoints (writer, *slot.tempo);
    }
}

} // namespace vlm::state
