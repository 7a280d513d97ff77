#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>

namespace vlm::platform
{

// The bounds of every JSON text read from outside the process (the update envelope and
// manifest, the library's favourites and settings files), in one place:
// - size: the caller's (128 KB envelope, 64 KB manifest, maxReadBytes for a library file);
// - encoding: well-formed UTF-8, so that the framework's parser, which decodes loosely, reads
//   the same characters as the check below;
// - depth: at most maxJsonDepth nested arrays and objects (the framework's parser recurses once
//   per level);
// - numbers: JSON's own grammar, at most maxJsonIntegerDigits before any fraction (the
//   framework's parser gathers those digits in a 64-bit integer before it looks further) and at
//   most maxJsonExponentDigits in an exponent (it gathers those in a 32-bit integer);
// - form: strings in double quotes only, nothing after the top-level value.
// The check is one pass, linear in the text's length, without recursion.

inline constexpr int maxJsonDepth = 64;
inline constexpr int maxJsonIntegerDigits = 18;
inline constexpr int maxJsonExponentDigits = 4;

/** Whether the UTF-8 bytes stay within the bounds above. Values of the wrong kind for their
    place are left for the parser to refuse. A caller that replaces every number before the
    framework parses (the update manifest keeps each number's own text) passes false for
    `numbersReachTheParser`, and any number of integer digits is allowed. Pure. */
bool isPlainJson (std::string_view utf8, bool numbersReachTheParser = true) noexcept;

/** Whether `token` follows JSON's number grammar, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?,
    with at most `maxIntegerDigits` digits before any fraction and `maxExponentDigits` in its
    exponent. Pure. */
bool isJsonNumber (std::string_view token, size_t maxIntegerDigits, size_t maxExponentDigits) noexcept;

/** The text parsed by the framework's parser when isPlainJson allows it; nothing otherwise or
    when the parser refuses it. Any thread; pure. */
std::optional<juce::var> parsePlainJson (const juce::String& text);

} // namespace vlm::platform
