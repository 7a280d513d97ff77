/*
 * Builds the panel's child components and connects them to the owner's callbacks. Typing in the
 * search field rebuilds `items`, which the list box reads back through the model methods at the
 * end, one RowComponent per line. Arrow keys reach the panel as a key listener on the search
 * field, and Escape closes the folder form or the panel. The delete cards keep their subject in a
 * pending member until answered; an answer takes it out, hides the card, returns the focus and
 * then calls the owner. `saving` and `folderForm` decide where focus and keys go.
 */
#include "browser/PresetBrowser.h"

#include "browser/RowComponent.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{

PresetBrowser::PresetBrowser()
{
    setWantsKeyboardFocus (true);
    buildChildren();
    wireCards();
    wireSaveForm();
    wireFolderForm();
}

PresetBrowser::~PresetBrowser()
{
    // The shared look must outlive every field that uses it, and the list must not call back
    // into a panel that is half gone.
    for (auto* field :
         { static_cast<juce::TextEditor*> (&searchField), &nameField, &authorField, &descField, &folderField })
        field->setLookAndFeel (nullptr);
    searchField.removeKeyListener (this);
    list.setModel (nullptr);
}

void PresetBrowser::buildChildren()
{
    const auto theme = theme::current();

    // The cast gives the braced list a single element type, since HintField* and TextEditor* would
    // not deduce to one. A field added here must also join the destructor's list, which takes the
    // look off again.
    for (auto* field :
         { static_cast<juce::TextEditor*> (&searchField), &nameField, &authorField, &descField, &folderField })
        field->setLookAndFeel (&fieldLook.get());

    styleField (searchField, "Search presets");
    searchField.hintColour = theme->textFaint;
    searchField.onTextChange = [this] { rebuildItems(); };
    searchField.onReturnKey = [this] { loadHighlighted(); };
    // A text editor handles Escape itself by default, so the panel's own keyPressed would not see
    // it while this field has the focus.
    searchField.onEscapeKey = [this]
    {
        if (onClose)
            onClose();
    };
    // JUCE asks key listeners before the component itself, so Up and Down can move the highlight
    // while the caret stays in the search field.
    searchField.addKeyListener (this);

    list.setModel (this);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, theme->scrollThumb);
    list.setRowHeight (21);

    descPane.setReadOnly (true);
    descPane.setMultiLine (true, true);
    descPane.setScrollbarsShown (true);
    descPane.setCaretVisible (false);
    // A click on the description must not take the focus from the search field, because the arrow
    // keys are listened for there.
    descPane.setWantsKeyboardFocus (false);
    descPane.setMouseClickGrabsKeyboardFocus (false);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        descPane.setColour (id, juce::Colours::transparentBlack);
    descPane.setColour (juce::TextEditor::textColourId, theme->textMuted);

    styleField (nameField, "Preset name");
    styleField (authorField, "Author");
    styleField (descField, "Description (optional)");
    styleField (folderField, "Folder name");

    // This is the same card type as deleteCard, so only the wording differs: the title becomes
    // "Replace this preset?". wireCards leaves its callbacks alone.
    replaceCard.verb = "Replace";
    replaceCard.detail = "This replaces the file. It cannot be undone.";
    replaceCard.confirmButton.setButtonText ("REPLACE");

    newFolderButton.setName ("new folder");
    newFolderButton.setTooltip ("Create a new folder.");
    moreButton.setName ("more");
    for (auto* button : { &saveButton, &cancelButton, &createButton, &folderCancelButton })
        button->colour = juce::Colour (browser::kAccent);

    addAndMakeVisible (searchField);
    addAndMakeVisible (list);
    addAndMakeVisible (descPane);
    addAndMakeVisible (newFolderButton);
    // addChildComponent leaves these hidden until they are needed. Later children lie in front, so
    // the cards come last to cover the fields and buttons.
    for (juce::Component* hidden :
         { static_cast<juce::Component*> (&nameField), static_cast<juce::Component*> (&authorField),
           static_cast<juce::Component*> (&descField), static_cast<juce::Component*> (&folderField),
           static_cast<juce::Component*> (&tagInput), static_cast<juce::Component*> (&saveButton),
           static_cast<juce::Component*> (&cancelButton), static_cast<juce::Component*> (&createButton),
           static_cast<juce::Component*> (&folderCancelButton), static_cast<juce::Component*> (&moreButton),
           static_cast<juce::Component*> (&deleteCard), static_cast<juce::Component*> (&replaceCard),
           static_cast<juce::Component*> (&noticeCard), static_cast<juce::Component*> (&folderDeleteCard) })
        addChildComponent (hidden);
}

void PresetBrowser::wireCards()
{
    deleteCard.onConfirm = [this]
    {
        // Taking the id out first leaves the member empty, so a repeated confirm finds nothing to
        // delete, and the local copy stays valid whatever the owner changes during the call.
        const auto id = std::exchange (pendingDeleteId, {});
        deleteCard.setVisible (false);
        giveFocusBack();
        // The owner is called last. If it puts up a notice from inside the call, hiding this card
        // and moving the focus can no longer disturb that notice.
        if (id.isNotEmpty() && onDelete)
            onDelete (id);
    };
    deleteCard.onCancel = [this]
    {
        pendingDeleteId.clear();
        deleteCard.setVisible (false);
        giveFocusBack();
    };
    noticeCard.onDismiss = [this]
    {
        noticeCard.setVisible (false);
        giveFocusBack();
    };
    folderDeleteCard.onCancel = [this]
    {
        pendingFolderDelete.clear();
        folderDeleteCard.setVisible (false);
        giveFocusBack();
    };
    // Both folder answers differ only in `keep`. The two callbacks store copies of this lambda, so
    // they stay valid after wireCards returns.
    const auto answer = [this] (bool keep)
    {
        const auto name = std::exchange (pendingFolderDelete, {});
        folderDeleteCard.setVisible (false);
        giveFocusBack();
        if (onDeleteFolder)
            onDeleteFolder (name, keep);
    };
    folderDeleteCard.onDeleteContents = [answer] { answer (false); };
    folderDeleteCard.onKeepContents = [answer] { answer (true); };
}

