/*
 * Builds the sorted list of factory and user entries, and turns an entry's id back into its
 * wrapper tree. The constructor loads the factory items once and calls refresh, which gathers
 * files from the kind folder and its direct sub-folders, reads their heads, drops what isOurs
 * refuses, marks favourites and sorts. Changes such as toggleFavourite write to disk first and
 * then call refresh, so `entries` is replaced as a whole: don't hold references into it across
 * such a call. User ids become paths through userFileOf, whose empty File means the id was
 * refused.
 */
#include "presets/Library.h"

#include "model/SharedIndices.h"
#include "platform/PlainXml.h"
#include "presets/AutomationFiles.h"
#include "presets/PortProps.h"
#include "presets/PresetFiles.h"

#include <algorithm>

namespace vlm::presets
{
namespace
{

int bankRank (const juce::String& bank)
{
    // Sub-folder banks such as "User/Bass" get rank 2, so they follow the loose user entries.
    return bank == "Factory" ? 0 : bank == "User" ? 1 : 2;
}

bool sortsBefore (const Library::Entry& a, const Library::Entry& b)
{
    if (bankRank (a.bank) != bankRank (b.bank))
        return bankRank (a.bank) < bankRank (b.bank);
    if (const auto c = a.bank.compareIgnoreCase (b.bank); c != 0)
        return c < 0;
    // Banks that differ only in case must still be ordered here; otherwise the favourite and name
    // tests below would mix the entries of "User/Bass" and "User/bass".
    if (const auto c = a.bank.compare (b.bank); c != 0)
        return c < 0;
    if (a.favourite != b.favourite)
        return a.favourite;
    // Equal names count as ties, which the stable sort in refresh leaves in the order they were
    // added.
    return a.name.compareIgnoreCase (b.name) < 0;
}

std::vector<factory::Item> itemsOf (Library::Kind kind)
{
    return kind == Library::Kind::presets ? factory::presets() : factory::automationItems();
}

} // namespace

juce::File libraryRoot()
{
    // The framework call answers with the "Presets" folder, so its parent is the root shared by
    // both kinds, their favourites and the settings.
    return fwk::params::preset::userPresetDirectory ("Velmora", "Ferrowick").getParentDirectory();
}

Library::Library (Kind k)
    : kind (k)
    , factoryItems (itemsOf (k))
{
    refresh();
}

juce::File Library::kindFolder() const
{
    return libraryRoot().getChildFile (kind == Kind::presets ? "Presets" : "Automations");
}

juce::String Library::extension() const
{
    return kind == Kind::presets ? ".vlmpreset" : ".vlmcurve";
}

juce::String Library::pluralNoun() const
{
    return kind == Kind::presets ? "presets" : "automations";
}

juce::File Library::favouritesFile() const
{
    return libraryRoot().getChildFile (kind == Kind::presets ? "favorites-presets.json" : "favorites-automations.json");
}

juce::File Library::userFileOf (const juce::String& id) const
{
    if (! id.startsWith ("u:"))
        return {};
    // "u:Bass/Deep" becomes "Bass/Deep.vlmpreset" in the presets folder; "u:../Deep" has a ".."
    // segment, so childInside gives an empty File.
    return fwk::params::preset::childInside (kindFolder(), id.substring (2) + extension());
}

juce::File Library::subFolder (const juce::String& name) const
{
    const auto legal = fwk::params::preset::legalName (name);
    // An empty name gives an empty File, not the kind folder itself, so deleteFolder can't be
    // aimed at the whole library.
    return legal.isEmpty() ? juce::File() : fwk::params::preset::childInside (kindFolder(), legal);
}

juce::ValueTree Library::readWrapper (const juce::File& file) const
{
    const auto text = platform::readRegularFile (file);
    if (! text)
        return {};
    const auto wrapper = fwk::params::preset::parse (*text, kPlugin);
    return isOurs (wrapper) ? wrapper : juce::ValueTree();
}

void Library::addFilesFrom (const juce::File& folder, const juce::String& idPrefix, const juce::String& bank,
                            std::vector<Listed>& listed) const
{
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*" + extension()))
    {
        const auto name = file.getFileNameWithoutExtension();
        // A file named just ".vlmpreset" has no name left, and its id would hold nothing but the
        // prefix.
        if (name.isNotEmpty())
            listed.push_back ({ file, "u:" + idPrefix + name, bank, {} });
    }
}

void Library::readHeads (std::vector<Listed>& listed)
{
    // Every file is read whole and checked: most of a refresh. The files are independent, so a
    // large library is shared with two helper threads; each reading writes only its own head.
    const auto helpers = listed.size() >= filesWorthHelpers ? 2 : 0;
    // The helpers index into `listed` by reference, so it must not grow or shrink until this
    // returns. With 15 files there are no helpers, with 16 there are two.
    forEachIndexShared (listed.size(), helpers,
                        [&listed] (std::size_t i)
                        {
                            if (const auto text = platform::readRegularFile (listed[i].file))
                                listed[i].head = fwk::params::preset::parseHead (*text, kPlugin);
                        });
}

void Library::refresh()
{
    entries.clear();
    const auto favourites = fwk::params::preset::loadFavorites (favouritesFile());

    for (const auto& item : factoryItems)
        entries.push_back ({ "f:" + item.meta.name, item.meta.name, item.meta.author, "Factory", item.meta.desc,
                             item.meta.tags, false, false });

    const auto folder = kindFolder();
    std::vector<Listed> listed;
    // A loose "Deep" gets the id "u:Deep" and the bank "User"; in the folder "Bass" it gets
    // "u:Bass/Deep" and "User/Bass". Folders deeper than that are not listed.
    addFilesFrom (folder, {}, "User", listed);
    for (const auto& sub : fwk::params::preset::listUserFolders (folder))
        addFilesFrom (sub, sub.getFileName() + "/", "User/" + sub.getFileName(), listed);

    readHeads (listed);
    for (const auto& file : listed)
    {
        if (! isOurs (file.head))
            continue;
        const auto meta = fwk::params::preset::metaOf (file.head);
        // The id comes from the file's path but the name from its metadata, so the two can differ
        // after a file is renamed on disk.
        entries.push_back ({ file.id, meta.name, meta.author, file.bank, meta.desc, meta.tags, false, true });
    }

    // This has to come before the sort, which puts favourites first within their bank. Marks
    // without a matching entry are ignored here and stay in the file.
    for (auto& e : entries)
        e.favourite = favourites.contains (e.id);

    std::stable_sort (entries.begin(), entries.end(), sortsBefore);
}

juce::ValueTree Library::wrapperFor (const juce::String& id) const
{
    if (id.startsWith ("f:"))
    {
        const auto name = id.substring (2);
        // A factory item has no file, so it is wrapped as text and parsed again, giving callers
        // the same kind of tree as a user file. The first item with the name wins.
        for (const auto& item : factoryItems)
            if (item.meta.name == name)
                return fwk::params::preset::parse (
                    fwk::params::preset::wrap (item.content, item.meta, kPlugin, kVersion), kPlugin);
        return {};
    }

    const auto file = userFileOf (id);
    return file == juce::File() ? juce::ValueTree() : readWrapper (file);
}

bool Library::isOurs (const juce::ValueTree& wrapper) const
{
    // The extension alone doesn't decide the kind: the automations library needs an automation as
    // first child, the presets library refuses one.
    return wrapper.isValid() && fwk::params::preset::canLoadHere (wrapper, kVersion) &&
           wrapper.getChild (0).hasType (kAutomationType) == (kind == Kind::automations);
}

juce::Array<juce::ValueTree> Library::ofThisKind (const juce::ValueTree& pack) const
{
    juce::Array<juce::ValueTree> ours;
    for (const auto& w : fwk::params::preset::presetsInPack (pack, kPlugin, kVersion))
        if (isOurs (w))
            ours.add (w);
    return ours;
}

int Library::countIn (const juce::File& file) const
{
    const bool isPack = file.hasFileExtension (".vlmpack");
    if (! isPack && ! file.hasFileExtension (extension()))
        return 0;

    const auto text = platform::readRegularFile (file);
    if (! text)
        return 0;
    // A pack may hold both kinds, and each library counts its own: with 3 presets and 2
    // automations, one answers 3 and the other 2.
    if (isPack)
        return ofThisKind (fwk::params::preset::parsePack (*text, kPlugin)).size();
    return isOurs (fwk::params::preset::parse (*text, kPlugin)) ? 1 : 0;
}

bool Library::hasLoose() const
{
    // This goes by the extension without reading, so it can be true for files that refresh leaves
    // out.
    return ! kindFolder().findChildFiles (juce::File::findFiles, false, "*" + extension()).isEmpty();
}

juce::StringArray Library::userFolderNames() const
{
    juce::StringArray names;
    for (const auto& f : fwk::params::preset::listUserFolders (kindFolder()))
        names.add (f.getFileName());
    return names;
}

void Library::toggleFavourite (const juce::String& id)
{
    // The ids are read from disk again rather than taken from `entries`, which keeps marks without
    // a listed entry and those another view has saved since the last refresh.
    auto ids = fwk::params::preset::loadFavorites (favouritesFile());
    if (ids.contains (id))
        ids.removeString (id);
    else
        ids.add (id);
    fwk::params::preset::saveFavorites (favouritesFile(), ids);
    refresh();
}

juce::String Library::defaultAuthor() const
{
    const auto settings = fwk::params::preset::readLibraryJson (libraryRoot().getChildFile ("settings.json"));
    return settings.getDynamicObject() != nullptr ? settings.getProperty ("author", {}).toString() : juce::String();
}

void Library::setDefaultAuthor (const juce::String& author) const
{
    const auto root = libraryRoot();
    auto settings = fwk::params::preset::readLibraryJson (root.getChildFile ("settings.json"));
    // The framework counts an array as an object too: only a real JSON object is kept.
    if (settings.getDynamicObject() == nullptr)
        settings = juce::var (new juce::DynamicObject());
    // The var shares the object it refers to, so this changes `settings` itself, and the other
    // keys are written back along with the author.
    settings.getDynamicObject()->setProperty ("author", author);
    fwk::params::preset::saveSettings (root.getChildFile ("settings.json"), settings);
}

juce::String Library::folderOf (const juce::String& id)
{
    if (! id.startsWith ("u:"))
        return {};
    const auto rest = id.substring (2);
    const auto slash = rest.lastIndexOfChar ('/');
    // "u:Bass/Deep" gives "Bass"; "u:Deep" has no slash, so the index is -1 and the result is
    // empty.
    return slash <= 0 ? juce::String() : rest.substring (0, slash);
}

void Library::leaveOutPort (juce::ValueTree& wrapper)
{
    // A ValueTree is a handle to shared data, so removing properties through this local copy
    // changes the caller's wrapper.
    auto content = wrapper.getChild (0);
    for (const auto* key : { kOutputPortProps.name, kOutputPortProps.id, kOutputPortProps.idName })
        content.removeProperty (key, nullptr);
}

} // namespace vlm::presets
