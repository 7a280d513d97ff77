/*
 * These tests follow folder work from menu or button to the owner's callbacks: creating, renaming,
 * moving, exporting and deleting. The callbacks write one line each into a shared log, so a test
 * can compare both what was called and in which order. The form and the delete card keep their
 * pending names in the browser between opening and answer, and the tests check that these are
 * cleared afterwards. A name left behind would act on the wrong preset or folder the next time.
 */
#include "BrowserFixture.h"
#include "MenuWalk.h"
#include "browser/BrowserLines.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
// Built from UTF-8 bytes, so the tests don't depend on the encoding of the source.
const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");
std::string dots (const char* text)
{
    return (juce::String (text) + ellipsis).toStdString();
}
} // namespace

// Starts with the sample library and two listed folders. "Live" is in both the list and the rows,
// "archive" is only listed and so empty, and "alpha" is known only from its row; together they
// cover each way a folder can become known. Create, rename, delete and export just log and leave
// the rows alone, but a move also empties the library, so after one the browser has no rows.
class FolderFormTest : public BrowserTest
{
protected:
    FolderFormTest()
    {
        fill (sampleRows(), { "archive", "Live" });
        browser.onCreateFolder = [this] (juce::String name) { calls.push_back ("create " + name.toStdString()); };
        browser.onRenameFolder = [this] (juce::String from, juce::String to)
        { calls.push_back ("rename " + from.toStdString() + " > " + to.toStdString()); };
        browser.onMove = [this] (juce::String id, juce::String folder)
        {
            calls.push_back ("move " + id.toStdString() + " > " + folder.toStdString());
            fill ({}); // refilled inside the call
        };
        browser.onDeleteFolder = [this] (juce::String name, bool keep)
        { calls.push_back ("delete " + name.toStdString() + (keep ? " keep" : " all")); };
        browser.onExport = [this] (juce::String folder) { calls.push_back ("export " + folder.toStdString()); };
    }

    void commitWith (const juce::String& text)
    {
        // The text is set without a change notification, and the form is committed directly, so no
        // pumping is needed.
        browser.folderField.setText (text, false);
        browser.commitFolderForm();
    }

    std::vector<std::string> calls;
};

TEST_F (FolderFormTest, KnownFoldersAndMoveDestinations)
{
    EXPECT_EQ (browser.knownFolders(), juce::StringArray ({ "alpha", "archive", "Live" }));
    EXPECT_EQ (browser.moveDestinations ("u:Mine"), juce::StringArray ({ "alpha", "archive", "Live" }));
    // A preset's own folder is left out of its destinations. The comparison is exact: an id in
    // "live" is still offered "Live".
    EXPECT_EQ (browser.moveDestinations ("u:Live/Opening"), juce::StringArray ({ "alpha", "archive" }));
    EXPECT_EQ (browser.moveDestinations ("u:live/x"), juce::StringArray ({ "alpha", "archive", "Live" }));
}

// Typed names are trimmed first. A name of spaces alone and a rename to the same name reach no
// callback, but a change of case alone, "Live" to "live", is a real rename. The form closes in all
// five cases, whether or not a callback ran.
TEST_F (FolderFormTest, CreateRenameAndEmptyNamesTable)
{
    struct Case
    {
        Browser::FolderForm form;
        const char* original;
        const char* typed;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { Browser::FolderForm::create, "", "  Encores ", { "create Encores" } },
        { Browser::FolderForm::create, "", "   ", {} },
        { Browser::FolderForm::rename, "Live", "Live", {} },
        { Browser::FolderForm::rename, "Live", " Live 2026 ", { "rename Live > Live 2026" } },
        { Browser::FolderForm::rename, "Live", "live", { "rename Live > live" } },
    };
    for (const auto& c : cases)
    {
        // The log is shared by the whole table, so it has to be emptied before each case.
        calls.clear();
        browser.openFolderForm (c.form, c.original, c.original);
        EXPECT_EQ (browser.createButton.getButtonText(), c.form == Browser::FolderForm::rename ? "RENAME" : "CREATE");
        EXPECT_TRUE (browser.folderField.isVisible());
        EXPECT_EQ (browser.folderField.getText(), c.original);
        commitWith (c.typed);
        EXPECT_EQ (calls, c.expected) << c.typed;
        EXPECT_EQ (browser.folderForm, Browser::FolderForm::none);
        EXPECT_FALSE (browser.folderField.isVisible() || browser.createButton.isVisible() ||
                      browser.folderCancelButton.isVisible());
    }
}