float PresetBrowser::scaleFactor() const
{
    // A width of 504 gives 1.5. The fallback keeps lengths from collapsing to zero before the
    // first layout.
    return getWidth() > 0 ? (float) getWidth() / 336.0f : 1.0f;
}

juce::String PresetBrowser::searchText() const
{
    return searchField.getText().trim();
}

bool PresetBrowser::cardShowing() const
{
    return noticeCard.isVisible() || replaceCard.isVisible() || deleteCard.isVisible() || folderDeleteCard.isVisible();
}

void PresetBrowser::showCard (juce::Component& card)
{
    // The bounds are set at every showing, before the card becomes visible, so it covers the panel
    // at its present size.
    card.setBounds (getLocalBounds());
    card.setVisible (true);
    card.toFront (false);
    // JUCE asserts when a component that is not on screen grabs the focus, so a card raised in a
    // hidden panel goes without it.
    if (isShowing() || isOnDesktop())
        card.grabKeyboardFocus();
}

void PresetBrowser::giveFocusBack()
{
    if (! isShowing())
        return;
    // A card can come up over the save form, and the user then returns to the name field instead
    // of the search.
    if (saving)
        nameField.grabKeyboardFocus();
    else
        searchField.grabKeyboardFocus();
}

void PresetBrowser::relayoutAndRepaint()
{
    // JUCE calls resized only when the size changes. Here the contents changed instead, so the
    // layout has to be run by hand.
    resized();
    repaint();
}

juce::String PresetBrowser::firstUpper (const juce::String& text)
{
    return lines::firstUpper (text);
}

void PresetBrowser::setNoun (const juce::String& singular, const juce::String& plural)
{
    noun = singular;
    nounPlural = plural;
    searchField.setTextToShowWhenEmpty ("Search " + plural, theme::current()->textFaint);
    searchField.hintColour = theme::current()->textFaint;
    nameField.setTextToShowWhenEmpty (firstUpper (singular) + " name", theme::current()->textFaint);
    // These cards form their title from the noun, so they need a repaint in case one is already
    // up. With "automation" it reads "Delete this automation?".
    for (auto* card : { &deleteCard, &replaceCard })
    {
        card->noun = singular;
        card->repaint();
    }
    folderDeleteCard.setNoun (singular, plural);
    repaint();
}

void PresetBrowser::setMoreMenu (std::function<void (juce::PopupMenu&)> fill, const juce::String& tooltip)
{
    fillMoreMenu = std::move (fill);
    moreButton.setTooltip (tooltip);
    // Tests the member, because `fill` has been moved from by now. Passing an empty function
    // therefore hides the button.
    moreButton.setVisible (fillMoreMenu != nullptr);
    // While the panel has no size there is nothing to lay out; its first real size triggers
    // resized anyway.
    if (! getLocalBounds().isEmpty())
        resized();
}

void PresetBrowser::mouseDown (const juce::MouseEvent&) {}

void PresetBrowser::visibilityChanged()
{
    if (isVisible())
        return;
    // A child keeps its own visible flag while its parent is hidden, so these cards would still be
    // up at the next opening. They are hidden directly, without an answer being given.
    noticeCard.setVisible (false);
    replaceCard.setVisible (false);
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    // Escape goes back one step at a time: the first press closes an open folder form, the next
    // one the panel. It counts as handled even if onClose is unset.
    if (folderForm != FolderForm::none)
        closeFolderForm();
    else if (onClose)
        onClose();
    return true;
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // With a form open, the keys are left to the component that has the focus. Returning true
    // further down stops the search field from also moving its caret.
    if (saving || folderForm != FolderForm::none)
        return false;
    if (key == juce::KeyPress::downKey)
    {
        moveHl (+1);
        return true;
    }
    if (key == juce::KeyPress::upKey)
    {
        moveHl (-1);
        return true;
    }
    return false;
}

int PresetBrowser::getNumRows()
{
    return (int) items.size();
}

// Lines are drawn by the components from refreshComponentForRow, but ListBoxModel requires this
// method.
void PresetBrowser::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}

// The list hands over the component it had for this line, and with it the duty to return it or
// delete it. A row number outside `items` gets no component, so the old one is deleted.
juce::Component* PresetBrowser::refreshComponentForRow (int rowNumber, bool, juce::Component* existing)
{
    if (rowNumber < 0 || rowNumber >= (int) items.size())
    {
        delete existing;
        return nullptr;
    }
    auto* line = dynamic_cast<RowComponent*> (existing);
    if (line == nullptr)
    {
        delete existing;
        line = new RowComponent (*this);
    }
    // The list reuses components as it scrolls, so one that showed row 3 may now serve row 15. The
    // repaint is needed even for an unchanged number, since `items` may have been rebuilt.
    line->row = rowNumber;
    line->repaint();
    return line;
}

} // namespace fwk::ui
