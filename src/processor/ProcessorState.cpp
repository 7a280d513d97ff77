#include "processor/VlmProcessor.h"

#include "consoles/DeskTable.h"
#include "model/Parameters.h"
#include "platform/HostClock.h"
#include "presets/Drawing.h"
#include "state/SavedSlots.h"
#include "state/StateTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string_view>

// The host's state save: the whole copy as one value tree in the framework's binary form, and
// the counting of the host's saves. The slot part of the tree is shared with presets.

namespace
{
/** Bursts of reads closer than this count as one save by the host. */
constexpr uint64_t kStateReadGapNs = 150'000'000;
constexpr int kReadsPerSave = 8;

const juce::Identifier kParamType ("PARAM");
const juce::Identifier kIdKey ("id");
const juce::Identifier kValueKey ("value");

/** Equal, or apart by no more than float rounding; infinities and NaNs only equal themselves. */
bool nearlyEqual (float a, float b) noexcept
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b || (std::isnan (a) && std::isnan (b));
    const auto difference = std::abs (a - b);
    return difference <= FLT_MIN || difference <= std::max (std::abs (a), std::abs (b)) * FLT_EPSILON;
}
} // namespace

//==============================================================================
void VlmProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    catchUpWithConcert();

    const std::lock_guard<std::recursive_mutex> lock (stateLock);

    // A read that starts soon after the previous one ended belongs to the same burst.
    const auto now = (uint64_t) vlm::hostNowNs();
    if (now - lastStateReadNs < kStateReadGapNs)
    {
        if (++stateReads == kReadsPerSave)
            hostSaves.fetch_add (1);
    }
    else
    {
        stateReads = 1;
    }

    auto tree = copyStateWithoutSlots();
    // A host that set a value between two steps goes on reading its own value while the copy
    // plays the snapped one: the save keeps both, and a restore gives the host's back.
    writeHostValues (tree);

    {
        const std::lock_guard<std::mutex> slots (slotLock);
        tree.setProperty ("vlmPresetId", presetId, nullptr);
        tree.setProperty ("vlmPresetName", presetName, nullptr);
    }

    tree.setProperty ("vlmLockOutput", outputLocked.load(), nullptr);
    tree.setProperty ("vlmLockThru", thruLocked.load(), nullptr);
    if (const auto zoom = editorZoom.load(); zoom > 0.0f)
        tree.setProperty ("vlmEditorZoom", (double) zoom, nullptr);
    tree.setProperty ("vlmNoteOff", (int) keyReleasedAction.load(), nullptr);
    tree.setProperty ("vlmPressAgain", (int) keyPressedAgainAction.load(), nullptr);

    vlm::state::writePortProps (tree, vlm::presets::kOutputPortProps, readOutputPort());
    putDesk (tree);

    {
        const std::lock_guard<std::mutex> names (copyNameLock);
        tree.setProperty ("vlmPlace", placeName, nullptr);
        tree.setProperty ("vlmCopyName", givenName, nullptr);
    }

    // The slot list goes last, written straight from the slot data: the same bytes as a
    // "vlmSlots" tree appended to the copy, without building some 10,000 nodes first.
    fwk::params::saveState (tree, vlm::state::kSchemaVersion, destData,
                            [this] (fwk::params::TreeWriter<fwk::params::ByteSink>& writer)
                            {
                                const auto count = getSlotCount();
                                writer.open (vlm::state::slotListType(), 1);
                                writer.intProperty (vlm::state::slotCountKey(), count);
                                writer.childCount (count);
                                forEachSavedSlot (count, [&writer] (const vlm::state::SavedSlot& slot)
                                                  { vlm::state::writeSlot (writer, slot); });
                            });
    lastStateReadNs = (uint64_t) vlm::hostNowNs();
}

juce::ValueTree VlmProcessor::copyStateWithoutSlots()
{
    // The slot data that a restore read stays in the parameter state's tree, but a save writes
    // the slots afresh: copying the old subtree only to throw it away is most of a full copy's
    // nodes. It is taken out while the framework copies the tree and put back in its place; the
    // removal and return are no change of the state, so the record of the last restore does not
    // count them.
    auto& state = treeState.state;
    const auto at = state.indexOf (state.getChildWithName (vlm::state::kSlotsType));
    juce::ValueTree slots;
    if (at >= 0)
    {
        const vlm::state::AppliedState::OwnTreeChanges own (appliedState);
        slots = state.getChild (at);
        state.removeChild (at, nullptr);
    }

    auto tree = treeState.copyState();

    if (at >= 0)
    {
        const vlm::state::AppliedState::OwnTreeChanges own (appliedState);
        state.addChild (slots, at, nullptr);
    }

    writeLiveValues (tree);
    return tree;
}

void VlmProcessor::writeLiveValues (juce::ValueTree& tree) const
{
    // Quiet writes change the parameter objects without telling their listeners, so the
    // parameter state's copy of its tree can hold older values; the objects hold the truth.
    for (auto child : tree)
    {
        if (! child.hasType (kParamType))
            continue;
        auto* parameter = parameterWithId (child.getProperty (kIdKey).toString());
        if (parameter == nullptr)
            continue;

        const auto live = parameter->convertFrom0to1 (parameter->getValue());
        const auto stored = (float) (double) child.getProperty (kValueKey);
        if (! nearlyEqual (live, stored))
            child.setProperty (kValueKey, (double) live, nullptr);
    }
}

