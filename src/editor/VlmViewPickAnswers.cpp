// Several picks for the chosen slots: the question whether one slot sends to all of them (a fan)
// or each gets a slot of its own, and both answers as single undo steps.

#include "editor/VlmView.h"

#include "consoles/Desks.h"
#include "processor/VlmProcessor.h"

#include <algorithm>

namespace
{
// The values watched around setTargets, so they must cover what a new target changes in a slot.
const std::vector<vlm::Field> kTargetFields { vlm::Field::msg, vlm::Field::ch, vlm::Field::cc, vlm::Field::nrpn };

juce::String titleWord (bool ccMode)
{
    return ccMode ? "CCs" : "Console Controls";
}

juce::String firstUpper (const juce::String& text)
{
    return text.substring (0, 1).toUpperCase() + text.substring (1);
}

/** The question's texts for p picks on s slots; the list holds `count` slots. */
juce::String pickQuestion (int p, int s, int lastSlotNumber, int count, bool sameChannel)
{
    const juce::String all = p == 2 ? juce::String ("both") : "all " + juce::String (p);
    juce::String offer;

    if (s == 1)
        offer = "each can have a slot of its own, after slot " + juce::String (lastSlotNumber);
    else
    {
        // With 5 picks on 3 slots, the last being slot 7, the offer ends "with 2 new slots after
        // slot 7 for the rest".
        offer = "the chosen slots can be given one each, in order";
        if (s < p)
            offer << ", with " << (p - s) << " new slots after slot " << lastSlotNumber << " for the rest";
    }

    juce::String message;
    if (! sameChannel)
        message = "The console receives these on more than one MIDI channel, and a slot sends on only one. " +
                  firstUpper (offer) + ".";
    else if (s == 1)
        message = "One slot can send the same automation to " + all + ". Or " + offer +
                  ", so you can give each its own automation.";
    else
        message = "Each of the " + juce::String (s) + " chosen slots can send its automation to " + all + ". Or " +
                  offer + ".";

    // A slot each would need p - s new slots. 5 picks on 2 slots need 3, so the sentence appears
    // when fewer than 3 are free.
    if (s < p && p + count - s > vlm::kMaxSlots)
        message << " The list has room for " << (vlm::kMaxSlots - count) << " more slots.";

    return message;
}
} // namespace

// Puts the question and writes nothing itself; fanPicks or picksEach does that once answered. The
// slots travel as tokens because the list can change while the question is open, and each answer
// looks them up again.
void VlmView::askAboutPicks (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks,
                             bool ccMode)
{
    const auto* desk = pickDesk (ccMode);
    const auto slots = slotsOf (tokens);
    if (desk == nullptr || slots.empty() || picks.size() < 2)
        return;

    // The first chosen slot's channel stands for the whole choice when testing whether the picks
    // share a channel.
    const int channel = pickChannel (slots.front(), ccMode);
    const int firstChannel = vlm::desks::targetOf (*desk, channel, picks.front()).channel;
    const bool sameChannel =
        std::all_of (picks.begin(), picks.end(),
                     [&] (const vlm::desks::Pick& pick)
                     { return vlm::desks::targetOf (*desk, channel, pick).channel == firstChannel; });

    const int p = (int) picks.size();
    const int s = (int) slots.size();
    const auto title = juce::String::fromUTF8 (vlm::desks::labelOfMany (*desk, picks).c_str());
    // Slots count from 0 but are shown from 1, hence the + 1. slotsOf returns them in ascending
    // order, so the back one is the last in the list.
    const auto message = pickQuestion (p, s, slots.back() + 1, slotCount(), sameChannel);

    const juce::Component::SafePointer<VlmView> weak (this);
    // Holds its own copies of tokens and picks, since the caller's are gone by the time of the
    // answer. The desk pointer may be kept because it points into a fixed table. If the view has
    // closed, the answer does nothing.
    auto each = [weak, tokens, picks, desk, ccMode]
    {
        if (auto* view = weak.getComponent())
            view->picksEach (tokens, picks, *desk, ccMode);
    };

    // One slot cannot serve several channels, so the fan is not offered and the question has a
    // single answer.
    if (! sameChannel)
    {
        confirm.ask (title, message, "A SLOT EACH", std::move (each), false);
        return;
    }

    const juce::String all = p == 2 ? juce::String ("both") : "all " + juce::String (p);
    confirm.choose (
        title, message, (s == 1 ? "ONE SLOT FOR " : "EACH SLOT TO ") + all.toUpperCase(),
        [weak, tokens, picks, desk, ccMode]
        {
            if (auto* view = weak.getComponent())
                view->fanPicks (tokens, picks, *desk, ccMode);
        },
        "A SLOT EACH", std::move (each));
}

