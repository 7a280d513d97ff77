#include "presets/LibraryFiles.h"

#include "platform/Paths.h"
#include "platform/PlainJson.h"
#include "platform/PlainXml.h"
#include "presets/PresetMeta.h"

namespace fwk::params::preset
{
namespace
{
/** Longest relative path taken from an id or a name; real library paths are far shorter. */
constexpr int kMaxRelativePath = 1024;
// A file or folder name on the file systems the library lives on holds at most this many bytes.
constexpr int kMaxFileNameBytes = 255;

void copyTree (const juce::File& from, const juce::File& to)
{
    for (const auto& entry : juce::RangedDirectoryIterator (from, true, "*", juce::File::findFiles))
    {
        const auto& source = entry.getFile();
        auto relative = source.getRelativePathFrom (from);
        if (relative.endsWith (".ostrapreset"))
            relative = relative.dropLastCharacters (12) + ".fwkpreset";
        else if (relative.endsWith (".ostrapack"))
            relative = relative.dropLastCharacters (10) + ".fwkpack";

        const auto target = to.getChildFile (relative);
        target.getParentDirectory().createDirectory();
        source.copyFileTo (target);
    }
}
/** The first of "base 2", "base 3" … that this call has not written and that does not exist. */
juce::File freeNumberedFile (const juce::File& folder, const juce::String& base, const juce::String& extension,
                             const juce::StringArray& written)
{
    for (int k = 2;; ++k)
    {
        const auto candidate = presetFileFor (folder, base + " " + juce::String (k), extension);
        if (candidate == juce::File() || (! written.contains (candidate.getFileName()) && ! candidate.exists()))
            return candidate;
    }
}
} // namespace

juce::File userPresetDirectory (const juce::String& product, const juce::String& maker)
{
    const auto documents = vlm::platform::paths().documentsFolder;
    if (maker == "Ferrowick")
        migrateLegacyLibrary (product, documents);
    return documents.getChildFile (maker).getChildFile (product).getChildFile ("Presets");
}

void migrateLegacyLibrary (const juce::String& product, const juce::File& documents)
{
    if (product.isEmpty())
        return;

    const auto oldRoot = documents.getChildFile ("Ostra").getChildFile (product);
    const auto newRoot = documents.getChildFile ("Ferrowick").getChildFile (product);
    if (! oldRoot.isDirectory() || newRoot.exists())
        return;

    copyTree (oldRoot, newRoot);
    newRoot.createDirectory();
}

juce::Array<juce::File> listUserFolders (const juce::File& kindFolder)
{
    auto folders = kindFolder.findChildFiles (juce::File::findDirectories, false);
    std::stable_sort (folders.begin(), folders.end(),
                      [] (const juce::File& a, const juce::File& b)
                      { return a.getFileName().compareIgnoreCase (b.getFileName()) < 0; });
    return folders;
}

juce::var readLibraryJson (const juce::File& file)
{
    const auto text = vlm::platform::readRegularFile (file);
    return text ? vlm::platform::parsePlainJson (*text).value_or (juce::var()) : juce::var();
}

juce::StringArray loadFavorites (const juce::File& file)
{
    juce::StringArray ids;
    const auto parsed = readLibraryJson (file);
    if (const auto* list = parsed.getArray())
        for (const auto& id : *list)
            ids.add (id.toString());
    return ids;
}

void saveFavorites (const juce::File& file, const juce::StringArray& ids)
{
    juce::Array<juce::var> list;
    for (const auto& id : ids)
        list.add (id);
    saveSettings (file, list);
}

void saveSettings (const juce::File& file, const juce::var& settings)
{
    file.getParentDirectory().createDirectory();
    writeLibraryText (file, juce::JSON::toString (settings, false, 15));
}

bool isPlainRelativePath (const juce::String& relative)
{
    if (relative.isEmpty() || relative.length() > kMaxRelativePath || relative.startsWithChar ('/') ||
        relative.containsChar ('\\') || relative.containsChar (0))
        return false;

    for (const auto& segment : juce::StringArray::fromTokens (relative, "/", {}))
        if (segment.isEmpty() || segment == "." || segment == "..")
            return false;
    return true;
}

juce::File childInside (const juce::File& folder, const juce::String& relative)
{
    if (! isPlainRelativePath (relative))
        return {};

    // "./" keeps the framework from ever reading the name as an absolute or home path.
    const auto child = folder.getChildFile ("./" + relative);
    return child.isAChildOf (folder) ? child : juce::File();
}

bool isInsideOrSame (const juce::File& file, const juce::File& folder)
{
    return file == folder || file.isAChildOf (folder);
}

bool writeLibraryText (const juce::File& file, const juce::String& text)
{
    return file != juce::File() && file.replaceWithText (text, false, false, "\r\n");
}

juce::String legalName (const juce::String& text)
{
    return juce::File::createLegalFileName (text.trim()).trim();
}

juce::String folderNameRefusal (const juce::String& text)
{
    const auto name = legalName (text);
    if (name.isEmpty())
        return "A folder needs a name.";
    if (name.containsOnly ("."))
        return "A folder's name can't be only dots.";
    if (name.getNumBytesAsUTF8() > kMaxFileNameBytes)
        return "That name is too long for a folder.";
    return {};
}

juce::File presetFileFor (const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    return childInside (folder, juce::File::createLegalFileName (name) + extension);
}

juce::File saveTarget (const juce::File& kindFolder, const juce::String& name, const juce::String& folder,
                       const juce::String& extension)
{
    if (legalName (name).isEmpty())
        return {};

    const auto sub = legalName (folder);
    const auto target = sub.isEmpty() ? kindFolder : childInside (kindFolder, sub);
    if (target == juce::File())
        return {};
    return presetFileFor (target, name.trim(), extension);
}

juce::File packFolderFor (const juce::File& kindFolder, const juce::File& pack)
{
    return childInside (kindFolder, juce::File::createLegalFileName (pack.getFileNameWithoutExtension()));
}

juce::File folderForAnswer (const juce::File& kindFolder, juce::File target, Resolution resolution)
{
    if (resolution != Resolution::keepBoth)
        return target;

    const auto base = target.getFileName();
    for (int n = 2; target.isDirectory(); ++n)
        target = childInside (kindFolder, base + " " + juce::String (n));
    return target;
}

namespace
{
/** The wrappers written one file each into `folder` (which must exist); `failed` counts the
    items that could not be written. */
int writeEach (const juce::Array<juce::ValueTree>& wrappers, const juce::File& folder, ExplodeMode mode,
               const juce::String& extension, int& failed)
{
    juce::StringArray written;
    int count = 0;
    failed = 0;

    for (const auto& wrapper : wrappers)
    {
        // A name made only of characters a file name cannot hold would leave a hidden file that
        // no listing shows.
        auto base = juce::File::createLegalFileName (metaOf (wrapper).name);
        if (base.isEmpty())
            base = "Untitled";

        auto target = presetFileFor (folder, base, extension);
        if (target != juce::File() && mode == ExplodeMode::keep && target.exists() &&
            ! written.contains (target.getFileName()))
            continue;

        if (target != juce::File() && written.contains (target.getFileName()))
            target = freeNumberedFile (folder, base, extension, written);

        if (target != juce::File() && writeLibraryText (target, wrapper.toXmlString()))
        {
            written.add (target.getFileName());
            ++count;
        }
        else
            ++failed;
    }
    return count;
}

/** A new hidden folder beside `folder`, for writing before anything of the user's is touched. */
juce::File besideFolder (const juce::File& folder, const char* purpose)
{
    const auto beside =
        folder.getSiblingFile ("." + folder.getFileName() + "." + purpose + "-" + juce::Uuid().toString());
    return beside.createDirectory() ? beside : juce::File();
}

/** Moves every file of `from` matching the pattern into `to`; the names moved are added to
    `moved`. False at the first file that does not move. */
bool moveFiles (const juce::File& from, const juce::File& to, const juce::String& pattern, juce::StringArray& moved)
{
    for (const auto& file : from.findChildFiles (juce::File::findFiles, false, pattern))
    {
        if (! file.moveFileTo (to.getChildFile (file.getFileName())))
            return false;
        moved.add (file.getFileName());
    }
    return true;
}

/** Replaces the folder's files of the extension with the wrappers, or leaves it as it was: the
    new files are written beside it first, the old ones are set aside, the new ones moved in, and
    only then are the old ones deleted. Any failure puts the old files back. */
int replaceAll (const juce::Array<juce::ValueTree>& wrappers, const juce::File& folder, const juce::String& extension)
{
    const auto incoming = besideFolder (folder, "incoming");
    const auto outgoing = besideFolder (folder, "outgoing");
    int failed = 0;
    int count = 0;
    if (incoming != juce::File() && outgoing != juce::File())
    {
        count = writeEach (wrappers, incoming, ExplodeMode::keep, extension, failed);
        juce::StringArray setAside, movedIn;
        if (failed != 0 || count == 0 || ! moveFiles (folder, outgoing, "*" + extension, setAside) ||
            ! moveFiles (incoming, folder, "*", movedIn))
        {
            for (const auto& name : movedIn)
                folder.getChildFile (name).deleteFile();
            moveFiles (outgoing, folder, "*", setAside);
            count = 0;
        }
    }
    incoming.deleteRecursively();
    outgoing.deleteRecursively();
    return count;
}
} // namespace

int writePresets (const juce::Array<juce::ValueTree>& wrappers, const juce::File& folder, ExplodeMode mode,
                  const juce::String& extension)
{
    if (wrappers.isEmpty() || folder == juce::File())
        return 0;

    if (mode == ExplodeMode::clearFirst && folder.isDirectory())
        return replaceAll (wrappers, folder, extension);

    int failed = 0;
    if (folder.isDirectory())
        return writeEach (wrappers, folder, mode, extension, failed);

    // A new folder appears only with something in it: an empty one left by a failed import would
    // make the next import of the same pack ask about a conflict.
    if (! folder.getParentDirectory().createDirectory())
        return 0;
    const auto incoming = besideFolder (folder, "incoming");
    const auto count = incoming == juce::File() ? 0 : writeEach (wrappers, incoming, mode, extension, failed);
    if (count == 0 || ! incoming.moveFileTo (folder))
    {
        incoming.deleteRecursively();
        return 0;
    }
    return count;
}

} // namespace fwk::params::preset
