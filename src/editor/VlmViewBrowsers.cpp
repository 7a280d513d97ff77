/*
 * Each browser is paired with its library by address, and its rows are copies of that library's
 * entries. A callback therefore changes the library first and then calls refreshRows to copy the
 * entries again; where the change gives an entry a new id, renamedId runs in between. Opening, and
 * closing a visible browser, raise browserOpenings, so a focus step still waiting in the message
 * queue can tell that it is out of date. Closing also clears the save form and decides where the
 * keyboard focus goes.
 */
#include "editor/VlmView.h"

#include "presets/LibraryFiles.h"
#include "processor/VlmProcessor.h"

// The two library browsers over the main view: opening, closing, their rows and every callback
// they call. At most one shows at a time.

namespace
{
// isParentOf is true at any depth but not for the component itself, hence the separate equality
// test. A null press is on nothing, so it gives false.
bool onOrInside (const juce::Component* pressed, const juce::Component& target)
{
    return pressed != nullptr && (pressed == &target || target.isParentOf (pressed));
}

// An overlay callback that was never set counts as "not showing"; calling an empty std::function
// would throw.
bool says (const std::function<bool()>& overlay)
{
    return overlay && overlay();
}
} // namespace

// Any browser other than the automation one gets the preset library, so a third browser would need
// its own case here.
vlm::presets::Library& VlmView::libraryOf (const fwk::ui::PresetBrowser& browser)
{
    return &browser == automationBrowser.get() ? automationLibrary : presetLibrary;
}

void VlmView::repaintBrowser (fwk::ui::PresetBrowser& browser)
{
    browser.repaint();
    browser.list.repaint();
    browser.updateDescPane();
}

void VlmView::toggleBrowser (fwk::ui::PresetBrowser& browser)
{
    if (browser.isVisible())
        closeBrowser (browser, true);
    else
        openBrowser (browser, false);
}

void VlmView::openBrowser (fwk::ui::PresetBrowser& browser, bool saveForm)
{
    if (! browser.isVisible())
    {
        // Closing the other browser first is what keeps the two from showing together. Passing
        // false sends the focus to the view for now, and the posted step below moves it on.
        closeBrowsers (false);
        // The library is refreshed before refreshRows copies its entries, otherwise the browser
        // would open on the old ones.
        libraryOf (browser).refresh();
        if (&browser == presetBrowser.get())
            presetDirty = true;
        refreshRows (browser);
        browser.setVisible (true);
        browser.toFront (false);
        showBrowsersOpen();
    }

    // Only the automation browser suggests a name. It is read now and captured, so the posted step
    // uses the slot that was focused at the opening even if the focus moves meanwhile.
    const auto name = &browser == automationBrowser.get() ? processor.getSlotName (focusedSlot) : juce::String();
    if (saveForm)
    {
        browser.suggestedName = name;
        browser.setSaving (true);
    }

    // The browser's fields take the keyboard once the click that opened it is over; a later
    // opening or closing makes this step void.
    const auto opening = ++browserOpenings;
    // Either component may be deleted before the message runs; a SafePointer then turns null
    // instead of dangling.
    juce::Component::SafePointer<VlmView> view (this);
    juce::Component::SafePointer<fwk::ui::PresetBrowser> target (&browser);
    juce::MessageManager::callAsync (
        [view, target, opening, saveForm, name]
        {
            // The null tests must come first, since the rest reads through both pointers. If this
            // opening got number 5 and a close raised the count to 6 before the message ran, 5 no
            // longer matches and nothing happens.
            if (view == nullptr || target == nullptr || view->browserOpenings != opening || ! target->isVisible())
                return;
            if (saveForm)
            {
                target->suggestedName = name;
                target->setSaving (true);
            }
            else if (target->isShowing() || target->isOnDesktop())
            {
                // JUCE asserts when focus is asked for a component that is neither showing nor on
                // the desktop, hence the test above.
                focusTargetOf (*target).grabKeyboardFocus();
            }
        });
}

// A visible card takes the keyboard ahead of the search field. If several are visible, the first
// in the list wins, so the notice comes before the questions.
juce::Component& VlmView::focusTargetOf (fwk::ui::PresetBrowser& browser)
{
    for (auto* card : std::initializer_list<juce::Component*> { &browser.noticeCard, &browser.replaceCard,
                                                                &browser.deleteCard, &browser.folderDeleteCard })
        if (card->isVisible())
            return *card;
    return browser.searchField;
}

