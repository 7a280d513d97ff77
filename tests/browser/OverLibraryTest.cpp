// The browser over a real preset library in a temporary folder, wired as the main view wires it:
// each gesture of the panel ends in the library on disk and in the refilled rows.

#include "BrowserFixture.h"
#include "MenuWalk.h"
#include "presets/Library.h"
#include "presets/PresetFiles.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;
using vlm::presets::Library;

namespace
{
// Menu texts end in this one character, not three dots, and choose() compares whole texts. It is
// built with fromUTF8 because juce::String takes a plain char literal as ASCII.
const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");

// Makes a preset file's text around a state tree with no content; these tests read back the
// metadata alone.
juce::String presetText (const juce::String& name, const juce::String& author, const juce::StringArray& tags,
                         const juce::String& desc)
{
    fwk::params::preset::Meta meta { name, author, tags, desc };
    return fwk::params::preset::wrap (juce::ValueTree ("Velmora"), meta, Library::kPlugin, Library::kVersion);
}
} // namespace

// The callbacks change the library first and then call refill(), which copies the library's state
// into the browser. copyPresetId plays the part of the loaded preset's id and has to follow that
// preset through moves, renames and saves. The member order matters: the folders are set up before
// the library is built and outlive it.
class BrowserOverLibrary : public ProductLook
{
protected:
    BrowserOverLibrary()
    {
        browser.setBounds (0, 0, 336, 480);
        // The id is taken by value because refill() clears the rows it may have come from.
        browser.onFavourite = [this] (juce::String id)
        {
            library.toggleFavourite (id);
            refill();
        };
        browser.onDelete = [this] (juce::String id)
        {
            if (library.deleteUser (id))
                refill();
        };
        // A move changes the id, as from "u:Mine" to "u:Encores/Mine". An empty result means that
        // nothing moved, so the loaded id is then left alone; otherwise it must change before
        // refill() hands it to the browser.
        browser.onMove = [this] (juce::String id, juce::String folder)
        {
            const auto moved = library.move (id, folder);
            if (moved.isNotEmpty() && copyPresetId == id)
                copyPresetId = moved;
            refill();
        };
        browser.onCreateFolder = [this] (juce::String name)
        {
            if (library.createFolder (name))
                refill();
        };
        browser.onRenameFolder = [this] (juce::String from, juce::String to)
        {
            if (library.renameFolder (from, to))
            {
                // Renaming a folder changes the ids of the presets in it: "u:Encores/Mine" becomes
                // "u:Finale/Mine". Without this the loaded id would name a preset that is gone.
                copyPresetId = Library::renamedId (copyPresetId, from, to);
                refill();
            }
        };
        // With keep the folder's entries go back to the main list; without it they are deleted
        // along with the folder.
        browser.onDeleteFolder = [this] (juce::String name, bool keep)
        {
            if (library.deleteFolder (name, keep))
                refill();
        };
        browser.onExport = [this] (juce::String folder) { exported.push_back (library.exportPackXml (folder)); };
        // Looks in the loaded preset's folder, the same one onSave writes to. If the two differed,
        // the question would be asked about another file.
        browser.onWouldReplace = [this] (juce::String name)
        { return library.wouldReplace (name, Library::folderOf (copyPresetId)); };
        // The result tells the form how the save went: false makes it show an error, true lets it
        // close. The new id is stored before refill() so that the saved entry becomes the current
        // one.
        browser.onSave = [this] (juce::String name, juce::String author, juce::StringArray tags, juce::String desc)
        {
            const auto id =
                library.saveUser (name, presetText (name, author, tags, desc), Library::folderOf (copyPresetId));
            if (id.isEmpty())
                return false;
            copyPresetId = id;
            refill();
            return true;
        };
        browser.onLoad = [this] (juce::String id) { copyPresetId = id; };

        // The starting entries go straight into the library, not through the callbacks, so one
        // refill at the end shows them.
        save ("Mine", "Ana", { "Live" }, "Only mine.");
        save ("Second", "", {}, "");
        library.createFolder ("Live");
        save ("Live/Opening", "Ana", { "Show", "Intro" }, "Starts the show.");
        refill();
    }

    void save (const juce::String& path, const juce::String& author, const juce::StringArray& tags,
               const juce::String& desc)
    {
        // "Live/Opening" splits into folder "Live" and name "Opening"; a path without a slash gets
        // an empty folder, which is the main user list.
        const auto folder = path.containsChar ('/') ? path.upToLastOccurrenceOf ("/", false, false) : juce::String();
        const auto name = path.fromLastOccurrenceOf ("/", false, false);
        ASSERT_TRUE (library.saveUser (name, presetText (name, author, tags, desc), folder).isNotEmpty()) << path;
    }

