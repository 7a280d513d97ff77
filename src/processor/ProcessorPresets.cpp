/*
 * Moves presets and automations in and out of the live copy and tells whether the copy still
 * matches a preset. Loading unwraps the preset's state, strips what belongs to the copy, fills in
 * whatever the tree leaves out and applies the result in one write bracket over the slots. The
 * comparison works apart from that: contentsOf decodes a preset into plain values without touching
 * live state, and holds checks those against the copy. Both paths use the same defaults and skip
 * locked parameters, so a freshly loaded preset can compare as equal. stateLock covers whole-state
 * work, while slotLock guards the names, drawings and preset mark.
 */
#include "processor/VlmProcessor.h"

#include "engine/TempoMap.h"
#include "presets/Drawing.h"
#include "presets/PresetMeta.h"
#include "presets/VarNumbers.h"
#include "model/Parameters.h"
#include "engine/TempoCurves.h"
#include "model/ValueTexts.h"
#include "state/StateTree.h"

#include <cmath>

// Presets and automations applied to a copy: a preset is the copy's state without what belongs
// to its place in the concert; an automation is one slot's curve with its time settings.

namespace
{
using vlm::Field;

/** The root properties that never travel with a preset, in the order they are removed. */
constexpr std::array<const char*, 14> kCopyKeys {
    "vlmPresetId",   "vlmPresetName",     "vlmLockOutput", "vlmLockThru",    "vlmEditorZoom",
    "vlmNoteOff",    "vlmPressAgain",     "vlmDesk",       "vlmDeskChannel", "vlmDeskPort",
    "vlmDeskPortId", "vlmDeskPortIdName", "vlmPlace",      "vlmCopyName",
};

constexpr float kTolerance = 0.0001f;

bool isSlot (int slot) noexcept
{
    return slot >= 0 && slot < vlm::kMaxSlots;
}

void removeCopyKeys (juce::ValueTree& tree)
{
    for (const auto* key : kCopyKeys)
        tree.removeProperty (key, nullptr);
}

/** Apart by more than max(|target|, 1) x 0.0001; a NaN on either side is always apart. */
bool differs (float live, float target) noexcept
{
    // Comparisons with NaN are false, so without this test a NaN would pass for equal below.
    if (std::isnan (live) || std::isnan (target))
        return true;
    // The limit grows with the target: 0.01 for a target of 100, but still 0.0001 for a target of
    // 0.5 or 0.
    return std::abs (live - target) > std::max (std::abs (target), 1.0f) * kTolerance;
}

/** The state tree inside a preset file tree, or an invalid tree when it holds no preset. */
juce::ValueTree presetTreeOf (const juce::ValueTree& wrapper)
{
    if (! wrapper.isValid())
        return {};
    const auto content = wrapper.getChild (0);
    if (content.hasType ("vlmAutomation"))
        return {};
    // A missing version reads as 1 here and so passes; it is stamped as current further down.
    if (vlm::presets::intOf (content, vlm::state::kSchemaKey, 1) >= 4)
        return {};

    // The content is copied into a fresh tree of the state type, so the caller's wrapper stays
    // unchanged when keys are removed or parameters added later.
    juce::ValueTree tree (vlm::state::kStateType);
    if (content.isValid())
        tree.copyPropertiesAndChildrenFrom (content, nullptr);

    // Preset content without a version is taken as current, unlike a host blob.
    if (! tree.hasProperty (vlm::state::kSchemaKey))
        tree.setProperty (vlm::state::kSchemaKey, vlm::state::kSchemaVersion, nullptr);
    removeCopyKeys (tree);
    return tree;
}

/** "s" + slot number 1..256 + "_" + a field id. */
bool slotFieldOf (const juce::String& id, int& slot, int& field)
{
    // The first underscore ends the slot number, and a position below 2 means there are no digits.
    // "s12_" plus a known field id gives slot 11; "s0_" and "s257_" parse but fail the range test
    // at the end. Use slot and field only when the result is true, since they may have been
    // written before that test.
    const auto underscore = id.indexOfChar ('_');
    if (! id.startsWith ("s") || underscore < 2)
        return false;
    const auto digits = id.substring (1, underscore);
    if (! digits.containsOnly ("0123456789") || digits.length() > 3)
        return false;
    const auto rest = id.substring (underscore + 1);
    for (int f = 0; f < vlm::kNumFields; ++f)
    {
        if (rest == vlm::kFieldIds[(size_t) f])
        {
            slot = digits.getIntValue() - 1;
            field = f;
            return isSlot (slot);
        }
    }
    return false;
}

float plainDefault (const juce::RangedAudioParameter& parameter)
{
    // JUCE keeps a parameter's default as 0..1, while the tree's "value" is in plain units.
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

/** The value a parameter would hold after loading the child's "value". */
float heldValue (const juce::RangedAudioParameter& parameter, const juce::ValueTree& child)
{
    // Going to 0..1 and back applies the parameter's own range and step. Without it, a stored
    // number between two steps would never match the value the live parameter settles on.
    const auto v = (float) (double) child.getProperty ("value", plainDefault (parameter));
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (v));
}

juce::ValueTree paramChild (const juce::String& id, float plain)
{
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", id, nullptr);
    child.setProperty ("value", (double) plain, nullptr);
    return child;
}

/** Rounded Message 6, CC Number 127, Curve 0..3, Start Value 0..63 and End Value 0..7. */
bool holdsProgramChange (float msg, float cc, float curve, float start, float end) noexcept
{
    const auto r = [] (float v) { return vlm::roundedField (v); };
    return r (msg) == 6 && r (cc) == 127 && r (curve) >= 0 && r (curve) <= 3 && r (start) >= 0 && r (start) <= 63 &&
           r (end) >= 0 && r (end) <= 7;
}

/** The effective trigger set of a stored set and a Trigger Note (none outside 0..127). */
vlm::NoteSet effectiveNotes (const vlm::NoteSet& stored, int note) noexcept
{
    if (note < 0 || note > 127)
        return {};
    // A stored set counts only with two or more notes whose lowest is the Trigger Note. The set
    // {60, 64} with note 60 stays whole; with note 62 it is ignored and the result is {62}.
    return stored.size() >= 2 && stored.lowest() == note ? stored : vlm::NoteSet::of (note);
}

/** A tempo curve as compared: the empty curve unless it moves the tempo. */
const vlm::DrawnClip& comparedTempo (const vlm::DrawnClip& curve) noexcept
{
    // This lets a slot with no tempo curve compare equal to one that stores a curve without
    // effect.
    return vlm::state::movesTempo (curve) ? curve : vlm::kNoDrawing;
}

bool sameFan (const vlm::Fan& a, const vlm::Fan& b) noexcept
{
    if (a.count != b.count)
        return false;
    // The count is limited so that a bad value cannot index past the targets array. Targets are
    // compared in order, so the same ones in another order count as different.
    const auto n = juce::jlimit (0, vlm::Fan::kMaxTargets, (int) a.count);
    for (int i = 0; i < n; ++i)
        if (! (a.targets[(size_t) i] == b.targets[(size_t) i]))
            return false;
    return true;
}

std::vector<vlm::DrawnPoint> pointsOf (const vlm::DrawnClip& clip)
{
    return { clip.points.begin(), clip.points.begin() + (std::ptrdiff_t) clip.size() };
}
} // namespace

