/*
 * Keeps one process-wide path to the assessment program behind a mutex, so a read on any thread
 * yields either the override or the default.
 */
#include "platform/InstallerTools.h"

#include <mutex>

namespace vlm::platform
{
namespace
{
std::mutex toolLock;
juce::String overriddenTool;
} // namespace

juce::String installerAssessmentTool()
{
    const std::lock_guard<std::mutex> guard (toolLock);
    return overriddenTool.isNotEmpty() ? overriddenTool : juce::String ("/usr/sbin/spctl");
}

void setInstallerAssessmentTool (const juce::String& path)
{
    const std::lock_guard<std::mutex> guard (toolLock);
    overriddenTool = path;
}

} // namespace vlm::platform
