/*
 * Shows import results and asks what to do when an imported name is already taken. Refusals go to
 * the notice card. A conflict goes to a popup menu, whose result id choiceFor turns into an
 * ImportChoice for the caller's callback.
 */
#include "browser/PresetBrowser.h"

#include "ui_kit/MenuHeader.h"

namespace fwk::ui
{

void PresetBrowser::showImportRefusals (const juce::StringArray& reasons, int imported)
{
    if (reasons.isEmpty())
        return;
    showNotice (lines::refusalTitle (reasons.size()), lines::refusalBody (reasons, imported));
}

void PresetBrowser::showNotice (const juce::String& title, const juce::String& body)
{
    noticeCard.title = title;
    noticeCard.body = body;
    noticeCard.scale = scaleFactor();
    noticeCard.setBounds (getLocalBounds());
    // Called directly because setBounds skips it when the size is unchanged, although the text or
    // scale may be new.
    noticeCard.resized();
    noticeCard.repaint();
    showCard (noticeCard);
}

// The ids must match the cases in choiceFor. They start at 1 because JUCE reports 0 for a menu
// closed without a choice.
juce::PopupMenu PresetBrowser::importConflictMenu (const juce::String& name)
{
    juce::PopupMenu menu;
    addMenuHeader (menu, lines::conflictHeader (name));
    menu.addItem (1, "Merge");
    menu.addItem (2, "Replace");
    menu.addItem (3, "Keep Both");
    menu.addSeparator();
    menu.addItem (4, "Cancel");
    return menu;
}

PresetBrowser::ImportChoice PresetBrowser::choiceFor (int menuResult)
{
    switch (menuResult)
    {
    case 1:
        return ImportChoice::Merge;
    case 2:
        return ImportChoice::Replace;
    case 3:
        return ImportChoice::KeepBoth;
    // Takes in 4, the Cancel item, and 0, a dismissed menu, so closing the menu never merges or
    // replaces.
    default:
        return ImportChoice::Cancel;
    }
}

// Returns before the user has chosen; the answer arrives later through the callback. The lambda
// owns the callback and captures nothing of the browser.
void PresetBrowser::promptImportConflict (const juce::String& name, std::function<void (ImportChoice)> answer)
{
    auto menu = importConflictMenu (name);
    menu.setLookAndFeel (&getLookAndFeel());
    const auto centre = localPointToGlobal (juce::Point<int> (getWidth() / 2, getHeight() / 2));
    menu.showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea ({ centre.x, centre.y, 1, 1 }),
        [answer = std::move (answer)] (int result)
        {
            if (answer)
                answer (choiceFor (result));
        });
}

} // namespace fwk::ui