//==============================================================================
juce::ValueTree VlmProcessor::presetState()
{
    const std::lock_guard<std::recursive_mutex> lock (stateLock);
    auto tree = copyStateWithoutSlots();
    tree.appendChild (slotsToTree(), nullptr);
    removeCopyKeys (tree);
    vlm::state::writePortProps (tree, vlm::presets::kOutputPortProps, readOutputPort());
    // Without a version, presetTreeOf later takes this content as current.
    tree.removeProperty (vlm::state::kSchemaKey, nullptr);
    return tree;
}

// A ValueTree is a shared handle, so the edits below change the caller's tree too; loadPreset
// passes a private copy. Returns false when the tree was not applied.
bool VlmProcessor::applyState (juce::ValueTree tree)
{
    const bool keepOutput = outputLocked.load();
    const bool keepThru = thruLocked.load();

    // One flag for each slot and field, at slot * kNumFields + field, marks what the tree names.
    std::vector<bool> present ((size_t) (vlm::kMaxSlots * vlm::kNumFields), false);
    bool hasOutput = false, hasThru = false;
    // The loop runs backwards because removing a child shifts the indexes of those after it.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (! child.hasType ("PARAM"))
            continue;
        const auto id = child.getProperty ("id").toString();
        int slot = 0, field = 0;
        if ((id == "output" && keepOutput) || (id == "thru" && keepThru))
            tree.removeChild (i, nullptr);
        else if (id == "output")
            hasOutput = true;
        else if (id == "thru")
            hasThru = true;
        else if (slotFieldOf (id, slot, field))
            present[(size_t) (slot * vlm::kNumFields + field)] = true;
    }

    // A parameter the preset does not name takes its default, not the copy's current value.
    for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
        for (int f = 0; f < vlm::kNumFields; ++f)
            if (! present[(size_t) (slot * vlm::kNumFields + f)])
                if (auto* parameter = slotParams[(size_t) slot][(size_t) f])
                    tree.appendChild (paramChild (parameter->paramID, plainDefault (*parameter)), nullptr);

    // A locked parameter gets its live value in place of the child removed above, a missing one
    // gets its default, and one the tree names is left alone.
    for (auto [parameter, keep, has] :
         { std::tuple (outputParam, keepOutput, hasOutput), std::tuple (thruParam, keepThru, hasThru) })
    {
        if (parameter == nullptr)
            continue;
        if (keep)
            tree.appendChild (paramChild (parameter->paramID, parameter->convertFrom0to1 (parameter->getValue())),
                              nullptr);
        else if (! has)
            tree.appendChild (paramChild (parameter->paramID, plainDefault (*parameter)), nullptr);
    }

    // The port belongs to the output lock: the preset's port is replaced by the copy's own when
    // the output is kept.
    if (keepOutput)
        vlm::state::writePortProps (tree, vlm::presets::kOutputPortProps, readOutputPort());

    // What the copy keeps is written into the tree, since the application reads it back.
    tree.setProperty ("vlmLockOutput", keepOutput, nullptr);
    tree.setProperty ("vlmLockThru", keepThru, nullptr);
    if (const auto zoom = editorZoom.load(); zoom > 0.0f)
        tree.setProperty ("vlmEditorZoom", (double) zoom, nullptr);
    tree.setProperty ("vlmNoteOff", (int) keyReleasedAction.load(), nullptr);
    tree.setProperty ("vlmPressAgain", (int) keyPressedAgainAction.load(), nullptr);
    catchUpWithConcert();
    putDesk (tree);

    const std::lock_guard<std::recursive_mutex> lock (stateLock);
    bool applied = false;
    {
        // The bracket covers all slots, since any of them may change. While slots are being
        // written, playKey puts new keys off to a later block. The inner scope closes the bracket
        // before the desk is followed, though stateLock is still held there.
        const vlm::SlotWriters::Bracket bracket (slotWriters, 0, vlm::kMaxSlots - 1);
        applied = fwk::params::applyStateTree (treeState, tree, vlm::state::kSchemaVersion, migrateState);
        if (applied)
        {
            syncFromState();
            // The release order lets a thread that sees this flag through an acquire load also see
            // the state written before it.
            stateReplaced.store (true, std::memory_order_release);
        }
    }
    if (applied)
        followConcertDesk();
    return applied;
}

