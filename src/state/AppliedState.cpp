#include "state/AppliedState.h"

#include <cstring>

namespace vlm::state
{

AppliedState::AppliedState (juce::ValueTree& parameterTree)
    : tree (parameterTree)
{
    tree.addListener (this);
}

AppliedState::~AppliedState()
{
    tree.removeListener (this);
}

void AppliedState::remember (const void* data, size_t size,
                             const juce::Array<juce::AudioProcessorParameter*>& parameters, uint64_t slotChanges)
{
    // The buffer of the last restore is reused: a full copy's blob is large enough that giving
    // it back and taking it again costs more than the copy.
    remembered = false;
    values.clear();
    bytes.replaceAll (data, size);
    values.reserve ((size_t) parameters.size());
    for (auto* parameter : parameters)
        values.push_back (parameter->getValue());
    treeMark = treeChangeCount();
    slotMark = slotChanges;
    remembered = true;
}

bool AppliedState::isUnchangedFrom (const void* data, size_t size,
                                    const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                    uint64_t slotChanges) const
{
    if (! remembered || data == nullptr || size != bytes.getSize() || treeChangeCount() != treeMark ||
        slotChanges != slotMark || (size_t) parameters.size() != values.size())
        return false;

    // Bit for bit: a value that moved by the smallest step is a change.
    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto now = parameters.getUnchecked ((int) i)->getValue();
        if (std::memcmp (&now, &values[i], sizeof (float)) != 0)
            return false;
    }
    return std::memcmp (bytes.getData(), data, size) == 0;
}

void AppliedState::forget()
{
    remembered = false;
    bytes.reset();
    values.clear();
}

} // namespace vlm::state
