// The view's side of the console, CC and program picker: opening it for the focused slot, where
// its card lies, and writing one pick into the chosen slots.

#include "editor/VlmView.h"

#include "consoles/Desks.h"
#include "processor/VlmProcessor.h"

#include <algorithm>

namespace
{
constexpr int kPickerWidth = 800;
constexpr int kDeskPickerHeight = 470;

const std::vector<vlm::Field> kTargetFields { vlm::Field::msg, vlm::Field::ch, vlm::Field::cc, vlm::Field::nrpn };

bool isDeskIndex (int index)
{
    return index >= 0 && index < vlm::desks::kNumDesks;
}
} // namespace

// Adds both pickers hidden and ties them to the view: closing either gives the keyboard back to
// the list, and overlays can ask whether one is showing.
void VlmView::buildPickers()
{
    addChildComponent (deskPicker);
    deskPicker.onClosed = [this] { list.grabKeyboardFocus(); };
    overlays.consolePicker = [this] { return deskPicker.isVisible(); };

    addChildComponent (notePicker);
    notePicker.onClosed = [this] { list.grabKeyboardFocus(); };
    notePicker.onLearn = [this] (bool on) { processor.setLearningNotes (on); };
    notePicker.learnedNotes = [this] { return processor.takeLearnedNotes(); };
    overlays.triggerNotesPicker = [this] { return notePicker.isVisible(); };

    // The question card comes with the library glue; a question about picks shows over the cards.
    confirm.toFront (false);
}

void VlmView::layOutPickers()
{
    // Each picker covers the whole view, and its card is placed inside it. Only a visible card is
    // moved here, since opening passes a fresh area anyway.
    deskPicker.setBounds (getLocalBounds());
    notePicker.setBounds (getLocalBounds());

    if (deskPicker.isVisible())
        deskPicker.place (pickerArea (ccField, kDeskPickerHeight));
    if (notePicker.isVisible())
        notePicker.place (pickerArea (triggerField, vlm::ui::NotePicker::cardHeight()));
}

juce::Rectangle<int> VlmView::pickerArea (const juce::Component& anchor, int maxHeight) const
{
    // Brings the field's bounds into the view's coordinates, so the field may sit inside another
    // component.
    const auto at = getLocalArea (&anchor, anchor.getLocalBounds());
    const int x = std::min (std::max (at.getX() - 24, listArea.getRight() + 8), getWidth() - (kPickerWidth + 8));
    const int y = at.getBottom() + 6;
    // Leaves 6 above the card and 6 below it. In a view 700 high with the field ending at 300, the
    // card gets min (388, 470) = 388 and ends at 694.
    return { x, y, kPickerWidth, std::min (getHeight() - at.getBottom() - 12, maxHeight) };
}

// Gives one token per slot, in the same order. A slot number outside the range yields 0, which
// slotsOf ignores.
std::vector<uint32_t> VlmView::tokensOf (const std::vector<int>& slots) const
{
    std::vector<uint32_t> tokens;
    tokens.reserve (slots.size());
    for (const int slot : slots)
        tokens.push_back (slot >= 0 && slot < vlm::kMaxSlots ? processor.getSlotToken (slot) : 0u);
    return tokens;
}

// Walks the list, not the tokens, so the result is ascending and without duplicates, and tokens
// whose slot has gone drop out. If slots 0, 1 and 2 have tokens 4, 7 and 9, then { 9, 4, 0 } gives
// { 0, 2 }.
std::vector<int> VlmView::slotsOf (const std::vector<uint32_t>& tokens) const
{
    std::vector<int> slots;
    for (int slot = 0; slot < slotCount(); ++slot)
    {
        const auto token = processor.getSlotToken (slot);
        if (token != 0 && std::find (tokens.begin(), tokens.end(), token) != tokens.end())
            slots.push_back (slot);
    }
    return slots;
}

// Never null in CC mode; null otherwise when the processor's console index lies outside the table,
// so callers must check.
const vlm::desks::Desk* VlmView::pickDesk (bool ccMode) const
{
    if (ccMode)
        return &vlm::desks::kMidiCcs;

    const auto index = processor.getDeskIndex();
    return isDeskIndex (index) ? &vlm::desks::kDesks[(size_t) index] : nullptr;
}

// In CC mode the channel belongs to the slot and is held to 1..16. For a console one channel
// serves all slots, and the slot number is not used.
int VlmView::pickChannel (int slot, bool ccMode) const
{
    if (ccMode)
        return juce::jlimit (1, 16, (int) processor.getSlotSettings (slot).midiChannel);

    return processor.getDeskChannel();
}

void VlmView::openDeskPicker()
{
    const auto* desk = pickDesk (false);
    if (desk == nullptr)
        return;

    auto picks = processor.getDeskPicks (focusedSlot);
    // A slot without a pick opens the card on a default one, so the list handed over is never
    // empty.
    if (picks.empty())
        picks.push_back ({});

    deskPickerCcMode = false;
    // The tokens are taken when the card opens, so the picks go to the slots chosen then, even if
    // the selection or the order changes meanwhile.
    const auto tokens = tokensOf (chosenSlots());
    const juce::Component::SafePointer<VlmView> weak (this);
    deskPicker.open (
        *desk, processor.getDeskChannel(), picks, pickerArea (ccField, kDeskPickerHeight),
        [weak, tokens] (std::vector<vlm::desks::Pick> chosenPicks)
        {
            if (auto* view = weak.getComponent())
                view->applyPicksTo (tokens, chosenPicks, false);
        },
        [weak] (juce::Component& button)
        {
            if (auto* view = weak.getComponent())
                view->showDeskMenu (button);
        });
}

