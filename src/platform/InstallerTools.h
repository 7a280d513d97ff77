#pragma once

#include <juce_core/juce_core.h>

namespace vlm::platform
{

/** The program that assesses an installer package's signature ("/usr/sbin/spctl" on macOS; the
    same path elsewhere, where it does not exist, so packages there are never trusted). Any
    thread. */
juce::String installerAssessmentTool();

/** Replaces that program for the whole process (tests point it at small scripts); an empty
    text restores the system's. */
void setInstallerAssessmentTool (const juce::String& path);

} // namespace vlm::platform
