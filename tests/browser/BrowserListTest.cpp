/*
 * These tests drive the list part of the browser: which lines are visible, where the highlight
 * sits, and what the keys and callbacks do. Rows are put in with the fixture's fill, which
 * rebuilds the lines and settles the highlight; searches and typed keys then act on that state.
 * Where a field reports to its listeners through a posted message, the message loop has to be
 * pumped before the result is checked. Tests that refill the browser also check that highlight and
 * folded banks still fit the new rows.
 */
#include "BrowserFixture.h"
#include "ui_kit/SyntheticMouse.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
const juce::KeyPress down (juce::KeyPress::downKey), up (juce::KeyPress::upKey);
const juce::KeyPress escape (juce::KeyPress::escapeKey), returnKey (juce::KeyPress::returnKey);

/** Every invariant a rebuild promises. */
void expectValid (const Browser& b)
{
    // A highlight is either -1 or the index of a row line; a header can't hold it.
    EXPECT_TRUE (b.highlight == -1 || fwk::ui::lines::isRowLine (b.items, b.highlight)) << b.highlight;
    for (const auto& item : b.items)
    {
        if (! item.header)
        {
            EXPECT_TRUE (item.row >= 0 && item.row < (int) b.rows.size()) << item.row;
        }
    }
    // A folded name whose bank has left the library must be gone too, or a later folder of the
    // same name would start out folded.
    const auto banks = b.orderedBanks();
    for (const auto& folded : b.foldedBanks)
        EXPECT_TRUE (banks.contains (folded)) << folded;
}
} // namespace

// With no rows the highlight stays at -1, and both loading and moving must leave it there without
// reaching the callback.
TEST_F (BrowserTest, NoRowsNoLinesNothingLoads)
{
    int loads = 0;
    browser.onLoad = [&loads] (juce::String) { ++loads; };
    fill ({});
    EXPECT_TRUE (browser.items.empty());
    EXPECT_EQ (browser.highlight, -1);
    browser.loadHighlighted();
    browser.moveHl (1);
    EXPECT_EQ (loads, 0);
    EXPECT_EQ (browser.highlight, -1);
}

TEST_F (BrowserTest, EmptyFolderHeaderShowsUntilASearch)
{
    fill ({ entry ("f:a", "Alpha", "Factory") }, { "Empty" });
    EXPECT_EQ (lines(), (std::vector<std::string> { "# Factory", "Alpha", "# User/Empty" }));
    search ("alp");
    EXPECT_EQ (lines(), (std::vector<std::string> { "# Factory", "Alpha" }));
}

TEST_F (BrowserTest, FoldedBankOpensWhileSearchingAndFoldsAgain)
{
    fill (sampleRows());
    browser.toggleFold ("Factory");
    EXPECT_EQ (lines()[0], "# Factory");
    // With Factory's rows hidden, the next line after its header is the next bank's header.
    EXPECT_EQ (lines()[1], "# User");
    search ("bright");
    EXPECT_EQ (lines(), (std::vector<std::string> { "# Factory", "Bright Pad" }));
    // The search opened the bank for display alone; the fold itself was kept, so clearing the text
    // hides the rows again.
    search ("");
    EXPECT_EQ (lines()[1], "# User");
    browser.toggleFold ("Factory");
    EXPECT_EQ (lines()[1], "Bright Pad");
}

TEST_F (BrowserTest, FoldedBanksThatLeaveAreForgotten)
{
    fill (sampleRows());
    browser.toggleFold ("User/alpha");
    ASSERT_TRUE (browser.foldedBanks.contains ("User/alpha"));
    // No folder list is passed here, so the bank lives by its row alone and goes when that row is
    // taken out.
    auto rows = sampleRows();
    rows.pop_back(); // the only row of folder alpha goes
    fill (rows);
    EXPECT_FALSE (browser.foldedBanks.contains ("User/alpha"));
    expectValid (browser);
}

