/*
 * Shows which copy of the plugin this window displays and lets the user switch to another or
 * rename the shown one. Chip and name box take turns: beginCopyName shows the box and hides the
 * chip, and endCopyName swaps them back, with the box's visibility as the one record of which is
 * up. showCopyName is meant to be called again and again; it settles the chip's visibility each
 * time and looks the name up on some of the calls. The list of copies is fetched anew for each
 * use, because copies can close at any moment.
 */
#include "editor/CopyNames.h"
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/ShowMenuFrom.h"
#include "ui_kit/Theme.h"

#include <algorithm>

// The copy chip in the header: which copy of the concert the window shows, a menu that switches
// the window to another copy, and the name box in which the user names the shown copy.

namespace
{
using Weak = juce::Component::SafePointer<VlmView>;

constexpr int kTicksPerName = 8; // at 30 Hz, nearly four refreshes a second
constexpr int kMaxCopyName = 40;

juce::String ellipsis (const char* text)
{
    return juce::String (text) + juce::String::fromUTF8 ("\xe2\x80\xa6");
}
} // namespace

// Callers index the result by a copy's position in the list they passed in, so it has to keep one
// name per copy in the same order.
std::vector<juce::String> VlmView::copyNames (const std::vector<VlmProcessor*>& copies)
{
    std::vector<juce::String> shown;
    shown.reserve (copies.size());
    for (const auto* copy : copies)
        shown.push_back (copy->getCopyName());
    return vlm::ui::uniqueCopyNames (shown);
}

// Chip and box are both added hidden. showCopyName reveals the chip once sizer.showCopy is set,
// and beginCopyName reveals the box.
void VlmView::makeCopyChip()
{
    copyChip.tooltip = "The copy of Velmora that is showing. Click to show another copy in this concert here, or to "
                       "name this one.";
    copyChip.onClick = [this] { showCopyMenu(); };
    addChildComponent (copyChip);

    const auto theme = fwk::ui::theme::current();
    copyNameBox.setComponentID ("copyName");
    copyNameBox.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold"));
    copyNameBox.setTextToShowWhenEmpty ("Name this copy", theme->textFaint);
    copyNameBox.setInputRestrictions (kMaxCopyName);
    copyNameBox.setMultiLine (false);
    copyNameBox.setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
    copyNameBox.setColour (juce::TextEditor::textColourId, theme->text);
    copyNameBox.setColour (juce::TextEditor::outlineColourId, theme->focusRing);
    copyNameBox.setColour (juce::TextEditor::focusedOutlineColourId, theme->focusRing);
    copyNameBox.setColour (juce::TextEditor::highlightColourId, theme->selection);
    copyNameBox.setColour (juce::CaretComponent::caretColourId, theme->accentBright);
    // The edit ends before the focus moves. Moving the focus first would run onFocusLost, which
    // commits, and in the Escape handler below that would save the text the user meant to drop.
    copyNameBox.onReturnKey = [this]
    {
        endCopyName (true);
        list.grabKeyboardFocus();
    };
    copyNameBox.onEscapeKey = [this]
    {
        endCopyName (false);
        list.grabKeyboardFocus();
    };
    copyNameBox.onFocusLost = [this] { endCopyName (true); };
    addChildComponent (copyNameBox);
}

void VlmView::fillCopyMenu (juce::PopupMenu& menu)
{
    const auto copies = VlmProcessor::everyCopy();
    const auto names = copyNames (copies);

    // The window switches through a copy of the hook taken now; a copy that closed while the
    // menu was open is no longer listed and is left alone.
    const auto show = [weak = Weak (this), hook = sizer.showCopy] (VlmProcessor* copy)
    {
        // The menu can outlive the view, and the hook may have been empty when it was copied.
        if (weak == nullptr || ! hook)
            return;
        // The pointer is compared by address and dereferenced once it is found in the fresh list,
        // so one left over from a closed copy isn't followed.
        const auto live = VlmProcessor::everyCopy();
        if (std::find (live.begin(), live.end(), copy) != live.end())
            hook (*copy);
    };

    // The way back is offered when a home copy exists and the window is showing a different one.
    auto* home = sizer.homeCopy;
    if (home != nullptr && home != &processor)
    {
        menu.addItem ("Back to This Window's Copy", [show, home] { show (home); });
        menu.addSeparator();
    }
    fwk::ui::addMenuHeader (menu, "Copies in This Concert");
    for (size_t i = 0; i < copies.size(); ++i)
    {
        juce::PopupMenu::Item item (names[i]);
        item.setTicked (copies[i] == &processor);
        item.setAction ([show, copy = copies[i]] { show (copy); });
        menu.addItem (std::move (item));
    }
    menu.addSeparator();
    menu.addItem (ellipsis ("Name This Copy"),
                  [weak = Weak (this)]
                  {
                      if (auto* v = weak.getComponent())
                          v->beginCopyName();
                  });
}

