#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace fwk::updates
{

/** The system's verdict on an installer package's signature. */
enum class Trust : int
{
    trusted = 0,  // signed with the maker's Developer ID Installer certificate
    foreign = 1,  // rejected, or signed by another certificate kind or another team
    unchecked = 2 // the assessment could not run or its answer could not be read
};

/** Runs the system's installer assessment on `file` (10 s at most) and reads its answer. Blocking;
    the download thread. */
Trust checkPackageSignature (const juce::File& file, const std::function<bool()>& shouldStop,
                             const juce::String& teamId);

/** Reads the assessment's exit code and output: exit 3 is a rejection; with exit 0 the first
    "origin=" line must read "Developer ID Installer: <holder> (<teamId>)". Pure. */
Trust readAssessment (int exitCode, const juce::String& output, const juce::String& teamId);

} // namespace fwk::updates
