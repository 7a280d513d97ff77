// The plug-in binary's state through velmora-host: a fully populated copy saved in-process comes
// back exactly through the binary's own restore and save.

#include "HostRun.h"

#include "state/FullCopy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vlm::test::e2e::plugins;
using vlm::test::e2e::runHost;

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

class HostState : public ::testing::TestWithParam<juce::String>
{
};

std::string formatOf (const ::testing::TestParamInfo<juce::String>& param)
{
    return param.param.endsWith (".lv2") ? "LV2" : "VST3";
}
} // namespace

TEST_P (HostState, AFullyPopulatedCopyComesBackThroughThePluginBinary)
{
    const vlm::test::ScopedUserFolders folders;
    const vlm::test::TempFolder home;
    const auto saved = home / "full.state";
    const auto again = home / "again.state";

    {
        auto copy = vlm::test::makeCopy();
        juce::Random random (4101);
        vlm::test::fillEveryPart (*copy, random);
        juce::MemoryBlock block;
        copy->getStateInformation (block);
        ASSERT_TRUE (saved.replaceWithData (block.getData(), block.getSize()));
    }

    const auto run = runHost (
        { GetParam(), "--load-state", saved.getFullPathName(), "--save-state", again.getFullPathName() }, home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto a = bytesOf (saved), b = bytesOf (again);
    const auto treeA = juce::ValueTree::readFromData (a.getData(), a.getSize());
    const auto treeB = juce::ValueTree::readFromData (b.getData(), b.getSize());
    ASSERT_TRUE (treeB.isValid());
    EXPECT_EQ ((int) treeB.getChildWithName ("vlmSlots").getProperty ("count"), 256);
    EXPECT_TRUE (treeA.isEquivalentTo (treeB));
}

INSTANTIATE_TEST_SUITE_P (Binaries, HostState, ::testing::ValuesIn (plugins()), formatOf);
