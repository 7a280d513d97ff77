// The changes a library makes on disk: saves, deletes, moves, folders, import, packs and export.
#include "presets/Library.h"

#include "presets/PresetFiles.h"

namespace vlm::presets
{
namespace
{
using namespace fwk::params::preset;

/** "u:" + (folder + "/" when the file is in a sub-folder) + the file's name without extension. */
juce::String idOf (const juce::File& file, const juce::File& kindFolder)
{
    // Just the direct parent's name goes into the id, which matches the one level of sub-folders
    // that refresh lists.
    const auto parent = file.getParentDirectory();
    const auto folder = parent == kindFolder ? juce::String() : parent.getFileName() + "/";
    return "u:" + folder + file.getFileNameWithoutExtension();
}

/** The kind folder itself for an empty (legal) folder name, else its child of that name. */
juce::File folderOrRoot (const juce::File& kindFolder, const juce::String& folder)
{
    // Unlike subFolder, an empty name here means the loose entries. An empty File still means the
    // name was refused, so callers must test for it.
    const auto legal = legalName (folder);
    return legal.isEmpty() ? kindFolder : childInside (kindFolder, legal);
}

bool isUserFile (const juce::File& file)
{
    return file != juce::File() && file.existsAsFile();
}
} // namespace

juce::String Library::saveUser (const juce::String& name, const juce::String& text, const juce::String& folder)
{
    // An existing file is overwritten without a question; wouldReplace works out the same target,
    // so a caller can ask first. Empty text is refused before it could blank a file.
    const auto target = saveTarget (kindFolder(), name, folder, extension());
    if (target == juce::File() || text.isEmpty())
        return {};

    target.getParentDirectory().createDirectory();
    if (! writeLibraryText (target, text))
        return {};

    refresh();
    // The id is taken from the file written, because the name may have been changed to a legal
    // one: "Lead/Hi" is saved as "LeadHi" and gives "u:LeadHi".
    return idOf (target, kindFolder());
}

bool Library::wouldReplace (const juce::String& name, const juce::String& folder) const
{
    // A name that can't be used gives an empty File and so answers false, the same as a free name;
    // saveUser is what reports it.
    return saveTarget (kindFolder(), name, folder, extension()).existsAsFile();
}

bool Library::deleteUser (const juce::String& id)
{
    const auto file = userFileOf (id);
    // Factory ids and refused paths give an empty File and end here. The favourites file is not
    // touched.
    if (! isUserFile (file) || ! file.deleteFile())
        return false;
    refresh();
    return true;
}

juce::String Library::move (const juce::String& id, const juce::String& folder)
{
    const auto source = userFileOf (id);
    // A folder the listing would not show would hide the entry moved into it.
    if (legalName (folder).isNotEmpty() && folderNameRefusal (folder).isNotEmpty())
        return {};
    const auto destinationFolder = folderOrRoot (kindFolder(), folder);
    if (! isUserFile (source) || destinationFolder == juce::File())
        return {};

    // The folder is made after the source has been checked, so an unknown id leaves no empty
    // folder behind.
    destinationFolder.createDirectory();
    const auto destination = destinationFolder.getChildFile (source.getFileName());
    // This test must come before the one for an existing destination, or an entry already in the
    // folder would be taken for its own name clash.
    if (destination == source)
        return id;
    // moveFileTo would replace a file already there, so a taken name is refused first.
    if (destination.exists() || ! source.moveFileTo (destination))
        return {};

    refresh();
    return idOf (destination, kindFolder());
}

bool Library::createFolder (const juce::String& name)
{
    if (folderNameRefusal (name).isNotEmpty())
        return false;
    const auto folder = subFolder (name);
    // createDirectory also succeeds for a folder that is already there, so the exists test is what
    // makes a duplicate name fail.
    if (folder == juce::File() || folder.exists() || ! folder.createDirectory())
        return false;
    refresh();
    return true;
}

bool Library::renameFolder (const juce::String& oldName, const juce::String& newName)
{
    if (folderNameRefusal (newName).isNotEmpty())
        return false;
    const auto from = subFolder (oldName);
    const auto to = subFolder (newName);
    // The folder moves as a whole, with everything in it, and the id of each entry inside changes;
    // renamedId works out the new ones for ids a caller holds.
    if (from == juce::File() || to == juce::File() || ! from.isDirectory() || to.exists() || ! from.moveFileTo (to))
        return false;
    refresh();
    return true;
}

juce::String Library::renamedId (const juce::String& id, const juce::String& oldName, const juce::String& newName)
{
    // Works on the text alone, without looking at the disk. Renaming "Bass" to "Low" turns
    // "u:Bass/Deep" into "u:Low/Deep", while factory ids and ids in other folders come back
    // unchanged.
    if (! id.startsWith ("u:") || folderOf (id) != legalName (oldName))
        return id;
    return "u:" + legalName (newName) + "/" + id.fromLastOccurrenceOf ("/", false, false);
}

bool Library::deleteFolder (const juce::String& name, bool keepContents, std::vector<MovedEntry>* moved)
{
    const auto folder = subFolder (name);
    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    if (! keepContents)
    {
        // Everything in the folder goes, including files the library doesn't list. With false, a
        // symbolic link is removed without following it to its target.
        if (! folder.deleteRecursively (false))
            return false;
        refresh();
        return true;
    }

    const auto root = kindFolder();
    const auto ext = extension();
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*" + ext))
    {
        auto destination = root.getChildFile (file.getFileName());
        // If the kind folder already holds "Deep" and "Deep 2", the loop stops at "Deep 3", and
        // the move is reported as "u:Bass/Deep" to "u:Deep 3".
        for (int n = 2; destination.exists(); ++n)
            destination = root.getChildFile (file.getFileNameWithoutExtension() + " " + juce::String (n) + ext);

        const auto oldId = idOf (file, root);
        if (file.moveFileTo (destination) && moved != nullptr)
            moved->push_back ({ oldId, idOf (destination, root) });
    }

    // A file that would not move is still here, so the folder must stay. `moved` already names the
    // files that did move, even though the answer is false.
    if (! folder.findChildFiles (juce::File::findFiles, false, "*" + ext).isEmpty())
        return false;

    // Whatever else the user kept in the folder (other files, deeper folders) stays with it.
    if (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
        folder.deleteFile();
    refresh();
    return true;
}

Library::InstallResult Library::install (const juce::File& file)
{
    // A file of the other kind is not this library's business, and is not read for it.
    if (! file.hasFileExtension (".vlmpack") && ! file.hasFileExtension (extension()))
        return {};
    return install (readChosenFile (file));
}

Library::InstallResult Library::install (const ImportReading& chosen)
{
    // An all-default result means the file is not for this library, which differs from a refusal
    // with a reason. Testing the extension first leaves a damaged single file of the other kind to
    // the other library.
    if (! chosen.isPack && ! chosen.file.hasFileExtension (extension()))
        return {};
    if (chosen.reason.isNotEmpty())
        return { 0, false, chosen.reason };

    const auto couldNotCopy = "it couldn't be copied to your " + pluralNoun();

    if (chosen.isPack)
    {
        // A pack without items of this kind is no error, since its items may belong to the other
        // library.
        if (ofThisKind (chosen.tree).isEmpty())
            return {};
        const auto target = packFolderFor (kindFolder(), chosen.file);
        if (target == juce::File())
            return { 0, false, "a folder can't have its name" };
        // Nothing is written yet: the caller gets an answer from the user and comes back through
        // installPack with it.
        if (target.isDirectory())
            return { 0, true, {} };
        // No such folder exists at this point, so merge has nothing to merge with and simply
        // creates it.
        const auto n = installPack (chosen, Resolution::merge);
        return n >= 1 ? InstallResult { n, false, {} } : InstallResult { 0, false, couldNotCopy };
    }

    if (! isOurs (chosen.tree))
        return { 0, false, kDamaged };

    kindFolder().createDirectory();
    const auto destination = childInside (kindFolder(), chosen.file.getFileName());
    if (destination == juce::File())
        return { 0, false, couldNotCopy };
    // A single file gets no conflict question: an existing one is kept and the import refused.
    if (destination.exists())
        return { 0, false, "one with this name is already in your " + pluralNoun() };

    // The tree as it was read is written out, not a byte copy of the chosen file.
    if (! writeLibraryText (destination, chosen.tree.toXmlString()))
        return { 0, false, couldNotCopy };

    refresh();
    return { 1, false, {} };
}

int Library::installPack (const juce::File& file, Resolution resolution)
{
    return installPack (readPackFile (file), resolution);
}

int Library::installPack (const ImportReading& pack, Resolution resolution)
{
    const auto target = packFolderFor (kindFolder(), pack.file);
    if (! pack.isPack || ! pack.tree.isValid() || target == juce::File())
        return 0;

    // The reading has left the output port out of every item already.
    const auto folder = folderForAnswer (kindFolder(), target, resolution);
    // Replace swaps out the folder's files of this extension. Merge keeps existing files and skips
    // items whose names are taken. For keepBoth the folder is already a new one, such as "Bass 2"
    // beside "Bass".
    const auto mode = resolution == Resolution::replace ? ExplodeMode::clearFirst : ExplodeMode::keep;
    const auto n = writePresets (ofThisKind (pack.tree), folder, mode, extension());
    // The count covers files written, not items in the pack: merging 5 differently named items
    // into a folder that has 2 of those names gives 3. Zero can therefore mean that nothing was
    // new, and no rescan is needed.
    if (n > 0)
        refresh();
    return n;
}

juce::String Library::exportPackXml (const juce::String& folder) const
{
    const auto source = folderOrRoot (kindFolder(), folder);
    if (source == juce::File())
        return {};

    juce::Array<juce::ValueTree> kept;
    for (const auto& file : source.findChildFiles (juce::File::findFiles, false, "*" + extension()))
    {
        auto wrapper = readWrapper (file);
        if (! wrapper.isValid())
            continue;
        // The wrapper was just parsed from disk, so removing the port changes the exported copy
        // and leaves the user's file as it is.
        leaveOutPort (wrapper);
        kept.add (wrapper);
    }

    return kept.isEmpty() ? juce::String() : wrapPack (kept, packNameFor (folder), {}, kPlugin);
}

bool Library::hasPackEntries (const juce::String& folder) const
{
    const auto source = folderOrRoot (kindFolder(), folder);
    if (source == juce::File())
        return false;

    // The files and the validity test must stay the same as in exportPackXml, or a folder could be
    // offered that exports nothing.
    for (const auto& file : source.findChildFiles (juce::File::findFiles, false, "*" + extension()))
        if (readWrapper (file).isValid())
            return true;

    return false;
}

juce::String Library::packNameFor (const juce::String& folder) const
{
    // The same legalName test as in folderOrRoot, so the default names below go with exactly the
    // case where the loose entries are exported.
    const auto legal = legalName (folder);
    if (legal.isNotEmpty())
        return legal;
    return kind == Kind::automations ? "My Automations" : "My Velmora Presets";
}

} // namespace vlm::presets
