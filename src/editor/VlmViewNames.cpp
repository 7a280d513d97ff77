/*
 * Names the chosen slots through one text box. Arming the box ties it to a selection; each changed
 * text then goes to those slots as a running rename, which ends by being kept or put back. Three
 * values carry the state between calls: the slots the box speaks for, the text it started from,
 * and the text last written.
 */
#include "editor/VlmView.h"

#include "model/SlotNames.h"
#include "processor/SlotNames.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

void VlmView::armNameBox()
{
    const auto slots = chosenSlots();
    if (slots == namedSlots)
        return;
    // Runs while namedSlots is still the old selection, so pending text lands on the slots it was
    // typed for. After the assignment below it would rename the new ones.
    applyName();
    namedSlots = slots;
    if (nameBox.hasKeyboardFocus (true))
        list.grabKeyboardFocus(); // the box never keeps the focus across a selection change

    const auto count = (int) slots.size();
    const auto hint = count == 1   ? juce::String ("Name this slot")
                      : count == 2 ? juce::String ("Name both")
                                   : "Name all " + juce::String (count);
    nameBox.setTextToShowWhenEmpty (hint, fwk::ui::theme::current()->textFaint);
    showName (chosenName());
    layOutNameBox();
}

// Gives the name the chosen slots share, or an empty string when they differ. Needs at least one
// chosen slot, because it reads the front one.
juce::String VlmView::chosenName() const
{
    const auto slots = chosenSlots();
    const auto first = processor.getSlotName (slots.front());
    for (const auto slot : slots)
        if (processor.getSlotName (slot) != first)
            return {};
    return first;
}

void VlmView::showName (const juce::String& text)
{
    nameBox.clear();
    nameBox.setText (text, false);
    // With both set to the shown text, applyName finds nothing to write until the user changes it.
    nameBase = text;
    nameApplied = text;
}

void VlmView::applyName()
{
    // A name longer than a slot keeps (set whole into the box, past its typing limit) is cut
    // before anything else reads it, and the box shows what was kept.
    auto text = nameBox.getText();
    if (text.length() > vlm::SlotNames::kMaxNameLength)
    {
        text = text.substring (0, vlm::SlotNames::kMaxNameLength);
        nameBox.setText (text, false);
    }
    if (text == nameApplied || namedSlots.empty())
        return;
    nameApplied = text;
    processor.beginRename (namedSlots);
    // Slots with different names start from an empty box, and one text could not give each its own
    // name back, so returning to the start text goes through restoreRename.
    if (text == nameBase)
    {
        processor.restoreRename();
        return;
    }
    const auto names = vlm::names::numbered (text.toStdString(), (int) namedSlots.size(), vlm::SlotNames::kMaxNameLength);
    for (size_t i = 0; i < names.size() && i < namedSlots.size(); ++i)
        processor.setSlotName (namedSlots[i], juce::String::fromUTF8 (names[i].c_str()));
}

void VlmView::endNameTyping (bool keep)
{
    if (keep)
    {
        processor.endRename();
        // The kept text becomes the new start, so typing it again later counts as no change.
        nameBase = nameApplied;
    }
    else
    {
        // The old names must be back before showName reads them for the box.
        processor.restoreRename();
        processor.endRename();
        showName (chosenName());
    }
    list.grabKeyboardFocus();
}

void VlmView::layOutNameBox()
{
    auto area = nameBoxArea;
    if (chosen.count() >= 2)
        area.setWidth (std::min (area.getWidth(), 180));
    nameBox.setBounds (area);
    const auto font = nameBox.getFont();
    const auto border = nameBox.getBorder();
    // Centres capital letters on the area. With height 30, cap height 10, ascent 14 and border 1
    // the indent is 15 + 5 - 14 - 1 = 5.
    const auto top =
        std::max (0, juce::roundToInt ((float) area.getHeight() * 0.5f + vlm::ui::capHeightOf (font) * 0.5f -
                                       font.getAscent() - (float) border.getTop()));
    nameBox.setIndents (5 - border.getLeft(), top);
}
