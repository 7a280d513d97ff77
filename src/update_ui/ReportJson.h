#pragma once

#include <juce_core/juce_core.h>

/** The report as the report service receives it. Pure; any thread. */
namespace vlm::ui::report_json
{

/** A JSON string literal of `text` in plain ASCII: quote, backslash, backspace, form feed, line
    feed, carriage return and tab by their short escapes, every other character outside " " to "~"
    as \uXXXX (characters beyond the first 65536 as their UTF-16 pair). Every escape is one JSON
    allows, so a strict reader takes any text the user typed (the framework's writer puts BEL as
    "\a", which JSON does not have). */
juce::String quoted (const juce::String& text);

/** One line: {"kind": "bug" or "feature", "text", "email", "versions", "settings", "log"}, in that
    order, each a string. */
juce::String report (bool bug, const juce::String& text, const juce::String& email, const juce::String& versions,
                     const juce::String& settings, const juce::String& log);

} // namespace vlm::ui::report_json