TEST_F (FolderFormTest, NewFolderButtonOpensTheCreateForm)
{
    browser.newFolderButton.triggerClick();
    // A triggered click is posted as a message and has no effect until the loop runs.
    pump (10);
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::create);
    EXPECT_EQ (browser.folderOriginal, "");
    browser.folderCancelButton.triggerClick();
    pump (10);
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::none);
}

// "Main List" is offered to a preset that sits in a folder, as the way out of it; one outside any
// folder has no use for it.
TEST_F (FolderFormTest, MoveMenusTable)
{
    EXPECT_EQ (itemsOf (browser.moveMenu ("u:Mine")),
               (std::vector<std::string> { "alpha", "archive", "Live", "-", dots ("New Folder") }));
    EXPECT_EQ (itemsOf (browser.moveMenu ("u:Live/Opening")),
               (std::vector<std::string> { "Main List", "alpha", "archive", "-", dots ("New Folder") }));
}

TEST_F (FolderFormTest, MoveMenuItemsMoveWithTheirOwnCopies)
{
    // One menu is used for two choices. The first move empties the library, so the second proves
    // that the items carry their own id and folder name and don't look them up in the rows. "Main
    // List" moves to an empty folder name.
    const auto menu = browser.moveMenu ("u:Live/Opening");
    ASSERT_TRUE (choose (menu, "Main List"));
    ASSERT_TRUE (choose (menu, "archive"));
    EXPECT_EQ (calls, (std::vector<std::string> { "move u:Live/Opening > ", "move u:Live/Opening > archive" }));
}

TEST_F (FolderFormTest, NewFolderFromTheMoveMenuCreatesThenMoves)
{
    ASSERT_TRUE (choose (browser.moveMenu ("u:Mine"), (juce::String ("New Folder") + ellipsis)));
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::create);
    // The id waits here while the form is open, since the folder must exist before the preset can
    // move into it.
    EXPECT_EQ (browser.folderMoveId, "u:Mine");
    commitWith ("Encores");
    EXPECT_EQ (calls, (std::vector<std::string> { "create Encores", "move u:Mine > Encores" }));
    EXPECT_EQ (browser.folderMoveId, "");
}

TEST_F (FolderFormTest, CancelledNewFolderMovesNothingLater)
{
    ASSERT_TRUE (choose (browser.moveMenu ("u:Mine"), (juce::String ("New Folder") + ellipsis)));
    // Cancelling has to drop the waiting id as well. If it stayed, creating "Later" would also
    // move Mine into that folder.
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (browser.folderMoveId, "");
    browser.openFolderForm (Browser::FolderForm::create, {}, {});
    commitWith ("Later");
    EXPECT_EQ (calls, (std::vector<std::string> { "create Later" }));
}

TEST_F (FolderFormTest, FolderMenusTable)
{
    EXPECT_EQ (
        itemsOf (browser.folderMenu ("User/Live")),
        (std::vector<std::string> { dots ("Export as Pack"), "-", dots ("Rename Folder"), dots ("Delete Folder") }));
    // Without export the separator goes too, so the menu doesn't open with a line.
    browser.exportEnabled = false;
    EXPECT_EQ (itemsOf (browser.folderMenu ("User/Live")),
               (std::vector<std::string> { dots ("Rename Folder"), dots ("Delete Folder") }));
}

