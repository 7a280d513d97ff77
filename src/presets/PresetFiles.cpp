/*
 * Turns presets and packs into XML text and back, and decides whether a text can be used here.
 * Reading goes through readTree, which checks the end of the text, the XML, the root type and the
 * plug-in name in that order; versions are judged afterwards on the tree it gives. parse,
 * parseHead and parsePack drop the outcome, while readChecked keeps it to choose the reason for a
 * refusal.
 */
#include "presets/PresetFiles.h"

#include "platform/PlainXml.h"

#include <cmath>

namespace fwk::params::preset
{
namespace
{
enum class Reading
{
    ok,
    damaged,
    otherPlugin
};

// The tree is valid only with the outcome ok, so a caller that looks at the tree alone sees an
// invalid one for both kinds of failure. A default-made value counts as damaged.
struct ReadTree
{
    juce::ValueTree tree;
    Reading outcome = Reading::damaged;
};

enum class Depth
{
    whole,
    head
};

/** Whether the text's last character that is not white space is ">", as trimming its end would
    show, without copying the text. */
bool endsWithTag (const juce::String& text)
{
    // Walks back from the terminator, so only the trailing white space is visited; empty or blank
    // text reaches the start and gives false.
    auto end = text.getCharPointer().findTerminatingNull();
    const auto start = text.getCharPointer();
    while (end != start)
    {
        --end;
        if (! end.isWhitespace())
            return *end == '>';
    }
    return false;
}

ReadTree readTree (const juce::String& text, const char* rootType, const juce::String& plugin,
                   Depth depth = Depth::whole)
{
    // A file cut off part way never reaches the parser, whatever the parser would make of it.
    if (! endsWithTag (text))
        return {};

    const auto xml =
        depth == Depth::whole ? vlm::platform::parsePlainXml (text) : vlm::platform::parsePlainXmlHead (text);
    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid() || ! tree.hasType (rootType))
        return {};

    // Compared only once the root type fits, so a file of the wrong type is damaged, whatever
    // plug-in it names. A missing property reads as empty text and so counts as another plug-in
    // for any non-empty name.
    if (tree.getProperty ("plugin").toString() != plugin)
        return { {}, Reading::otherPlugin };

    return { tree, Reading::ok };
}

// An invalid tree counts as version 1 too, so a wrapper without content is not refused for its
// missing child.
double versionOf (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.hasProperty (kVersionKey))
        return 1.0;
    return (double) tree.getProperty (kVersionKey);
}

/** Refused as newer rather than as damaged: both version numbers are finite. */
bool isNewer (const juce::ValueTree& wrapper, int version)
{
    // With version 3, a wrapper at 4 is newer; one whose version is infinite or not a number is
    // refused by canLoadHere but is not newer, and readChecked then calls a single item damaged.
    return ! canLoadHere (wrapper, version) && std::isfinite (versionOf (wrapper)) &&
           std::isfinite (versionOf (wrapper.getChild (0)));
}

bool isOwnWrapper (const juce::ValueTree& child, const juce::String& plugin)
{
    return child.hasType (kWrapperType) && child.getProperty ("plugin").toString() == plugin;
}
} // namespace

juce::String wrap (const juce::ValueTree& content, const Meta& meta, const juce::String& plugin, int version)
{
    juce::ValueTree wrapper (kWrapperType);
    wrapper.setProperty ("plugin", plugin, nullptr);
    wrapper.setProperty (kVersionKey, version, nullptr);
    wrapper.setProperty ("name", meta.name, nullptr);
    wrapper.setProperty ("author", meta.author, nullptr);
    wrapper.setProperty ("tags", meta.tags.joinIntoString (","), nullptr);
    if (meta.desc.isNotEmpty())
        wrapper.setProperty ("desc", meta.desc, nullptr);

    // A ValueTree is a shared handle, so setting the version on content itself would change the
    // caller's tree. The copy also has no parent yet, which a child must not have when it is
    // appended.
    auto copy = content.createCopy();
    copy.setProperty (kVersionKey, version, nullptr);
    wrapper.appendChild (copy, nullptr);
    return wrapper.toXmlString();
}

juce::String wrapPack (const juce::Array<juce::ValueTree>& wrappers, const juce::String& name,
                       const juce::String& author, const juce::String& plugin)
{
    juce::ValueTree pack (kPackType);
    pack.setProperty ("plugin", plugin, nullptr);
    pack.setProperty ("name", name, nullptr);
    pack.setProperty ("author", author, nullptr);
    // Copied because a tree has one parent at most: appending the wrapper itself would take it
    // away from a tree that already holds it.
    for (const auto& w : wrappers)
        pack.appendChild (w.createCopy(), nullptr);
    return pack.toXmlString();
}

juce::ValueTree parse (const juce::String& text, const juce::String& plugin)
{
    return readTree (text, kWrapperType, plugin).tree;
}

juce::ValueTree parseHead (const juce::String& text, const juce::String& plugin)
{
    return readTree (text, kWrapperType, plugin, Depth::head).tree;
}

juce::ValueTree parsePack (const juce::String& text, const juce::String& plugin)
{
    return readTree (text, kPackType, plugin).tree;
}

// Both versions must pass: with version 3, a wrapper at 2 around content at 4 is refused.
bool canLoadHere (const juce::ValueTree& wrapper, int version)
{
    // Written so that a version that is not a number fails both comparisons.
    return versionOf (wrapper) <= version && versionOf (wrapper.getChild (0)) <= version;
}

// The result holds handles into the pack's tree, not copies, so a change to one changes the pack.
// Children that are foreign or too new are left out without notice.
juce::Array<juce::ValueTree> presetsInPack (const juce::ValueTree& pack, const juce::String& plugin, int version)
{
    juce::Array<juce::ValueTree> usable;
    for (const auto& child : pack)
        if (isOwnWrapper (child, plugin) && canLoadHere (child, version))
            usable.add (child);
    return usable;
}

juce::String whyUnreadable (const juce::String& text, bool isPack, const juce::String& plugin, int version)
{
    return readChecked (text, isPack, plugin, version).reason;
}

CheckedText readChecked (const juce::String& text, bool isPack, const juce::String& plugin, int version)
{
    const auto read = readTree (text, isPack ? kPackType : kWrapperType, plugin);
    if (read.outcome == Reading::damaged)
        return { {}, kDamaged };
    if (read.outcome == Reading::otherPlugin)
        return { {}, kOtherPlugin };

    if (! isPack)
    {
        if (canLoadHere (read.tree, version))
            return { read.tree, {} };
        // The tree comes back even with a reason, so a caller must test the reason and not the
        // tree's validity.
        return { read.tree, isNewer (read.tree, version) ? kNewer : kDamaged };
    }

    bool anyNewer = false;
    for (const auto& child : read.tree)
        anyNewer = anyNewer || (isOwnWrapper (child, plugin) && isNewer (child, version));

    // A pack is refused as newer only when a newer item is present and nothing in it can be used.
    // With version 3, items at 3 and 4 pass and presetsInPack later leaves out the second; an item
    // at 4 alone gives kNewer. An empty pack, or one with only foreign items, gets no reason.
    if (! anyNewer || ! presetsInPack (read.tree, plugin, version).isEmpty())
        return { read.tree, {} };
    return { read.tree, kNewer };
}

juce::String importRefusal (const juce::File& file, const juce::String& reason)
{
    return file.getFileName() + ": " + reason + ".";
}

} // namespace fwk::params::preset
