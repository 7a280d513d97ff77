/*
 * Creates, renames, deletes and fills folders through an inline form and popup menus. The form's
 * state lives in folderForm, folderOriginal and folderMoveId: a menu or button opens the form,
 * commitFolderForm reads the state, and hideFolderForm clears it. No folder data changes here; the
 * results leave through onCreateFolder, onRenameFolder and onMove, or wait in pendingFolderDelete
 * while the delete card asks. Menus run asynchronously, so their actions hold a SafePointer and
 * check it before touching the browser.
 */
#include "browser/PresetBrowser.h"

namespace fwk::ui
{

juce::String PresetBrowser::folderOfId (const juce::String& id)
{
    return lines::folderOfId (id);
}

juce::String PresetBrowser::withEllipsis (const juce::String& text)
{
    return lines::withEllipsis (text);
}

// Derives the folder names from orderedBanks instead of keeping a list: a bank counts as a folder
// when it starts with kFolderPrefix, and the prefix is cut off so callers get the bare name.
juce::StringArray PresetBrowser::knownFolders() const
{
    juce::StringArray folders;
    const juce::String prefix (lines::kFolderPrefix);
    for (const auto& bank : orderedBanks())
        if (bank.startsWith (prefix))
            folders.add (bank.substring (prefix.length()));
    return folders;
}

// Leaves out the folder the preset is already in. A preset outside any folder has an empty own
// name, so nothing is removed; moveMenu adds the main list itself.
juce::StringArray PresetBrowser::moveDestinations (const juce::String& id) const
{
    auto folders = knownFolders();
    const auto own = folderOfId (id);
    if (own.isNotEmpty())
        folders.removeString (own);
    return folders;
}

void PresetBrowser::wireFolderForm()
{
    folderField.onReturnKey = [this] { commitFolderForm(); };
    folderField.onEscapeKey = [this] { closeFolderForm(); };
    createButton.onClick = [this] { commitFolderForm(); };
    folderCancelButton.onClick = [this] { closeFolderForm(); };
    newFolderButton.onClick = [this] { openFolderForm (FolderForm::create, {}, {}); };
    moreButton.onClick = [this] { showMoreMenu(); };
    folderDeleteCard.setNoun (noun, nounPlural);
}

// Opens the form in the given mode, closing the save form and the preset delete card first, since
// they share the browser's space. folderForm must be set before the relayout below, because
// resized reserves the strip at the bottom according to it. folderMoveId is left alone, so
// moveMenu can set it just before calling.
void PresetBrowser::openFolderForm (FolderForm form, const juce::String& currentName, const juce::String& text)
{
    hideSaveParts();
    relayoutAndRepaint();
    pendingDeleteId.clear();
    deleteCard.setVisible (false);

    folderForm = form;
    folderOriginal = currentName;
    createButton.setButtonText (form == FolderForm::rename ? "RENAME" : "CREATE");
    const bool open = form != FolderForm::none;
    folderField.setVisible (open);
    createButton.setVisible (open);
    folderCancelButton.setVisible (open);
    relayoutAndRepaint();

    folderField.setText (text, false);
    // JUCE expects a component to be on screen before it takes keyboard focus, hence the check.
    if (isShowing())
    {
        folderField.selectAll();
        folderField.grabKeyboardFocus();
    }
}

// Serves both Return and the button. An empty or blank name just closes the form, and a rename to
// the same name reports nothing.
void PresetBrowser::commitFolderForm()
{
    const auto name = folderField.getText().trim();
    // Copied before closing, because hideFolderForm resets the mode, the original name and the id
    // of the preset to move.
    const auto form = folderForm;
    const auto original = folderOriginal;
    const auto moveId = folderMoveId;
    closeFolderForm();
    if (name.isEmpty())
        return;

    if (form == FolderForm::rename)
    {
        if (name != original && onRenameFolder)
            onRenameFolder (original, name);
    }
    else if (form == FolderForm::create)
    {
        if (onCreateFolder)
            onCreateFolder (name);
        // The folder is announced before the move, so the receiver hears of the destination before
        // a preset is sent to it. The id is empty when the form was opened from newFolderButton
        // with no move pending.
        if (moveId.isNotEmpty() && onMove)
            onMove (moveId, name);
    }
}

// Resets state and visibility without a relayout, so setSaving can call it and lay out once at its
// own end. closeFolderForm is the variant that also relayouts and returns focus to the search
// field.
void PresetBrowser::hideFolderForm()
{
    folderForm = FolderForm::none;
    folderOriginal.clear();
    folderMoveId.clear();
    folderField.setVisible (false);
    createButton.setVisible (false);
    folderCancelButton.setVisible (false);
}

void PresetBrowser::closeFolderForm()
{
    hideFolderForm();
    relayoutAndRepaint();
    if (isShowing())
        searchField.grabKeyboardFocus();
}

void PresetBrowser::showMenuAt (juce::PopupMenu& menu, juce::Point<int> screenPosition)
{
    menu.setLookAndFeel (&getLookAndFeel());
    // The target is a one-pixel area at the given screen point, so the menu opens there and not
    // along the browser's edge. The call returns at once and the chosen item's action runs later.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (
        { screenPosition.x, screenPosition.y, 1, 1 }));
}

