#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace vlm::test::e2e
{

struct Run
{
    int exitCode = -1;
    juce::String output;
};

/** Runs velmora-host with the given arguments; the plug-in's per-user files go to `home`. A
    launcher (a script that gives it a display, say) runs the host when one is named. */
inline Run runHost (const juce::StringArray& args, const juce::File& home, const juce::String& launcher = {})
{
    juce::StringArray command;
    if (launcher.isNotEmpty())
        command.add (launcher);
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
    child.waitForProcessToFinish (120000);
    run.exitCode = (int) child.getExitCode();
    return run;
}

/** The plug-in binaries the host can load: the VST3 and the LV2 bundle. */
inline std::vector<juce::String> plugins()
{
    return { juce::File (VELMORA_VST3_PATH).getFullPathName(), juce::File (VELMORA_LV2_PATH).getFullPathName() };
}

} // namespace vlm::test::e2e
