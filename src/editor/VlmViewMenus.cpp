/*
 * Builds and opens the pop-up menus for a slot's message and its trigger notes. The fill functions
 * add the items and the show functions hang the menu on its button; a choice runs later, through
 * the action given to addAction. Ticks describe the focused slot, while a change goes to the
 * chosen slots as one undo step, followed by a poll that updates the view.
 */
#include "editor/VlmView.h"

#include "consoles/DeskTable.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/ShowMenuFrom.h"

namespace
{
juce::String withEllipsis (const juce::String& text)
{
    return text + juce::String::fromUTF8 ("\xe2\x80\xa6");
}

/** Adds an item whose action runs on the view only while the view still exists. */
void addAction (juce::PopupMenu& menu, VlmView& view, const juce::String& text, bool enabled, bool ticked,
                std::function<void (VlmView&)> action)
{
    juce::PopupMenu::Item item (text);
    item.setEnabled (enabled).setTicked (ticked);
    // The item outlives the function that adds it, so it owns its action and holds the view
    // weakly.
    item.setAction (
        [weak = juce::Component::SafePointer<VlmView> (&view), action = std::move (action)]
        {
            if (auto* v = weak.getComponent())
                action (*v);
        });
    menu.addItem (std::move (item));
}

// The order here is the order in the menu. Program Change is left out because it opens a picker
// instead of being set at once.
constexpr vlm::SlotMessage kSentKinds[] { vlm::SlotMessage::cc, vlm::SlotMessage::cc14, vlm::SlotMessage::pitchBend,
                                          vlm::SlotMessage::nrpn, vlm::SlotMessage::nrpn14 };
} // namespace

void VlmView::fillMessageMenu (juce::PopupMenu& menu)
{
    const auto slot = focusedSlot;
    const auto kind = (int) processor.getSlotSettings (slot).message;
    const auto desk = processor.getDeskIndex();
    // A desk index outside the table, such as -1, leaves the console section out.
    if (desk >= 0 && desk < vlm::desks::kNumDesks)
    {
        const auto& row = vlm::desks::kDesks[(size_t) desk];
        fwk::ui::addMenuHeader (menu, juce::String::fromUTF8 (row.maker) + " " + juce::String::fromUTF8 (row.model));
        addAction (menu, *this, withEllipsis (juce::String::fromUTF8 (row.model) + " control"), true,
                   processor.getDeskPick (slot).has_value(), [] (VlmView& v) { v.openDeskPicker(); });
        menu.addSeparator();
    }

    fwk::ui::addMenuHeader (menu, "Send");
    for (const auto sent : kSentKinds)
        addAction (menu, *this, vlm::kMessageNames[(size_t) sent], true, kind == (int) sent,
                   [sent] (VlmView& v) { v.chooseMessage (sent); });

    addAction (menu, *this, withEllipsis ("Program Change"), true, kind == (int) vlm::SlotMessage::programChange,
               [] (VlmView& v) { v.openCcPicker (true); });
    menu.addSeparator();
    // Choosing several CCs is offered for the two CC kinds; for the others the item is shown but
    // can't be picked.
    const auto plainCc = kind == (int) vlm::SlotMessage::cc || kind == (int) vlm::SlotMessage::cc14;
    addAction (menu, *this, withEllipsis ("Choose CCs"), plainCc, processor.getFanSize (slot) > 0,
               [] (VlmView& v) { v.openCcPicker (false); });
}

void VlmView::showMessageMenu()
{
    juce::PopupMenu menu;
    fillMessageMenu (menu);
    vlm::ui::showMenuFrom (messageMenu, std::move (menu), juce::PopupMenu::Options().withTargetComponent (&messageMenu),
                           nullptr);
}

// Sets one message kind on the chosen slots. Picking the kind a slot already has still clears its
// fan.
void VlmView::chooseMessage (vlm::SlotMessage kind)
{
    const auto slots = chosenSlots();
    processor.beginStep (onSlots ("Message", slots));
    // The fans are watched before the loop clears any of them, so the step knows what they were.
    processor.watchFans (slots);
    for (const auto slot : slots)
    {
        processor.setMessage (slot, kind);
        processor.clearFan (slot);
    }
    processor.endStep();
    pollNow();
}

//==============================================================================
void VlmView::fillTriggerMenu (juce::PopupMenu& menu)
{
    const auto slots = chosenSlots();
    const auto notes = processor.getTriggerNotes (focusedSlot);
    const auto several = slots.size() >= 2;
    // The lowest note is the one that would be kept, so it is named in the item. Several slots can
    // differ, so no note is named for them.
    const auto first = several ? juce::String ("One note each") : "One note, " + vlm::noteName (notes.lowest());

    // The slots are found again by identity when the choice arrives: the list may have changed.
    std::vector<uint32_t> tokens;
    for (const auto slot : slots)
        tokens.push_back (processor.getSlotToken (slot));
    addAction (menu, *this, first, true, notes.size() == 1,
               [tokens] (VlmView& v)
               {
                   std::vector<int> found;
                   for (const auto token : tokens)
                       if (const auto slot = v.processor.slotOfToken (token, v.processor.getSlotCount()); slot >= 0)
                           found.push_back (slot);
                   if (found.empty())
                       return;
                   // The tokens keep the old order, but the slots may have moved. If slots 2 and 5
                   // are now 7 and 3, the list comes out as 7, 3 and is sorted to 3, 7.
                   std::sort (found.begin(), found.end());
                   v.processor.beginStep (onSlots ("Trigger Notes", found));
                   // The note value and the note set are both watched before the first change.
                   v.processor.watchValues (found, { vlm::Field::note });
                   v.processor.watchNotes (found);
                   for (const auto slot : found)
                   {
                       // A slot with notes 48, 52 and 55 keeps 48. A negative lowest note means
                       // the slot has none, and it is left as it is.
                       const auto lowest = v.processor.getTriggerNotes (slot).lowest();
                       if (lowest >= 0)
                           v.processor.setTriggerNotes (slot, vlm::NoteSet::of (lowest));
                   }
                   v.processor.endStep();
                   v.pollNow();
               });
    addAction (menu, *this, withEllipsis ("Choose Notes"), true, notes.size() >= 2,
               [] (VlmView& v) { v.openNotePicker(); });
}

void VlmView::showTriggerMenu()
{
    juce::PopupMenu menu;
    fillTriggerMenu (menu);
    vlm::ui::showMenuFrom (triggerMenu, std::move (menu), juce::PopupMenu::Options().withTargetComponent (&triggerMenu),
                           nullptr);
}

