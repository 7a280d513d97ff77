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
    return juce::File::createLegalFileName (text.trim());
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

int writePresets (const juce::Array<juce::ValueTree>& wrappers, const juce::File& folder, ExplodeMode mode,
                  const juce::String& extension)
{
    if (wrappers.isEmpty() || folder == juce::File())
        return 0;

    if (mode == ExplodeMode::clearFirst && folder.isDirectory())
        for (const auto& old : folder.findChildFiles (juce::File::findFiles, false, "*" + extension))
            old.deleteFile();

    folder.createDirectory();
    juce::StringArray written;
    int count = 0;

    for (const auto& wrapper : wrappers)
    {
        // A name made only of characters a file name cannot hold would leave a hidden file that
        // no listing shows.
        auto base = juce::File::createLegalFileName (metaOf (wrapper).name);
        if (base.isEmpty())
            base = "Untitled";

        auto target = presetFileFor (folder, base, extension);
        if (target == juce::File())
            continue;

        if (mode == ExplodeMode::keep && target.exists() && ! written.contains (target.getFileName()))
            continue;

        if (written.contains (target.getFileName()))
            target = freeNumberedFile (folder, base, extension, written);
        if (target == juce::File())
            continue;

        if (writeLibraryText (target, wrapper.toXmlString()))
        {
            written.add (target.getFileName());
            ++count;
        }
    }
    return count;
}

} // namespace fwk::params::preset
