// velmora-host's answers to input the plug-in refuses, and what the built LV2 tells hosts about
// its maker, through both formats.

#include "HostRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vlm::test::e2e::plugins;
using vlm::test::e2e::runHost;

class HostAnswers : public ::testing::TestWithParam<juce::String>
{
protected:
    bool isLv2() const { return GetParam().endsWith (".lv2"); }
};

std::string formatOf (const ::testing::TestParamInfo<juce::String>& param)
{
    return param.param.endsWith (".lv2") ? "LV2" : "VST3";
}

/** How many messages a play run says it sent down the strip; -1 when it played nothing. */
int sentCount (const vlm::test::e2e::Run& run)
{
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.startsWith ("sent down the strip: "))
            return line.fromFirstOccurrenceOf (": ", false, false).getIntValue();
    return -1;
}
} // namespace

TEST_P (HostAnswers, TextThePluginCannotReadIsAnErrorNamingTheParameterAndTheText)
{
    const vlm::test::TempFolder home;
    // The LV2 carries no value texts: names are refused there, numbers taken.
    struct Case
    {
        const char* assignment;
        bool vst3Takes;
        bool lv2Takes;
    };
    const Case cases[] = {
        { "output=Both", true, false }, { "output=xyz", false, false }, { "s1_note=C", false, false },
        { "s1_on=yes", false, false },  { "s1_len=abc", false, false }, { "output=2", true, true },
        { "s1_len=2,5", true, false },
    };
    for (const auto& c : cases)
    {
        const auto run = runHost ({ GetParam(), "--set", c.assignment }, home.path());
        const bool takes = isLv2() ? c.lv2Takes : c.vst3Takes;
        const auto id = juce::String (c.assignment).upToFirstOccurrenceOf ("=", false, false);
        const auto text = juce::String (c.assignment).fromFirstOccurrenceOf ("=", false, false);
        if (takes)
        {
            EXPECT_EQ (run.exitCode, 0) << c.assignment << ": " << run.output;
            EXPECT_TRUE (run.output.startsWith (id + " = ")) << run.output;
        }
        else
        {
            EXPECT_NE (run.exitCode, 0) << c.assignment << ": " << run.output;
            EXPECT_TRUE (run.output.contains (id) && run.output.contains ("\"" + text + "\"")) << run.output;
            EXPECT_FALSE (run.output.contains (id + " = ")) << run.output;
        }
    }
}

TEST_P (HostAnswers, AStateThePluginRefusesIsAnErrorWithItsReasonAndTheCopyKeepsWorking)
{
    const vlm::test::TempFolder home;
    const auto good = home / "good.state";
    auto run = runHost ({ GetParam(), "--save-state", good.getFullPathName() }, home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;
    juce::MemoryBlock bytes;
    ASSERT_TRUE (good.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 100u);

    // Cut inside the plug-in's own bytes: the VST3 keeps the framework's data after them.
    juce::MemoryBlock truncated (bytes.getData(), bytes.getSize() / 2);
    juce::MemoryBlock damaged (bytes);
    for (size_t i = damaged.getSize() / 2; i < damaged.getSize() / 2 + 16; ++i)
        damaged[i] = (char) 0xff;
    juce::MemoryBlock random (4096);
    juce::Random r (38);
    for (size_t i = 0; i < random.getSize(); ++i)
        random[i] = (char) r.nextInt (256);

    const struct
    {
        const char* name;
        juce::MemoryBlock data;
        const char* says;
    } cases[] = {
        { "truncated", truncated, "couldn't be read" },
        { "damaged", damaged, "couldn't be read" },
        { "random", random, "a saved state of 4096 bytes couldn't be read" },
        { "empty", {}, "empty" },
    };
    for (const auto& c : cases)
    {
        const auto file = home / (juce::String (c.name) + ".state");
        // An empty block would delete the file instead of writing it.
        ASSERT_TRUE (c.data.isEmpty() ? file.deleteFile() && file.create().wasOk()
                                      : file.replaceWithData (c.data.getData(), c.data.getSize()));
        run = runHost ({ GetParam(), "--load-state", file.getFullPathName(), "--set",
                         isLv2() ? "output=1" : "output=Down the strip", "--note", "36,0.5,5", "--seconds", "5" },
                       home.path());
        EXPECT_NE (run.exitCode, 0) << c.name << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.says)) << c.name << ": " << run.output;
        EXPECT_EQ (sentCount (run), 128) << c.name << ": the copy plays its ramp all the same\n" << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P (Binaries, HostAnswers, ::testing::ValuesIn (plugins()), formatOf);

TEST (Lv2Description, NamesTheMakersSiteAndAddressAbsolutely)
{
    const auto ttl = juce::File (VELMORA_LV2_PATH).getChildFile ("dsp.ttl").loadFileAsString();
    ASSERT_TRUE (ttl.contains ("foaf:homepage")) << ttl.substring (0, 400);
    for (const auto* key : { "foaf:homepage <", "foaf:mbox <" })
    {
        const auto address = ttl.fromFirstOccurrenceOf (key, false, false).upToFirstOccurrenceOf (">", false, false);
        SCOPED_TRACE (key);
        EXPECT_TRUE (address.startsWith ("https://") || address.startsWith ("mailto:")) << "<" << address << ">";
    }
}
