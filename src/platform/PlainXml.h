#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string_view>

namespace vlm::platform
{

// The bounds of every XML text read from outside the process (presets, automations, packs, files
// in a library folder, settings.xml, updates.xml), in one place:
// - size: at most maxReadBytes, from a regular file only (readRegularFile);
// - encoding: well-formed UTF-8 (no overlong forms, surrogates or stray bytes);
// - depth: at most maxXmlDepth open elements, held on the heap (the reader does not recurse);
// - count: at most maxXmlAttributes attributes on one element, none repeated;
// - numbers: no attribute value the framework's number reading would overflow on
//   (overflowsNumberReading);
// - binary: no attribute the framework's tree reading would decode as binary with a size it
//   states beyond its text (overstatesBinarySize);
// - form: no document type declaration, no entity but the five named ones and character
//   references, every element closed by its own name, nothing but comments, processing
//   instructions and white space around the root.
// The work is linear in the text's length.

/** The deepest element nesting a plain XML document may have. */
inline constexpr int maxXmlDepth = 256;

/** The most attributes one element may have; the product's files write fewer than ten. */
inline constexpr int maxXmlAttributes = 1024;

/** The largest file read whole as text from outside: presets, packs, state files. */
inline constexpr juce::int64 maxReadBytes = 64 * 1024 * 1024;

/** Whether the bytes are well-formed UTF-8: every sequence in its shortest form, no surrogate
    halves, nothing above U+10FFFF, no sequence cut short. Pure. */
bool isWellFormedUtf8 (const char* data, size_t size) noexcept;

/** Whether the framework's number reading (juce::String::getDoubleValue, and a text value read as
    a number) would overflow on this text: a leading number whose exponent has ten or more
    significant digits, which it gathers in a 32-bit integer. Outside texts are refused with such
    a value in them, wherever it stands, before anything reads it as a number. Pure. */
bool overflowsNumberReading (std::string_view text) noexcept;

/** Whether the framework's reading of XML into a value tree (juce::ValueTree::fromXml) would
    trust a binary size this attribute states beyond its own text: a name starting "base64:"
    makes it read the value's text before the first "." as a byte count and reserve that many
    bytes, so a negative or huge count throws or takes gigabytes. A legitimate value states at
    most its own length. Pure. */
bool overstatesBinarySize (std::string_view name, std::string_view value);

/** Parses XML that came from outside the process within the bounds above, with the product's own
    reader rather than the framework's recursive one. Returns the root element, or nullptr with a
    short lower-case reason in `reason` when given ("it has a document type declaration", "it is
    nested too deeply", "it isn't well-formed XML", ...). Any thread; pure. */
std::unique_ptr<juce::XmlElement> parsePlainXml (const juce::String& text, juce::String* reason = nullptr);

/** Checks a text exactly as parsePlainXml does, in one pass, but builds only its head: the root
    element with its attributes, holding its first child element with that child's attributes
    (no text elements, nothing deeper). Refuses, with the same reason, exactly the texts
    parsePlainXml refuses. For listing files without building their whole tree. Any thread; pure. */
std::unique_ptr<juce::XmlElement> parsePlainXmlHead (const juce::String& text, juce::String* reason = nullptr);

/** The whole text of a regular file of at most `limit` bytes, read as UTF-8 (textOfBytes).
    Nothing when the file is missing, is a folder, a pipe or a device (which could block a read
    forever), is larger than the limit, cannot be read or is not well-formed UTF-8. Any thread
    but the audio thread. */
std::optional<juce::String> readRegularFile (const juce::File& file, juce::int64 limit = maxReadBytes);

/** Bytes from outside as text: well-formed UTF-8 (a leading byte-order mark is dropped), or
    nothing. Pure. */
std::optional<juce::String> textOfBytes (const void* data, size_t size);

/** Reads a file with readRegularFile and parses it with parsePlainXml; a missing, unreadable,
    oversized (above `limit` bytes) or special file gives nullptr. Any thread. */
std::unique_ptr<juce::XmlElement> parsePlainXmlFile (const juce::File& file, juce::String* reason = nullptr,
                                                     juce::int64 limit = maxReadBytes);

} // namespace vlm::platform
