/*
 * Writes a slot's main target and fan, lends its fields to a program change and takes them back,
 * and looks up console picks and labels from the stored values. writeTargets is the central
 * writer: it enters or leaves the program change, writes the first target, reads the main pair
 * back and builds the fan against it. The lookups run the other way, from mainTargetOf through
 * getDeskPick and getDeskPicks to the labels, which are worked out on each call.
 */
#include "processor/VlmProcessor.h"

#include "consoles/Labels.h"
#include "consoles/PickIndex.h"
#include "processor/FanLabel.h"
#include "model/Parameters.h"

#include <algorithm>

// What a slot sends to: its four target fields, its fan of extra targets, a program change
// hidden in six fields, and the console picks and labels read back from them.

namespace
{
bool isSlot (int slot) noexcept
{
    return slot >= 0 && slot < vlm::kMaxSlots;
}
int clampedSlot (int slot) noexcept
{
    return juce::jlimit (0, vlm::kMaxSlots - 1, slot);
}

constexpr int kCc = (int) vlm::SlotMessage::cc;
constexpr int kCc14 = (int) vlm::SlotMessage::cc14;

/** A 14-bit CC pairs a number below 32 with the one 32 above; from 32 on it is a plain CC. */
int searchedKind (int kind, int number) noexcept
{
    return kind == kCc14 && number >= 32 ? kCc : kind;
}

// Null stands for no desk at that index; callers test for it before any lookup.
const vlm::desks::Desk* deskAt (int index) noexcept
{
    return index >= 0 && index < vlm::desks::kNumDesks ? &vlm::desks::kDesks[(size_t) index] : nullptr;
}

// The channel is not listed: it keeps its ordinary meaning in a program change, and leaving one
// does not reset it.
const std::vector<vlm::Field> kProgramFields { vlm::Field::msg,   vlm::Field::cc,  vlm::Field::nrpn,
                                               vlm::Field::start, vlm::Field::end, vlm::Field::curve };
} // namespace

//==============================================================================
vlm::desks::Target VlmProcessor::mainTargetOf (int slot) const noexcept
{
    // The settings reader already turns a program change into kind 31 with its bank word.
    const auto s = getSlotSettings (slot);
    return { s.message, s.midiChannel, s.ccNumber, s.nrpnNumber };
}

// True only while the slot is a program change and the field is one of those that encode it; the
// field's own value then does not have its usual meaning.
bool VlmProcessor::holdsProgram (int slot, vlm::Field field) const
{
    const bool held = std::find (kProgramFields.begin(), kProgramFields.end(), field) != kProgramFields.end();
    return held && getSlotSettings (clampedSlot (slot)).message == vlm::kProgramChangeKind;
}

//==============================================================================
void VlmProcessor::writeDeskTarget (int slot, const vlm::desks::Target& target)
{
    // A negative number marks a part the target does not use, and that field keeps its value. The
    // kind is written last, so it is not stored while the old number or channel is still in place.
    if (target.nrpn >= 0)
        setParam (slot, vlm::Field::nrpn, (float) target.nrpn);
    if (target.ccOrNote >= 0)
        setParam (slot, vlm::Field::cc, (float) target.ccOrNote);
    setParam (slot, vlm::Field::ch, (float) target.channel);
    setParam (slot, vlm::Field::msg, (float) target.kind);
}

