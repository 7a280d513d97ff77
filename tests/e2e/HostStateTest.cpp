// The plug-in binary's state through velmora-host: a fully populated copy saved in-process comes
// back exactly through the binary's own restore and save.

#include "HostRun.h"

#include "processor/FullCopy.h"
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

// Random values on every parameter, as validators send them, then a save: a fresh copy restored
// from that save shows the host exactly the values and texts it read before. Only through the
// VST3: JUCE 7.0.5's LV2 wrapper snaps the host's value before the plug-in sees it and drops it
// when the snapped value is the one already held, so the plug-in is never told that the host
// keeps a value between two steps, and cannot answer it.
TEST (HostStateVst3, RandomParameterValuesComeBackAsTheHostReadThem)
{
    const vlm::test::TempFolder home;
    const auto saved = home / "fuzzed.state";
    const auto vst3 = juce::File (VELMORA_VST3_PATH).getFullPathName();

    for (const char* seed : { "11", "4102" })
    {
        const auto before =
            runHost ({ vst3, "--fuzz-params", seed, "--save-state", saved.getFullPathName(), "--values" }, home.path());
        ASSERT_EQ (before.exitCode, 0) << before.output;
        const auto after = runHost ({ vst3, "--load-state", saved.getFullPathName(), "--values" }, home.path());
        ASSERT_EQ (after.exitCode, 0) << after.output;

        const auto a = juce::StringArray::fromLines (before.output.trimEnd());
        const auto b = juce::StringArray::fromLines (after.output.trimEnd());
        ASSERT_EQ (a.size(), 4098);
        ASSERT_EQ (b.size(), 4098);
        int differing = 0;
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && ++differing <= 5)
                ADD_FAILURE() << "seed " << seed << ": host read \"" << a[i] << "\" before the save, \"" << b[i]
                              << "\" after the restore";
        EXPECT_EQ (differing, 0) << "seed " << seed;
    }
}

// Random values on every parameter, mostly between steps (such as 0.2039 for an on/off field),
// set round after round and saved at once, with no turn of the host's message loop: the copy
// restored from that save plays what the first played, and through the VST3 the host reads
// after the restore exactly what it read right after the save.
TEST_P (HostState, ValuesSetBetweenStepsAndSavedAtOnceComeBackAsTheHostReadThem)
{
    const vlm::test::TempFolder home;
    const auto saved = home / "at-once.state";
    const auto again = home / "again.state";
    const bool isLv2 = GetParam().endsWith (".lv2");

    for (const char* seed : { "42", "153", "7" })
    {
        const auto before = runHost (
            { GetParam(), "--randomise", seed, "--save-state", saved.getFullPathName(), "--values" }, home.path());
        ASSERT_EQ (before.exitCode, 0) << before.output;
        const auto after = runHost ({ GetParam(), "--load-state", saved.getFullPathName(), "--save-state",
                                      again.getFullPathName(), "--values" },
                                    home.path());
        ASSERT_EQ (after.exitCode, 0) << after.output;

        // The copy: the restored one saves the same values (and the host's, where they lie
        // between steps) as the first saved.
        const auto a = bytesOf (saved), b = bytesOf (again);
        const auto treeA = juce::ValueTree::readFromData (a.getData(), a.getSize());
        const auto treeB = juce::ValueTree::readFromData (b.getData(), b.getSize());
        ASSERT_TRUE (treeA.isValid() && treeB.isValid());
        EXPECT_TRUE (treeA.isEquivalentTo (treeB)) << "seed " << seed;

        // JUCE 7.0.5's LV2 wrapper snaps a host's value before the plug-in sees it, so an LV2
        // host's value between steps never reaches the copy (see the README).
        if (isLv2)
            continue;

        const auto x = juce::StringArray::fromLines (before.output.trimEnd());
        const auto y = juce::StringArray::fromLines (after.output.trimEnd());
        ASSERT_EQ (x.size(), 4098);
        ASSERT_EQ (y.size(), 4098);
        int differing = 0, between = 0;
        for (int i = 0; i < x.size(); ++i)
        {
            if (x[i] != y[i] && ++differing <= 5)
                ADD_FAILURE() << "seed " << seed << ": host read \"" << x[i] << "\" after the save, \"" << y[i]
                              << "\" after the restore";
            if (x[i].startsWith ("s1_on\t") || x[i].startsWith ("s3_on\t"))
                between += x[i].fromFirstOccurrenceOf ("\t", false, false).getFloatValue() != 0.0f &&
                           x[i].fromFirstOccurrenceOf ("\t", false, false).getFloatValue() != 1.0f;
        }
        EXPECT_EQ (differing, 0) << "seed " << seed;
        EXPECT_EQ (between, 2) << "seed " << seed << ": the host held values between steps";
    }
}
