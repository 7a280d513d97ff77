#include "processor/VlmProcessor.h"

#include "consoles/DeskTable.h"
#include "presets/Drawing.h"
#include "presets/LibraryIds.h"
#include "presets/VarNumbers.h"
#include "engine/TempoCurves.h"
#include "model/Parameters.h"
#include "model/VlmLog.h"
#include "state/BlobCheck.h"
#include "state/StateTree.h"
#include "state/TreeReader.h"
#include "state/TreeWriter.h"

#include <bitset>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// The host's state restore: strict checks of the bytes, migration of older versions, and the
// rebuilding of everything the copy keeps beside its parameters. A blob that fails any check
// changes nothing and leaves one log line; bad values inside an accepted tree are repaired.

namespace
{
constexpr int kMaxDeskIdLength = 32;
constexpr int kMaxPlaceLength = 200;
constexpr int kMaxNameLength = 40;

bool isSlot (int slot) noexcept
{
    return slot >= 0 && slot < vlm::kMaxSlots;
}

/** The checks a host blob must pass before anything of it is applied. `exactLength` is above 0
    when the reader proved that the tree writes back as exactly that many of the bytes. */
bool isAcceptable (const juce::ValueTree& tree, const void* data, size_t size, size_t exactLength)
{
    if (! tree.isValid() || ! tree.hasType (vlm::state::kStateType) || ! tree.hasProperty (vlm::state::kSchemaKey))
        return false;

    // The tree must be exactly what the bytes say: a reader that skipped or repaired something
    // would apply a state nobody saved. A tree the reader proved exact need not be written.
    if (exactLength == 0 && ! fwk::params::writesPrefixOf (tree, data, size))
        return false;

    const auto version = (double) tree.getProperty (vlm::state::kSchemaKey, 1);
    if (! std::isfinite (version))
        return false;

    if (version >= 2.0)
    {
        const auto slots = tree.getChildWithName (vlm::state::kSlotsType);
        if (! slots.isValid() || ! slots.hasProperty ("count"))
            return false;
        const auto count = (double) slots.getProperty ("count");
        if (! std::isfinite (count) || (double) slots.getNumChildren() < count)
            return false;
    }
    return true;
}

/** The plain value a parameter plays: a held one's snapped value, else its own. */
float playedOf (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* held = dynamic_cast<const fwk::params::HeldFloat*> (&parameter))
        return held->get();
    return parameter.getValue();
}

/** A console id that this version does not list is kept only when it looks like an id. */
juce::String keptDeskId (const juce::String& text)
{
    if (text.length() > kMaxDeskIdLength || ! text.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789-"))
        return {};
    return text;
}

} // namespace

