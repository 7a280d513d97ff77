/*
 * Turns a wrapper's properties into a Meta: textOf applies the default and the length limit, and
 * the tags are gathered from several properties before one shared clean-up.
 */
#include "presets/PresetMeta.h"

namespace fwk::params::preset
{
namespace
{
constexpr int kMaxField = 256;
constexpr int kMaxDesc = 4096;

juce::String textOf (const juce::ValueTree& tree, const char* key, const juce::String& fallback, int limit)
{
    return tree.getProperty (key, fallback).toString().substring (0, limit);
}
} // namespace

Meta metaOf (const juce::ValueTree& wrapper)
{
    Meta meta;
    meta.name = textOf (wrapper, "name", "Untitled", kMaxField);
    meta.author = textOf (wrapper, "author", {}, kMaxField);
    meta.desc = textOf (wrapper, "desc", {}, kMaxDesc);

    juce::StringArray tags;
    if (const auto type = textOf (wrapper, "type", {}, kMaxField); type.isNotEmpty())
        tags.add (type);

    // An empty "tags" property still keeps "style" out. The limit falls on the whole list before
    // the split, so the last tag may be cut short.
    if (wrapper.hasProperty ("tags"))
        tags.addTokens (textOf (wrapper, "tags", {}, kMaxField), ",", {});
    else if (const auto style = textOf (wrapper, "style", {}, kMaxField); style.isNotEmpty())
        tags.add (style);

    // Trimming comes first so that blank entries count as empty and " bass" matches "Bass". The
    // first spelling stays: type "Bass" with tags "Pad, bass," gives Bass, Pad.
    tags.trim();
    tags.removeEmptyStrings();
    tags.removeDuplicates (true);
    meta.tags = tags;
    return meta;
}

} // namespace fwk::params::preset
