/*
 * Runs the platform's assessment tool on a package and reads a verdict from its exit code and
 * output. The verdict is trusted only for exit code 0 with an origin naming the expected kind and
 * team; another signer is foreign, and whatever can't be read is unchecked.
 */
#include "updates/Assessment.h"

#include "platform/InstallerTools.h"
#include "updates/ToolRun.h"

namespace fwk::updates
{

Trust checkPackageSignature (const juce::File& file, const std::function<bool()>& shouldStop,
                             const juce::String& teamId)
{
    const juce::StringArray args {
        vlm::platform::installerAssessmentTool(), "--assess", "--type", "install", "-vv", file.getFullPathName()
    };
    const auto result = detail::runTool (args, 10000, shouldStop);
    // A tool that did not finish says nothing about the signer, so this is unchecked and not
    // foreign.
    if (! result.exited)
        return Trust::unchecked;
    return readAssessment (result.exitCode, result.output, teamId);
}

Trust readAssessment (int exitCode, const juce::String& output, const juce::String& teamId)
{
    // Code 3 alone counts as foreign; other nonzero codes give no verdict.
    if (exitCode == 3)
        return Trust::foreign;
    if (exitCode != 0)
        return Trust::unchecked;

    juce::String origin;
    bool found = false;
    for (const auto& raw : juce::StringArray::fromLines (output))
    {
        const auto line = raw.trim();
        if (line.startsWith ("origin="))
        {
            origin = line.substring (7);
            found = true;
            break;
        }
    }
    if (! found)
        return Trust::unchecked;

    // The last bracket is used because a holder's name may contain some: "Developer ID Installer:
    // Example (UK) (ABCDE12345)" gives the team ABCDE12345.
    const auto open = origin.lastIndexOfChar ('(');
    const auto holderSplit = origin.indexOf (": ");
    if (! origin.endsWith (")") || holderSplit < 0 || open < 0)
        return Trust::unchecked;
    const auto team = origin.substring (open + 1, origin.length() - 1);
    if (team.length() != 10 || ! team.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        return Trust::unchecked;

    const auto kind = origin.substring (0, holderSplit);
    // Both parts must match exactly, so the right team with another kind of certificate is still
    // foreign.
    return kind == "Developer ID Installer" && team == teamId ? Trust::trusted : Trust::foreign;
}

} // namespace fwk::updates
