#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace vlm::platform
{

/** The deepest element nesting a plain XML document may have. The framework's XML parser
    recurses once per element level, so this bounds its stack whatever a file holds. */
inline constexpr int maxXmlDepth = 256;

/** Parses XML that came from outside the process (saved files, packs, state files) without
    trusting it: a document with a document type declaration (which could define entities that
    expand without bound or name outside files) or nested deeper than maxXmlDepth is refused
    before the framework's parser sees it. Returns the root element, or nullptr with a short
    lower-case reason in `reason` when given. Any thread; pure. */
std::unique_ptr<juce::XmlElement> parsePlainXml (const juce::String& text, juce::String* reason = nullptr);

/** The largest file read whole as text from outside: presets, packs, state files. */
inline constexpr juce::int64 maxReadBytes = 64 * 1024 * 1024;

/** The whole text of a regular file of at most `limit` bytes, read as UTF-8. Nothing when the
    file is missing, is a folder, a pipe or a device (which could block a read forever), is larger
    than the limit or cannot be read. Any thread but the audio thread. */
std::optional<juce::String> readRegularFile (const juce::File& file, juce::int64 limit = maxReadBytes);

/** Reads a file with readRegularFile and parses it with parsePlainXml; a missing, unreadable,
    oversized or special file gives nullptr. Any thread. */
std::unique_ptr<juce::XmlElement> parsePlainXmlFile (const juce::File& file, juce::String* reason = nullptr);

} // namespace vlm::platform
