#pragma once

#include "browser/BrowserButtons.h"
#include "browser/BrowserCards.h"
#include "browser/BrowserLines.h"
#include "browser/TagInput.h"
#include "ui_kit/HintField.h"
#include "ui_kit/ValueFieldLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace fwk::ui
{

/** The overlay panel over one library (presets, or automations after setNoun): lists its entries
    in banks and folders, searches as the user types, stars favourites, saves with name, author,
    tags and description, manages folders and moves, and asks before deleting or replacing.

    It owns no data and touches no file: the owner copies the library's entries into `rows`, fills
    the members and callbacks below, and does every file operation when a callback fires. Every
    string a callback receives is the panel's own copy, since owners refill `rows` inside the call;
    an unset callback makes its gesture do nothing. Every length follows from the width
    (s = width / 336). Message thread only. */
class PresetBrowser : public juce::Component, public juce::ListBoxModel, public juce::KeyListener
{
public:
    using Row = lines::Row;
    using Item = lines::Item;
    using FooterButton = browser::FooterButton;
    using NewFolderButton = browser::NewFolderButton;
    using MoreButton = browser::MoreButton;
    using ConfirmDelete = browser::ConfirmDelete;
    using ConfirmFolderDelete = browser::ConfirmFolderDelete;
    using NoticeCard = browser::NoticeCard;

    /** Which folder form is open. */
    enum class FolderForm
    {
        none = 0,
        create = 1,
        rename = 2
    };

    /** The answer of promptImportConflict. */
    enum class ImportChoice
    {
        Merge = 0,
        Replace = 1,
        KeepBoth = 2,
        Cancel = 3
    };

    class RowComponent;

    PresetBrowser();
    ~PresetBrowser() override;

    //==============================================================================
    // Callbacks, all unset at construction.
    std::function<void (juce::String id)> onLoad;
    std::function<void (juce::String id)> onFavourite;
    std::function<void (juce::String id)> onDelete;
    std::function<bool (juce::String name, juce::String author, juce::StringArray tags, juce::String desc)> onSave;
    std::function<bool (juce::String name)> onWouldReplace;
    std::function<void()> onClose;
    std::function<void (juce::String folder)> onExport;
    std::function<void (juce::String id, juce::String folder)> onMove;
    std::function<void (juce::String name)> onCreateFolder;
    std::function<void (juce::String oldName, juce::String newName)> onRenameFolder;
    std::function<void (juce::String name, bool keep)> onDeleteFolder;

    //==============================================================================
    std::vector<Row> rows;   // the entries shown, in the owner's order
    std::vector<Item> items; // the visible lines

    juce::String currentId;       // id of the loaded entry
    juce::String defaultAuthor;   // author proposed by the save form
    juce::String pendingDeleteId; // row waiting for the delete card's answer
    juce::String suggestedName;   // name proposed when no row has currentId
    juce::String noun { "preset" }, nounPlural { "presets" };

    bool exportEnabled = true;
    bool saving = false;

    int formTop = 0, paneTop = 0; // written by resized, read by paint

    int highlight = -1; // index into items of a row line, or -1
    juce::String lastSearch;
    juce::StringArray foldedBanks;
    juce::StringArray userFolders;

    FolderForm folderForm = FolderForm::none;
    juce::String folderOriginal, folderMoveId, pendingFolderDelete;

    juce::SharedResourcePointer<ValueFieldLookAndFeel> fieldLook;

    //==============================================================================
    // Children, public so the owner can reach them by role (focus, hiding the save form).
    HintField searchField;
    juce::TextEditor nameField, authorField, descPane, descField, folderField;
    TagInput tagInput;
    juce::ListBox list;
    ConfirmDelete deleteCard, replaceCard;
    NoticeCard noticeCard;
    juce::String saveError, lastErrorName;
    juce::Rectangle<int> errorArea;
    ConfirmFolderDelete folderDeleteCard;
    FooterButton saveButton { "SAVE", true };
    FooterButton cancelButton { "CANCEL", false };
    FooterButton createButton { "CREATE", true };
    FooterButton folderCancelButton { "CANCEL", false };
    NewFolderButton newFolderButton;
    MoreButton moreButton;
    std::function<void (juce::PopupMenu&)> fillMoreMenu;

    //==============================================================================
    // Rows, banks, search and keys.

    /** Rebuilds `items` from rows, userFolders, the search text and the folded banks; keeps the
        highlight on a row line and refreshes the description pane. */
    void rebuildItems();

    /** Shows the highlighted row's description, else that of the row with currentId. */
    void updateDescPane();

    /** The nouns of the panel's texts (default "preset", "presets"). */
    void setNoun (const juce::String& singular, const juce::String& plural);

    /** Installs the owner's menu of file commands; the more button shows only while it is set. */
    void setMoreMenu (std::function<void (juce::PopupMenu&)> fill, const juce::String& tooltip);

    juce::StringArray orderedBanks() const;
    void moveHl (int delta);
    void loadHighlighted();
    void toggleFold (const juce::String& bank);
    void exportBank (const juce::String& bank);
    void askToDelete (const juce::String& id, const juce::String& name);
    static juce::String firstUpper (const juce::String& text);

    /** The current scale: width / 336 (1 while the panel has no width). */
    float scaleFactor() const;

    /** The trimmed search text. */
    juce::String searchText() const;

    /** Whether one of the four cards is up. */
    bool cardShowing() const;

    //==============================================================================
    // The save form.

    /** Opens the form with values proposed from the row of currentId, or closes it. */
    void setSaving (bool open);
    void commitSave();
    void finishSave();

    /** One-line field look of the panel: colours from the theme, the hint in textFaint. */
    static void styleField (juce::TextEditor& editor, const juce::String& hint);

    /** Applies the font and centres its line in a field of that height. */
    static void centreText (juce::TextEditor& editor, const juce::Font& font, int height);

    //==============================================================================
    // Folders, moves and menus.
    void openFolderForm (FolderForm form, const juce::String& currentName, const juce::String& text);
    void commitFolderForm();
    void closeFolderForm();
    void showMoreMenu();
    void showFolderMenu (const juce::String& bank, juce::Point<int> screenPosition);
    void showMoveMenu (const juce::String& id, juce::Point<int> screenPosition);
    void showMenuAt (juce::PopupMenu& menu, juce::Point<int> screenPosition);
    void askDeleteFolder (const juce::String& bank);
    juce::StringArray knownFolders() const;
    juce::StringArray moveDestinations (const juce::String& id) const;
    static juce::String folderOfId (const juce::String& id);
    static juce::String withEllipsis (const juce::String& text);

    /** The folder menu's items for a bank, each carrying its own action. */
    juce::PopupMenu folderMenu (const juce::String& bank);

    /** The move menu's items for an entry, each carrying its own action. */
    juce::PopupMenu moveMenu (const juce::String& id);

    //==============================================================================
    // Cards and import prompt.
    void showImportRefusals (const juce::StringArray& reasons, int imported);
    /** Shows the notice card over the panel with a title and a body. */
    void showNotice (const juce::String& title, const juce::String& body);
    void promptImportConflict (const juce::String& name, std::function<void (ImportChoice)> answer);

    /** The import prompt's menu: the header, Merge 1, Replace 2, Keep Both 3, a separator, Cancel 4. */
    static juce::PopupMenu importConflictMenu (const juce::String& name);

    /** The answer for a menu result: 1 Merge, 2 Replace, 3 Keep Both, anything else Cancel. */
    static ImportChoice choiceFor (int menuResult);

    //==============================================================================
    // Layout and painting.
    void paint (juce::Graphics& g) override;
    void resized() override;
    static void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> area, float radius, float scale);

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForRow (int rowNumber, bool isRowSelected, juce::Component* existing) override;

private:
    void buildChildren();
    void wireCards();
    void wireSaveForm();
    void wireFolderForm();
    void showCard (juce::Component& card);
    void giveFocusBack();
    void closeSaveForm();
    void hideSaveParts();
    void showSaveParts (bool visible);
    void hideFolderForm();
    void setSaveError (const juce::String& message);
    void relayoutAndRepaint();
    void layoutCards();
    void highlightChanged (bool scroll);

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBrowser)
    JUCE_DECLARE_NON_COPYABLE (PresetBrowser)
};

} // namespace fwk::ui