// Opens the same card on the MIDI table. The programs flag counts only when the focused slot does
// not already send a program change; such a slot opens on its own program and bank.
void VlmView::openCcPicker (bool programs)
{
    const auto settings = processor.getSlotSettings (focusedSlot);
    std::vector<vlm::desks::Pick> picks;

    if (settings.message == (uint8_t) vlm::SlotMessage::programChange)
    {
        // Wraps into 0..127, also for negative numbers, where % alone would stay negative: -1
        // becomes 127 and 130 becomes 2. The pick counts from 1.
        const int program = ((int) settings.ccNumber % 128 + 128) % 128;
        picks.push_back ({ 1, program + 1, 0, 1, vlm::desks::bankMsbOf (settings.nrpnNumber),
                           vlm::desks::bankLsbOf (settings.nrpnNumber) });
    }
    else if (programs)
    {
        picks.push_back ({ 1, 1, 0, 1, -1, -1 });
    }
    else
    {
        // CC numbers are clamped, not wrapped: 200 becomes 127, which is control 128 in the table.
        picks.push_back ({ 0, juce::jlimit (0, 127, (int) settings.ccNumber) + 1, 0, 1, -1, -1 });
        const auto fan = processor.getFan (focusedSlot);
        // The fan's targets follow the slot's own CC. The count is capped so the index stays
        // inside the targets array.
        for (int i = 0; i < std::min (fan.count, vlm::Fan::kMaxTargets); ++i)
            picks.push_back ({ 0, juce::jlimit (0, 127, (int) fan.targets[(size_t) i].number) + 1, 0, 1, -1, -1 });
    }

    // Tells deskPickerFollowCopy to leave this card alone; otherwise the next poll would swap the
    // MIDI table for the console's.
    deskPickerCcMode = true;
    const auto tokens = tokensOf (chosenSlots());
    const juce::Component::SafePointer<VlmView> weak (this);
    deskPicker.open (
        vlm::desks::kMidiCcs, juce::jlimit (1, 16, (int) settings.midiChannel), picks,
        pickerArea (ccField, kDeskPickerHeight),
        [weak, tokens] (std::vector<vlm::desks::Pick> chosenPicks)
        {
            if (auto* view = weak.getComponent())
                view->applyPicksTo (tokens, chosenPicks, true);
        },
        nullptr);
}

void VlmView::deskPickerFollowCopy()
{
    if (! deskPicker.isVisible() || deskPickerCcMode)
        return;

    const auto* desk = pickDesk (false);
    if (desk == nullptr)
    {
        // The concert let go of its console: nothing on this card can be applied any more.
        deskPicker.close();
        return;
    }

    const auto channel = processor.getDeskChannel();
    // This runs on every poll, so the card is handed a desk only when the desk or channel really
    // differs.
    if (deskPicker.getDesk() != desk || deskPicker.getChannel() != channel)
        deskPicker.setDesk (*desk, channel);
}

void VlmView::applyPicks (const std::vector<int>& slots, const std::vector<vlm::desks::Pick>& picks, bool ccMode)
{
    applyPicksTo (tokensOf (slots), picks, ccMode);
}

// The common end of both pickers. One usable pick is written at once as an undo step; two or more
// go to askAboutPicks.
void VlmView::applyPicksTo (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& given,
                            bool ccMode)
{
    const auto* desk = pickDesk (ccMode);
    if (desk == nullptr)
        return;

    // Picks made on another console's table (the concert's console changed under an open card)
    // could name the wrong control or none at all here.
    std::vector<vlm::desks::Pick> picks;
    // Filtering comes before the count below, so two picks of which one is invalid are applied as
    // a single pick, with no question.
    for (const auto& pick : given)
        if (vlm::desks::isValid (*desk, pick))
            picks.push_back (pick);

    const auto slots = slotsOf (tokens);
    if (slots.empty() || picks.empty())
        return;

    if (picks.size() >= 2)
    {
        askAboutPicks (tokens, picks, ccMode);
        return;
    }

    processor.beginStep (onSlots (ccMode ? "CC" : "Console Control", slots));
    processor.watchValues (slots, kTargetFields);
    processor.watchFans (slots);
    // The target is worked out per slot, because in CC mode the channel is the slot's own.
    for (const int slot : slots)
        processor.setTargets (slot, { vlm::desks::targetOf (*desk, pickChannel (slot, ccMode), picks.front()) },
                              ccMode);
    processor.endStep();
    pollNow();
}

// The card shows the focused slot's notes, but the answer goes to every slot chosen at opening.
void VlmView::openNotePicker()
{
    const auto tokens = tokensOf (chosenSlots());
    const juce::Component::SafePointer<VlmView> weak (this);
    notePicker.open (processor.getTriggerNotes (focusedSlot),
                     pickerArea (triggerField, vlm::ui::NotePicker::cardHeight()),
                     [weak, tokens] (vlm::NoteSet notes)
                     {
                         if (auto* view = weak.getComponent())
                             view->applyNotesTo (tokens, notes);
                     });
}

void VlmView::applyNotesTo (const std::vector<uint32_t>& tokens, const vlm::NoteSet& notes)
{
    const auto slots = slotsOf (tokens);
    // An empty set is ignored, so the slots keep the notes they have.
    if (slots.empty() || notes.empty())
        return;

    processor.beginStep (onSlots ("Trigger Notes", slots));
    processor.watchValues (slots, { vlm::Field::note });
    // The note set is watched beside the note value, as setTriggerNotes is given a whole set.
    processor.watchNotes (slots);
    for (const int slot : slots)
        processor.setTriggerNotes (slot, notes);
    processor.endStep();
    pollNow();
}