bool VlmProcessor::loadPreset (const juce::ValueTree& wrapper, const juce::String& id)
{
    const auto tree = presetTreeOf (wrapper);
    // The id and name are set only after the state was applied, so a refused preset leaves the old
    // mark in place.
    if (! tree.isValid() || ! applyState (tree))
        return false;

    const auto meta = fwk::params::preset::metaOf (wrapper);
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        presetId = id;
        presetName = meta.name;
    }
    markStateChanged();
    return true;
}

void VlmProcessor::setPresetMark (const juce::String& id, const juce::String& name)
{
    {
        // Both fields change under one lock, so that another thread holding it cannot see a new id
        // beside an old name.
        const std::lock_guard<std::mutex> lock (slotLock);
        presetId = id;
        presetName = name;
    }
    markStateChanged();
}

juce::String VlmProcessor::getPresetId() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return presetId;
}

//==============================================================================
std::unique_ptr<VlmProcessor::Contents> VlmProcessor::contentsOf (const juce::ValueTree& wrapper) const
{
    auto tree = presetTreeOf (wrapper);
    if (! tree.isValid())
        return {};

    // Migration works on the private copy from presetTreeOf, so older presets are compared in
    // today's form without being rewritten.
    if (const auto v = vlm::presets::intOf (tree, vlm::state::kSchemaKey, 1); v <= 2)
        migrateState (tree, v);

    auto contents = std::make_unique<Contents>();
    const auto slots = tree.getChildWithName (vlm::state::kSlotsType);
    // A preset without a slot count is read as having 16, and the count is kept to at least 1.
    const auto count = juce::jlimit (1, vlm::kMaxSlots, vlm::presets::intOf (slots, "count", 16));
    contents->count = count;

    // Every value starts at its default and the tree's children then overwrite it, which mirrors
    // how applyState fills in parameters a preset does not name.
    contents->values.resize ((size_t) (count * vlm::kNumFields));
    for (int slot = 0; slot < count; ++slot)
        for (int f = 0; f < vlm::kNumFields; ++f)
            contents->values[(size_t) (slot * vlm::kNumFields + f)] =
                plainDefault (*slotParams[(size_t) slot][(size_t) f]);
    contents->output = plainDefault (*outputParam);
    contents->thru = plainDefault (*thruParam);
    contents->names.resize ((size_t) count);
    contents->drawings.resize ((size_t) count);
    contents->tempos.resize ((size_t) count);
    contents->fans.resize ((size_t) count);
    contents->notes.resize ((size_t) count);

    for (const auto& child : tree)
    {
        if (! child.hasType ("PARAM"))
            continue;
        const auto id = child.getProperty ("id").toString();
        int slot = 0, field = 0;
        // Parameters of slots past the count are dropped here, as the vectors only hold count
        // slots.
        if (slotFieldOf (id, slot, field) && slot < count)
            contents->values[(size_t) (slot * vlm::kNumFields + field)] =
                heldValue (*slotParams[(size_t) slot][(size_t) field], child);
        else if (id == "output")
            contents->output = heldValue (*outputParam, child);
        else if (id == "thru")
            contents->thru = heldValue (*thruParam, child);
    }

    const auto port = vlm::state::readPortProps (tree, vlm::presets::kOutputPortProps);
    contents->portName = port.name;
    contents->portId = port.id;

    for (const auto& child : slots)
    {
        // A child without an index reads as -1 and is skipped. If two children share an index, the
        // later one replaces the name, tempo, fan and notes.
        const auto index = vlm::presets::intOf (child, "index", -1);
        if (index < 0 || index >= count)
            continue;
        const auto at = (size_t) index;
        contents->names[at] = child.getProperty ("name").toString().substring (0, 40);
        auto drawing = vlm::presets::readDrawing (child);
        vlm::sanitize (drawing);
        // A curve needs two points; with fewer, the slot's entry stays as it was.
        if (drawing.size() >= 2)
            contents->drawings[at] = drawing;
        contents->tempos[at] = vlm::state::readTempo (child).curve;
        contents->fans[at] = vlm::state::readFan (child);
        contents->notes[at] = vlm::state::readTriggerNotes (child);
    }
    return contents;
}