void VlmView::closeBrowser (fwk::ui::PresetBrowser& browser, bool focusList)
{
    // A hidden browser leaves the count and the focus untouched, which lets closeBrowsers call
    // this for both without asking which one is open.
    if (! browser.isVisible())
        return;

    // Makes a focus step still pending from the opening void, so it cannot pull the keyboard back.
    ++browserOpenings;
    browser.suggestedName = {};
    browser.saving = false;
    browser.saveError = {};
    // The saving flag was cleared directly, without setSaving, so the parts of the form are hidden
    // here by hand before the new layout.
    for (auto* part : std::initializer_list<juce::Component*> {
             &browser.nameField, &browser.authorField, &browser.descField, &browser.tagInput, &browser.replaceCard,
             &browser.saveButton, &browser.cancelButton })
        part->setVisible (false);
    browser.resized();
    browser.repaint();
    browser.setVisible (false);
    showBrowsersOpen();

    // Focus inside the view but outside this browser stays where it is.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // With no focus at all, or with focus on the view itself, in this browser or outside the view,
    // the code goes on and moves it.
    if (focused != nullptr && focused != this && isParentOf (focused) && ! onOrInside (focused, browser))
        return;
    if (isShowing() || isOnDesktop())
    {
        if (focusList)
            list.grabKeyboardFocus();
        else
            grabKeyboardFocus();
    }
}

void VlmView::closeBrowsers (bool focusList)
{
    closeBrowser (*presetBrowser, focusList);
    closeBrowser (*automationBrowser, focusList);
}

// Copies the browsers' visibility to the header and the library button. It has to run after every
// setVisible on a browser, and it repaints only what changed.
void VlmView::showBrowsersOpen()
{
    const auto presets = presetBrowser->isVisible();
    if (header.browserOpen != presets)
    {
        header.browserOpen = presets;
        header.repaint();
    }
    const auto automations = automationBrowser->isVisible();
    if (libraryButton.on != automations)
    {
        libraryButton.on = automations;
        libraryButton.repaint();
    }
}

void VlmView::dismissBrowsersOutside (const juce::MouseEvent& e)
{
    // The copy's name box keeps what was typed when the press lands elsewhere.
    closeCopyNameOutside (e);

    const auto* pressed = e.eventComponent;

    // A card over the view takes the whole press (each covers the view).
    if (confirm.isVisible() && onOrInside (pressed, confirm))
        return;
    if (says (overlays.reportCard) || says (overlays.updateCard) || says (overlays.whatsNewCard))
        return;

    // The automation browser ignores presses on these two buttons. If the press closed it, a
    // toggle from the same click would find it hidden and open it again.
    const auto onLibraryButtons = onOrInside (pressed, libraryButton) || onOrInside (pressed, saveButton);
    // The header's own tools (chevrons, browse, save) work with the presets browser open.
    const auto onHeaderTool = onOrInside (pressed, header) && header.pressHitTool;
    // A press on a library button closes the presets browser too, but with false, so the focus
    // goes to the view and not to the slot list.
    if (presetBrowser->isVisible() && ! onOrInside (pressed, *presetBrowser) && ! onHeaderTool)
        closeBrowser (*presetBrowser, ! onLibraryButtons);
    if (automationBrowser->isVisible() && ! onOrInside (pressed, *automationBrowser) && ! onLibraryButtons)
        closeBrowser (*automationBrowser, true);
}

void VlmView::refreshRows (fwk::ui::PresetBrowser& browser)
{
    auto& library = libraryOf (browser);
    browser.rows.clear();
    // The fields are matched by position, so their order must follow the row type's; two swapped
    // strings would still compile.
    for (const auto& entry : library.entries)
        browser.rows.push_back (
            { entry.id, entry.name, entry.author, entry.bank, entry.desc, entry.tags, entry.favourite, entry.user });
    browser.rebuildItems();
    browser.userFolders = library.userFolderNames();
    browser.rebuildItems();
    // Set before repaintBrowser, so the rows and the description pane are updated with the new
    // current id.
    browser.currentId = currentIdFor (browser);
    repaintBrowser (browser);
    browser.defaultAuthor = library.defaultAuthor();
}

void VlmView::focusAfterQuestion()
{
    auto* target = presetBrowser->isVisible()       ? presetBrowser.get()
                   : automationBrowser->isVisible() ? automationBrowser.get()
                                                    : nullptr;
    if (target == nullptr)
    {
        list.grabKeyboardFocus();
        return;
    }
    if (target->isShowing() || target->isOnDesktop())
    {
        if (target->saving)
            target->nameField.grabKeyboardFocus();
        else
            target->searchField.grabKeyboardFocus();
    }
}