// Builds without showing. The bank is captured by value because the action runs after this call
// has returned. Rename and delete are offered for folder banks only; with exporting off, another
// bank gives an empty menu.
juce::PopupMenu PresetBrowser::folderMenu (const juce::String& bank)
{
    juce::PopupMenu menu;
    juce::Component::SafePointer<PresetBrowser> self (this);
    if (exportEnabled)
        menu.addItem (withEllipsis ("Export as Pack"),
                      [self, bank]
                      {
                          if (self != nullptr)
                              self->exportBank (bank);
                      });
    if (lines::isFolderBank (bank))
    {
        if (exportEnabled)
            menu.addSeparator();
        const auto folder = bank.substring (juce::String (lines::kFolderPrefix).length());
        menu.addItem (withEllipsis ("Rename Folder"),
                      [self, folder]
                      {
                          if (self != nullptr)
                              self->openFolderForm (FolderForm::rename, folder, folder);
                      });
        menu.addItem (withEllipsis ("Delete Folder"),
                      [self, bank]
                      {
                          if (self != nullptr)
                              self->askDeleteFolder (bank);
                      });
    }
    return menu;
}

juce::PopupMenu PresetBrowser::moveMenu (const juce::String& id)
{
    juce::PopupMenu menu;
    juce::Component::SafePointer<PresetBrowser> self (this);
    // Makes one action per destination. An empty folder name stands for the main list, which is
    // why that entry passes {} and appears only for a preset now inside a folder.
    const auto move = [self, id] (const juce::String& folder)
    {
        return [self, id, folder]
        {
            if (self != nullptr && self->onMove)
                self->onMove (id, folder);
        };
    };
    if (folderOfId (id).isNotEmpty())
        menu.addItem ("Main List", move ({}));
    for (const auto& folder : moveDestinations (id))
        menu.addItem (folder, move (folder));
    menu.addSeparator();
    menu.addItem (withEllipsis ("New Folder"),
                  [self, id]
                  {
                      if (self == nullptr)
                          return;
                      // Remembered until the form is committed, so that the preset follows into
                      // the new folder; cancelling the form clears it.
                      self->folderMoveId = id;
                      self->openFolderForm (FolderForm::create, {}, {});
                  });
    return menu;
}

void PresetBrowser::showFolderMenu (const juce::String& bank, juce::Point<int> screenPosition)
{
    auto menu = folderMenu (bank);
    showMenuAt (menu, screenPosition);
}

void PresetBrowser::showMoveMenu (const juce::String& id, juce::Point<int> screenPosition)
{
    auto menu = moveMenu (id);
    showMenuAt (menu, screenPosition);
}

void PresetBrowser::showMoreMenu()
{
    if (! fillMoreMenu)
        return;
    juce::PopupMenu menu;
    fillMoreMenu (menu);
    // Returning before the toggle is set matters: with no menu shown, no callback would come to
    // switch the button off again.
    if (menu.getNumItems() == 0)
        return;
    moreButton.setToggleState (true, juce::dontSendNotification);
    menu.setLookAndFeel (&getLookAndFeel());
    juce::Component::SafePointer<PresetBrowser> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&moreButton),
                        [self] (int)
                        {
                            if (self != nullptr)
                                self->moreButton.setToggleState (false, juce::dontSendNotification);
                        });
}

void PresetBrowser::askDeleteFolder (const juce::String& bank)
{
    // Counts rows, not the visible items, so a search or a folded bank does not lower the number
    // the card shows.
    const int count =
        (int) std::count_if (rows.begin(), rows.end(), [&bank] (const Row& row) { return row.bank == bank; });
    pendingFolderDelete =
        bank == lines::kUserBank ? juce::String() : bank.substring (juce::String (lines::kFolderPrefix).length());
    folderDeleteCard.setTarget (pendingFolderDelete, count, scaleFactor());
    showCard (folderDeleteCard);
}

} // namespace fwk::ui
