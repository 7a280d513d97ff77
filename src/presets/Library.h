#pragma once

#include "presets/Factory.h"
#include "presets/ImportReading.h"
#include "presets/LibraryFiles.h"

#include <juce_data_structures/juce_data_structures.h>

#include <utility>
#include <vector>

namespace vlm::presets
{

/** The library root: documents / "Ferrowick" / "Velmora" (migrating an older library first). */
juce::File libraryRoot();

/** One library of one kind, presets or automations, over the user's kind folder and the
    factory items: listing with ids and banks, favourites, the default author, and every change
    on disk (saves, deletes, moves, folders, import, packs). Synchronous, message thread only, no
    locks (a refresh of many files shares their reading with helper threads and waits for them);
    each view owns its own pair and the writes of two views are not coordinated.

    Ids: "f:" + name for a factory item, "u:" + name or "u:" + folder + "/" + name for a user
    file. Ids come from outside (the host-stored state, browser rows, favourites files): every
    "u:" id is confined to the kind folder before anything is read, written, moved or deleted. */
class Library
{
public:
    enum class Kind
    {
        presets = 0,
        automations = 1
    };

    struct Entry
    {
        juce::String id, name, author, bank, desc;
        juce::StringArray tags;
        bool favourite = false;
        bool user = false;
    };

    /** What install answers. */
    struct InstallResult
    {
        int installed = 0;     ///< items written
        bool conflict = false; ///< a pack whose folder exists: nothing written, ask for a Resolution
        juce::String reason;   ///< why the file was refused; empty when it was not
    };

    /** An entry that deleteFolder moved out, so that marks and preset ids can follow it. */
    struct MovedEntry
    {
        juce::String oldId, newId;
    };

    explicit Library (Kind kind);

    /** The plug-in name and format version every file of the library is read and written with. */
    static inline const juce::String kPlugin { "Velmora" };
    static constexpr int kVersion = 3;

    const Kind kind;
    const std::vector<factory::Item> factoryItems;
    std::vector<Entry> entries;

    /** Rebuilds `entries` from the factory items and the disk, sorted. */
    void refresh();

    /** The wrapper tree of an entry, or an invalid tree. */
    juce::ValueTree wrapperFor (const juce::String& id) const;

    bool isOurs (const juce::ValueTree& wrapper) const;
    juce::Array<juce::ValueTree> ofThisKind (const juce::ValueTree& pack) const;
    int countIn (const juce::File& file) const;
    bool hasLoose() const;
    juce::StringArray userFolderNames() const;

    void toggleFavourite (const juce::String& id);

    juce::String defaultAuthor() const;
    void setDefaultAuthor (const juce::String& author) const;

    /** The folder part of a "u:" id; empty for loose entries and other ids. */
    static juce::String folderOf (const juce::String& id);

    /** Removes the output-port reference from a wrapper's content. */
    static void leaveOutPort (juce::ValueTree& wrapper);

    //==============================================================================
    // Changes. Each one that succeeds rescans the library before it returns.

    /** Writes a finished wrapper text; the new id, or "" on failure. */
    juce::String saveUser (const juce::String& name, const juce::String& text, const juce::String& folder);
    bool wouldReplace (const juce::String& name, const juce::String& folder) const;
    bool deleteUser (const juce::String& id);

    /** The new id; the same id when nothing moves; "" on failure. */
    juce::String move (const juce::String& id, const juce::String& folder);

    /** Folder names go through `legalName`; one that `folderNameRefusal` gives a reason for is
        refused by createFolder, renameFolder and move (which then change nothing), so every
        folder they make is one the listing shows. */
    bool createFolder (const juce::String& name);
    bool renameFolder (const juce::String& oldName, const juce::String& newName);

    /** Deletes a sub-folder, or with keepContents moves its entries of this kind into the kind
        folder first (a taken name gets " 2", " 3" …) and reports each move in `moved`. Only an
        emptied folder is deleted then: the user's other files and folders in it stay. */
    bool deleteFolder (const juce::String& name, bool keepContents, std::vector<MovedEntry>* moved = nullptr);

    static juce::String renamedId (const juce::String& id, const juce::String& oldName, const juce::String& newName);

    InstallResult install (const juce::File& file);
    int installPack (const juce::File& file, fwk::params::preset::Resolution resolution);

    /** The same two from a file already read (readChosenFile): an import reads each chosen file
        once for both libraries and keeps the reading for the answer to a pack's question. */
    InstallResult install (const ImportReading& chosen);
    int installPack (const ImportReading& pack, fwk::params::preset::Resolution resolution);

    /** The pack text of a folder's entries ("" for the loose ones); "" when there is nothing. */
    juce::String exportPackXml (const juce::String& folder) const;
    /** Whether exportPackXml would give a pack, without building it: stops at the first entry
        that reads, so the files menu can offer a folder without exporting all of them. */
    bool hasPackEntries (const juce::String& folder) const;
    juce::String packNameFor (const juce::String& folder) const;

    //==============================================================================
    juce::File kindFolder() const;
    juce::String extension() const;
    juce::String pluralNoun() const;

private:
    juce::File favouritesFile() const;
    juce::File userFileOf (const juce::String& id) const;
    juce::File subFolder (const juce::String& name) const;
    juce::ValueTree readWrapper (const juce::File& file) const;
    /** A file a refresh lists: its entry's id and bank, and the head of its text once read
        (invalid when it can't be read or isn't a preset file). */
    struct Listed
    {
        juce::File file;
        juce::String id, bank;
        juce::ValueTree head;
    };

    /** The fewest files a refresh reads on helper threads: below, starting them costs more than
        they save. */
    static constexpr std::size_t filesWorthHelpers = 16;

    void addFilesFrom (const juce::File& folder, const juce::String& idPrefix, const juce::String& bank,
                       std::vector<Listed>& listed) const;
    /** Reads the head of every listed file. Message thread; uses helper threads for many files. */
    static void readHeads (std::vector<Listed>& listed);

    JUCE_DECLARE_NON_COPYABLE (Library)
};

} // namespace vlm::presets
