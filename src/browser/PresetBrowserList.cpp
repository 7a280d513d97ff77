/*
 * Turns the rows into the lines the list shows and keeps the highlight valid among them. rows
 * holds the presets, while items holds the visible lines, headers included; highlight indexes
 * items, and an item's row field indexes rows. rebuildItems must run after a change to rows, folds
 * or search text, or those indices go stale.
 */
#include "browser/PresetBrowser.h"

namespace fwk::ui
{

juce::StringArray PresetBrowser::orderedBanks() const
{
    return lines::orderedBanks (rows, userFolders);
}

void PresetBrowser::rebuildItems()
{
    const auto query = searchText();
    const auto banks = orderedBanks();
    // Forgets folds of banks that no longer exist. Running backwards keeps the remaining indices
    // valid while entries are removed.
    for (int i = foldedBanks.size(); --i >= 0;)
        if (! banks.contains (foldedBanks[i]))
            foldedBanks.remove (i);

    items = lines::buildItems (rows, banks, query, foldedBanks);
    list.updateContent();

    // A new search jumps to the first match. With the same search the highlight keeps its line
    // unless that line is gone or has become a header.
    if (query != lastSearch)
    {
        lastSearch = query;
        highlight = lines::firstRowLine (items);
    }
    else if (! lines::isRowLine (items, highlight))
    {
        highlight = lines::firstRowLine (items);
    }

    updateDescPane();
    list.repaint();
    repaint();
}

// Shows the highlighted preset's description, falling back to the loaded preset's when no row line
// is highlighted.
void PresetBrowser::updateDescPane()
{
    juce::String text;
    if (lines::isRowLine (items, highlight))
    {
        const int index = items[(size_t) highlight].row;
        if (index >= 0 && index < (int) rows.size())
            text = rows[(size_t) index].desc;
    }
    else if (currentId.isNotEmpty())
    {
        for (const auto& row : rows)
            if (row.id == currentId)
            {
                text = row.desc;
                break;
            }
    }
    if (descPane.getText() != text)
        descPane.setText (text, false);
}

void PresetBrowser::highlightChanged (bool scroll)
{
    list.repaint();
    updateDescPane();
    if (scroll)
        list.scrollToEnsureRowIsOnscreen (highlight);
}

void PresetBrowser::moveHl (int delta)
{
    if (items.empty())
        return;
    if (highlight < 0)
    {
        highlight = lines::firstRowLine (items);
        highlightChanged (false);
        return;
    }
    for (int i = highlight + delta; i >= 0 && i < (int) items.size(); i += delta)
        if (! items[(size_t) i].header)
        {
            highlight = i;
            highlightChanged (true);
            return;
        }
}

void PresetBrowser::loadHighlighted()
{
    if (saving || cardShowing() || ! lines::isRowLine (items, highlight) || ! onLoad)
        return;
    const int index = items[(size_t) highlight].row;
    if (index < 0 || index >= (int) rows.size())
        return;
    // Copied because the callback may refill rows, which would leave a reference dangling.
    const auto id = rows[(size_t) index].id;
    onLoad (id);
}

void PresetBrowser::toggleFold (const juce::String& bank)
{
    if (foldedBanks.contains (bank))
        foldedBanks.removeString (bank);
    else
        foldedBanks.add (bank);
    rebuildItems();
}

void PresetBrowser::exportBank (const juce::String& bank)
{
    if (! lines::isUserBank (bank) || ! onExport)
        return;
    // An empty folder name stands for the main user bank.
    const auto folder =
        bank == lines::kUserBank ? juce::String() : bank.fromFirstOccurrenceOf (lines::kFolderPrefix, false, false);
    onExport (folder);
}

void PresetBrowser::askToDelete (const juce::String& id, const juce::String& name)
{
    pendingDeleteId = id;
    deleteCard.setTarget (name, scaleFactor());
    showCard (deleteCard);
}

} // namespace fwk::ui