TEST_F (BrowserTest, HighlightMovesOverRowsOnlyAndStopsAtTheEnds)
{
    fill (sampleRows());
    EXPECT_EQ (highlighted(), "Bright Pad");
    struct Step
    {
        int delta;
        const char* expected;
    };
    // The move skips headers, so one step down from Filter Sweep passes "# User" and lands on
    // Mine. At either end the highlight stays where it is and does not wrap. One comes before
    // Opening because folders are sorted, although the rows list Live first.
    const Step steps[] = { { -1, "Bright Pad" }, { 1, "Filter Sweep" }, { 1, "Mine" },    { -1, "Filter Sweep" },
                           { 1, "Mine" },        { 1, "Second" },       { 1, "One" },     { 1, "Opening" },
                           { 1, "Closing" },     { 1, "Closing" },      { -1, "Opening" } };
    for (const auto& step : steps)
    {
        browser.moveHl (step.delta);
        EXPECT_EQ (highlighted(), step.expected);
    }
}

TEST_F (BrowserTest, NewSearchHighlightsFirstMatchSameSearchKeepsIt)
{
    fill (sampleRows());
    search ("ana");
    EXPECT_EQ (highlighted(), "Mine");
    browser.moveHl (1);
    EXPECT_EQ (highlighted(), "Opening");
    fill (sampleRows()); // a refill with the same search
    EXPECT_EQ (highlighted(), "Opening");
    search ("zzz");
    EXPECT_EQ (browser.highlight, -1);
}

TEST_F (BrowserTest, StaleHighlightAfterARefillFallsToTheFirstRow)
{
    fill (sampleRows());
    for (int i = 0; i < 8; ++i)
        browser.moveHl (1);
    fill ({ entry ("f:a", "Alpha", "Factory") });
    EXPECT_EQ (highlighted(), "Alpha");
    expectValid (browser);
}

TEST_F (BrowserTest, DescriptionPaneFollowsHighlightElseCurrent)
{
    // The current preset differs from the first row on purpose, so the pane's text shows which of
    // the two it follows.
    browser.currentId = "u:Mine";
    fill (sampleRows());
    EXPECT_EQ (browser.descPane.getText(), "A soft pad.");
    browser.moveHl (1);
    EXPECT_EQ (browser.descPane.getText(), "Opens the filter.");
    search ("nothing matches this");
    // With no highlighted line the pane falls back to the current id, and finds its row even
    // though the search hides it.
    EXPECT_EQ (browser.descPane.getText(), "Only mine.");
    browser.currentId = "u:gone";
    // Setting the id is a plain assignment, so the pane has to be updated by hand.
    browser.updateDescPane();
    EXPECT_EQ (browser.descPane.getText(), "");
}

TEST_F (BrowserTest, ArrowKeysOfTheSearchFieldTable)
{
    fill (sampleRows());
    EXPECT_TRUE (browser.keyPressed (down, &browser.searchField));
    EXPECT_EQ (highlighted(), "Filter Sweep");
    EXPECT_TRUE (browser.keyPressed (up, &browser.searchField));
    EXPECT_EQ (highlighted(), "Bright Pad");
    // A false result lets the search field handle the key itself, as it must for ordinary typing.
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress ('a'), &browser.searchField));

    browser.setSaving (true);
    // While saving, or with the folder form open, the arrows are passed on and the highlight must
    // not move.
    EXPECT_FALSE (browser.keyPressed (down, &browser.searchField));
    browser.setSaving (false);
    browser.openFolderForm (Browser::FolderForm::create, {}, {});
    EXPECT_FALSE (browser.keyPressed (down, &browser.searchField));
    EXPECT_EQ (highlighted(), "Bright Pad");
}

TEST_F (BrowserTest, ReturnLoadsTheHighlightedRowUnlessBlocked)
{
    std::vector<juce::String> loaded;
    browser.onLoad = [&loaded] (juce::String id) { loaded.push_back (id); };
    fill (sampleRows());
    browser.moveHl (1);

    EXPECT_TRUE (typeKey (browser.searchField, returnKey, &browser));
    pump (10);
    ASSERT_EQ (loaded.size(), 1u);
    EXPECT_EQ (loaded[0], "f:Filter Sweep");

    browser.setSaving (true);
    typeKey (browser.searchField, returnKey, &browser);
    pump (10);
    // Saving ends before the delete card opens, so each of the two blocks is tried by itself.
    browser.setSaving (false);

    browser.askToDelete ("u:Mine", "Mine");
    typeKey (browser.searchField, returnKey, &browser);
    pump (10);
    EXPECT_EQ (loaded.size(), 1u);
}

