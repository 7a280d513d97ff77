#include "processor/VlmProcessor.h"

// The host's state save and restore. For now the parameters alone are kept, in the
// framework's binary value-tree form.

void VlmProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const std::lock_guard<std::recursive_mutex> lock (stateLock);
    juce::MemoryOutputStream out (destData, false);
    treeState.copyState().writeToStream (out);
}

void VlmProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;
    const auto tree = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);
    if (! tree.isValid() || ! tree.hasType (treeState.state.getType()))
        return;
    const std::lock_guard<std::recursive_mutex> lock (stateLock);
    treeState.replaceState (tree);
}
