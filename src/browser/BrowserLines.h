#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The preset browser's pure logic: banks, visible lines, searching, folder names and the texts of
    its cards. No GUI, no state; the panel calls these with its own members. */
namespace fwk::ui::lines
{

/** One listed entry, field for field as the library lists it. */
struct Row
{
    juce::String id, name, author, bank, desc;
    juce::StringArray tags;
    bool favourite = false;
    bool user = false;
};

/** One visible line: a bank header, or a row (index into the rows). */
struct Item
{
    bool header = false;
    juce::String bank; // on a header line
    int row = -1;      // on a row line
};

inline constexpr const char* kUserBank = "User";
inline constexpr const char* kFolderPrefix = "User/";

/** Banks in order of first appearance, then "User/" + each folder (listed or named in
    `userFolders`), sorted ignoring case. */
juce::StringArray orderedBanks (const std::vector<Row>& rows, const juce::StringArray& userFolders);

/** Whether a row matches a trimmed, non-empty query: its name, its author, or its tags joined
    with single spaces contain it, ignoring case. Descriptions and ids are never searched. */
bool matches (const Row& row, const juce::String& query);

/** The visible lines for the banks, the trimmed query and the folded banks. */
std::vector<Item> buildItems (const std::vector<Row>& rows, const juce::StringArray& banks, const juce::String& query,
                              const juce::StringArray& foldedBanks);

/** Whether a line index names a row line of `items`. */
bool isRowLine (const std::vector<Item>& items, int index);

/** The first row line, or -1. */
int firstRowLine (const std::vector<Item>& items);

/** Whether the bank is "User" or a user folder. */
bool isUserBank (const juce::String& bank);
bool isFolderBank (const juce::String& bank);

/** The folder of a "u:" id (the part before its last "/"), else empty. */
juce::String folderOfId (const juce::String& id);

/** The text followed by a horizontal ellipsis, for items that open a further step. */
juce::String withEllipsis (const juce::String& text);

/** The first character upper-cased, the rest unchanged. */
juce::String firstUpper (const juce::String& text);

/** The empty-list text: "No Presets." when there are no rows at all, else "No Matches.". */
juce::String emptyListText (bool noRows, const juce::String& nounPlural);

/** The notice title for n refused files. */
juce::String refusalTitle (int refused);

/** The notice body: up to six reasons, a count of the rest, and whether the others came in. */
juce::String refusalBody (const juce::StringArray& reasons, int imported);

/** The folder-delete card's message for its entry count. */
juce::String folderMessage (int count, const juce::String& noun, const juce::String& nounPlural);

/** The folder-delete card's delete caption: "DELETE" or "DELETE 3". */
juce::String deleteAllCaption (int count);

/** The import-conflict prompt's header: the name between straight double quotes + " already exists". */
juce::String conflictHeader (const juce::String& name);

} // namespace fwk::ui::lines
