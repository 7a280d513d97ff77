/*
 * Turns a flat list of entries into the lines of the browser's list and words its notices and card
 * texts. orderedBanks fixes the bank order. buildItems then walks those banks and emits a header
 * followed by indices into `rows`, which isRowLine and firstRowLine tell apart from headers. The
 * functions keep nothing between calls, so items must be built again once `rows` has changed, or
 * their indices point at the wrong entries.
 */
#include "browser/BrowserLines.h"

namespace fwk::ui::lines
{

juce::StringArray orderedBanks (const std::vector<Row>& rows, const juce::StringArray& userFolders)
{
    juce::StringArray plain, folders;
    const juce::String* previous = nullptr;
    for (const auto& row : rows)
    {
        // The owner lists a bank's rows together, so only a change of bank can start a new one.
        if (previous != nullptr && *previous == row.bank)
            continue;
        previous = &row.bank;
        if (isFolderBank (row.bank))
        {
            // A bank can come back after another one, as in A, B, A, so the check for a repeated
            // neighbour is not enough to keep names unique.
            if (! folders.contains (row.bank))
                folders.add (row.bank);
        }
        else if (! plain.contains (row.bank))
        {
            plain.add (row.bank);
        }
    }
    // A folder without entries has no row to announce it and gets its bank here. "Bass" becomes
    // "User/Bass", which is skipped if a row already brought it in.
    for (const auto& name : userFolders)
    {
        const auto bank = kFolderPrefix + name;
        if (! folders.contains (bank))
            folders.add (bank);
    }
    folders.sort (true);
    plain.addArray (folders);
    return plain;
}

bool matches (const Row& row, const juce::String& query)
{
    // The query is one substring, not a set of words. Since the tags are joined, "warm pad"
    // matches the neighbouring tags "warm" and "pad".
    return row.name.containsIgnoreCase (query) || row.author.containsIgnoreCase (query) ||
           row.tags.joinIntoString (" ").containsIgnoreCase (query);
}

std::vector<Item> buildItems (const std::vector<Row>& rows, const juce::StringArray& banks, const juce::String& query,
                              const juce::StringArray& foldedBanks)
{
    std::vector<Item> items;
    const bool searching = query.isNotEmpty();
    std::vector<int> matching;
    for (const auto& bank : banks)
    {
        matching.clear();
        for (int i = 0; i < (int) rows.size(); ++i)
            if (rows[(size_t) i].bank == bank && (! searching || matches (rows[(size_t) i], query)))
                matching.push_back (i);

        // A search looks through folds, so that a hit inside a folded bank is not hidden.
        const bool folded = ! searching && foldedBanks.contains (bank);
        // Without a query, an empty folder or folded bank keeps its header, so it can still be
        // reached. During a search, a bank without hits disappears entirely.
        if (! matching.empty() || folded || (! searching && isFolderBank (bank)))
            items.push_back ({ true, bank, -1 });
        if (! folded)
            for (const int i : matching)
                items.push_back ({ false, {}, i });
    }
    return items;
}

bool isRowLine (const std::vector<Item>& items, int index)
{
    // The test for a negative index must come first: -1 cast to size_t would be a huge index.
    return index >= 0 && index < (int) items.size() && ! items[(size_t) index].header;
}

int firstRowLine (const std::vector<Item>& items)
{
    for (int i = 0; i < (int) items.size(); ++i)
        if (! items[(size_t) i].header)
            return i;
    return -1;
}

bool isUserBank (const juce::String& bank)
{
    return bank == kUserBank || isFolderBank (bank);
}

bool isFolderBank (const juce::String& bank)
{
    // The prefix ends in a slash, so "User/Bass" is a folder bank and plain "User" is not.
    return bank.startsWith (kFolderPrefix);
}

juce::String folderOfId (const juce::String& id)
{
    if (! id.startsWith ("u:"))
        return {};
    const auto rest = id.substring (2);
    // "u:Bass/Kick" gives "Bass" and "u:A/B/Kick" gives "A/B". Without a slash the index is -1,
    // and a leading slash gives 0; both mean no folder.
    const int slash = rest.lastIndexOfChar ('/');
    return slash > 0 ? rest.substring (0, slash) : juce::String();
}

juce::String withEllipsis (const juce::String& text)
{
    return text + juce::String::charToString ((juce::juce_wchar) 0x2026);
}

juce::String firstUpper (const juce::String& text)
{
    if (text.isEmpty())
        return text;
    return juce::String::charToString (juce::CharacterFunctions::toUpperCase (text[0])) + text.substring (1);
}

juce::String emptyListText (bool noRows, const juce::String& nounPlural)
{
    return noRows ? "No " + firstUpper (nounPlural) + "." : juce::String ("No Matches.");
}

juce::String refusalTitle (int refused)
{
    return refused == 1 ? juce::String ("This file wasn't imported")
                        : juce::String (refused) + " files weren't imported";
}

juce::String refusalBody (const juce::StringArray& reasons, int imported)
{
    constexpr int kListed = 6;
    juce::StringArray shown;
    for (int i = 0; i < std::min (reasons.size(), kListed); ++i)
        shown.add (reasons[i]);
    // Eight reasons give six lines and "And 2 more."; exactly six give no such line.
    if (reasons.size() > kListed)
        shown.add ("And " + juce::String (reasons.size() - kListed) + " more.");
    if (imported > 0)
        shown.add ("The rest came in.");
    return shown.joinIntoString ("\n");
}

juce::String folderMessage (int count, const juce::String& noun, const juce::String& nounPlural)
{
    if (count < 1)
        return "This empty folder will be removed.";
    // The bytes outside ASCII have to go through fromUTF8, because juce::String's plain char
    // constructor expects ASCII.
    return juce::String (count) + " " + (count == 1 ? noun : nounPlural) +
           juce::String::fromUTF8 (" inside \xe2\x80\x94 keep them or delete them.");
}

juce::String deleteAllCaption (int count)
{
    return count < 1 ? juce::String ("DELETE") : "DELETE " + juce::String (count);
}

juce::String conflictHeader (const juce::String& name)
{
    return "\"" + name + "\" already exists";
}

} // namespace fwk::ui::lines
