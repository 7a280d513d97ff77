/*
 * Table tests for the free functions that turn rows and folders into banks, visible lines and card
 * texts. They need no browser component: plain rows go in, and arrays or strings are compared. The
 * bank order found first feeds the line building, as it does in the line table below. Each table
 * runs in one loop and prints its case name or input on failure, so a broken case can be told from
 * its neighbours.
 */
#include "browser/BrowserLines.h"
#include "BrowserFixture.h"

using namespace vlm::test;
namespace lines = fwk::ui::lines;

namespace
{
juce::StringArray list (std::initializer_list<const char*> texts)
{
    juce::StringArray out;
    for (auto* t : texts)
        out.add (t);
    return out;
}
} // namespace

// Plain banks keep the order in which they first appear in the rows. Folder banks follow, sorted
// without regard to case, which is why alpha comes before Beta although a byte order would put the
// capital first. Folder names arrive bare, as "empty", and leave with their prefix, as
// "User/empty". Duplicates are dropped by exact spelling, so "User/x" and "User/X" both stay.
TEST (BrowserBanks, OrderedBanksTable)
{
    struct Case
    {
        const char* what;
        std::vector<Row> rows;
        juce::StringArray folders;
        juce::StringArray expected;
    };
    const std::vector<Case> cases {
        { "no rows, no folders", {}, {}, {} },
        { "owner's order decides plain banks",
          { entry ("u:a", "a", "User"), entry ("f:b", "b", "Factory") },
          {},
          list ({ "User", "Factory" }) },
        { "folders after plain banks, sorted ignoring case",
          { entry ("u:z/a", "a", "User/zeta"), entry ("f:b", "b", "Factory"), entry ("u:B/c", "c", "User/Beta"),
            entry ("u:a/d", "d", "User/alpha") },
          {},
          list ({ "Factory", "User/alpha", "User/Beta", "User/zeta" }) },
        { "empty folders from userFolders join, never twice",
          { entry ("u:Live/a", "a", "User/Live") },
          list ({ "Live", "empty", "Archive" }),
          list ({ "User/Archive", "User/empty", "User/Live" }) },
        { "a bank listed again after another stays once",
          { entry ("f:a", "a", "Factory"), entry ("u:b", "b", "User"), entry ("f:c", "c", "Factory") },
          {},
          list ({ "Factory", "User" }) },
        { "folder names compared exactly",
          { entry ("u:x/a", "a", "User/x"), entry ("u:X/b", "b", "User/X") },
          list ({ "x" }),
          list ({ "User/x", "User/X" }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lines::orderedBanks (c.rows, c.folders), c.expected) << c.what;
}

// A query is looked up as one piece of text, ignoring case, and is not split into words. "slow
// swell" is found because the tags are joined by one space, while the reversed words or a doubled
// space are not. "m s" is found across the gap in "Warm Strings". The id and the description hold
// words of their own here to prove that they stay out of the search.
TEST (BrowserBanks, SearchMatchesNameAuthorAndTagsOnly)
{
    const auto row =
        entry ("u:Secret Id", "Warm Strings", "User", "Ana Lind", { "Slow", "Swell" }, "zebra in the text");
    struct Case
    {
        const char* query;
        bool found;
    };
    const Case cases[] = {
        { "warm", true },         { "STRINGS", true },     { "ana", true },    { "swell", true },
        { "slow swell", true },   { "swell slow", false }, { "zebra", false }, { "Secret", false },
        { "slow  swell", false }, { "m s", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lines::matches (row, c.query), c.found) << c.query;
}

TEST (BrowserBanks, BuildItemsTable)
{
    const auto rows = sampleRows();
    // The banks come out as Factory, User, User/alpha, User/Empty and User/Live; the lines must
    // follow this order and not that of the rows, where Live comes before alpha.
    const auto banks = lines::orderedBanks (rows, list ({ "Empty" }));
    struct Case
    {
        const char* what;
        const char* query;
        juce::StringArray folded;
        std::vector<std::string> expected;
    };
    // Folding hides a bank's rows but not its header, and a query overrides folding. An empty
    // folder has a header while the query is empty and loses it during a search, since it has no
    // match to show. Inside a bank the rows keep the library's order, so Opening stays ahead of
    // Closing.
    const std::vector<Case> cases {
        { "everything open",
          "",
          {},
          { "# Factory", "Bright Pad", "Filter Sweep", "# User", "Mine", "Second", "# User/alpha", "One",
            "# User/Empty", "# User/Live", "Opening", "Closing" } },
        { "a folded bank keeps its header",
          "",
          list ({ "Factory", "User/Live" }),
          { "# Factory", "# User", "Mine", "Second", "# User/alpha", "One", "# User/Empty", "# User/Live" } },
        { "a search opens folded banks and drops banks without matches",
          "ing",
          list ({ "Factory", "User/Live" }),
          { "# User/Live", "Opening", "Closing" } },
        { "an author matches across banks",
          "ferro",
          list ({ "Factory" }),
          { "# Factory", "Bright Pad", "Filter Sweep" } },
        { "tags are searched joined by spaces", "show intro", {}, { "# User/Live", "Opening" } },
        { "descriptions are never searched", "zebra", {}, {} },
        { "ids are never searched", "u:", {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (linesOf (rows, lines::buildItems (rows, banks, c.query, c.folded)), c.expected) << c.what;
}

// The folder is the text between "u:" and the last slash, so "u:a/b/c" gives "a/b". An id without
// that prefix, without a slash or with nothing before the slash gives an empty folder name.
TEST (BrowserBanks, FolderOfIdTable)
{
    const std::pair<const char*, const char*> cases[] = {
        { "u:Live/Opening", "Live" },
        { "u:Mine", "" },
        { "f:Live/Opening", "" },
        { "u:/odd", "" },
        { "u:a/b/c", "a/b" },
        { "", "" },
        { "u:", "" },
        { "Live/Opening", "" },
    };
    for (const auto& [id, folder] : cases)
        EXPECT_EQ (lines::folderOfId (id), juce::String (folder)) << id;
}

TEST (BrowserBanks, SmallTexts)
{
    EXPECT_EQ (lines::withEllipsis ("New Folder"), juce::String::fromUTF8 ("New Folder\xe2\x80\xa6"));
    // The ellipsis is one character, though it takes three bytes in UTF-8.
    EXPECT_EQ (lines::withEllipsis ("").length(), 1);
    EXPECT_EQ (lines::firstUpper ("automation"), "Automation");
    EXPECT_EQ (lines::firstUpper (""), "");
    EXPECT_EQ (lines::emptyListText (true, "presets"), "No Presets.");
    EXPECT_EQ (lines::emptyListText (true, "automations"), "No Automations.");
    EXPECT_EQ (lines::emptyListText (false, "presets"), "No Matches.");
    EXPECT_EQ (lines::conflictHeader ("Live Set"), "\"Live Set\" already exists");
}

TEST (BrowserCardsText, RefusalNoticeTable)
{
    juce::StringArray seven;
    // Seven is one more than the six reasons the notice lists, so this array reaches the "And 1
    // more." line.
    for (int i = 1; i <= 7; ++i)
        seven.add ("f" + juce::String (i) + ".vlmpreset: damaged.");
    struct Case
    {
        const char* what;
        juce::StringArray reasons;
        int imported;
        juce::String title, body;
    };
    // The expected body for seven is built by joining all the reasons and cutting at the last line
    // break, which drops the seventh. The closing sentence about the rest depends on the imported
    // count: it appears with 3 and is left out with 0.
    const std::vector<Case> cases {
        { "one, nothing else", list ({ "a.vlmpack: not a pack." }), 0, "This file wasn't imported",
          "a.vlmpack: not a pack." },
        { "two, some came in", list ({ "a: x.", "b: y." }), 3, "2 files weren't imported",
          "a: x.\nb: y.\nThe rest came in." },
        { "seven and three installed", seven, 3, "7 files weren't imported",
          seven.joinIntoString ("\n").upToLastOccurrenceOf ("\n", false, false) + "\nAnd 1 more.\nThe rest came in." },
        { "six exactly", juce::StringArray (seven.begin(), 6), 0, "6 files weren't imported",
          juce::StringArray (seven.begin(), 6).joinIntoString ("\n") },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (lines::refusalTitle (c.reasons.size()), c.title) << c.what;
        EXPECT_EQ (lines::refusalBody (c.reasons, c.imported), c.body) << c.what;
    }
}

// A count of zero or below is treated as an empty folder, with no number in the caption. One takes
// the singular noun, but the message still says "them".
TEST (BrowserCardsText, FolderMessageAndCaptionTable)
{
    struct Case
    {
        int count;
        const char* noun;
        const char* plural;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        { 0, "preset", "presets", "This empty folder will be removed.", "DELETE" },
        { 1, "preset", "presets", "1 preset inside \xe2\x80\x94 keep them or delete them.", "DELETE 1" },
        { 3, "preset", "presets", "3 presets inside \xe2\x80\x94 keep them or delete them.", "DELETE 3" },
        { 2, "automation", "automations", "2 automations inside \xe2\x80\x94 keep them or delete them.", "DELETE 2" },
        { -1, "preset", "presets", "This empty folder will be removed.", "DELETE" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (lines::folderMessage (c.count, c.noun, c.plural), juce::String::fromUTF8 (c.message)) << c.count;
        EXPECT_EQ (lines::deleteAllCaption (c.count), juce::String (c.caption)) << c.count;
    }
}