void VlmProcessor::writeTargets (int slot, const DeskTargets& targets, bool onlyCcAndChannel)
{
    // An empty list changes nothing; it does not clear the fan.
    if (! isSlot (slot) || targets.empty())
        return;

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, slot);
        const auto& first = targets.front();

        // For this kind ccOrNote and nrpn carry the program and bank word, and onlyCcAndChannel
        // has no effect.
        if (first.kind == vlm::kProgramChangeKind)
        {
            writeProgramChange (slot, vlm::programFields::fromBankWord (first.ccOrNote, first.nrpn), first.channel);
        }
        else
        {
            // Must come before the new values are written: leaving resets cc and nrpn to their
            // defaults and would wipe them.
            leaveProgramChange (slot);

            if (onlyCcAndChannel)
            {
                if (first.ccOrNote >= 0)
                    setParam (slot, vlm::Field::cc, (float) first.ccOrNote);
                setParam (slot, vlm::Field::ch, (float) first.channel);
            }
            else
            {
                writeDeskTarget (slot, first);
            }
        }

        // The main pair as the fields now hold it (for a program change: program and bank word).
        const auto main = mainTargetOf (slot);
        const vlm::FanTarget mainPair { main.ccOrNote, main.nrpn };

        vlm::Fan fan;
        for (size_t i = 1; i < targets.size() && fan.count < vlm::Fan::kMaxTargets; ++i)
        {
            // Fan entries are looked up on the main target's channel, so a target on another
            // channel cannot be kept and is skipped.
            const auto& t = targets[i];
            if (t.channel != first.channel)
                continue;

            // Unused parts are filled from the main pair so that entries can be compared. With a
            // main pair of {7, 300}, a target of 10 and -1 becomes {10, 300}, while 7 and -1
            // becomes the main pair itself and is dropped below.
            const vlm::FanTarget entry { t.ccOrNote >= 0 ? t.ccOrNote : mainPair.number,
                                         t.nrpn >= 0 ? t.nrpn : mainPair.second };
            const auto* begin = fan.targets.data();
            const auto* end = begin + fan.count;
            // Repeats are skipped without using up one of the fan's places.
            if (entry == mainPair || std::find (begin, end, entry) != end)
                continue;

            fan.targets[(size_t) fan.count++] = entry;
        }

        // Done for an empty fan too, so that writing a single target drops the fan the slot had.
        const std::lock_guard<std::mutex> lock (slotLock);
        slotStore.putFanLocked (slot, fan);
        slotStore.publishFanLocked (slot);
    }
    markStateChanged();
}

void VlmProcessor::setTargets (int slot, const DeskTargets& targets, bool onlyCcAndChannel)
{
    writeTargets (slot, targets, onlyCcAndChannel);
    // writeTargets leaves this to its callers; here it runs after the bracket has closed and the
    // locks are released.
    recheckDeskSlots();
}

void VlmProcessor::pickDeskControl (int slot, const vlm::desks::Pick& pick)
{
    const auto* desk = deskAt (getDeskIndex());
    if (desk == nullptr || ! isSlot (slot) || ! vlm::desks::isValid (*desk, pick))
        return;

    // A list of one target, so the pick replaces the slot's fan as well as its main target.
    writeTargets (slot, { vlm::desks::targetOf (*desk, getDeskChannel(), pick) }, false);
    recheckDeskSlots();
}

//==============================================================================
void VlmProcessor::writeProgramChange (int slot, const vlm::ProgramChange& change, int channel)
{
    if (! isSlot (slot))
        return;

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    // Comes before the first write and names all seven fields written below; a field added there
    // belongs here too.
    watchValues ({ slot }, { vlm::Field::msg, vlm::Field::cc, vlm::Field::nrpn, vlm::Field::start, vlm::Field::end,
                             vlm::Field::curve, vlm::Field::ch });

    const auto settings = getSlotSettings (slot);
    // If the slot already is a program change, its start, end and curve hold program data, so the
    // drawing kept on entry must not be replaced by a ramp made from them.
    if (settings.message != vlm::kProgramChangeKind)
    {
        // Nothing of the slot's curve is lost: leaving the program change plays this drawing.
        const bool keepsDrawing = settings.curve == (uint8_t) vlm::CurveKind::drawn && hasDrawing (slot);
        // A ramp from 20 to 100 with curve 2 becomes two points, value 20 at x = 0 and value 100
        // at x = 1, with shape 2 on the first. A slot set to drawn but without a drawing also gets
        // one here.
        if (! keepsDrawing)
            editDrawn (slot, rampAsDrawing (settings));
    }

    namespace pf = vlm::programFields;
    setParam (slot, vlm::Field::curve, 0.0f);
    setParam (slot, vlm::Field::start, (float) pf::startOf (change));
    setParam (slot, vlm::Field::end, (float) pf::endOf (change));
    setParam (slot, vlm::Field::nrpn, (float) pf::nrpnOf (change));
    setParam (slot, vlm::Field::cc, (float) pf::kCcNumber);
    setParam (slot, vlm::Field::ch, (float) channel);
    setParam (slot, vlm::Field::msg, (float) pf::kMessage);
}