// Returns false when the browser is not on screen, so the caller can put the focus elsewhere.
bool VlmView::focusPresetsBrowser()
{
    if (! presetBrowser->isShowing())
        return false;
    if (presetBrowser->saving)
        presetBrowser->nameField.grabKeyboardFocus();
    else
        presetBrowser->searchField.grabKeyboardFocus();
    return true;
}

// Both browsers must already be stored in their members: the library and the presets flag are
// found by comparing addresses, and an automation browser wired too early would get the preset
// library.
void VlmView::wireBrowser (fwk::ui::PresetBrowser& browser)
{
    auto& library = libraryOf (browser);
    // The callbacks outlive this call, so they capture plain pointers by value. The view and the
    // library must live as long as the callbacks can be called.
    auto* b = &browser;
    auto* lib = &library;
    const auto presets = b == presetBrowser.get();

    browser.exportEnabled = true;
    browser.list.repaint();
    browser.onExport = [this, lib] (const juce::String& folder) { exportPack (*lib, folder); };
    browser.setMoreMenu ([this, lib] (juce::PopupMenu& menu) { fillFilesMenu (*lib, menu); },
                         "Import, export as a pack, or show in Finder.");
    browser.onClose = [this, b] { closeBrowser (*b, true); };
    browser.onFavourite = [this, b, lib] (const juce::String& id)
    {
        lib->toggleFavourite (id);
        refreshRows (*b);
    };
    browser.onDelete = [this, b, lib, presets] (const juce::String& id)
    {
        if (! lib->deleteUser (id))
            return;
        if (presets)
            presetDirty = true;
        refreshRows (*b);
    };
    // A folder name the library refuses changes nothing, and the browser says why.
    const auto refused = [b] (const juce::String& folder)
    {
        const auto reason = fwk::params::preset::folderNameRefusal (folder);
        if (reason.isNotEmpty())
            b->showNotice ("This folder name can't be used", reason);
        // True means refused, with the notice already up; callers just return.
        return reason.isNotEmpty();
    };
    browser.onMove = [this, b, lib, refused] (const juce::String& id, const juce::String& folder)
    {
        // An empty name (once legal) is the main list, which is no folder to refuse.
        if (fwk::params::preset::legalName (folder).isNotEmpty() && refused (folder))
            return;
        const auto newId = lib->move (id, folder);
        if (newId.isEmpty())
            return;
        // Must come before refreshRows, which works out the current id afresh.
        renamedId (*b, id, newId);
        refreshRows (*b);
    };
    browser.onCreateFolder = [this, b, lib, refused] (const juce::String& name)
    {
        if (refused (name))
            return;
        if (lib->createFolder (name))
            refreshRows (*b);
    };
    browser.onRenameFolder = [this, b, lib, refused] (const juce::String& oldName, const juce::String& newName)
    {
        if (refused (newName))
            return;
        // A snapshot from before the rename, as the loop needs the old ids and renamedId may
        // change the ones in use.
        const auto ids = idsInStep (*b);
        if (! lib->renameFolder (oldName, newName))
            return;
        for (const auto& id : ids)
            renamedId (*b, id, vlm::presets::Library::renamedId (id, oldName, newName));
        refreshRows (*b);
    };
    browser.onDeleteFolder = [this, b, lib, presets] (const juce::String& name, bool keep)
    {
        const auto ids = idsInStep (*b);
        std::vector<vlm::presets::Library::MovedEntry> moved;
        if (! lib->deleteFolder (name, keep, &moved))
            return;
        // The library says where each kept entry went (a taken name got a number), so a mark
        // follows its own file, never another entry of the same name.
        for (const auto& id : ids)
            for (const auto& move : moved)
                if (move.oldId == id)
                {
                    renamedId (*b, id, move.newId);
                    break;
                }
        if (presets)
            presetDirty = true;
        refreshRows (*b);
    };
}

// The automation browser can have several ids in use, the presets browser just one. The array is
// returned by value, so callers can rename ids while walking it.
juce::StringArray VlmView::idsInStep (const fwk::ui::PresetBrowser& browser) const
{
    if (&browser == automationBrowser.get())
        return processor.getMarks();
    return { processor.getPresetId() };
}