void VlmProcessor::writeHostValues (juce::ValueTree& tree) const
{
    // Most saves find every value on its step: the tree is walked only when one is not.
    const auto between = [] (const juce::AudioProcessorParameter* parameter)
    {
        const auto* held = dynamic_cast<const fwk::params::HeldFloat*> (parameter);
        return held != nullptr && held->isBetweenSteps();
    };
    const auto& parameters = getParameters();
    if (std::none_of (parameters.begin(), parameters.end(), between))
        return;

    static const juce::Identifier kHostValue (vlm::state::kHostValueKey);
    for (auto child : tree)
    {
        if (! child.hasType (kParamType))
            continue;
        auto* parameter = parameterWithId (child.getProperty (kIdKey).toString());
        if (parameter == nullptr || ! between (parameter))
            continue;
        child.setProperty (kHostValue, (double) parameter->getValue(), nullptr);
    }
}

juce::RangedAudioParameter* VlmProcessor::parameterWithId (const juce::String& id) const
{
    // Slot parameters are "s" + slot number + "_" + field: read straight off the id instead of
    // searching the parameter state's table of 4,098 texts. The answer is checked against the
    // parameter's own id, and anything else is looked up the slow way.
    const auto* text = id.toRawUTF8();
    if (text[0] == 's')
    {
        int number = 0;
        auto* c = text + 1;
        while (*c >= '0' && *c <= '9' && number <= vlm::kMaxSlots)
            number = number * 10 + (*c++ - '0');
        if (*c == '_' && number >= 1 && number <= vlm::kMaxSlots)
        {
            // Lengths first: most fields are told apart by them, without a call per field.
            static constexpr auto kFields = []
            {
                std::array<std::string_view, vlm::kFieldIds.size()> views {};
                for (size_t f = 0; f < views.size(); ++f)
                    views[f] = vlm::kFieldIds[f];
                return views;
            }();
            const std::string_view field (c + 1);
            for (size_t f = 0; f < kFields.size(); ++f)
            {
                if (field == kFields[f])
                {
                    // The parameter's id is plain ASCII: equal bytes are the equal id.
                    auto* parameter = slotParams[(size_t) number - 1][f];
                    if (parameter != nullptr && std::strcmp (parameter->paramID.toRawUTF8(), text) == 0)
                        return parameter;
                    break;
                }
            }
        }
    }
    if (outputParam != nullptr && outputParam->paramID == id)
        return outputParam;
    if (thruParam != nullptr && thruParam->paramID == id)
        return thruParam;
    return treeState.getParameter (id);
}

juce::ValueTree VlmProcessor::slotsToTree() const
{
    juce::ValueTree slots (vlm::state::kSlotsType);
    fillSlotsTree (slots);
    return slots;
}

void VlmProcessor::fillSlotsTree (juce::ValueTree& slots) const
{
    const auto count = getSlotCount();
    slots.setProperty (vlm::state::slotCountKey(), count, nullptr);
    forEachSavedSlot (count, [&slots] (const vlm::state::SavedSlot& slot) { vlm::state::appendSlot (slots, slot); });
}

void VlmProcessor::forEachSavedSlot (int count, const std::function<void (const vlm::state::SavedSlot&)>& visit) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    vlm::state::SavedSlot slot;
    for (int i = 0; i < count; ++i)
    {
        slot.index = i;
        slot.name = slotNames.name (i);

        const auto& fan = slotStore.fanOf (i);
        slot.hasFan = fan.count > 0;
        slot.fan = slot.hasFan ? vlm::state::fanText (fan) : juce::String();

        // Only a set that really plays is saved: one whose lowest note is the Trigger Note.
        const auto note = juce::jlimit (0, 127, vlm::roundedField (rawValue (i, vlm::Field::note)));
        const auto& notes = slotStore.notesOf (i);
        slot.hasNotes = notes.size() >= 2 && notes.lowest() == note;
        slot.notes = slot.hasNotes ? vlm::state::notesText (notes) : juce::String();

        slot.drawing = &slotStore.drawnOf (i);

        const auto& tempo = slotStore.tempoOf (i);
        const bool moves = vlm::state::movesTempo (tempo);
        slot.tempo = moves ? &tempo : nullptr;
        slot.tempoRange = moves ? slotStore.tempoRangeOf (i) : vlm::TempoRange {};

        visit (slot);
    }
}

void VlmProcessor::putDesk (juce::ValueTree& tree) const
{
    const auto index = deskIndex.load();
    juce::String id;
    if (index >= 0 && index < vlm::desks::kNumDesks)
    {
        id = vlm::desks::kDesks[(size_t) index].id;
    }
    else
    {
        // A console this version does not know is kept as it came.
        const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
        id = vlm::concert::deskChoice.desk;
    }
    tree.setProperty ("vlmDesk", id, nullptr);
    tree.setProperty ("vlmDeskChannel", (int) deskChannel.load(), nullptr);

    vlm::state::StoredPort port;
    {
        const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
        port = { vlm::concert::deskChoice.port, vlm::concert::deskChoice.portId };
    }
    if (port.name.isEmpty())
        port.id = 0;
    vlm::state::writePortProps (tree, vlm::presets::kDeskPortProps, port);
}

vlm::state::StoredPort VlmProcessor::readOutputPort() const
{
    const std::lock_guard<std::mutex> lock (portRefLock);
    return { outputRef.name, outputRef.uniqueId };
}

void VlmProcessor::storeOutputPort (const vlm::state::StoredPort& port)
{
    const std::lock_guard<std::mutex> lock (portRefLock);
    outputRef = { port.name, port.name.isEmpty() ? 0 : port.id };
}
