#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

// The maker's library folder layer: where a product's library lives, the one-time copy of an
// older library folder, the favourites and settings files, and the file operations behind saves,
// imports and packs. Message thread only; nothing here throws.
//
// Every id and folder name that arrives from outside (the host-stored state, browser rows,
// favourites files, typed names) is confined to its kind folder: a relative path with an
// absolute start or an empty, "." or ".." segment is refused outright, and the resulting file must
// still lie inside the kind folder before anything is read, written, moved or deleted.

namespace fwk::params::preset
{

/** The answer for a pack whose folder already exists. */
enum class Resolution
{
    merge = 0,
    replace = 1,
    keepBoth = 2
};

/** How writePresets treats its target folder. */
enum class ExplodeMode
{
    keep = 0,
    clearFirst = 1
};

/** documents / maker / product / "Presets", after migrating an older library for the maker
    "Ferrowick". The documents folder comes from the product's platform paths. */
juce::File userPresetDirectory (const juce::String& product, const juce::String& maker);

/** Copies documents / "Ostra" / product to documents / "Ferrowick" / product once: only when the
    old folder exists and the new one does not; ".ostrapreset" becomes ".fwkpreset" and
    ".ostrapack" ".fwkpack" on the way; the new folder is created last, so it runs at most once. */
void migrateLegacyLibrary (const juce::String& product, const juce::File& documents);

/** The sub-folders of a kind folder, sorted by name ignoring case. */
juce::Array<juce::File> listUserFolders (const juce::File& kindFolder);

/** The ids of a favourites file (a JSON array), in order; empty when missing or unreadable. */
juce::StringArray loadFavorites (const juce::File& file);

/** A library JSON file (favourites, settings) parsed within the bounds of outside JSON
    (platform/PlainJson.h); void when missing, unreadable, too big or beyond those bounds. */
juce::var readLibraryJson (const juce::File& file);

/** Writes the ids as a multi-line JSON array, creating the folder first. Silent on failure. */
void saveFavorites (const juce::File& file, const juce::StringArray& ids);

/** Writes a JSON value in the multi-line form, creating the folder first. Silent on failure. */
void saveSettings (const juce::File& file, const juce::var& settings);

/** True for a relative path of plain names: not empty, at most 1,024 characters, no leading "/",
    no backslash or NUL, and no empty, "." or ".." segment between the "/"s. Pure. */
bool isPlainRelativePath (const juce::String& relative);

/** The file at `relative` (segments separated by "/") under `folder`, or an invalid file when
    the path is empty, absolute, has an empty, "." or ".." segment, or would leave the folder. */
juce::File childInside (const juce::File& folder, const juce::String& relative);

/** True when `file` is `folder` or lies inside it. */
bool isInsideOrSame (const juce::File& file, const juce::File& folder);

/** Writes library text whole: UTF-8 without byte-order mark, CRLF line ends, through a temporary
    file swapped in place. */
bool writeLibraryText (const juce::File& file, const juce::String& text);

/** The trimmed text passed through the framework's legal-file-name form, trimmed again: leaving
    out a character no file name may hold, or cutting a long name, can leave a blank at an end,
    which a later reading of the name would trim away and so miss the folder. */
juce::String legalName (const juce::String& text);

/** Why `text` cannot name a library folder, or "" when it can. Taken as the library takes it
    (`legalName`), the name must not be empty, must not be made only of dots (the framework's
    directory listing skips every such name, so the folder and all it holds would never be
    listed), and must fit in a file name's 255 bytes. */
juce::String folderNameRefusal (const juce::String& text);

/** folder's child named legal(name) + extension; invalid when that name would not be one. */
juce::File presetFileFor (const juce::File& folder, const juce::String& name, const juce::String& extension);

/** The file a save of `name` into the sub-folder `folder` ("" for the kind folder itself)
    would write, or an invalid file when the name is empty once legal or the folder leaves the
    kind folder. */
juce::File saveTarget (const juce::File& kindFolder, const juce::String& name, const juce::String& folder,
                       const juce::String& extension);

/** The folder a pack installs into: the kind folder's child named after the pack file; invalid
    when the pack's name cannot be a folder there. */
juce::File packFolderFor (const juce::File& kindFolder, const juce::File& pack);

/** For keepBoth, the first of target, "target 2", "target 3" … that does not exist as a folder;
    the target itself for the other answers. */
juce::File folderForAnswer (const juce::File& kindFolder, juce::File target, Resolution resolution);

/** Writes each wrapper as its own file named after its metadata name into the folder; returns
    how many were written. With keep, files already there are kept and their items skipped, and a
    failed item is skipped; with clearFirst, the folder's files of the extension are replaced by
    the items all at once: the items are written beside the folder first, and when any of them
    cannot be written the folder is left as it was and the answer is 0. A folder that does not
    exist yet is created only with something in it. A name the pack repeats gets " 2", " 3" and
    so on. */
int writePresets (const juce::Array<juce::ValueTree>& wrappers, const juce::File& folder, ExplodeMode mode,
                  const juce::String& extension);

} // namespace fwk::params::preset
