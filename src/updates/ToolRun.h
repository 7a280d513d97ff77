#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace fwk::updates::detail
{

/** How a tool ended: `exited` when it ended on its own with an exit status. */
struct ToolResult
{
    bool exited = false;
    int32_t exitCode = -1;
    juce::String output; // standard output and standard error together, at most 64 KiB
};

/** Runs args[0] (a full path) with `args`, standard input from /dev/null and both output streams
    into one pipe, only those three descriptors inherited and every signal at its default. The
    child is polled, never waited for without a limit: past `timeoutMs` or once `shouldStop`
    says so it is killed and the result is "not exited". Blocking; any thread but the message
    thread. */
ToolResult runTool (const juce::StringArray& args, int timeoutMs, const std::function<bool()>& shouldStop);

} // namespace fwk::updates::detail
