#pragma once

#include "processor/VlmProcessor.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace vlm::test
{

/** One copy of the processor, made as the host makes it, with every per-user path in a
    temporary folder. */
class SlotFixture : public ::testing::Test
{
protected:
    SlotFixture()
        : processor (makeCopy())
    {
    }

    /** Takes the state-changed flag, so that a test sees only what it changes itself. */
    void forgetChanges() { processor->flushStateChanged(); }

    static DrawnClip clipOf (std::initializer_list<float> values) { return vlm::test::clipOf (values); }

    /** A clip of points at evenly spaced x with the given values. */
    
    ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> processor;
};

} // namespace vlm::test
