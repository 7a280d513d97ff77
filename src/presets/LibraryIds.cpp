/*
 * Judges the id by its text alone: the two-character prefix is dropped and the rest must be a
 * plain relative path, so "u:" by itself fails.
 */
#include "presets/LibraryIds.h"

#include "presets/LibraryFiles.h"

namespace vlm::presets
{

bool isLibraryId (const juce::String& id)
{
    return id.length() <= kMaxLibraryIdLength && (id.startsWith ("f:") || id.startsWith ("u:")) &&
           fwk::params::preset::isPlainRelativePath (id.substring (2));
}

} // namespace vlm::presets