TEST_F (FolderFormTest, FolderMenuItemsExportRenameAndAsk)
{
    const auto menu = browser.folderMenu ("User/Live");
    ASSERT_TRUE (choose (menu, juce::String ("Export as Pack") + ellipsis));
    // The callback gets the bare folder name, not the bank "User/Live".
    EXPECT_EQ (calls, std::vector<std::string> { "export Live" });

    ASSERT_TRUE (choose (menu, juce::String ("Rename Folder") + ellipsis));
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::rename);
    EXPECT_EQ (browser.folderOriginal, "Live");
    EXPECT_EQ (browser.folderField.getText(), "Live");
    EXPECT_EQ (browser.createButton.getButtonText(), "RENAME");

    // Choosing delete just opens the card and stores the name; the folder goes once the card is
    // answered. The count of 2 is Opening and Closing.
    ASSERT_TRUE (choose (menu, juce::String ("Delete Folder") + ellipsis));
    EXPECT_TRUE (browser.folderDeleteCard.isVisible());
    EXPECT_EQ (browser.pendingFolderDelete, "Live");
    EXPECT_EQ (browser.folderDeleteCard.folderName, "Live");
    EXPECT_EQ (browser.folderDeleteCard.itemCount, 2);
}

TEST_F (FolderFormTest, FolderDeleteAnswersTable)
{
    struct Case
    {
        const char* bank;
        int count;
        const char* answer;
        std::vector<std::string> expected;
    };
    // The counts come from the sample rows, and archive has none, so its card offers no keep
    // button. The delete callback only logs here, so "User/Live" still holds two presets in the
    // later cases. Cancel, Escape and a click outside the card all end the same way, without a
    // call.
    const std::vector<Case> cases {
        { "User/Live", 2, "keep", { "delete Live keep" } },
        { "User/alpha", 1, "delete", { "delete alpha all" } },
        { "User/archive", 0, "delete", { "delete archive all" } },
        { "User/Live", 2, "cancel", {} },
        { "User/Live", 2, "escape", {} },
        { "User/Live", 2, "outside", {} },
    };
    for (const auto& c : cases)
    {
        calls.clear();
        browser.askDeleteFolder (c.bank);
        auto& card = browser.folderDeleteCard;
        ASSERT_TRUE (card.isVisible());
        EXPECT_EQ (card.itemCount, c.count) << c.bank;
        EXPECT_EQ (card.keepButton.isVisible(), c.count > 0) << c.bank;
        EXPECT_EQ (card.deleteAllButton.getButtonText(), fwk::ui::lines::deleteAllCaption (c.count));
        // Held as a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string answer = c.answer;
        if (answer == "keep")
            card.keepButton.triggerClick();
        else if (answer == "delete")
            card.deleteAllButton.triggerClick();
        else if (answer == "cancel")
            card.dismissButton.triggerClick();
        else if (answer == "escape")
            card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            card.mouseDown (mouseAt (card, { 2.0f, 2.0f }));
        // Needed for the three button answers, whose clicks are posted; the key and the mouse call
        // have already acted.
        pump (10);
        EXPECT_EQ (calls, c.expected) << c.bank << " " << c.answer;
        EXPECT_FALSE (card.isVisible());
        // The pending name must be cleared after a yes as well as after a no.
        EXPECT_EQ (browser.pendingFolderDelete, "");
    }
}

TEST_F (FolderFormTest, EmptyMoreMenuDoesNotOpen)
{
    int fills = 0;
    // The callback is asked to fill the menu but adds nothing, so it runs once and no menu opens.
    // The button must not stay lit as if one were open.
    browser.setMoreMenu ([&fills] (juce::PopupMenu&) { ++fills; }, "tip");
    browser.showMoreMenu();
    EXPECT_EQ (fills, 1);
    EXPECT_FALSE (browser.moreButton.getToggleState());
    browser.setMoreMenu (nullptr, {});
    // With the callback removed, the call must return without running the old one, so the count
    // stays at 1.
    browser.showMoreMenu();
    EXPECT_EQ (fills, 1);
}
