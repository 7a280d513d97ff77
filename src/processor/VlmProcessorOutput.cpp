#include "processor/VlmProcessor.h"

// Where the copy's messages go: the lock flags the editor sets and the status of the route.

void VlmProcessor::setOutputLocked (bool locked) noexcept
{
    if (outputLocked.exchange (locked) != locked)
        markStateChanged();
}

void VlmProcessor::setThruLocked (bool locked) noexcept
{
    if (thruLocked.exchange (locked) != locked)
        markStateChanged();
}

int VlmProcessor::triggerOf (int slot) const noexcept
{
    return juce::jlimit (0, 127, vlm::roundedField (slotValues[(size_t) slot][(size_t) vlm::Field::note]->load()));
}
