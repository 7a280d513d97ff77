/*
 * Checks how an external tool is run and how the system's package assessment is read from its
 * output. Small shell scripts written to a temporary folder play the tools, which makes exit
 * codes, floods of output and hangs repeatable. runTool is tested first for its limits on time,
 * output and inherited descriptors; then the assessment is tested on fixed text and finally
 * through a script set as the assessment tool. That setting is shared by the process, so the test
 * that changes it also clears it.
 */
#include "updates/ToolRun.h"
#include "platform/InstallerTools.h"
#include "support/TestSupport.h"
#include "updates/Assessment.h"

#include <gtest/gtest.h>

using namespace fwk::updates;

namespace
{
/** A small shell script in `folder`, ready to run. */
juce::String script (const vlm::test::TempFolder& folder, const juce::String& name, const juce::String& body)
{
    const auto file = folder / name;
    // The line ending is passed because JUCE writes "\r\n" by default, and a carriage return after
    // /bin/sh would become part of the interpreter's name. No byte order mark is written either,
    // since "#!" must be the first two bytes.
    file.replaceWithText ("#!/bin/sh\n" + body + "\n", false, false, "\n");
    file.setExecutePermission (true);
    return file.getFullPathName();
}

// A stop check that does not ask to stop, so a run ends by the tool's own exit or by the time
// limit.
const std::function<bool()> never = [] { return false; };
} // namespace

TEST (RunTool, GivesTheExitStatusAndBothOutputStreams)
{
    vlm::test::TempFolder temp;
    const auto tool =
        script (temp, "tool.sh", "echo \"out $1\"; echo err 1>&2; read line && echo \"read $line\"; exit 7");
    const auto result = detail::runTool ({ tool, "first" }, 5000, never);
    EXPECT_TRUE (result.exited);
    EXPECT_EQ (result.exitCode, 7);
    EXPECT_TRUE (result.output.contains ("out first"));
    EXPECT_TRUE (result.output.contains ("err"));
    EXPECT_FALSE (result.output.contains ("read")); // standard input is empty
}

TEST (RunTool, KeepsOnlyTheFirst64KiBOfAFlood)
{
    vlm::test::TempFolder temp;
    // Writes far more than is kept. The cut at 65536 must not block the tool or count as a
    // failure, so the script still has to reach its own exit 0.
    const auto tool = script (temp, "flood.sh", "head -c 1000000 /dev/zero | tr '\\0' 'x'; exit 0");
    const auto result = detail::runTool ({ tool }, 10000, never);
    EXPECT_TRUE (result.exited);
    EXPECT_EQ (result.exitCode, 0);
    EXPECT_EQ (result.output.length(), 65536);
}

TEST (RunTool, KillsAToolThatHangsOrIsToldToStop)
{
    vlm::test::TempFolder temp;
    // With exec, sleep replaces the shell and is the very process that gets killed. As a child of
    // the shell it could outlive it and keep the output pipe open.
    const auto tool = script (temp, "hang.sh", "echo started; exec sleep 30");
    const auto late = detail::runTool ({ tool }, 200, never);
    EXPECT_FALSE (late.exited);
    EXPECT_EQ (late.exitCode, -1);

    // The limit here is longer than the 30 second sleep, so reaching it cannot explain the result.
    // Only the stop check can end the tool before it exits normally.
    const auto stopped = detail::runTool ({ tool }, 60000, [] { return true; });
    EXPECT_FALSE (stopped.exited);
}

TEST (RunTool, NothingToRunGivesNoResult)
{
    // An empty command and a program that cannot be started look the same to the caller: exited is
    // false and the exit code is -1.
    const auto none = detail::runTool ({}, 1000, never);
    EXPECT_FALSE (none.exited);
    EXPECT_EQ (none.exitCode, -1);
    const auto missing = detail::runTool ({ "/nonexistent/tool" }, 1000, never);
    EXPECT_FALSE (missing.exited);
    EXPECT_EQ (missing.exitCode, -1);
}

TEST (RunTool, InheritsNoDescriptorButTheThree)
{
    vlm::test::TempFolder temp;
    // Kept in a named variable so the file is still open while the tool runs; a temporary would
    // have closed it too soon.
    const auto open = (temp / "held").createOutputStream(); // a descriptor of this process
    const auto tool = script (temp, "fds.sh", "ls /proc/self/fd");
    const auto result = detail::runTool ({ tool }, 5000, never);
    ASSERT_TRUE (result.exited);
    auto listed = juce::StringArray::fromTokens (result.output, " \n", {});
    listed.removeEmptyStrings();
    // 0, 1 and 2, plus the one "ls" opens to list the folder.
    EXPECT_LE (listed.size(), 4) << result.output;
}