TEST_F (BrowserTest, EscapeTable)
{
    int closes = 0;
    typeKey (browser, escape); // unset: consumed, nothing
    EXPECT_TRUE (browser.keyPressed (escape));
    browser.onClose = [&closes] { ++closes; };

    // An open folder form takes the first Escape for itself; the next one reaches the close
    // callback.
    browser.openFolderForm (Browser::FolderForm::create, {}, "x");
    EXPECT_TRUE (browser.keyPressed (escape));
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::none);
    EXPECT_EQ (closes, 0);
    EXPECT_TRUE (browser.keyPressed (escape));
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress ('q')));

    typeKey (browser.searchField, escape, &browser);
    pump (10);
    EXPECT_EQ (closes, 2);
}

TEST_F (BrowserTest, CallbackThatRefillsGetsItsOwnCopy)
{
    std::vector<juce::String> got;
    browser.onLoad = [this, &got] (juce::String id)
    {
        // The refill replaces the rows that the id came from, and the id is read afterwards, so it
        // must not depend on them.
        fill ({ entry ("f:other", "Other", "Factory") }); // the owner refills inside the call
        got.push_back (id);
    };
    browser.onFavourite = [this, &got] (juce::String id)
    {
        browser.rows.clear();
        browser.rebuildItems();
        got.push_back (id);
    };
    fill (sampleRows());
    browser.moveHl (1);
    browser.loadHighlighted();
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0], "f:Filter Sweep");
    expectValid (browser);
    EXPECT_EQ (highlighted(), "Other");
}

TEST_F (BrowserTest, ExportBankTable)
{
    std::vector<juce::String> exported;
    browser.onExport = [&exported] (juce::String folder) { exported.push_back (folder); };
    browser.exportBank ("User");
    browser.exportBank ("User/Live Set");
    browser.exportBank ("Factory");
    // "Users" starts with the same letters but is neither the plain bank nor followed by a slash,
    // so nothing is exported. The plain bank is exported as an empty folder name.
    browser.exportBank ("Users");
    EXPECT_EQ (exported, (std::vector<juce::String> { "", "Live Set" }));
}

TEST_F (BrowserTest, SetNounRewordsHintsAndCards)
{
    browser.setNoun ("automation", "automations");
    EXPECT_EQ (browser.searchField.getTextToShowWhenEmpty(), "Search automations");
    EXPECT_EQ (browser.nameField.getTextToShowWhenEmpty(), "Automation name");
    EXPECT_EQ (browser.deleteCard.titleText(), "Delete this automation?");
    EXPECT_EQ (browser.replaceCard.titleText(), "Replace this automation?");
    EXPECT_EQ (browser.folderDeleteCard.keepButton.getButtonText(), "KEEP AUTOMATIONS");
}

TEST_F (BrowserTest, MoreButtonShowsOnlyWithAMenu)
{
    EXPECT_FALSE (browser.moreButton.isVisible());
    const int narrow = browser.searchField.getWidth();
    browser.setMoreMenu ([] (juce::PopupMenu& m) { m.addItem ("Import", [] {}); },
                         "Import, export as a pack, or show in Finder.");
    EXPECT_TRUE (browser.moreButton.isVisible());
    EXPECT_EQ (browser.moreButton.getTooltip(), "Import, export as a pack, or show in Finder.");
    // The search field gives up 29 pixels while the button is shown and gets them back when the
    // menu is removed.
    EXPECT_EQ (browser.searchField.getWidth(), narrow - 29);
    browser.setMoreMenu (nullptr, {});
    EXPECT_FALSE (browser.moreButton.isVisible());
    EXPECT_EQ (browser.searchField.getWidth(), narrow);
}

TEST_F (BrowserTest, HidingThePanelHidesNoticeAndReplaceOnly)
{
    // Hiding a component that is already hidden changes nothing, so the panel has to be shown
    // first.
    browser.setVisible (true);
    browser.showImportRefusals ({ "a: b." }, 0);
    browser.askToDelete ("u:Mine", "Mine");
    browser.replaceCard.setVisible (true);
    browser.setVisible (false);
    // In JUCE, isVisible reads a component's own flag and not its parent's, so these checks tell
    // the cards apart although the panel is hidden.
    EXPECT_FALSE (browser.noticeCard.isVisible());
    EXPECT_FALSE (browser.replaceCard.isVisible());
    EXPECT_TRUE (browser.deleteCard.isVisible());
}
