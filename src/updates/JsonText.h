#pragma once

#include "platform/PlainJson.h"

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

/** The deepest nesting of objects and arrays read (the bounds of outside JSON are stated in
    platform/PlainJson.h). */
inline constexpr int maxJsonDepth = vlm::platform::maxJsonDepth;

/** Reads `text` as one JSON object: fails (nullopt) on text that is not well-formed UTF-8 or
    breaks the other bounds of vlm::platform::isPlainJson, on anything that is not JSON, and
    when the top level is not an object. The nesting and every number are checked in bounded,
    non-recursive scans before the framework parses. Pure. */
std::optional<JsonObject> readJsonObject (const juce::String& text);

/** The value of `text` when it is a whole JSON number (no fraction or exponent) from `low` to
    `high`, judged from its digits alone. Pure. */
std::optional<int64_t> wholeNumberIn (const std::string& text, int64_t low, int64_t high);

} // namespace fwk::updates::detail