TEST (Assessment, ReadsTheOriginLine)
{
    const juce::String team = "FRWK000000";
    const auto origin = [] (const char* rest)
    { return juce::String ("file.pkg: accepted\nsource=Notarized Developer ID\norigin=") + rest + "\n"; };
    struct Case
    {
        int exitCode;
        juce::String output;
        Trust trust;
    };
    // The exit code comes first: 0 lets the origin line decide, 3 means foreign even for the right
    // team, and 1 leaves the package unchecked. The first origin line counts, and the team is
    // taken from the last parentheses, so "(Europe)" does no harm. A well-formed line with another
    // team or another certificate kind is foreign, while a malformed one, such as a team of nine
    // characters or in lower case, is unchecked.
    const Case cases[] = {
        { 0, origin ("Developer ID Installer: Ferrowick Ltd (FRWK000000)"), Trust::trusted },
        { 0, "  origin=Developer ID Installer: Ferrowick Ltd (FRWK000000)  \norigin=Other: x (AAAAAAAAAA)",
          Trust::trusted },
        { 0, origin ("Developer ID Installer: Someone Else (ABCDE12345)"), Trust::foreign },
        { 0, origin ("Developer ID Application: Ferrowick Ltd (FRWK000000)"), Trust::foreign },
        { 0, origin ("Developer ID Installer: Ferrowick (Europe) Ltd (FRWK000000)"), Trust::trusted },
        { 0, origin ("Developer ID Installer: Ferrowick Ltd (FRWK00000)"), Trust::unchecked },
        { 0, origin ("Developer ID Installer: Ferrowick Ltd (frwk000000)"), Trust::unchecked },
        { 0, origin ("Developer ID Installer Ferrowick Ltd (FRWK000000)"), Trust::unchecked },
        { 0, origin ("Developer ID Installer: Ferrowick Ltd (FRWK000000) "), Trust::trusted }, // trimmed line
        { 0, origin ("Developer ID Installer: Ferrowick Ltd FRWK000000"), Trust::unchecked },
        { 0, "file.pkg: accepted\n", Trust::unchecked },
        { 3, origin ("Developer ID Installer: Ferrowick Ltd (FRWK000000)"), Trust::foreign },
        { 1, origin ("Developer ID Installer: Ferrowick Ltd (FRWK000000)"), Trust::unchecked },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readAssessment (c.exitCode, c.output, team), c.trust) << c.output;
}

TEST (Assessment, RunsTheSystemToolWithThePackage)
{
    vlm::test::TempFolder temp;
    const auto args = temp / "args.txt";
    // The script saves its arguments to a file and then prints an origin line, so one run shows
    // both what was passed and how the answer is read. The path is in single quotes in case the
    // folder's name has spaces.
    const auto tool = script (temp, "spctl",
                              "echo \"$@\" > '" + args.getFullPathName() +
                                  "'; echo 'origin=Developer ID Installer: Ferrowick Ltd (FRWK000000)'");
    vlm::platform::setInstallerAssessmentTool (tool);
    // The package file is not created, as the script only repeats its path.
    const auto package = temp / "update.pkg";
    EXPECT_EQ (checkPackageSignature (package, never, "FRWK000000"), Trust::trusted);
    EXPECT_EQ (args.loadFileAsString().trim(), "--assess --type install -vv " + package.getFullPathName());
    // The tool's output is the same as before, so only the team asked for turns the result to
    // foreign.
    EXPECT_EQ (checkPackageSignature (package, never, "OTHER00000"), Trust::foreign);

    // Overwrites the script at the path already set as the tool. It now hangs, and being told to
    // stop has to give unchecked, not a verdict on the package.
    script (temp, "spctl", "exec sleep 30");
    EXPECT_EQ (checkPackageSignature (
                   package, [] { return true; }, "FRWK000000"),
               Trust::unchecked);

    vlm::platform::setInstallerAssessmentTool ("/nonexistent/spctl");
    EXPECT_EQ (checkPackageSignature (package, never, "FRWK000000"), Trust::unchecked);
    vlm::platform::setInstallerAssessmentTool ({});
}
