/*
 * Runs the save form from opening to the finished save. setSaving fills the fields from the loaded
 * preset, commitSave checks name, tags and replacement in that order, and finishSave hands the
 * values to onSave. A name that would replace a preset detours through replaceCard, whose confirm
 * button goes straight to finishSave. A failed step leaves the form open with its contents, and
 * errors appear through saveError.
 */
#include "browser/PresetBrowser.h"

#include "ui_kit/Theme.h"

namespace fwk::ui
{

// Copies colours out of the current theme, so a later theme change reaches the editor only when it
// is styled again. The vertical indent of 0 is a placeholder that centreText replaces during
// layout.
void PresetBrowser::styleField (juce::TextEditor& editor, const juce::String& hint)
{
    const auto theme = theme::current();
    editor.setMultiLine (false);
    editor.setReturnKeyStartsNewLine (false);
    editor.setEscapeAndReturnKeysConsumed (true);
    editor.setIndents (6, 0);
    editor.setBorder ({});
    editor.setTextToShowWhenEmpty (hint, theme->textFaint);
    editor.setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
    editor.setColour (juce::TextEditor::outlineColourId, theme->fieldOutline);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, theme->accentEdge);
    editor.setColour (juce::TextEditor::textColourId, theme->text);
    editor.setColour (juce::TextEditor::highlightColourId, theme->selection);
    editor.setColour (juce::CaretComponent::caretColourId, theme->accentBright);
}

// Centres a single line by splitting the spare height: a field of 22 with a font 12 high gets a
// top indent of 5. Both font calls are needed, as one restyles existing text and the other sets
// the font for text typed later.
void PresetBrowser::centreText (juce::TextEditor& editor, const juce::Font& font, int height)
{
    editor.applyFontToAllText (font);
    editor.setFont (font);
    editor.setIndents (6, std::max (0, juce::roundToInt (((float) height - font.getHeight()) / 2.0f)));
}

void PresetBrowser::wireSaveForm()
{
    for (auto* field : { &nameField, &authorField, &descField })
    {
        field->onReturnKey = [this] { commitSave(); };
        field->onEscapeKey = [this] { closeSaveForm(); };
    }
    nameField.onTextChange = [this]
    {
        const auto text = nameField.getText();
        // lastErrorName holds the name the message was raised for. A change notice carrying that
        // same text must not wipe the message; a real edit does.
        if (text == lastErrorName)
            return;
        lastErrorName = text;
        if (saveError.isNotEmpty())
            setSaveError ({});
    };
    tagInput.onRefused = [this] (const juce::String& reason) { setSaveError (reason); };
    saveButton.onClick = [this] { commitSave(); };
    cancelButton.onClick = [this] { closeSaveForm(); };
    // Goes to finishSave and not commitSave, which would ask about the replacement again.
    replaceCard.onConfirm = [this]
    {
        replaceCard.setVisible (false);
        finishSave();
    };
    replaceCard.onCancel = [this]
    {
        replaceCard.setVisible (false);
        giveFocusBack();
    };
}

void PresetBrowser::setSaveError (const juce::String& message)
{
    // exchange stores the new message and returns the old one, so an unchanged message costs no
    // repaint.
    if (std::exchange (saveError, message) != message)
        repaint (errorArea);
}

void PresetBrowser::showSaveParts (bool visible)
{
    for (juce::Component* part :
         { static_cast<juce::Component*> (&nameField), static_cast<juce::Component*> (&authorField),
           static_cast<juce::Component*> (&descField), static_cast<juce::Component*> (&tagInput),
           static_cast<juce::Component*> (&saveButton), static_cast<juce::Component*> (&cancelButton) })
        part->setVisible (visible);
}

// Leaves the layout to the caller. openFolderForm uses it before showing its own form;
// closeSaveForm adds the relayout.
void PresetBrowser::hideSaveParts()
{
    saving = false;
    saveError.clear();
    replaceCard.setVisible (false);
    showSaveParts (false);
}

void PresetBrowser::closeSaveForm()
{
    hideSaveParts();
    relayoutAndRepaint();
}

// Also resets a leftover error and replace question, whichever way it switches. The fields are
// refilled on opening, so text from a cancelled save does not come back.
void PresetBrowser::setSaving (bool open)
{
    saving = open;
    saveError.clear();
    replaceCard.setVisible (false);
    showSaveParts (open);

    if (open)
    {
        if (folderForm != FolderForm::none)
            hideFolderForm();

        // The loaded preset serves as the template. It stays null when currentId matches no row,
        // and the fields then fall back to suggestedName and empty values.
        const Row* reference = nullptr;
        for (const auto& row : rows)
            if (row.id == currentId)
            {
                reference = &row;
                break;
            }

        nameField.setText (reference != nullptr ? reference->name : suggestedName, false);
        // The default author wins even over the loaded preset's author, so saving a variation of
        // someone else's preset carries the user's own name.
        authorField.setText (defaultAuthor.isNotEmpty() ? defaultAuthor
                             : reference != nullptr     ? reference->author
                                                        : juce::String(),
                             false);
        descField.setText (reference != nullptr ? reference->desc : juce::String(), false);
        descField.setCaretPosition (0);

        // Gathers each tag in use once, sorted without regard to case, as suggestions. They must
        // be set before rebuildSuggestions runs.
        juce::StringArray known;
        for (const auto& row : rows)
            for (const auto& tag : row.tags)
                known.addIfNotAlreadyThere (tag);
        known.sort (true);
        tagInput.known = known;
        tagInput.chosen = reference != nullptr ? reference->tags : juce::StringArray();
        tagInput.entry.setText ({}, false);
        tagInput.rebuildSuggestions();
        tagInput.selected = -1;
        tagInput.resized();
        tagInput.repaint();

        // Taken after the field is filled, so that only a later edit counts as a change.
        lastErrorName = nameField.getText();
        nameField.selectAll();
        if (isShowing())
            nameField.grabKeyboardFocus();
    }
    relayoutAndRepaint();
}

void PresetBrowser::commitSave()
{
    const auto name = nameField.getText().trim();
    if (name.isEmpty())
    {
        lastErrorName = nameField.getText();
        setSaveError ("Type a name to save this " + noun + ".");
        if (isShowing())
            nameField.grabKeyboardFocus();
        return;
    }

    // A half-typed tag is saved too; one that does not fit stops the save so its reason shows.
    if (! tagInput.commitFromEntry())
        return;
    // Asked last, once name and tags are accepted, so the user confirms a replacement only for a
    // save that can go ahead. The name is trimmed here just as in finishSave, so both speak of the
    // same preset.
    if (onWouldReplace && onWouldReplace (name))
    {
        replaceCard.setTarget (name, scaleFactor());
        showCard (replaceCard);
        return;
    }
    finishSave();
}

// Reads the fields afresh, since it may run well after commitSave, from the replace card. If
// onSave returns false the form stays open for another name; without an onSave it simply closes.
void PresetBrowser::finishSave()
{
    if (onSave)
    {
        const bool saved = onSave (nameField.getText().trim(), authorField.getText().trim(), tagInput.chosen,
                                   descField.getText().trim());
        if (! saved)
        {
            lastErrorName = nameField.getText();
            setSaveError ("This " + noun + " couldn't be saved. Try another name.");
            if (isShowing())
                nameField.grabKeyboardFocus();
            return;
        }
    }
    closeSaveForm();
}

} // namespace fwk::ui
