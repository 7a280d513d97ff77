#pragma once

#include "presets/PresetMeta.h"

#include <juce_data_structures/juce_data_structures.h>

// The maker's product-independent preset file layer: the single-item wrapper ("OstraPreset") and
// the pack ("OstraPack"), their text form, and the rules that decide whether a file can be read
// here. Free functions without state; message thread (they allocate). The plug-in name and the
// current format version are arguments: this product passes "Velmora" and 3.
//
// Bounds: every text is read as outside XML (platform/PlainXml.h: size, UTF-8, depth, attribute
// count, no repeated attribute, no document type); a text that breaks them is damaged. The
// listing's head reading checks the whole text by the same rules as the full parse and builds
// only the wrapper and its content element, so the two never disagree.

namespace fwk::params::preset
{

/** The version attribute of wrappers and their content. */
inline constexpr const char* kVersionKey = "ostraSchemaVersion";

/** Element types of a single item and of a pack. */
inline constexpr const char* kWrapperType = "OstraPreset";
inline constexpr const char* kPackType = "OstraPack";

/** The reasons whyUnreadable gives. */
inline constexpr const char* kDamaged = "it's damaged, or it isn't the right kind of file";
inline constexpr const char* kOtherPlugin = "it's from another plug-in";
inline constexpr const char* kNewer = "it's from a newer version of this plug-in";

/** The XML text of one preset or automation: the wrapper with plugin, version, name, author,
    tags (joined with ",", written even when empty) and desc (only when not empty), holding a
    copy of `content` with the version set on it. */
juce::String wrap (const juce::ValueTree& content, const Meta& meta, const juce::String& plugin, int version);

/** The XML text of a pack holding copies of the wrappers in order. */
juce::String wrapPack (const juce::Array<juce::ValueTree>& wrappers, const juce::String& name,
                       const juce::String& author, const juce::String& plugin);

/** The wrapper tree of a text, or an invalid tree when the text is cut off (does not end with
    ">" after trailing white space), declares a document type, is no XML, is no wrapper or names
    another plug-in (case counts). The version is not looked at. */
juce::ValueTree parse (const juce::String& text, const juce::String& plugin);

/** What parse gives, but with the content's own children left out: enough to list a file (its
    metadata, its kind and both versions). The whole text is checked in one pass, exactly as
    parse checks it, without building the thousands of elements below the content. */
juce::ValueTree parseHead (const juce::String& text, const juce::String& plugin);

/** The same for a pack. */
juce::ValueTree parsePack (const juce::String& text, const juce::String& plugin);

/** True when the wrapper's version and its first child's version are both at most `version`
    (a missing one counts as 1; text that is no number reads as 0; not-a-number fails). */
bool canLoadHere (const juce::ValueTree& wrapper, int version);

/** The pack's wrappers of this plug-in that can load here, in document order. */
juce::Array<juce::ValueTree> presetsInPack (const juce::ValueTree& pack, const juce::String& plugin, int version);

/** Empty when the text can be read here, else the reason (kDamaged, kOtherPlugin or kNewer). */
juce::String whyUnreadable (const juce::String& text, bool isPack, const juce::String& plugin, int version);

/** What one parse of a text tells: the tree parse (or parsePack) gives and the reason
    whyUnreadable gives, so a large pack is parsed once for both. */
struct CheckedText
{
    juce::ValueTree tree;
    juce::String reason;
};

CheckedText readChecked (const juce::String& text, bool isPack, const juce::String& plugin, int version);

/** The line the user sees for a refused file: its name with extension, ": ", the reason, ".". */
juce::String importRefusal (const juce::File& file, const juce::String& reason);

} // namespace fwk::params::preset
