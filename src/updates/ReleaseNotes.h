#pragma once

#include "updates/Version.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace fwk::updates
{

/** One section of the release notes: its heading (up to its first ",") and its list items, both
    as plain text. */
struct ReleaseNotes
{
    juce::String heading;
    juce::StringArray items;
};

/** Reads the small Markdown subset of the bundled release notes: "## " lines start sections,
    "- " lines add items to the latest one; everything else is ignored. Pure. */
std::vector<ReleaseNotes> parseReleaseNotes (const juce::String& text);

namespace detail
{
/** The version a heading names: one to three dot-separated parts, the missing ones read as 0.
    Pure. */
std::optional<Version> headingVersion (const juce::String& heading);

/** A line without "**", backticks and link targets, trimmed. Pure. */
juce::String plainText (const juce::String& line);
} // namespace detail

} // namespace fwk::updates
