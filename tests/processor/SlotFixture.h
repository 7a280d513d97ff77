#pragma once

#include "processor/VlmProcessor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vlm::test
{

/** One copy of the processor, made as the host makes it, with every per-user path in a
    temporary folder. */
class SlotFixture : public ::testing::Test
{
protected:
    SlotFixture()
        : processor (dynamic_cast<VlmProcessor*> (createPluginFilter()))
    {
    }

    /** Takes the state-changed flag, so that a test sees only what it changes itself. */
    void forgetChanges() { processor->flushStateChanged(); }

    /** A clip of points at evenly spaced x with the given values. */
    static DrawnClip clipOf (std::initializer_list<float> values)
    {
        DrawnClip clip;
        const auto n = values.size();
        size_t i = 0;
        for (auto v : values)
        {
            DrawnPoint p;
            p.x = n > 1 ? (float) i / (float) (n - 1) : 0.0f;
            p.value = v;
            clip.add (p);
            ++i;
        }
        return clip;
    }

    ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> processor;
};

} // namespace vlm::test
