#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace fwk::updates::detail
{

/** A JSON object read from untrusted text. Numbers are not trusted to the framework's parser
    (it keeps "1.0" as a double and wraps whole numbers past 64 bits): each number of the top
    level is kept as its own text, and `value` holds 0 in its place. */
struct JsonObject
{
    juce::var value;                             // a DynamicObject
    std::map<juce::String, std::string> numbers; // top-level key -> the number's text
};

/** The deepest nesting of objects and arrays read. The framework's parser recurses once per
    level, so this bounds its stack whatever the text holds. */
inline constexpr int maxJsonDepth = 64;

/** Reads `text` as one JSON object: fails (nullopt) on anything that is not JSON, on nesting
    deeper than maxJsonDepth, and when the top level is not an object. The nesting and every
    number are checked in one bounded, non-recursive scan before the framework parses. Pure. */
std::optional<JsonObject> readJsonObject (const juce::String& text);

/** The value of `text` when it is a whole JSON number (no fraction or exponent) from `low` to
    `high`, judged from its digits alone. Pure. */
std::optional<int64_t> wholeNumberIn (const std::string& text, int64_t low, int64_t high);

} // namespace fwk::updates::detail