// True when loading the preset would leave the copy's compared content as it is. Slot counts must
// match exactly, and the size test guards the indexing that follows.
bool VlmProcessor::holds (const Contents& contents) const
{
    const auto count = contents.count;
    if (getSlotCount() != count || contents.values.size() < (size_t) (count * vlm::kNumFields))
        return false;

    for (int slot = 0; slot < count; ++slot)
        for (int f = 0; f < vlm::kNumFields; ++f)
            if (differs (rawValue (slot, (Field) f), contents.values[(size_t) (slot * vlm::kNumFields + f)]))
                return false;

    // Loading cannot change a locked output or thru, so a difference there does not count; the
    // port follows the output lock.
    const bool keepOutput = outputLocked.load();
    if (! keepOutput && differs (outputValue->load(), contents.output))
        return false;
    if (! thruLocked.load() && differs (thruValue->load(), contents.thru))
        return false;
    if (! keepOutput)
    {
        const auto port = readOutputPort();
        if (port.name != contents.portName || port.id != contents.portId)
            return false;
    }

    const std::lock_guard<std::mutex> lock (slotLock);
    for (int slot = 0; slot < count; ++slot)
    {
        const auto at = (size_t) slot;
        if (slotNames.name (slot) != contents.names[at] || ! sameFan (slotStore.fanOf (slot), contents.fans[at]))
            return false;

        // Both sides are reduced to the notes in effect, so a leftover set that no longer fits its
        // Trigger Note makes no difference.
        const auto liveNote = juce::jlimit (0, 127, vlm::roundedField (rawValue (slot, Field::note)));
        const auto heldNote = vlm::roundedField (contents.values[at * vlm::kNumFields + (size_t) Field::note]);
        if (effectiveNotes (slotStore.notesOf (slot), liveNote) != effectiveNotes (contents.notes[at], heldNote))
            return false;

        if (! (slotStore.drawnOf (slot) == contents.drawings[at]))
            return false;
        if (! (comparedTempo (slotStore.tempoOf (slot)) == comparedTempo (contents.tempos[at])))
            return false;
    }
    return true;
}