void VlmView::showCopyMenu()
{
    juce::PopupMenu menu;
    fillCopyMenu (menu);
    // The menu opens at the chip's drawn body, not at the header band's full height.
    const auto body = copyChip.getLocalBounds().reduced (0, copyChip.inset);
    // The order of the options matters: withTargetComponent also sets the target area to the whole
    // component, so the narrower area has to be set after it.
    vlm::ui::showMenuFrom (copyChip, std::move (menu),
                           juce::PopupMenu::Options().withTargetComponent (&copyChip).withTargetScreenArea (
                               copyChip.localAreaToGlobal (body)),
                           {});
}

void VlmView::beginCopyName()
{
    // Editing starts from the given name, not from the chip's text, which has been through
    // uniqueCopyNames. Passing false keeps setText from sending a change message.
    copyNameBox.setText (processor.getGivenName(), false);
    copyNameBox.setVisible (true);
    // Called after the box is visible, since it hides the chip by looking at the box. The focus is
    // grabbed later still, because a hidden component can't take it.
    showCopyName();
    copyNameBox.grabKeyboardFocus();
    copyNameBox.selectAll();
}

void VlmView::showCopyName()
{
    // Without a hook to switch copies there is nothing for the chip to do, so it stays hidden.
    if (! sizer.showCopy)
    {
        if (copyChip.isVisible())
            copyChip.setVisible (false);
        return;
    }
    const auto chipShown = ! copyNameBox.isVisible();
    if (copyChip.isVisible() != chipShown)
        copyChip.setVisible (chipShown);

    // The old count is tested, so count 0 looks the name up, 1 to 7 return early and 8 looks it up
    // again. An empty chip text skips the wait. Visibility is settled above this point and so
    // doesn't lag behind the box.
    const auto before = copyNameTicks++;
    if (before % kTicksPerName != 0 && copyChip.text.isNotEmpty())
        return;

    const auto copies = VlmProcessor::everyCopy();
    const auto names = copyNames (copies);
    // A processor that isn't in the list gets an empty name, and the empty text makes the next
    // call try again at once.
    const auto at = std::find (copies.begin(), copies.end(), &processor);
    const auto name = at != copies.end() ? names[(size_t) (at - copies.begin())] : juce::String();
    if (name == copyChip.text)
        return;
    copyChip.text = name;
    copyChip.repaint();
}

// Can be called repeatedly: the first call hides the box and later ones return at the visibility
// test. With commit false the typed text is dropped.
void VlmView::endCopyName (bool commit)
{
    if (! copyNameBox.isVisible())
        return;
    const auto name = copyNameBox.getText().trim();
    // Hiding the box takes its focus away; the focus-lost call that follows finds it hidden and
    // does nothing.
    copyNameBox.setVisible (false);
    // The text is trimmed before the comparison, so added outer spaces alone don't count as a new
    // name. Clearing the box does pass an empty name on.
    if (commit && name != processor.getGivenName())
        processor.setGivenName (name);
    // Zero makes the showCopyName call below look the name up at once instead of waiting for its
    // turn.
    copyNameTicks = 0;
    showCopyName();
}

// A press outside the box commits the name even if what was pressed takes no focus, in which case
// onFocusLost would not run. The editor's inner child components receive mouse events too, hence
// the parent test.
void VlmView::closeCopyNameOutside (const juce::MouseEvent& e)
{
    if (! copyNameBox.isVisible())
        return;
    if (e.eventComponent == &copyNameBox || copyNameBox.isParentOf (e.eventComponent))
        return;
    endCopyName (true);
}
