#include "presets/LibraryIds.h"

namespace vlm::presets
{

bool isLibraryId (const juce::String& id)
{
    if (id.length() > kMaxLibraryIdLength || ! (id.startsWith ("f:") || id.startsWith ("u:")))
        return false;

    juce::StringArray parts;
    parts.addTokens (id.substring (2), "/", {});
    if (parts.isEmpty())
        return false;
    for (const auto& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

} // namespace vlm::presets