//==============================================================================
vlm::presets::Automation VlmProcessor::getAutomation (int slot) const
{
    // An out-of-range slot is moved to the nearest valid one here, whereas loadAutomation refuses
    // it.
    const auto s = juce::jlimit (0, vlm::kMaxSlots - 1, slot);
    vlm::presets::Automation automation;
    automation.mode = (uint8_t) juce::jlimit (0, 2, vlm::roundedField (rawValue (s, Field::mode)));
    automation.duration = rawValue (s, Field::len);
    automation.signature = juce::jlimit (0, vlm::kNumSignatures - 1, vlm::roundedField (rawValue (s, Field::sig)));

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        // A drawing with at least two points wins whatever the Curve parameter says, and it is
        // copied while the lock is held.
        if (slotStore.drawnOf (s).size() >= 2)
        {
            automation.clip = slotStore.drawnOf (s);
            return automation;
        }
    }

    // Without a drawing the slot's plain ramp is the automation's curve.
    const auto curve = rawValue (s, Field::curve);
    const auto start = rawValue (s, Field::start), end = rawValue (s, Field::end);
    const bool program = holdsProgramChange (rawValue (s, Field::msg), rawValue (s, Field::cc), curve, start, end);
    const auto shape = vlm::roundedField (curve);

    auto& clip = automation.clip;
    // The ramp becomes two points: Start 20, End 90 and Curve 2 give value 20 with shape 2, then
    // value 90 at x = 1. A curve outside 0..3 becomes shape 0. In a program change Start and End
    // are not ramp ends, so a plain 0 to 127 line is given instead.
    clip.points[0].value = program ? 0.0f : (float) vlm::roundedField (start);
    clip.points[0].shape = (uint8_t) (! program && shape >= 0 && shape <= 3 ? shape : 0);
    clip.points[1].x = 1.0f;
    clip.points[1].value = program ? 127.0f : (float) vlm::roundedField (end);
    clip.count = 2;
    return automation;
}