void VlmProcessor::leaveProgramChange (int slot)
{
    // A slot that is not a program change is left alone, so callers need not test first.
    if (getSlotSettings (clampedSlot (slot)).message != vlm::kProgramChangeKind || ! isSlot (slot))
        return;

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    watchValues ({ slot }, kProgramFields);

    setParam (slot, vlm::Field::msg, (float) kCc);
    // The values from before the program change were overwritten and are not kept in the fields,
    // so defaults take their place. getDefaultValue is already normalised, which is why this uses
    // writeQuietly and not setParam.
    for (auto field : { vlm::Field::cc, vlm::Field::nrpn, vlm::Field::start, vlm::Field::end })
        if (auto* parameter = slotParameter (slot, field))
            writeQuietly (*parameter, juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue()));
    // Selects the drawing that writeProgramChange kept, so the curve comes back although start and
    // end are now at their defaults.
    setParam (slot, vlm::Field::curve, (float) vlm::CurveKind::drawn);
}

void VlmProcessor::setMessage (int slot, vlm::SlotMessage kind)
{
    if ((int) kind < 0 || (int) kind >= vlm::kNumMessageNames || ! isSlot (slot))
        return;

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    watchValues ({ slot }, { vlm::Field::msg });

    // Held across both steps below, because leaving a program change first sets the message to CC
    // and only then does the chosen kind replace it.
    const vlm::SlotWriters::Bracket bracket (slotWriters, slot);
    leaveProgramChange (slot);
    setParam (slot, vlm::Field::msg, (float) kind);
}

//==============================================================================
std::optional<vlm::desks::Pick> VlmProcessor::getDeskPick (int slot) const
{
    const int desk = getDeskIndex();
    if (deskAt (desk) == nullptr || ! isSlot (slot))
        return {};

    const auto t = mainTargetOf (slot);
    return vlm::desks::findPick (desk, getDeskChannel(), (vlm::SlotMessage) searchedKind (t.kind, t.ccOrNote),
                                 t.channel, t.ccOrNote, t.nrpn);
}

std::vector<vlm::desks::Pick> VlmProcessor::getDeskPicks (int slot) const
{
    // Without a pick for the main target the result is empty, even if fan entries would match;
    // otherwise the main pick comes first.
    const auto main = getDeskPick (slot);
    if (! main)
        return {};

    std::vector<vlm::desks::Pick> picks { *main };
    const auto t = mainTargetOf (slot);
    const auto fan = getFan (slot);
    const int desk = getDeskIndex();
    const int channel = getDeskChannel();

    for (int i = 0; i < fan.count; ++i)
    {
        const auto& entry = fan.targets[(size_t) i];
        // Each entry's kind follows its own number: with a 14-bit main CC of 20, an entry numbered
        // 40 is looked up as a plain CC.
        const auto kind = (vlm::SlotMessage) searchedKind (t.kind, entry.number);
        // Entries without a match are passed over, so a position in the result is not a position
        // in the fan.
        if (auto pick = vlm::desks::findPick (desk, channel, kind, t.channel, entry.number, entry.second))
            picks.push_back (*pick);
    }
    return picks;
}

juce::String VlmProcessor::getDeskLabel (int slot) const
{
    const auto* desk = deskAt (getDeskIndex());
    if (desk == nullptr)
        return {};

    const auto valid = [desk] (const vlm::desks::Pick& p) { return vlm::desks::isValid (*desk, p); };

    if (getFanSize (clampedSlot (slot)) > 0)
    {
        // One pick that is not valid on this desk leaves the whole label empty.
        const auto picks = getDeskPicks (slot);
        if (picks.empty() || ! std::all_of (picks.begin(), picks.end(), valid))
            return {};
        return juce::String::fromUTF8 (vlm::desks::labelOfMany (*desk, picks).c_str());
    }

    const auto pick = getDeskPick (slot);
    if (! pick || ! valid (*pick))
        return {};
    return juce::String::fromUTF8 (vlm::desks::labelOf (*desk, *pick).c_str());
}

juce::String VlmProcessor::getFanLabel (int slot) const
{
    const int s = clampedSlot (slot);
    if (getFanSize (s) <= 0)
        return {};

    // The console's wording comes first; the label built from the numbers is used only when that
    // is empty.
    if (auto label = getDeskLabel (s); label.isNotEmpty())
        return label;

    const auto t = mainTargetOf (s);
    return vlm::fanLabelOf (searchedKind (t.kind, t.ccOrNote), t.ccOrNote, t.nrpn, getFan (s));
}
