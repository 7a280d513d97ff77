// velmora-host's answers to input the plug-in refuses, and what the built LV2 tells hosts about
// its maker, through both formats.

#include "HostRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vlm::test::e2e::plugins;
using vlm::test::e2e::runHost;

// The parameter is the path of a built plug-in, so each test runs once for each path, and the
// ending of the path tells the format.
class HostAnswers : public ::testing::TestWithParam<juce::String>
{
protected:
    bool isLv2() const { return GetParam().endsWith (".lv2"); }
};

// GoogleTest allows only letters, digits and underscores in these names, so the path itself can't
// serve. The names must also be unique, which holds as long as plugins() gives no more than one
// path of each format.
std::string formatOf (const ::testing::TestParamInfo<juce::String>& param)
{
    return param.param.endsWith (".lv2") ? "LV2" : "VST3";
}

/** How many messages a play run says it sent down the strip; -1 when it played nothing. */
int sentCount (const vlm::test::e2e::Run& run)
{
    // The first line with this prefix decides, and getIntValue reads the digits after the colon:
    // "sent down the strip: 128" gives 128.
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.startsWith ("sent down the strip: "))
            return line.fromFirstOccurrenceOf (": ", false, false).getIntValue();
    return -1;
}
} // namespace

// A refusal has three signs: an exit code other than zero, a message with the parameter's id and
// the text in quotes, and no "id = " line, which is how an accepted value is reported. output=Both
// is the row that separates the formats: the VST3 takes the name and the LV2 refuses it.
TEST_P (HostAnswers, TextThePluginCannotReadIsAnErrorNamingTheParameterAndTheText)
{
    const vlm::test::TempFolder home;
    // The LV2 carries no value texts: names are refused there, numbers taken (with either mark).
    struct Case
    {
        const char* assignment;
        bool vst3Takes;
        bool lv2Takes;
    };
    const Case cases[] = {
        { "output=Both", true, false }, { "output=xyz", false, false }, { "s1_note=C", false, false },
        { "s1_on=yes", false, false },  { "s1_len=abc", false, false }, { "output=2", true, true },
        { "s1_len=2,5", true, true },
    };
    for (const auto& c : cases)
    {
        const auto run = runHost ({ GetParam(), "--set", c.assignment }, home.path());
        const bool takes = isLv2() ? c.lv2Takes : c.vst3Takes;
        // Split at the first equals sign, so s1_len=2,5 gives the id s1_len and the text 2,5.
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

// A value outside the range is an error and is not moved to the nearest limit, and 12abc is not
// read as 12. Several rows pair the last value taken with the first one refused, such as 16383 and
// 16384, so a range that is off by one shows up.
TEST_P (HostAnswers, ANumberIsReadTheSameWayThroughBothFormatsAndNeverCutOrClamped)
{
    const vlm::test::TempFolder home;
    // Both formats give the same answer to every case: taken, or refused with the range named.
    struct Case
    {
        const char* assignment;
        bool takes;
        const char* range; // what a refusal names as the range (both formats show it so)
    };
    const Case cases[] = {
        { "s1_cc=12abc", false, "0 to 127" },   { "s1_cc=1e400", false, "0 to 127" },
        { "s1_cc=200", false, "0 to 127" },     { "s1_cc=-1", false, "0 to 127" },
        { "s1_cc=12 3", false, "0 to 127" },    { "s1_cc=127", true, "" },
        { "s1_cc= 64 ", true, "" },             { "s1_len=1000", false, "0.1 to 999" },
        { "s1_len=0.05", false, "0.1 to 999" }, { "s1_len=999", true, "" },
        { "s1_len=0.1", true, "" },             { "s1_ch=0", false, "1 to 16" },
        { "s1_ch=16", true, "" },               { "s1_note=128", false, "0 to 127" },
        { "s1_note=60", true, "" },             { "s1_nrpn=16384", false, "0 to 16383" },
        { "s1_nrpn=16383", true, "" },          { "s1_on=2", false, "0 to 1" },
        { "s1_on=1", true, "" },                { "s1_mode=3", false, "0 to 2" },
        { "s1_mode=2", true, "" },              { "s1_bpm=nan", false, "" },
        { "s1_bpm=inf", false, "" },            { "s1_bpm=0x10", false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.assignment);
        const auto run = runHost ({ GetParam(), "--set", c.assignment, "--values" }, home.path());
        const auto id = juce::String (c.assignment).upToFirstOccurrenceOf ("=", false, false);
        const auto text = juce::String (c.assignment).fromFirstOccurrenceOf ("=", false, false);
        if (c.takes)
        {
            EXPECT_EQ (run.exitCode, 0) << run.output;
            EXPECT_TRUE (run.output.startsWith (id + " = ")) << run.output;
            continue;
        }
        EXPECT_NE (run.exitCode, 0) << run.output;
        EXPECT_FALSE (run.output.contains (id + " = ")) << run.output;
        // Picks out the host's own error line, from after its name to the end of the line.
        // Checking that line alone makes sure the id, the text and the range stand in one message
        // and not in different parts of the output.
        const auto line = run.output.fromFirstOccurrenceOf ("velmora-host: ", false, false).upToFirstOccurrenceOf ("\n", false, false);
        EXPECT_TRUE (line.contains (id) && line.contains ("\"" + text + "\"")) << run.output;
        EXPECT_TRUE (line.contains (c.range)) << run.output;
    }
}

// Normalised means the distance from the bottom of the range divided by its width. Channel 16 in 1
// to 16 gives 15 / 15 = 1, mode 2 in 0 to 2 gives 1, and s1_cc at 64 in 0 to 127 gives about
// 0.504.
TEST_P (HostAnswers, ANumberInsideTheRangeSetsTheSameValueThroughBothFormats)
{
    const vlm::test::TempFolder home;
    // The value as the host then reads it (normalised), the same whichever format carries it.
    const struct
    {
        const char* assignment;
        const char* id;
        double normalised;
    } cases[] = {
        { "s1_cc=64", "s1_cc", 64.0 / 127.0 },       { "s1_ch=16", "s1_ch", 1.0 },
        { "s1_note=60", "s1_note", 60.0 / 127.0 },   { "s1_mode=2", "s1_mode", 1.0 },
        { "s1_nrpn=130", "s1_nrpn", 130.0 / 16383 }, { "s1_on=0", "s1_on", 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.assignment);
        const auto run = runHost ({ GetParam(), "--set", c.assignment, "--values" }, home.path());
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // Lies outside 0 to 1, so the comparison below fails if the output has no row for the
        // parameter.
        double read = -1.0;
        // A row starts with the id, a tab, the normalised value and another tab. The tab in the
        // prefix keeps an id from matching a longer one that begins the same way.
        for (const auto& line : juce::StringArray::fromLines (run.output))
            if (line.startsWith (juce::String (c.id) + "\t"))
                read = line.fromFirstOccurrenceOf ("\t", false, false).upToFirstOccurrenceOf ("\t", false, false).getDoubleValue();
        EXPECT_NEAR (read, c.normalised, 1.0e-4) << run.output;
    }
}

// A good state is saved first and then spoiled, so two of the cases are close to real data while
// the others are noise or nothing at all. The host has to report the refusal and still carry out
// the rest of its command.
TEST_P (HostAnswers, AStateThePluginRefusesIsAnErrorWithItsReasonAndTheCopyKeepsWorking)
{
    const vlm::test::TempFolder home;
    const auto good = home / "good.state";
    auto run = runHost ({ GetParam(), "--save-state", good.getFullPathName() }, home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;
    juce::MemoryBlock bytes;
    ASSERT_TRUE (good.loadFileAsData (bytes));
    // The cases below cut the state in half and overwrite 16 bytes from its middle. Above 100
    // bytes there are at least 50 after the middle, so the overwriting stays inside the block.
    ASSERT_GT (bytes.getSize(), 100u);

    // Cut inside the plug-in's own bytes: the VST3 keeps the framework's data after them.
    juce::MemoryBlock truncated (bytes.getData(), bytes.getSize() / 2);
    // Keeps the length of the good state and changes only 16 bytes in the middle, so the size
    // alone can't give the damage away.
    juce::MemoryBlock damaged (bytes);
    for (size_t i = damaged.getSize() / 2; i < damaged.getSize() / 2 + 16; ++i)
        damaged[i] = (char) 0xff;
    juce::MemoryBlock random (4096);
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The size of
    // 4096 is part of the message expected below.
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
        // The output is given as a number to the LV2, which takes no value texts, and by name to
        // the VST3. The note and the playing time follow the failed load in the same command.
        run = runHost ({ GetParam(), "--load-state", file.getFullPathName(), "--set",
                         isLv2() ? "output=1" : "output=Down the strip", "--note", "36,0.5,5", "--seconds", "5" },
                       home.path());
        EXPECT_NE (run.exitCode, 0) << c.name << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.says)) << c.name << ": " << run.output;
        // sentCount gives -1 when nothing was played, so a host that stops after the refusal fails
        // here even if its exit code and message are right.
        EXPECT_EQ (sentCount (run), 128) << c.name << ": the copy plays its ramp all the same\n" << run.output;
    }
}