//==============================================================================
void VlmProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const std::lock_guard<std::recursive_mutex> lock (stateLock);
    bool applied = false;
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, 0, vlm::kMaxSlots - 1);

        // The structure is walked before the framework's reader sees the bytes: the reader
        // trusts every count it reads.
        const auto size = (size_t) std::max (sizeInBytes, 0);
        if (appliedState.isUnchangedFrom (data, size, getParameters(), slotChangeCount()))
        {
            // The bytes of the last restore, into a copy that has not changed since: the tree,
            // the parameters and the slot data already are what they give. The rest of what a
            // restore does (sessions, undo, tokens, settings, voices) is done all the same.
            syncFromState (true);
            takeSavedNames();
            stateReplaced.store (true, std::memory_order_release);
            appliedState.rememberSlotChanges (slotChangeCount());
            applied = true;
        }
        else if (data != nullptr && fwk::params::isReadableTree (data, size))
        {
            size_t exactLength = 0;
            auto tree = fwk::params::readTree (data, size, exactLength);
            if (isAcceptable (tree, data, size, exactLength))
            {
                // A parameter the blob does not name takes its default, so that one blob always
                // gives the same copy, whatever the copy held before.
                static const juce::Identifier kParamType ("PARAM"), kIdKey ("id"),
                    kHostValue (vlm::state::kHostValueKey);
                std::vector<bool> named ((size_t) getParameters().size(), false);
                // What the host held between steps is taken out of the tree: the parameter state
                // keeps only the values the copy plays, and presets never carry the host's.
                std::vector<float> hostValues ((size_t) getParameters().size(),
                                               std::numeric_limits<float>::quiet_NaN());
                for (auto child : tree)
                    if (child.hasType (kParamType))
                        if (auto* p = parameterWithId (child.getProperty (kIdKey).toString()))
                        {
                            named[(size_t) p->getParameterIndex()] = true;
                            if (const auto* held = child.getPropertyPointer (kHostValue))
                            {
                                if (held->isDouble() || held->isInt() || held->isInt64())
                                    hostValues[(size_t) p->getParameterIndex()] = (float) (double) *held;
                                child.removeProperty (kHostValue, nullptr);
                            }
                        }

                for (auto* p : getParameters())
                {
                    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
                    if (ranged == nullptr || named[(size_t) p->getParameterIndex()])
                        continue;
                    juce::ValueTree param ("PARAM");
                    param.setProperty ("id", ranged->paramID, nullptr);
                    param.setProperty ("value", (double) ranged->convertFrom0to1 (ranged->getDefaultValue()), nullptr);
                    tree.appendChild (param, nullptr);
                }

                // The parameter state tells the host each value it changes as the snapped one;
                // those parameters are told again below, once they hold the host's value.
                std::vector<std::pair<float, float>> before; // played, read by the host
                before.reserve ((size_t) getParameters().size());
                for (auto* p : getParameters())
                    before.emplace_back (playedOf (*p), p->getValue());

                applied = fwk::params::applyStateTree (treeState, tree, vlm::state::kSchemaVersion, migrateState);
                if (applied)
                {
                    // Every parameter reads for the host what it read when saved: the held
                    // value where the save kept one that fits the restored value, else the
                    // restored value itself (also where the parameter state left one unchanged
                    // that the host held between steps before).
                    for (auto* p : getParameters())
                        if (auto* held = dynamic_cast<fwk::params::HeldFloat*> (p))
                            held->holdRestored (hostValues[(size_t) p->getParameterIndex()]);

                    // A wrapper hands what the copy tells to the host, some of it later, on its
                    // own timer: the last word on a restored parameter held between steps must be
                    // the value the host reads now, not the snapped one the parameter state told.
                    for (auto* p : getParameters())
                    {
                        const auto* held = dynamic_cast<const fwk::params::HeldFloat*> (p);
                        const auto& [played, read] = before[(size_t) p->getParameterIndex()];
                        if (held != nullptr && held->isBetweenSteps() && (held->get() != played || p->getValue() != read))
                            p->sendValueChangedMessageToListeners (p->getValue());
                    }
                    syncFromState();
                    takeSavedNames();
                    stateReplaced.store (true, std::memory_order_release);
                    appliedState.remember (data, size, getParameters(), slotChangeCount());
                }
            }
        }
    }

    if (applied)
        followConcertDesk();
    else
        vlm::log::write ("a saved state of " + juce::String (std::max (sizeInBytes, 0)) + " bytes couldn't be read");
}

void VlmProcessor::migrateState (juce::ValueTree& tree, int version)
{
    if (version > 1)
        return;

    auto slots = tree.getChildWithName (vlm::state::kSlotsType);
    if (! slots.isValid())
    {
        slots = juce::ValueTree (vlm::state::kSlotsType);
        tree.appendChild (slots, nullptr);
    }
    if (! slots.hasProperty ("count"))
        slots.setProperty ("count", 16, nullptr);
}