// Gives every chosen slot the full list of picks as its targets, in one undo step.
void VlmView::fanPicks (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks,
                        const vlm::desks::Desk& desk, bool ccMode)
{
    const auto slots = slotsOf (tokens);
    if (slots.empty() || picks.empty())
        return;

    processor.beginStep (onSlots (titleWord (ccMode), slots));
    processor.watchValues (slots, kTargetFields);
    processor.watchFans (slots);
    for (const int slot : slots)
    {
        VlmProcessor::DeskTargets targets;
        // The channel is looked up per slot: in CC mode each slot keeps its own channel, so two
        // slots can send the same CCs on different ones.
        for (const auto& pick : picks)
            targets.push_back (vlm::desks::targetOf (desk, pickChannel (slot, ccMode), pick));
        processor.setTargets (slot, targets, ccMode);
    }
    processor.endStep();
    pollNow();
}

// Pairs picks with slots in order and inserts copies for the picks left over. With 5 picks on
// slots 2 and 4, those take picks 0 and 1, and new slots 5, 6 and 7 take picks 2, 3 and 4. With
// more slots than picks, the extra slots keep their targets and leave the selection.
void VlmView::picksEach (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks,
                         const vlm::desks::Desk& desk, bool ccMode)
{
    const auto slots = slotsOf (tokens);
    if (slots.empty() || picks.empty())
        return;

    const int s = (int) slots.size(), p = (int) picks.size();
    const auto pickInto = [&] (int slot, const vlm::desks::Pick& pick)
    { processor.setTargets (slot, { vlm::desks::targetOf (desk, pickChannel (slot, ccMode), pick) }, ccMode); };

    processor.beginStep (titleWord (ccMode) + ", a Slot Each");
    processor.watchValues (slots, kTargetFields);
    processor.watchFans (slots);

    std::vector<int> received;
    for (int i = 0; i < std::min (s, p); ++i)
    {
        pickInto (slots[(size_t) i], picks[(size_t) i]);
        received.push_back (slots[(size_t) i]);
    }

    if (p > s)
    {
        auto copy = processor.copyOfSlot (slots.back());
        // Emptied so that the new slots do not start with the mark and fan of the slot they were
        // copied from.
        copy.mark = {};
        copy.fan = {};
        const std::vector<vlm::SlotCopy> copies ((size_t) (p - s), copy);
        const int at = slots.back() + 1;
        const int inserted = insertSlotsAt (at, copies);
        // Runs to the number really inserted, which may be less than asked when the list is full;
        // picks beyond it are dropped. The slots already in received lie before the insertion
        // point, so their numbers still hold.
        for (int k = 0; k < inserted; ++k)
        {
            pickInto (at + k, picks[(size_t) (s + k)]);
            received.push_back (at + k);
        }
    }

    // The selection becomes exactly the slots that got a pick. received cannot be empty here, as
    // there is at least one slot and one pick.
    chosen.reset();
    for (const int slot : received)
        chosen.set ((size_t) slot);
    anchorSlot = received.front();
    focusSlot (received.front(), false);
    processor.endStep();
    pollNow();
}
