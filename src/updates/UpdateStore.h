#pragma once

#include "updates/UpdateChecker.h"

namespace fwk::updates
{

/** The checker's Store over one "updates.xml" file (root `fwkUpdates`): every get re-reads the
    file, every set writes a temporary file beside it and moves it in. A write that fails keeps
    its value for this process (later gets return it). `setSequence` never lowers the stored
    value. All copies of the returned Store share one state and one lock. An empty path keeps
    everything in memory. Message thread in this system; safe from any thread.
    Bounds: the file is read as outside XML (platform/PlainXml.h); a file that breaks them, or
    whose `sequence` is not a plain whole number from 0 to maxSequence (updates/Manifest.h), is
    damaged and reads as defaults. */
UpdateChecker::Store fileStore (const juce::File& file);

} // namespace fwk::updates