void VlmProcessor::syncFromState (bool slotDataUnchanged)
{
    using vlm::presets::intOf;
    const auto& root = treeState.state;
    const auto slots = root.getChildWithName (vlm::state::kSlotsType);

    slotCount.store (juce::jlimit (1, vlm::kMaxSlots, intOf (slots, "count", 16)), std::memory_order_release);
    slotWriters.countParamWrite();

    outputLocked.store (vlm::presets::boolOf (root, "vlmLockOutput", false));
    thruLocked.store (vlm::presets::boolOf (root, "vlmLockThru", false));
    editorZoom.store ((float) (double) root.getProperty ("vlmEditorZoom", 0.0));
    keyReleasedAction.store (juce::jlimit (0, 2, intOf (root, "vlmNoteOff", 0)));
    keyPressedAgainAction.store (juce::jlimit (0, 2, intOf (root, "vlmPressAgain", 0)));

    storeOutputPort (vlm::state::readPortProps (root, vlm::presets::kOutputPortProps));

    {
        const auto text = root.getProperty ("vlmDesk").toString();
        const auto index = vlm::desks::deskIndexOf (text.toStdString());
        const auto channel = intOf (root, "vlmDeskChannel", 1);
        const auto lastChannel = index >= 0 ? vlm::desks::kDesks[(size_t) index].lastChannel : 16;
        const auto port = vlm::state::readPortProps (root, vlm::presets::kDeskPortProps);

        vlm::concert::DeskChoice offer;
        offer.desk = index >= 0 ? juce::String (vlm::desks::kDesks[(size_t) index].id) : keptDeskId (text);
        offer.channel = channel <= 0 ? 1 : std::min (channel, (int) lastChannel);
        offer.port = port.name;
        offer.portId = port.id;
        vlm::concert::offerDesk (offer);

        deskIndex.store (index);
        deskChannel.store (offer.channel);
    }

    bool droppedId = false;
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        undoSessions.stateReplaced();

        // The id names a file of the library, so only the library's own form is kept.
        presetId = root.getProperty ("vlmPresetId").toString();
        presetName = root.getProperty ("vlmPresetName").toString();
        droppedId = presetId.isNotEmpty() && ! vlm::presets::isLibraryId (presetId);
        if (droppedId)
            presetId = presetName = {};

        static const juce::Identifier kIndex ("index"), kName ("name");

        // A slot that a child names gets its tempo curve and range from that child below, which
        // replaces whatever the reset would have put; leaving its curve alone until then lets
        // the store see that an unchanged curve keeps its time map.
        std::bitset<vlm::kMaxSlots> named;
        if (! slotDataUnchanged)
            for (const auto& child : slots)
                if (const auto slot = intOf (child, kIndex, -1); isSlot (slot))
                    named.set ((size_t) slot);

        for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
        {
            slotNames.setMark (slot, {});
            slotWriters.setToken (slot, slotWriters.drawToken());
            if (slotDataUnchanged)
                continue;

            slotNames.setName (slot, {});
            slotStore.putFanLocked (slot, vlm::kNoFan);
            putNotesLocked (slot, {});
            slotStore.putDrawnLocked (slot, vlm::kNoDrawing);
            if (! named[(size_t) slot])
            {
                slotStore.putTempoLocked (slot, vlm::kNoDrawing);
                slotStore.putTempoRangeLocked (slot, vlm::kDefaultTempoRange);
            }
        }

        for (const auto& child : slots)
        {
            if (slotDataUnchanged)
                break;

            const auto slot = intOf (child, kIndex, -1);
            if (! isSlot (slot))
                continue;

            slotNames.setName (slot, child.getProperty (kName).toString().substring (0, kMaxNameLength));
            slotStore.putFanLocked (slot, vlm::state::readFan (child));

            const auto notes = vlm::state::readTriggerNotes (child);
            const auto note = juce::jlimit (0, 127, vlm::roundedField (rawValue (slot, vlm::Field::note)));
            putNotesLocked (slot, notes.size() >= 2 && notes.lowest() == note ? notes : vlm::NoteSet {});

            auto drawing = vlm::presets::readDrawing (child);
            vlm::sanitize (drawing);
            if (drawing.size() >= 2)
                slotStore.putDrawnLocked (slot, drawing);

            const auto tempo = vlm::state::readTempo (child);
            slotStore.putTempoLocked (slot, tempo.curve);
            slotStore.putTempoRangeLocked (slot, tempo.range);
        }

        for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
        {
            slotStore.publishFanLocked (slot);
            slotStore.publishDrawnLocked (slot);
            slotStore.publishTempoLocked (slot);
        }
    }

    if (droppedId)
        vlm::log::write ("a saved state's preset id wasn't a library id and was dropped");
    loadRevision.fetch_add (1, std::memory_order_acq_rel);
}

void VlmProcessor::takeSavedNames()
{
    const auto& root = treeState.state;
    const auto place = root.getProperty ("vlmPlace").toString().substring (0, kMaxPlaceLength);
    const auto copyName = root.getProperty ("vlmCopyName").toString().substring (0, kMaxNameLength);

    const std::lock_guard<std::mutex> lock (copyNameLock);
    if (savedNamesTaken)
        return;
    savedNamesTaken = true;
    if (! stripNamed)
        placeName = place;
    if (! copyNamed)
        givenName = copyName;
}

uint64_t VlmProcessor::slotChangeCount() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotStore.changeCountLocked() + slotNames.changeCount();
}
