#pragma once

#include <juce_core/juce_core.h>

namespace vlm::presets
{

/** The longest library id a copy keeps: "u:", a folder name, "/" and a file name, with room. */
inline constexpr int kMaxLibraryIdLength = 1024;

/** Whether a text has the form of a library id: "f:" or "u:" and a name, or a folder, "/" and
    a name, at most kMaxLibraryIdLength characters. The rest is used as a path inside the
    library's folder, so it may not start with "/" and no part of it between slashes may be
    empty, "." or "..". Pure; any thread. */
bool isLibraryId (const juce::String& id);

} // namespace vlm::presets
