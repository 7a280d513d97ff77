#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace fwk::params::preset
{

/** What a preset file says about itself. */
struct Meta
{
    juce::String name;
    juce::String author;
    juce::StringArray tags;
    juce::String desc;
};

/** Reads a preset file's wrapper tree: "name" (default "Untitled") and "author", each cut to 256
    characters; the tags from "type", then "tags" split at commas (or, without a "tags" property,
    "style"), trimmed, without empty entries and without duplicates ignoring case; "desc" cut to
    4096 characters. Cannot fail. */
Meta metaOf (const juce::ValueTree& wrapper);

} // namespace fwk::params::preset
