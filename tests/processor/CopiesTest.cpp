#include "processor/VlmProcessor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
std::unique_ptr<VlmProcessor> makeCopy()
{
    return std::unique_ptr<VlmProcessor> (dynamic_cast<VlmProcessor*> (createPluginFilter()));
}

struct RecordingWatcher : VlmProcessor::CopyWatcher
{
    std::vector<VlmProcessor*> told;
    std::function<void (VlmProcessor&)> onGoing;
    void copyGoing (VlmProcessor& closing) override
    {
        told.push_back (&closing);
        if (onGoing)
            onGoing (closing);
    }
};
} // namespace

TEST (Copies, TwoCopiesSeeEachOtherInRegistrationOrder)
{
    const vlm::test::ScopedUserFolders folders;
    auto a = makeCopy();
    auto b = makeCopy();
    const auto all = VlmProcessor::everyCopy();
    ASSERT_EQ (all.size(), 2u);
    EXPECT_EQ (all[0], a.get());
    EXPECT_EQ (all[1], b.get());
    a.reset();
    EXPECT_EQ (VlmProcessor::everyCopy(), std::vector<VlmProcessor*> { b.get() });
}