// Replaces the slot's drawing and time settings as one undo step. A null tempo keeps the slot's
// tempo curve. Returns false for a bad slot and also when nothing would change.
bool VlmProcessor::loadAutomation (int slot, const vlm::presets::Automation& automation, const vlm::DrawnClip* tempo)
{
    if (! isSlot (slot))
        return false;

    auto drawing = automation.clip;
    vlm::sanitize (drawing);

    const auto now = lengthSettingsOf (slot);
    // This is judged from the slot's present values. Writing Curve 4 to such a slot would break
    // the 0..3 condition in holdsProgramChange, and it would stop counting as a program change.
    const bool program = holdsProgramChange (rawValue (slot, Field::msg), rawValue (slot, Field::cc), now.curve,
                                             rawValue (slot, Field::start), rawValue (slot, Field::end));
    // A program change is stored with a plain curve; the drawing is kept all the same.
    const LengthSettings next { (float) automation.mode, automation.duration, (float) automation.signature,
                                program ? 0.0f : 4.0f };

    beginStep ("Load Automation");
    {
        // A unique_lock is used so that the early return can let go of the mutex before it ends
        // the step.
        std::unique_lock<std::mutex> lock (slotLock);
        const auto oldDrawing = slotStore.drawnOf (slot);
        const auto& stored = slotStore.tempoOf (slot);
        // A slot with fewer than two tempo points is treated as having the flat curve, so passing
        // in a flat curve is no change and an undo record has real points to go back to.
        const auto oldTempo = stored.size() >= 2 ? stored : vlm::flatTempoCurve();

        auto newTempo = tempo != nullptr ? *tempo : oldTempo;
        vlm::sanitizeTempo (newTempo);
        const bool tempoChanged = ! (newTempo == oldTempo);
        const bool drawingChanged = ! (drawing == oldDrawing);

        const bool lengthSame = ! differs (now.mode, next.mode) && ! differs (now.duration, next.duration) &&
                                ! differs (now.signature, next.signature) && ! differs (now.curve, next.curve);
        // Even with nothing to record, the step opened above must be closed before leaving.
        if (! drawingChanged && ! tempoChanged && lengthSame)
        {
            lock.unlock();
            endStep();
            return false;
        }

        if (drawingChanged)
            recordLocked (vlm::undo::CurveEdit { slot, vlm::undo::CurveEdit::kDrawingLane, pointsOf (oldDrawing),
                                                 pointsOf (drawing), 0.0f, 0.0f },
                          "Load Automation");
        // The drawing is stored and published even when it is unchanged; only the undo record
        // depends on a difference.
        slotStore.putDrawnLocked (slot, drawing);
        slotStore.publishDrawnLocked (slot);

        if (tempoChanged)
        {
            recordLocked (vlm::undo::CurveEdit { slot, vlm::undo::CurveEdit::kTempoLane, pointsOf (oldTempo),
                                                 pointsOf (newTempo), 0.0f, 0.0f },
                          "Load Automation");
            // The tempo range is fitted to the new curve, and it gets its own undo record only
            // when the fit moved it, so that undo brings back curve and range together.
            const auto range = slotStore.tempoRangeOf (slot);
            const auto fitted = vlm::fitTempoRange (range, newTempo);
            if (! (fitted == range))
                recordLocked (vlm::undo::RangeEdit { slot, range, fitted }, "Load Automation");
            slotStore.putTempoRangeLocked (slot, fitted);
            slotStore.putTempoLocked (slot, newTempo);
            slotStore.publishTempoLocked (slot);
        }
    }

    // The four fields go under watch before applyLengthSettings writes them. slotLock has been
    // released by now; std::mutex is not recursive, so anything called from here on may take it.
    watchValues ({ slot }, { Field::mode, Field::len, Field::sig, Field::curve });
    applyLengthSettings (slot, next);
    markStateChanged();
    endStep();
    return true;
}