    /** What the view's refill does: rows, folders, the current id, the description, the author. */
    void refill()
    {
        // Rereads the library first, since everything below copies from it.
        library.refresh();
        browser.rows.clear();
        for (const auto& e : library.entries)
            browser.rows.push_back ({ e.id, e.name, e.author, e.bank, e.desc, e.tags, e.favourite, e.user });
        browser.rebuildItems();
        browser.userFolders = library.userFolderNames();
        // Items depend on the folder names as well as the rows: a folder with nothing in it has no
        // row and is known from userFolders alone.
        browser.rebuildItems();
        browser.currentId = copyPresetId;
        browser.repaint();
        browser.updateDescPane();
        browser.defaultAuthor = library.defaultAuthor();
    }

    /** The user lines only (the factory bank is whatever the product ships). */
    std::vector<std::string> userLines() const
    {
        std::vector<std::string> out;
        // Starts at the first user header and then keeps every later line, so it relies on the
        // user banks standing after the factory bank. The prefix also matches "# User/Live", which
        // comes first when a search leaves the main list empty.
        for (const auto& line : linesOf (browser.rows, browser.items))
            if (line.rfind ("# User", 0) == 0 || ! out.empty())
                out.push_back (line);
        return out;
    }

    // Gives an index into items, not rows; go through items[line].row to reach the entry. The
    // first match wins, and -1 means that the name isn't listed, which is also the case for an
    // entry hidden by a fold or a search.
    int lineOf (const juce::String& name) const
    {
        for (int i = 0; i < (int) browser.items.size(); ++i)
            if (! browser.items[(size_t) i].header && browser.rows[(size_t) browser.items[(size_t) i].row].name == name)
                return i;
        return -1;
    }

    ScopedUserFolders folders;
    Library library { Library::Kind::presets };
    Browser browser;
    juce::String copyPresetId;
    std::vector<juce::String> exported;
};

TEST_F (BrowserOverLibrary, ListsSearchesFoldsAndLoads)
{
    EXPECT_EQ (userLines(), (std::vector<std::string> { "# User", "Mine", "Second", "# User/Live", "Opening" }));
    // The field sends its change message asynchronously, so the messages have to be pumped before
    // the lines are read. "intro" occurs in Opening's tag "Intro" and not in its name or
    // description, so the search must cover tags and ignore case.
    browser.searchField.setText ("intro", true);
    pump (10);
    EXPECT_EQ (userLines(), (std::vector<std::string> { "# User/Live", "Opening" }));
    browser.loadHighlighted();
    EXPECT_EQ (copyPresetId, "u:Live/Opening");
    browser.searchField.setText ({}, true);
    pump (10);
    browser.toggleFold ("User/Live");
    EXPECT_EQ (userLines().back(), "# User/Live");
}

TEST_F (BrowserOverLibrary, StarPutsTheEntryFirst)
{
    const auto line = lineOf ("Second");
    ASSERT_GE (line, 0);
    browser.onFavourite (browser.rows[(size_t) browser.items[(size_t) line].row].id);
    // Looked up again by name, because the refill rebuilt the rows and the old line number may now
    // belong to another entry.
    const auto* second = std::find_if (browser.rows.data(), browser.rows.data() + browser.rows.size(),
                                       [] (const Row& r) { return r.name == "Second"; });
    ASSERT_NE (second, browser.rows.data() + browser.rows.size());
    EXPECT_TRUE (second->favourite);
    EXPECT_EQ (userLines()[1], "Second"); // favourites come first in their bank
}

