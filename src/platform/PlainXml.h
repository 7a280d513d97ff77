#pragma once

#include <juce_core/juce_core.h>

#include <memory>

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

/** Reads a file as UTF-8 text and parses it with parsePlainXml; a missing or unreadable file
    gives nullptr. Any thread. */
std::unique_ptr<juce::XmlElement> parsePlainXmlFile (const juce::File& file, juce::String* reason = nullptr);

} // namespace vlm::platform
