/*
 * Stamps a schema version on a parameter state tree as it is written to bytes, and screens a tree
 * before it replaces the live parameter state. Both savers set the version first, then stream the
 * tree out. Applying keeps a fixed order of version check, number clean-up, migration, stamp and
 * replacement, so a migration works on cleaned numbers before the new version is stamped.
 */
#include "state/StateTree.h"

#include "state/TreeWriter.h"

#include <cmath>
#include <vector>

namespace fwk::params
{
namespace
{
const juce::Identifier kVersion ("ostraSchemaVersion");
const juce::Identifier kParamType ("PARAM");
const juce::Identifier kValue ("value");

// The bound is symmetric: 2147483647 passes, -2147483648 does not.
bool isUsable (double v) noexcept
{
    return std::isfinite (v) && std::abs (v) <= 2147483647.0;
}

double versionOf (const juce::ValueTree& tree)
{
    // A tree without the property counts as version 1.
    return (double) tree.getProperty (kVersion, 1);
}
} // namespace

void saveState (juce::ValueTree tree, int version, juce::MemoryBlock& block)
{
    // `tree` is a handle to shared data, so the caller's tree carries the new version afterwards
    // too.
    tree.setProperty (kVersion, version, nullptr);
    writeTree (tree, block);
}

void saveState (juce::ValueTree tree, int version, juce::MemoryBlock& block, const ChildWriter& writeLastChild)
{
    tree.setProperty (kVersion, version, nullptr);
    ByteSink sink;
    TreeWriter<ByteSink> writer (sink);
    writer.typeAndProperties (tree);
    // The count precedes the children, so `writeLastChild` must write exactly one: a tree of 5
    // children announces 6.
    writer.childCount (tree.getNumChildren() + 1);
    for (const auto& child : tree)
        writer.tree (child);
    writeLastChild (writer);
    sink.moveInto (block);
}

void dropNumbersThatArent (juce::ValueTree& tree)
{
    // The walk keeps its own list instead of recursing: a restored tree can be deep. (A
    // std::vector: the framework's array gives memory back on every removal.)
    std::vector<juce::ValueTree> pending { tree };
    while (! pending.empty())
    {
        auto node = std::move (pending.back());
        pending.pop_back();
        const bool isParam = node.hasType (kParamType);

        // Backwards, because a removal shifts the indices after it.
        for (int i = node.getNumProperties(); --i >= 0;)
        {
            const auto key = node.getPropertyName (i);
            const auto* value = node.getPropertyPointer (key);
            const bool checked = value != nullptr && (value->isDouble() || (isParam && key == kValue));
            if (checked && ! isUsable ((double) *value))
                node.removeProperty (key, nullptr);
        }

        for (int i = node.getNumChildren(); --i >= 0;)
            pending.push_back (node.getChild (i));
    }
}

bool applyStateTree (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, int current,
                     const Migration& migrate)
{
    if (! tree.isValid())
        return false;

    // Written so that a NaN version is refused too.
    if (! ((double) current >= versionOf (tree)))
        return false;

    dropNumbersThatArent (tree);

    // The check above caps the version at `current` and the floor is 0, so the cast fits an int:
    // 2.7 gives 2, -5 gives 0.
    const auto v = (int) std::max (versionOf (tree), 0.0);
    if (v < current && migrate)
        migrate (tree, v);

    tree.setProperty (kVersion, current, nullptr);
    state.replaceState (tree);
    return true;
}

} // namespace fwk::params
