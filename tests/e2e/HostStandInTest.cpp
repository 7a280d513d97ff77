#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Run
{
    int exitCode = -1;
    juce::String output;
};

/** Runs velmora-host with the given arguments; the plug-in's per-user files go to `home`. */
Run runHost (const juce::StringArray& args, const juce::File& home)
{
    juce::StringArray command;
    command.add ("env");
    command.add ("HOME=" + home.getFullPathName());
    command.add ("XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName());
    command.add (VELMORA_HOST_PATH);
    command.addArray (args);

    juce::ChildProcess child;
    Run run;
    if (! child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    run.exitCode = (int) child.getExitCode();
    return run;
}

juce::String plugin() { return juce::File (VELMORA_VST3_PATH).getFullPathName(); }
} // namespace

TEST (HostStandIn, ListsTheFullParameterLayoutOfTheBuiltPlugin)
{
    const vlm::test::TempFolder home;
    const auto run = runHost ({ plugin(), "--list" }, home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    ASSERT_EQ (lines[0], "parameters: 4098");
    ASSERT_EQ (lines.size(), 4099);

    // index, id, name, lowest text, highest text, default text
    const juce::StringArray expected[] = {
        { "0", "s1_on", "S1 Enabled", "Off", "On", "On" },
        { "1", "s1_note", "S1 Trigger Note", "C-2", "G8", "C1" },
        { "7", "s1_len", "S1 Duration", "0.1", "999", "2" },
        { "968", "output", "Output", "Velmora port", "Both", "Velmora port" },
        { "969", "thru", "MIDI Thru", "All but triggers", "None", "All but triggers" },
        { "1234", "s1_nrpn", "S1 NRPN Number", "0/0", "127/127", "0/0" },
        { "4097", "s256_grid", "S256 Starts On", "Key", "Bar", "Key" },
    };
    for (const auto& row : expected)
    {
        const auto fields = juce::StringArray::fromTokens (lines[row[0].getIntValue() + 1], "\t", "");
        EXPECT_EQ (fields, row) << lines[row[0].getIntValue() + 1];
    }
}

TEST (HostStandIn, SetsAParameterFromTypedText)
{
    const vlm::test::TempFolder home;
    const auto run = runHost ({ plugin(), "--set", "s1_note=C#3", "--set", "S2 Time Signature=7/8",
                                "--set", "output=Both" },
                              home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trimEnd()),
               juce::StringArray ({ "s1_note = C#3", "S2 Time Signature = 7/8", "output = Both" }));
}

TEST (HostStandIn, FailsClearlyWhenThePluginCannotBeLoaded)
{
    const vlm::test::TempFolder home;
    const struct { juce::StringArray args; const char* says; } cases[] = {
        { { (home / "missing.vst3").getFullPathName(), "--list" }, "no plug-in at" },
        { { home.path().getFullPathName(), "--list" }, "not a loadable VST3 plug-in" },
        { { plugin(), "--set", "nothing=1" }, "no parameter to set" },
        { { plugin(), "--frobnicate" }, "unknown option" },
    };
    for (const auto& c : cases)
    {
        const auto run = runHost (c.args, home.path());
        EXPECT_NE (run.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.says)) << run.output;
    }
}
