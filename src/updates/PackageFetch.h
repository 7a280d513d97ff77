#pragma once

#include "updates/Assessment.h"
#include "updates/Fetch.h"
#include "updates/Manifest.h"

#include <functional>

namespace fwk::updates
{

/** The steps of one package run, replaceable for tests. */
struct InstallSteps
{
    std::function<bool (const juce::String& url, const juce::File& file, int64_t size,
                        const std::function<void (float)>& progress, const std::function<bool()>& shouldStop)>
        download;
    std::function<Trust (const juce::File& file, const std::function<bool()>& shouldStop)> check;
    juce::File cacheFolder; // where the verified package is kept (one at a time)
    juce::File tempFolder;  // where it is downloaded and checked; deleted after every run
};

/** The package in the caches folder, or the sentence that says why there is none. */
struct InstallOutcome
{
    juce::File package;
    juce::String error;
};

/** Downloads the manifest's package into the temporary folder, refuses it unless its size and
    SHA-256 are exactly the signed ones and the assessment trusts it, then moves it into the
    caches folder in place of any older package. Every failure deletes the temporary folder.
    Blocking; the download thread. */
InstallOutcome fetchAndCheck (const Manifest& manifest, const InstallSteps& steps,
                              const std::function<void (float)>& progress, const std::function<void()>& onChecking,
                              const std::function<bool()>& shouldStop);

/** GETs `url` into `file`, never past `size` bytes, reporting progress in steps of at least 1 %;
    true only when exactly `size` bytes arrived with status 200 and nothing cancelled it.
    Blocking. */
bool downloadPackage (const juce::String& url, const juce::File& file, int64_t size,
                      const std::function<void (float)>& progress, Cancel& cancel);

/** The SHA-256 digest of a file, read in large pieces; empty when it cannot be read. */
juce::MemoryBlock fileSha256 (const juce::File& file);

/** The sentences a run ends with, naming the update site's host where they name the site. */
namespace sentences
{
juce::String notSaved();
juce::String unfinished();
juce::String hashDiffers();
juce::String foreignSigner();
juce::String notChecked();
juce::String installerClosed();
} // namespace sentences

} // namespace fwk::updates