TEST_F (BrowserOverLibrary, SavesWithTagsAsksBeforeReplacingAndReportsBothErrors)
{
    // Makes "Mine" the current entry without a click; the form then takes its first values from
    // that row.
    copyPresetId = "u:Mine";
    refill();
    browser.setSaving (true);
    EXPECT_EQ (browser.nameField.getText(), "Mine");
    EXPECT_EQ (browser.authorField.getText(), "Ana");
    EXPECT_EQ (browser.tagInput.chosen, juce::StringArray ({ "Live" }));

    browser.nameField.setText ("", false);
    browser.commitSave();
    EXPECT_EQ (browser.saveError, "Type a name to save this preset.");

    // This name isn't empty, so it gets as far as the library, which returns no id. The false from
    // onSave brings up the second message.
    browser.nameField.setText ("???", false);
    browser.commitSave();
    EXPECT_EQ (browser.saveError, "This preset couldn't be saved. Try another name.");

    browser.nameField.setText ("Mine", false);
    browser.tagInput.addTag ("Encore");
    browser.descField.setText ("Changed.", false);
    // "Mine" already exists, so this opens the card and leaves the file as it was; the save runs
    // when the card is confirmed.
    browser.commitSave();
    ASSERT_TRUE (browser.replaceCard.isVisible());
    browser.replaceCard.onConfirm();
    EXPECT_FALSE (browser.saving);
    const auto mine =
        std::find_if (library.entries.begin(), library.entries.end(), [] (const auto& e) { return e.id == "u:Mine"; });
    ASSERT_NE (mine, library.entries.end());
    EXPECT_EQ (mine->tags, juce::StringArray ({ "Live", "Encore" }));
    EXPECT_EQ (mine->desc, "Changed.");
    EXPECT_EQ (browser.currentId, "u:Mine");
    EXPECT_EQ (browser.rows[(size_t) browser.items[(size_t) lineOf ("Mine")].row].desc, "Changed.");
}

TEST_F (BrowserOverLibrary, FoldersCreateMoveRenameExportAndDelete)
{
    browser.openFolderForm (Browser::FolderForm::create, {}, {});
    // The spaces around the name must be trimmed before the folder is made.
    browser.folderField.setText ("  Encores ", false);
    browser.commitFolderForm();
    EXPECT_TRUE (library.userFolderNames().contains ("Encores"));
    EXPECT_NE (std::find (userLines().begin(), userLines().end(), "# User/Encores"), userLines().end());

    copyPresetId = "u:Mine";
    ASSERT_TRUE (choose (browser.moveMenu ("u:Mine"), "Encores"));
    EXPECT_EQ (copyPresetId, "u:Encores/Mine");
    EXPECT_EQ (browser.currentId, "u:Encores/Mine");

    // This choice opens the folder form, and committing it does two things: it creates "Spare" and
    // moves "Second" there. The main list is then empty, so its "# User" header goes too.
    ASSERT_TRUE (choose (browser.moveMenu ("u:Second"), juce::String ("New Folder") + ellipsis));
    browser.folderField.setText ("Spare", false);
    browser.commitFolderForm();
    EXPECT_EQ (userLines(), (std::vector<std::string> { "# User/Encores", "Mine", "# User/Live", "Opening",
                                                        "# User/Spare", "Second" }));

    ASSERT_TRUE (choose (browser.folderMenu ("User/Encores"), juce::String ("Rename Folder") + ellipsis));
    browser.folderField.setText ("Finale", false);
    browser.commitFolderForm();
    EXPECT_EQ (copyPresetId, "u:Finale/Mine");

    ASSERT_TRUE (choose (browser.folderMenu ("User/Finale"), juce::String ("Export as Pack") + ellipsis));
    ASSERT_EQ (exported.size(), 1u);
    EXPECT_TRUE (exported[0].contains ("Mine"));

    ASSERT_TRUE (choose (browser.folderMenu ("User/Finale"), juce::String ("Delete Folder") + ellipsis));
    EXPECT_EQ (browser.folderDeleteCard.itemCount, 1);
    // triggerClick() is delivered as a message, so the deletion happens during pump().
    browser.folderDeleteCard.keepButton.triggerClick();
    pump (10);
    EXPECT_FALSE (library.userFolderNames().contains ("Finale"));
    const auto mine = lineOf ("Mine");
    ASSERT_NE (mine, -1); // kept: back in the main list
    ASSERT_LT (mine, (int) browser.items.size());
    const auto mineRow = browser.items[(size_t) mine].row;
    ASSERT_GE (mineRow, 0);
    ASSERT_LT (mineRow, (int) browser.rows.size());
    EXPECT_EQ (browser.rows[(size_t) mineRow].bank, "User");

    browser.askDeleteFolder ("User/Spare");
    browser.folderDeleteCard.deleteAllButton.triggerClick();
    pump (10);
    EXPECT_EQ (lineOf ("Second"), -1);
    EXPECT_FALSE (library.userFolderNames().contains ("Spare"));
}

TEST_F (BrowserOverLibrary, DeletesAUserEntryAfterAsking)
{
    browser.askToDelete ("u:Second", "Second");
    browser.deleteCard.confirmButton.triggerClick();
    pump (10);
    EXPECT_EQ (lineOf ("Second"), -1);
    // Counts in the library itself, as a missing line could also come from a stale or filtered
    // panel.
    EXPECT_EQ (std::count_if (library.entries.begin(), library.entries.end(),
                              [] (const auto& e) { return e.name == "Second"; }),
               0);
}