// plugins() is called while GoogleTest registers the tests, before the first one runs, so it can't
// depend on anything a test or fixture sets up.
INSTANTIATE_TEST_SUITE_P (Binaries, HostAnswers, ::testing::ValuesIn (plugins()), formatOf);

// In Turtle an address in angle brackets without a scheme is resolved against the file's own
// location, so a bare domain would point into the bundle. A missing key leaves an empty address,
// which fails as well.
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

// For a version 1.2.3 the minor number is 10 x (10 x 1 + 2) = 120 and the micro number 2 x 3 = 6.
// Both factors are even, so these numbers can't come out odd.
TEST (Lv2Description, ItsPresetHasANameAndItsVersionIsTheReleaseAsLv2CountsIt)
{
    const auto bundle = juce::File (VELMORA_LV2_PATH);
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    ASSERT_TRUE (manifest.contains ("a pset:Preset")) << manifest;
    EXPECT_FALSE (manifest.contains ("rdfs:label \"\"")) << manifest;

    // LV2 knows a minor and a micro version, odd ones for development builds: a release reads
    // 10 x (10 x major + minor) and 2 x patch, and names its exact version as its revision.
    const auto dsp = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    // Returns the trimmed text between the key and the next semicolon: "lv2:minorVersion 120 ;"
    // gives 120. The result is compared as text, so anything left beside the digits fails the
    // test.
    const auto numberAfter = [&dsp] (const char* key) {
        return dsp.fromFirstOccurrenceOf (key, false, false).upToFirstOccurrenceOf (";", false, false).trim();
    };
    const auto version = juce::StringArray::fromTokens (VELMORA_VERSION, ".", "");
    // The parts are read by index below, where a missing one would count as 0, so the test stops
    // here unless there are exactly three.
    ASSERT_EQ (version.size(), 3);
    EXPECT_EQ (numberAfter ("lv2:minorVersion"), juce::String (10 * (10 * version[0].getIntValue() + version[1].getIntValue())));
    EXPECT_EQ (numberAfter ("lv2:microVersion"), juce::String (2 * version[2].getIntValue()));
    EXPECT_TRUE (dsp.contains ("doap:revision \"" VELMORA_VERSION "\"")) << dsp.fromFirstOccurrenceOf ("doap:release", true, false);
}
