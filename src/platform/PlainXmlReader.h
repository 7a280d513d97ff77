#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The product's own reader of XML from outside the process, behind parsePlainXml and
// parsePlainXmlHead (platform/PlainXml.h, which names the bounds it keeps).

namespace vlm::platform
{

/** Which elements a reading builds; every reading checks the whole document alike. */
enum class XmlBuild
{
    whole,
    head ///< the root and its first child element, each with its attributes and nothing inside
};

/** Reads one document from its UTF-8 bytes, up to their terminating zero byte, within the bounds
    of outside XML. Returns the root element, or nullptr with a short lower-case reason in
    `reason` (nullptr when it reads). A head reading refuses exactly the texts a whole reading
    refuses, with the same reason. Any thread; pure. */
std::unique_ptr<juce::XmlElement> readPlainXml (const char* text, XmlBuild build, const char*& reason);

} // namespace vlm::platform
