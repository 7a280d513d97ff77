/*
 * Moves a processor's state between its saved bytes and a ValueTree, so that a test can save a
 * copy, edit the tree and restore it through the same two calls a host uses. StateFixture adds a
 * fresh copy to work on.
 */
#pragma once

#include "model/Parameters.h"
#include "model/VlmLog.h"
#include "processor/VlmProcessor.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vlm::test
{

/** Saved states as bytes and trees, and the log's last line. */
struct StateBytes
{
    static juce::MemoryBlock save (VlmProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    static juce::ValueTree treeOf (const juce::MemoryBlock& block)
    {
        return juce::ValueTree::readFromData (block.getData(), block.getSize());
    }

    static juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    }

    static void restore (VlmProcessor& p, const juce::MemoryBlock& block)
    {
        p.setStateInformation (block.getData(), (int) block.getSize());
    }

    static void restore (VlmProcessor& p, const juce::ValueTree& tree) { restore (p, bytesOf (tree)); }

    static std::string lastLogLine()
    {
        // Trailing line ends are trimmed so that the last entry is a real line. The first 21
        // characters are cut off as a prefix, and a line no longer than that gives an empty
        // string.
        const auto lines = juce::StringArray::fromLines (vlm::log::recent (4000).trimEnd());
        const auto line = lines.isEmpty() ? juce::String() : lines[lines.size() - 1];
        return line.length() > 21 ? line.substring (21).toStdString() : std::string();
    }

    static juce::ValueTree param (const juce::ValueTree& tree, const juce::String& id)
    {
        // The returned tree shares its node with the one passed in, so setting a property on it
        // edits that tree.
        for (const auto& child : tree)
            if (child.hasType ("PARAM") && child.getProperty ("id").toString() == id)
                return child;
        return {};
    }

    static double valueOf (const juce::ValueTree& tree, const juce::String& id)
    {
        return (double) param (tree, id).getProperty ("value");
    }
};

/** One fresh copy with every per-user path (the log among them) in a temporary folder. */
class StateFixture : public ::testing::Test, public StateBytes
{
public:
    StateFixture()
        : copy (makeCopy())
    {
    }

    VlmProcessor& p() { return *copy; }

    juce::ValueTree savedTree() { return treeOf (save (*copy)); }

    // Must stay above copy: members are built in this order and destroyed in reverse, so the
    // temporary folders are in place for the copy's whole life.
    ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> copy;
};

} // namespace vlm::test
