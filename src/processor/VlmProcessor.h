#pragma once

#include "engine/BlockOutput.h"
#include "engine/Destinations.h"
#include "engine/HandoffPool.h"
#include "engine/KeyRules.h"
#include "engine/MidiThru.h"
#include "engine/PortHold.h"
#include "engine/PortQueue.h"
#include "engine/PublishedVoices.h"
#include "engine/Scheduler.h"
#include "engine/SharedMidiPort.h"
#include "engine/SlotSource.h"
#include "engine/StripWriter.h"
#include "engine/TriggerTable.h"
#include "consoles/Targets.h"
#include "presets/Automation.h"
#include "state/AppliedState.h"
#include "state/StateFormat.h"
#include "processor/Concert.h"
#include "model/DrawnClip.h"
#include "model/Fields.h"
#include "processor/NoteLearning.h"
#include "processor/OutputStatus.h"
#include "processor/ProgramChange.h"
#include "model/SlotCopy.h"
#include "processor/SlotNames.h"
#include "model/SlotSettings.h"
#include "model/SlotSettingsCache.h"
#include "processor/SlotStore.h"
#include "model/SlotTypes.h"
#include "model/SlotWriters.h"
#include "state/StepSessions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fwk::update_ui
{
class Service;
}

namespace vlm
{
class ReportSender;
}

namespace vlm::state
{
struct SavedSlot;
}

/** The processor of one copy of the plug-in: the hub through which the host, the editor and the
    engine read and change the copy. All real-time state lives inside this one object, so the
    render thread never allocates.

    Lock order: the recursive state mutex is the outer lock; the slot mutex and the port-reference
    mutex are taken alone or inside it and never together; the copy-name mutex alone or directly
    inside the state mutex. */
class VlmProcessor : public juce::AudioProcessor
{
public:
    /** Something that must know when a copy of the concert closes (the editor). */
    class CopyWatcher
    {
    public:
        virtual ~CopyWatcher() = default;

        /** Called once per watcher while `closing` is destroyed: on the message thread, or under
            the message-manager lock; never under the copies lock. */
        virtual void copyGoing (VlmProcessor& closing) = 0;
    };

    VlmProcessor();
    ~VlmProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Velmora"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }
    void reset() override;
    /** The editor window, made by the maker the plug-in's views installed; null without one. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    /** Makes a copy's editor window. The views sit above the processor, which does not know
        them: the plug-in binary installs the maker once, before the host can ask for a window.
        Any thread; lock-free. */
    using EditorMaker = juce::AudioProcessorEditor* (*) (VlmProcessor&);
    static void setEditorMaker (EditorMaker maker) noexcept;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void updateTrackProperties (const TrackProperties& properties) override;

    //==============================================================================
    /** Every live copy in the process, in registration order (this one included). Any thread. */
    static std::vector<VlmProcessor*> everyCopy();
    /** Lists a watcher (once). Any thread; takes the copies lock. */
    static void watchCopies (CopyWatcher* watcher);
    /** Removes a watcher. Any thread; takes the copies lock. */
    static void unwatchCopies (CopyWatcher* watcher);

    /** Called by a copy closing off the message thread right after it posted the update service's
        release to the message thread (none: nothing). Lets tests hold the closing thread there.
    */
    static inline std::atomic<void (*)()> afterServiceHandOff { nullptr };

    //==============================================================================
    /** The given name, else the host's strip name, else the preset name. */
    juce::String getCopyName() const;
    juce::String getGivenName() const;
    /** Trimmed, cut to 40 characters; an empty text is stored too. Marks the state changed. */
    void setGivenName (const juce::String& name);
    juce::String getPresetName() const;
    juce::String getPlaceName() const;
    bool hostHasNamedStrip() const;
    bool userHasNamedCopy() const;

    /** Tells the host about unsaved changes, once per change; nothing while closing. Message thread. */
    void flushStateChanged();
    /** Marks the saved state as changed; the host hears of it at the next flushStateChanged. */
    void markStateChanged() noexcept { stateChanged.store (true, std::memory_order_release); }
    bool isStateChanged() const noexcept { return stateChanged.load (std::memory_order_acquire); }

    //==============================================================================
    /** The zoom the editor last had (0 until an editor sets it). */
    float getEditorZoom() const noexcept { return editorZoom.load(); }
    void setEditorZoom (float zoom) noexcept { editorZoom.store (zoom); }

    juce::AudioProcessorValueTreeState& getTreeState() noexcept { return treeState; }

    /** The raw value (plain units) of a slot field, read lock-free. Any thread. The load is an
        acquire, as the writers' bracket expects of its readers (see vlm::SlotWriters). */
    float rawValue (int slot, vlm::Field field) const noexcept
    {
        return slotValues[(size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot)][(size_t) field]->load (
            std::memory_order_acquire);
    }
    juce::RangedAudioParameter* slotParameter (int slot, vlm::Field field) const noexcept
    {
        return slotParams[(size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot)][(size_t) field];
    }
    juce::RangedAudioParameter* outputParameter() const noexcept { return outputParam; }
    juce::RangedAudioParameter* thruParameter() const noexcept { return thruParam; }

    int getSlotCount() const noexcept { return slotCount.load (std::memory_order_acquire); }
    /** Sets the slot count directly (clamped to 1..256) and empties the undo history; positions
        beyond it keep what they held. Message thread; takes the state mutex. */
    void setSlotCount (int count);

    //==============================================================================
    // Slot settings access. Slot indexes are clamped to 0..255 unless said otherwise; none of
    // these reads takes a lock, and any thread may call them.

    /** The plain values of Time Mode, Duration, Time Signature and Curve. */
    struct LengthSettings
    {
        float mode = 0.0f;
        float duration = 0.0f;
        float signature = 0.0f;
        float curve = 0.0f;
    };

    vlm::SlotSettings getSlotSettings (int slot) const noexcept;
    /** getSlotSettings with the tempo as played (the host's tempo when the slot follows it). */
    vlm::SlotSettings getPlayedSettings (int slot) const noexcept;
    vlm::SlotShape getSlotShape (int slot) const noexcept;
    juce::RangedAudioParameter* getParam (int slot, vlm::Field field) const noexcept
    {
        return slotParameter (slot, field);
    }
    /** Output (0) or MIDI Thru (1); anything else gives none. */
    juce::RangedAudioParameter* globalParam (int which) const noexcept;
    vlm::Output getOutput() const noexcept;
    vlm::Thru getThru() const noexcept;
    /** The slot index must be 0..255. */
    LengthSettings lengthSettingsOf (int slot) const noexcept;

    /** Quiet writes: the parameter changes without the host or its listeners being told; the raw
        value every reader sees follows at once, the parameter-write counter moves and the state
        is marked changed. A value that is not a finite number is refused; others are held to the
        parameter's range. Message thread. */
    void setParam (int slot, vlm::Field field, float plain);
    /** Returns the normalised value the write left stored: the caller's, or a value the host
        wrote meanwhile (see storeQuietly). */
    float writeQuietly (juce::RangedAudioParameter& parameter, float normalised);
    /** A quiet write of Output (0) or MIDI Thru (1) that records an undo step when the value
        changed. Message thread; takes the slot mutex to record. */
    void writeGlobal (int which, float plain, const char* stepName);
    void setOutput (vlm::Output output) { writeGlobal (0, (float) output, "Output"); }
    void setThru (vlm::Thru thru) { writeGlobal (1, (float) thru, "MIDI Thru"); }
    /** setParam of Time Mode, Duration, Time Signature and Curve, in that order. */
    void applyLengthSettings (int slot, const LengthSettings& length);

    /** The host tempo of the last block (quarter notes per minute, 0 when unknown). The block
        stores it on the render thread; any thread may read it. */
    void setHostTempo (double quarterTempo) noexcept { hostTempo.store (quarterTempo, std::memory_order_relaxed); }
    double getHostTempo() const noexcept { return hostTempo.load (std::memory_order_relaxed); }

    //==============================================================================
    // Slot data beside the parameters: drawings, fans, trigger-note sets. Message thread unless
    // said otherwise. Getters clamp the slot index; setters ignore one outside 0..255.

    using DrawnStore = vlm::DrawnStore;
    using FanStore = vlm::FanStore;
    using TempoStore = vlm::TempoStore;
    using RemovedTokens = vlm::TokenRing;

    /** The slot's plain curve as a two-point drawing. */
    static vlm::DrawnClip rampAsDrawing (const vlm::SlotSettings& settings) noexcept;
    /** Two Linear points (0, 0) and (1, 127). */
    static vlm::DrawnClip defaultDrawing() noexcept;
    static void sanitize (vlm::DrawnClip& clip) noexcept { vlm::sanitize (clip); }

    /** The slot mutex, for callers of the members named ...Locked and of drawnOf, fanOf,
        tempoOf and tempoMapOf. Never taken together with the port-reference mutex; the state
        mutex, when needed too, is taken first. */
    std::mutex& getSlotLock() const noexcept { return slotLock; }

    // Caller holds the slot mutex; the slot index must be 0..255.
    const vlm::DrawnClip& drawnOf (int slot) const noexcept { return slotStore.drawnOf (slot); }
    const vlm::Fan& fanOf (int slot) const noexcept { return slotStore.fanOf (slot); }
    const vlm::DrawnClip& tempoOf (int slot) const noexcept { return slotStore.tempoOf (slot); }
    const fwk::dsp::ClipTimeMap& tempoMapOf (int slot) const noexcept { return slotStore.tempoMapOf (slot); }
    void putDrawnLocked (int slot, const vlm::DrawnClip& clip) noexcept { slotStore.putDrawnLocked (slot, clip); }
    void publishDrawnLocked (int slot) noexcept { slotStore.publishDrawnLocked (slot); }
    void putFanLocked (int slot, const vlm::Fan& fan) noexcept { slotStore.putFanLocked (slot, fan); }
    int publishFanLocked (int slot) noexcept { return slotStore.publishFanLocked (slot); }
    void putTempoLocked (int slot, const vlm::DrawnClip& curve) noexcept { slotStore.putTempoLocked (slot, curve); }
    void publishTempoLocked (int slot) noexcept { slotStore.publishTempoLocked (slot); }
    void putNotesLocked (int slot, const vlm::NoteSet& set) noexcept;

    /** Copy of the working drawing (kNoDrawing without one). Takes the slot mutex. */
    vlm::DrawnClip getDrawn (int slot) const;
    bool hasDrawing (int slot) const;
    /** Stores and publishes a sanitised copy; records no undo. Takes the slot mutex. */
    void setDrawn (int slot, const vlm::DrawnClip& clip);
    /** setDrawn as one "Drawing Edit" undo step. */
    void editDrawn (int slot, const vlm::DrawnClip& clip);
    /** The slot's drawing revision: moves whenever a new drawing is published. Any thread. */
    int32_t getDrawnRevision (int slot) const noexcept { return slotStore.drawnRevisionOf (slot); }

    /** Copy of the working fan (kNoFan without one). Takes the slot mutex. */
    vlm::Fan getFan (int slot) const;
    /** The published number of fan targets, read without a lock. Any thread. */
    int getFanSize (int slot) const noexcept { return slotStore.fanSizeOf (slot); }
    /** Empties the slot's fan inside the writers' bracket. Takes the state and slot mutexes. */
    void clearFan (int slot);

    /** The effective trigger set: the stored set when it has 2 or more notes and its lowest is
        the Trigger Note, else the Trigger Note alone. Takes the slot mutex. */
    vlm::NoteSet getTriggerNotes (int slot) const;
    /** Stores a set (an empty one is refused) and makes its lowest note the Trigger Note, inside
        the writers' bracket. Records no undo. Takes the state and slot mutexes. */
    void setTriggerNotes (int slot, const vlm::NoteSet& set);
    /** Removes a stored set, inside the writers' bracket. */
    void clearTriggerNotes (int slot);

    /** Note learning for the trigger-note picker: requests nest; see vlm::NoteLearning. */
    void setLearningNotes (bool on) noexcept { noteLearning.request (on); }
    vlm::NoteSet takeLearnedNotes() noexcept { return noteLearning.take(); }
    bool isLearningNotes() const noexcept { return noteLearning.isLearning(); }
    /** Render thread: records a note-on while learning. */
    void learnNote (int note) noexcept { noteLearning.learn (note); }

    //==============================================================================
    // The writers' protocol towards the render thread.

    /** The writers' counters and slot tokens. Writers bracket their changes (state mutex held);
        the render thread reads the counters to skip slots that are being written. */
    vlm::SlotWriters& writers() noexcept { return slotWriters; }
    const vlm::SlotWriters& writers() const noexcept { return slotWriters; }

    /** The per-slot stores; the render thread reads the published records through them. */
    vlm::SlotStore& store() noexcept { return slotStore; }

    uint32_t getSlotToken (int slot) const noexcept { return slotWriters.tokenOf (slot); }

    /** Hands the tokens of removed slots to the render thread, in order. When the ring is full
        the rest are dropped and the stop request is raised instead, so every voice stops.
        Message thread. */
    void queueRemovedTokens (const uint32_t* tokens, int count) noexcept;
    /** Render thread: the next removed slot's token, if any. */
    bool popRemovedToken (uint32_t& token) noexcept { return slotWriters.removedTokens().pop (token); }
    /** Whether a stop of every voice is pending (the block takes it). */
    bool isStopRequested() const noexcept { return stopRequest.load (std::memory_order_acquire); }

    //==============================================================================
    // Slot operations. Message thread. Structural operations (add, insert, remove, permute,
    // move) hold the state mutex for their whole length, bracket every position they may touch
    // and record themselves as one undo step (nothing while a step is being applied).

    using SlotCopy = vlm::SlotCopy;

    /** The slot (index clamped to 0..255) as values: its parameters read without a lock, the
        rest under the slot mutex. */
    SlotCopy copyOfSlot (int slot) const;
    /** Writes a whole slot with the given identity (0: a fresh token), publishing every store;
        ends any open drawing or tempo session. Takes the slot mutex; callers that change
        structure hold the state mutex and the writers' bracket. Records no undo. */
    void putSlot (int slot, const SlotCopy& copy, uint32_t token);
    /** Copies slot `from` onto slot `to` with its token and drawing revision. As putSlot. */
    void copySlot (int from, int to);
    /** Returns a slot to its defaults with a fresh token; creates no store. As putSlot. */
    void resetSlot (int slot);
    /** Appends one slot, switched off: its index, or -1 with 256 slots. "Add Slot". */
    int addSlot();
    /** Inserts copies before `position` (clamped to 0..count) with the given tokens (missing
        ones fresh), as many as fit: how many were inserted. "Insert Slots". */
    int insertSlots (int position, const std::vector<SlotCopy>& copies, const std::vector<uint32_t>& tokens);
    /** Removes the listed slots that exist (duplicates once); at least one slot stays, reset and
        switched off when all went. Their tokens go to the render thread. "Remove Slots". */
    int removeSlots (const std::vector<int>& slots);
    /** Removes one slot, never the last one. */
    bool removeSlot (int slot);
    /** Moves the slots at `moved` to `targets` (both strictly ascending), the others keeping
        their order; tokens and drawing revisions travel with the slots. Records nothing. */
    bool permuteSlots (const std::vector<int32_t>& moved, const std::vector<int32_t>& targets);
    /** Moves the slots as one block into the gap before `position`: their new positions, or
        nothing when nothing moved. "Move Slots". */
    std::vector<int32_t> moveSlots (const std::vector<int32_t>& slots, int position);

    //==============================================================================
    // Applying undo and redo. Message thread; the state mutex is held for a whole step.

    /** What undo or redo did: the step's name, the selection to hand back and whether the slot
        list changed (inserted, removed or moved slots). */
    struct UndoResult
    {
        juce::String name;
        vlm::undo::View view;
        bool structural = false;
    };

    /** Nothing while a step session is open or when the list is empty. */
    std::optional<UndoResult> undo();
    std::optional<UndoResult> redo();
    std::optional<UndoResult> stepHistory (bool undo);
    /** Applies every edit of a step, backwards for undo; edits are refreshed in place. */
    void applyStep (vlm::undo::Step& step, bool undo);
    /** Applies one edit when the live data still hold its from side. */
    void applyEdit (vlm::undo::Edit& edit, bool undo);
    vlm::undo::Slot undoSlotOf (const SlotCopy& copy) const;
    SlotCopy copyOfUndoSlot (const vlm::undo::Slot& slot) const;
    /** Puts removed slots back at their former (strictly ascending) indices, the others moving
        up: how many were put back, 0 when refused. */
    int restoreSlots (const std::vector<int32_t>& indices, const std::vector<SlotCopy>& copies,
                      const std::vector<uint32_t>& tokens);

    //==============================================================================
    // Slot names and marks. Message thread; each takes the slot mutex.

    juce::String getSlotName (int slot) const;
    /** Keeps the first 40 characters; marks the state changed. Records no undo by itself. */
    void setSlotName (int slot, const juce::String& name);
    juce::String getMark (int slot) const;
    juce::StringArray getMarks() const;
    /** Stores a changed mark (recorded only inside an open undo step); does not mark the state
        changed. */
    void setMark (int slot, const juce::String& mark);
    /** Follows a rename or move in the automation library: every mark equal to `oldId`, in the
        slots and inside the undo history, becomes `newId`. Does not mark the state changed. */
    void renameMarks (const juce::String& oldId, const juce::String& newId);

    //==============================================================================
    // Tempo curves (shares of the slot's tempo) and their display ranges. Message thread.
    // Getters clamp the slot index and take the slot mutex; setters ignore one outside 0..255.

    /** Copy of the working curve; the flat curve when it has fewer than 2 points. */
    vlm::DrawnClip getTempo (int slot) const;
    vlm::TempoRange getTempoRange (int slot) const;
    /** 2 or more points and some share other than exactly 1. */
    bool hasTempoCurve (int slot) const;
    /** The last point's share when hasTempoCurve, else nothing. */
    std::optional<float> getTempoEnd (int slot) const;
    /** Stores a repaired copy of the curve, fits the stored range to it and publishes the time
        map. Records no undo; marks the state changed. */
    void setTempo (int slot, const vlm::DrawnClip& curve);
    /** Fits and stores a range for the slot's current curve. No map, no state change, no undo. */
    void setTempoRange (int slot, vlm::TempoRange range);
    /** Stores a curve whose shares are relative to `base` with the editor's range; with `rebase`
        the first point's tempo moves into the slot's Tempo field. Records no undo by itself. */
    void setTempoFrom (int slot, const vlm::DrawnClip& curve, double base, vlm::TempoRange range, bool rebase);
    /** setTempo and setTempoFrom as one "Tempo Curve Edit" undo step. */
    void editTempo (int slot, const vlm::DrawnClip& curve);
    void editTempoFrom (int slot, const vlm::DrawnClip& curve, double base, vlm::TempoRange range, bool rebase);
    /** The slot's length in seconds, at least 0.01, at its tempo as played. Takes the slot mutex. */
    double getSlotSeconds (int slot) const;

    //==============================================================================
    // Undo sessions and recording. Message thread; members named ...Locked expect the slot
    // mutex held, the others take it themselves.

    void beginStep (const juce::String& name);
    void endStep();
    void endOpenSteps();
    void watchValues (const std::vector<int>& slots, const std::vector<vlm::Field>& fields);
    void watchFans (const std::vector<int>& slots);
    void watchNotes (const std::vector<int>& slots);
    void beginDrawnEdit (int slot);
    void endDrawnEdit();
    void beginTempoEdit (int slot);
    void endTempoEdit();
    void beginRename (const std::vector<int>& slots);
    void endRename();
    void endRenameLocked();
    void restoreRename();

    /** Records edits under a step name (UTF-8): into the open step while one is open, else as a
        step of its own with `view` (the current undo view when none) before and after. */
    void recordEditsLocked (std::vector<vlm::undo::Edit> edits, const std::string& name,
                            std::optional<vlm::undo::View> view = std::nullopt);
    void recordLocked (vlm::undo::Edit edit, const std::string& name);
    /** Records an edit only while a step session is open. */
    void recordInStepLocked (vlm::undo::Edit edit);

    /** The editor's selection stored with each step; `owner` identifies the editor view. */
    void takeUndoView (const vlm::undo::View& view, const void* owner);
    void setUndoView (const vlm::undo::View& view, const void* owner);
    void dropUndoView (const void* owner);
    bool canUndo() const;
    bool canRedo() const;
    juce::String getUndoName() const;
    juce::String getRedoName() const;

    /** The history with the step and edit sessions (restore, undo and redo use it). Caller
        holds the slot mutex. */
    vlm::undo::StepSessions& undoSessionsLocked() noexcept { return undoSessions; }
    const vlm::undo::StepSessions& undoSessionsLocked() const noexcept { return undoSessions; }

    //==============================================================================
    // Saved state: the host's save and restore, presets and automations. Message thread; the
    // members that build or apply a whole state take the state mutex themselves.

    /** Writes the live parameter values into the PARAM children of a state copy: quiet writes
        never reach the parameter state's own tree. */
    void writeLiveValues (juce::ValueTree& tree) const;
    /** Adds to the PARAM children of a host save the values the host holds between steps. */
    void writeHostValues (juce::ValueTree& tree) const;
    /** The host parameter with this id, or nullptr. Any thread; no allocation, no lock. */
    juce::RangedAudioParameter* parameterWithId (const juce::String& id) const;
    /** A copy of the parameter state's tree with the live values and without its first
        "vlmSlots" child, which every save replaces with the slots as they are now. The caller
        holds the state mutex. */
    juce::ValueTree copyStateWithoutSlots();
    /** A fresh "vlmSlots" tree of the copy's slots. The caller holds the state mutex. */
    juce::ValueTree slotsToTree() const;
    /** Fills an empty "vlmSlots" tree with the copy's slots (what slotsToTree gives). The caller
        holds the state mutex. */
    void fillSlotsTree (juce::ValueTree& slots) const;
    /** Calls `visit` with each of the first `count` slots as the slot list saves it, under the
        slot mutex. The caller holds the state mutex. */
    void forEachSavedSlot (int count, const std::function<void (const vlm::state::SavedSlot&)>& visit) const;
    /** Sets the console id, console channel and console port properties on a tree. */
    void putDesk (juce::ValueTree& tree) const;

    /** Brings a state tree of an older schema version up to the current one. */
    static void migrateState (juce::ValueTree& tree, int version);
    /** Rebuilds everything beside the parameters from the parameter state's tree. The caller
        holds the state mutex and the writers' bracket of all 256 slots. `slotDataUnchanged`:
        the slot data already is what the tree gives (nothing changed it since the tree was
        last applied), so names, fans, note sets, drawings and tempo curves are left as they
        are; everything else a restore resets is reset all the same. */
    void syncFromState (bool slotDataUnchanged = false);
    /** Adopts the saved place and copy names, once per copy. */
    void takeSavedNames();

    /** Bursts of eight state reads, each less than 150 ms after the previous one: the host's
        saves. Any thread. */
    int getHostSaves() const noexcept { return hostSaves.load (std::memory_order_acquire); }
    /** Moves at the end of every restore or preset load. Any thread. */
    int getLoadRevision() const noexcept { return loadRevision.load (std::memory_order_acquire); }

    bool isOutputLocked() const noexcept { return outputLocked.load(); }
    bool isThruLocked() const noexcept { return thruLocked.load(); }

    /** What a preset file would put into a copy, for the editor's modified mark. */
    struct Contents
    {
        int32_t count = 16;
        std::vector<float> values;        // count x 16 plain values in field order
        std::vector<juce::String> names;
        std::vector<vlm::DrawnClip> drawings;
        std::vector<vlm::DrawnClip> tempos;
        std::vector<vlm::Fan> fans;
        std::vector<vlm::NoteSet> notes;  // as stored, not yet checked against the Trigger Note
        float output = 0.0f, thru = 0.0f;
        juce::String portName;
        int32_t portId = 0;
    };

    /** The copy's state as preset content: without the copy-level keys and the version. */
    juce::ValueTree presetState();
    /** Applies preset content: parameters it does not name take their defaults; the locks,
        zoom, key actions and console choice stay. False when the tree cannot be applied. */
    bool applyState (juce::ValueTree tree);
    /** Loads a preset file tree and marks the copy with the id and the file's name. */
    bool loadPreset (const juce::ValueTree& wrapper, const juce::String& id);
    void setPresetMark (const juce::String& id, const juce::String& name);
    juce::String getPresetId() const;
    /** Empty when the file tree holds no loadable preset. */
    std::unique_ptr<Contents> contentsOf (const juce::ValueTree& wrapper) const;
    /** Whether the copy still holds exactly that preset. */
    bool holds (const Contents& contents) const;

    vlm::presets::Automation getAutomation (int slot) const;
    /** Loads an automation (and a tempo curve, when given) into a slot as one "Load Automation"
        undo step; false for a slot outside 0..255 or when nothing would change. */
    bool loadAutomation (int slot, const vlm::presets::Automation& automation, const vlm::DrawnClip* tempo);

    //==============================================================================
    // The copy's port queue and where it points.

    /** The copy's own output destination (empty name: the shared port). Takes the
        port-reference mutex. */
    vlm::PortRef getOutputPortRef() const;
    /** Stores the copy's own output destination without undo (restore, presets, undo), then
        re-routes the queue and marks the state changed. The id becomes 0 with an empty name.
        Message thread; takes the state mutex, then the port-reference mutex. */
    void putOutputPort (const vlm::PortRef& ref);
    /** The destination the queue points at now. Takes the port-reference mutex. */
    vlm::PortRef getRouteRef() const;
    /** Where the queue points: 0 the shared port, 1 the copy's own output port, 2 the console's
        port. Any thread. */
    int getQueueRoute() const noexcept { return queueRoute.load (std::memory_order_relaxed); }

    /** Points the queue at the console port (when the copy's slots target the console), the
        copy's own output port or the shared port; tells the shared port and may create the
        hand-off pool. Message thread; takes the state mutex, then the port-reference mutex. */
    void routeQueue();
    /** Creates the hand-off pool unless the copy has one and registers it with the shared port.
        Message thread, with the port-reference mutex held. */
    void makePoolLocked (bool toConsole);

    /** The shared port this copy holds. */
    vlm::SharedMidiPort* getSharedPort() const noexcept { return sharedPort; }
    /** The copy's queue towards the shared port (tests and tools read it). */
    const vlm::PortQueue& getPortQueue() const noexcept { return portQueue; }
    /** What the copy holds back for the port's budget. Render thread (or with it stopped). */
    const vlm::PortHold& getPortHold() const noexcept { return portHold; }
    /** The hand-off pool, once made (nullptr before). Any thread. */
    vlm::HandoffPool* getHandoffPool() const noexcept { return poolForAudio.load (std::memory_order_acquire); }

    //==============================================================================
    // The concert's console choice (shared by every copy in the process) and how this copy
    // follows it. Message thread, except the getters of the copy's view, which read atomics.

    /** Chooses console `index` (0..25) for the whole concert, its channel held to the console's
        range; any other index chooses no console and keeps the channel. */
    void setDesk (int index);
    /** The concert's console channel: 1 for 0 or less, at most the followed console's last. */
    void setDeskChannel (int channel);
    /** The concert's console port; the id becomes 0 with an empty name. */
    void setDeskPort (const juce::String& name, int id);
    /** The concert's console port name and id, copied under the concert's lock. */
    juce::String getDeskPort() const;
    int getDeskPortId() const;

    /** Brings this copy's console index and channel up to the concert's choice; when only the
        channel changed, moves every slot's console targets and fans to it. State mutex. */
    void followConcertDesk();
    /** followConcertDesk when the concert's revision moved; true when it did. */
    bool catchUpWithConcert();
    /** Recomputes the slot-target hash and whether a slot's main target is a control of the
        followed console. State mutex. */
    void recheckDeskSlots();
    /** A hash of every slot's Message, CC Number, NRPN Number and MIDI Channel. Lock-free. */
    uint64_t hashSlotTargets() const;
    /** The followed console's row in vlm::desks::kDesks, -1 for none. Any thread. */
    int getDeskIndex() const noexcept { return deskIndex.load(); }
    int getDeskChannel() const noexcept { return deskChannel.load(); }
    /** Whether a slot's main target is a control of the followed console. Any thread. */
    bool hasDeskSlots() const noexcept { return deskSlots.load(); }

    //==============================================================================
    // Slot targets, fans and program change. Writers run on the message thread and take the
    // state mutex (and the slot mutex for fans); readers take no lock for the fields.

    using DeskTargets = std::vector<vlm::desks::Target>;

    /** The first target into the slot's fields, the rest (on its channel) as its fan. With
        `onlyCcAndChannel` a plain target keeps the slot's Message and NRPN Number. Does not
        re-check the console slots. Refused for a slot outside 0..255 or an empty list. */
    void writeTargets (int slot, const DeskTargets& targets, bool onlyCcAndChannel);
    /** writeTargets, then recheckDeskSlots. */
    void setTargets (int slot, const DeskTargets& targets, bool onlyCcAndChannel);
    /** One plain target: NRPN Number and CC Number where given, MIDI Channel, Message. */
    void writeDeskTarget (int slot, const vlm::desks::Target& target);
    /** One control of the followed console for one slot (its fan emptied); nothing without a
        console or for a pick the console does not have. */
    void pickDeskControl (int slot, const vlm::desks::Pick& pick);
    /** Makes the slot send the program change on `channel`, keeping its ramp as a drawing. */
    void writeProgramChange (int slot, const vlm::ProgramChange& change, int channel);
    /** Turns a program-change slot back into a CC slot that plays the kept drawing. */
    void leaveProgramChange (int slot);
    /** Sets the Message field, leaving a program change first; kind 31 is refused. */
    void setMessage (int slot, vlm::SlotMessage kind);
    /** Whether `field` is one of the six a program change holds and the slot holds one. */
    bool holdsProgram (int slot, vlm::Field field) const;
    /** The slot's main target as a control of the followed console. */
    std::optional<vlm::desks::Pick> getDeskPick (int slot) const;
    /** The main pick and the picks of the fan entries that are controls of the console; empty
        when the main target is none. Takes the slot mutex for the fan. */
    std::vector<vlm::desks::Pick> getDeskPicks (int slot) const;
    /** The console label of the slot's target or targets; empty when none. */
    juce::String getDeskLabel (int slot) const;
    /** What a slot with a fan sends to; empty for a slot without a fan. */
    juce::String getFanLabel (int slot) const;

    //==============================================================================
    // Output choices the editor sets besides the parameters.

    /** While set, loading a preset keeps the copy's Output (with its output port) or MIDI Thru.
        Any thread; no lock; the state is marked changed only when the value changed. */
    void setOutputLocked (bool locked) noexcept;
    void setThruLocked (bool locked) noexcept;
    /** The slot's Trigger Note rounded and held to 0..127; the slot must be 0..255. Any thread. */
    int triggerOf (int slot) const noexcept;

    /** The copy's own output destination, its name and its id. Take the port-reference mutex. */
    juce::String getOutputPort() const;
    int getOutputPortId() const;
    /** The user's choice of output destination: stores it, re-routes the queue and records one
        "Output Port" step; the same port again does nothing. Message thread; takes the state
        mutex, then the port-reference mutex, then (alone inside the state mutex) the slot mutex. */
    void setOutputPort (const juce::String& name, int id);
    /** The queue goes to the console's port, so the copy's own output port is not in use. */
    bool isOutputTakenBySendTo() const noexcept;
    /** This copy's route as the shared port labels it; empty when not attached. */
    juce::String getRouteLabel() const;
    /** Where the copy's messages go, as one sentence for the editor. Message thread. */
    juce::String getOutputStatus() const;
    /** Whether the copy's messages reach a destination now. Message thread. */
    bool isOutputLive() const;
    /** The shared port's status sentence, and whether its send thread runs. */
    juce::String getPortStatus() const;
    bool isPortOpen() const;
    /** The concert's console port as a destination (id 0 with an empty name). */
    vlm::PortRef getDeskPortRef() const;

    //==============================================================================
    // Playback. processBlock, processBlockBypassed, prepareToPlay and reset run on the host's
    // render thread and never allocate, lock or wait; so do the members below marked render
    // thread. The getters marked any thread read what the render thread publishes.

    using KeyEvent = vlm::KeyEvent;
    using Outgoing = vlm::Outgoing;
    using PublishedVoice = vlm::PublishedVoice;

    /** The key rules. Any thread; set the state-changed flag when the value changed. */
    void setNoteOffAction (vlm::NoteOffAction action) noexcept;
    void setPressAgainAction (vlm::PressAgainAction action) noexcept;
    vlm::NoteOffAction getNoteOffAction() const noexcept { return (vlm::NoteOffAction) keyReleasedAction.load(); }
    vlm::PressAgainAction getPressAgainAction() const noexcept
    {
        return (vlm::PressAgainAction) keyPressedAgainAction.load();
    }

    /** What the newest voice of a slot does: its progress 0 to 1, whether it still waits for its
        start grid, its last value 0 to 127. -1, false and -1 when no voice plays the slot.
        Message thread (the editor polls); no lock. */
    float getSlotProgress (int slot) const noexcept;
    bool getSlotWaiting (int slot) const noexcept;
    int getSlotValue (int slot) const noexcept;

    /** The newest started slot's token (low 32 bits) and a count of such starts (high 32 bits).
        Any thread. */
    uint64_t getLastStarted() const noexcept { return published.lastStarted(); }

    /** The first of the first `count` slots holding `token`; -1 for token 0 or none. Any thread. */
    int slotOfToken (uint32_t token, int count) const noexcept;

    /** The sample rate prepareToPlay was last given, as given (0 before the first call). Any thread. */
    double getPreparedSampleRate() const noexcept { return sampleRate.load (std::memory_order_relaxed); }

    /** Moves handed off to the port's send thread that still play. Any thread. */
    int numHandedOffMoves() const noexcept
    {
        const auto* pool = poolForAudio.load (std::memory_order_acquire);
        return pool != nullptr ? pool->numLive() : 0;
    }

    /** Renders the rest of one voice's move into a free move of `pool`, from the end of this
        block onward; false only when no move is free. `budget` is what is left of the block's
        8192 rendered events. Render thread. */
    bool handOff (vlm::HandoffPool& pool, int voice, uint64_t blockStartNs, double rate, int blockLength,
                  int& budget) noexcept;

    /** The voices. Render thread, or any thread while no block runs (tests and tools). */
    const vlm::Scheduler& getScheduler() const noexcept { return scheduler; }
    /** The storage of the voices' nodes and time maps (its room grows with the slots' needs). */
    vlm::VoiceMemory& getVoiceMemory() noexcept { return scheduler.voiceMemory(); }
    /** MIDI Thru's held notes and passed events. Same threads as getScheduler. */
    const vlm::MidiThru& getMidiThru() const noexcept { return midiThru; }

    // Render thread: the block's steps, public for tests and the hand-off.
    void readTriggerTable() noexcept;
    bool triggers (int note) noexcept;
    vlm::NoteSet audioNotesOf (int slot) const noexcept { return slotStore.audioNotesOf (slot); }
    int prepareTrigger (int note) noexcept;
    void followShapes (int slotCount) noexcept;
    void writeStrip (juce::MidiBuffer& midi, int count, int used, int budget) noexcept;
    void writePort (int count, uint64_t startNs, uint64_t nowNs, double rate, bool direct) noexcept;
    void dropOwed() noexcept;
    /** Takes the pool the message thread published as the render thread's own. Render thread. */
    void adoptHandoffPool() noexcept;
    void publishIdle() noexcept { published.clear(); }
    void publishVoices (int every) noexcept { published.publish (scheduler, every); }

    /** Closes any undo step the editor left open (endOpenSteps). Message thread. */
    void closeOpenSteps() { endOpenSteps(); }

    /** The recursive state mutex (slot structure, state save and restore, console following). */
    std::recursive_mutex& getStateLock() noexcept { return stateLock; }

    /** Runs one tick of the 4 Hz timer now (tests and tools). Message thread. */
    void runTimerTick() { timerCallback(); }

    /** The process-wide update service this copy holds (for tests). */
    const std::shared_ptr<fwk::update_ui::Service>& updateService() const noexcept { return updates; }

    /** The process's one report sender, which the editor's report card sends through. */
    const std::shared_ptr<vlm::ReportSender>& reportSender() const noexcept { return reports; }

    static constexpr int kTimerHz = 4;

private:
    class Ticker;

    void timerCallback();
    void tellWatchers();

    // Console following (see setDesk and followConcertDesk).
    void changeConcert (const std::function<void (vlm::concert::DeskChoice&)>& change);
    void moveDeskTargets (int newChannel);
    void followConsoleOnTick();
    /** Slot fields read the way the console picks read them: a program change as kind 31. */
    vlm::desks::Target mainTargetOf (int slot) const noexcept;
    /** What the output status is made of, read now. */
    vlm::OutputFacts outputFacts() const;
    void cacheParameters();

    /** The quiet write itself, once the value is known to be finite and in 0..1. Returns the
        normalised value that the parameter and the raw value were last seen to agree on, which is
        the host's when the host wrote meanwhile. */
    float storeQuietly (juce::RangedAudioParameter& parameter, std::atomic<float>* rawValue, float normalised);
    /** Stores the plain form of `normalised` (the parameter's value as last read) into the raw
        value, reads the parameter again, and repeats until the read matches what was stored:
        a writer that stores from a stale read is always followed by a store from a fresh one.
        Returns the normalised value stored last. Any thread; never locks or allocates. */
    static float settleRaw (juce::RangedAudioParameter& parameter, std::atomic<float>& rawValue,
                            float normalised) noexcept;

    // Whole-slot writes (VlmProcessorCopies.cpp): values quietly, then the rest under the slot
    // mutex; the token is stored as given.
    void writeValuesQuietly (int slot, const std::array<float, vlm::kNumFields>& values);
    // A slot that only changes place passes the map it had as `builtMap` and its old position as
    // `movedFrom`, whose published drawing nodes it may take over (-1: none).
    void publishSlotLocked (int slot, const SlotCopy& copy, const fwk::dsp::ClipTimeMap* builtMap, int movedFrom);
    void writeSlot (int slot, const SlotCopy& copy, uint32_t token, const fwk::dsp::ClipTimeMap* builtMap = nullptr,
                    int movedFrom = -1);
    fwk::dsp::ClipTimeMap tempoMapCopy (int slot) const;
    bool isApplyingStep() const;

    // Applying each edit kind (ProcessorApply.cpp, ProcessorApplySlots.cpp).
    static int slotOfLocalEdit (const vlm::undo::Edit& edit) noexcept;
    bool isLiveSlot (int slot) const noexcept;
    void applyParameterChange (juce::RangedAudioParameter* parameter, float& before, float& after, bool undo);
    void applyKind (vlm::undo::CurveEdit& edit, bool undo);
    void applyKind (vlm::undo::ValueEdit& edit, bool undo);
    void applyKind (vlm::undo::FanEdit& edit, bool undo);
    void applyKind (vlm::undo::InsertEdit& edit, bool undo);
    void applyKind (vlm::undo::RemoveEdit& edit, bool undo);
    void applyKind (vlm::undo::MarkEdit& edit, bool undo);
    void applyKind (vlm::undo::RangeEdit& edit, bool undo);
    void applyKind (vlm::undo::NameEdit& edit, bool undo);
    void applyKind (vlm::undo::GlobalEdit& edit, bool undo);
    void applyKind (vlm::undo::MoveEdit& edit, bool undo);
    void applyKind (vlm::undo::PortEdit& edit, bool undo);
    void applyKind (vlm::undo::NotesEdit& edit, bool undo);
    void applyTempoEdit (vlm::undo::CurveEdit& edit, bool undo);
    void applyPortEdit (vlm::undo::PortEdit& edit, bool undo);

    // Undo recording of the setters above (the undo history fills these in; slot mutex held).
    void recordGlobalEditLocked (int which, float before, float after, const char* stepName);
    void recordMarkEditLocked (int slot, const juce::String& before, const juce::String& after);
    void renameMarksInHistoryLocked (const juce::String& oldId, const juce::String& newId);

    // 1. The tree state with the 4,098 host parameters.
    juce::AudioProcessorValueTreeState treeState;
    // What the last full restore applied (state mutex); watches the tree state's tree.
    vlm::state::AppliedState appliedState { treeState.state };

    // 2. Cached parameter access, filled once in the constructor.
    std::array<std::array<std::atomic<float>*, vlm::kNumFields>, vlm::kMaxSlots> slotValues {};
    std::array<std::array<juce::RangedAudioParameter*, vlm::kNumFields>, vlm::kMaxSlots> slotParams {};
    std::atomic<float>* outputValue = nullptr;
    juce::RangedAudioParameter* outputParam = nullptr;
    std::atomic<float>* thruValue = nullptr;
    juce::RangedAudioParameter* thruParam = nullptr;

    // 3. Copy settings.
    std::atomic<bool> outputLocked { false };
    std::atomic<bool> thruLocked { false };
    std::atomic<float> editorZoom { 0.0f };
    std::atomic<int32_t> keyReleasedAction { 0 };
    std::atomic<int32_t> keyPressedAgainAction { 0 };

    // 4. Console following.
    std::atomic<int32_t> deskIndex { -1 };
    std::atomic<int32_t> deskChannel { 1 };
    std::atomic<bool> deskSlots { false };
    std::atomic<int32_t> queueRoute { 0 };
    mutable std::mutex portRefLock;
    //==============================================================================
    vlm::PortRef routeRef;  // where the queue points now (port-reference mutex)
    vlm::PortRef outputRef; // the copy's own output destination (port-reference mutex)
    std::atomic<int32_t> followedRevision { -1 };
    vlm::concert::Member concertMember;

    // 5. The slot-target hash the timer compares. Written under the state mutex; atomic because
    // the timer reads it without the lock while host state calls may follow the concert from
    // another thread.
    std::atomic<uint64_t> slotTargetHash { 0 };

    // 6. The hand-off pool (owned; made once on the message thread, published to the render
    // thread through the atomic pointer) and the hand-off requests.
    std::unique_ptr<vlm::HandoffPool> ownedPool;
    std::atomic<vlm::HandoffPool*> poolForAudio { nullptr };
    std::atomic<bool> poolWanted { false };
    std::atomic<bool> routeChanged { false };

    // 9. The slot store beside the parameters, and note learning.
    vlm::SlotStore slotStore;
    vlm::NoteLearning noteLearning;

    // 10. The slot mutex (names, marks, stores, preset id and name, undo), names and marks.
    mutable std::mutex slotLock;
    vlm::SlotNames slotNames;

    // 11 and 12. The undo history with its step, drawing, tempo and rename sessions, the undo
    // view and the applying guard (slot mutex).
    vlm::undo::StepSessions undoSessions;

    // 13. Preset id and name (slot mutex).
    juce::String presetId, presetName;

    // 14. Names (copy-name mutex).
    mutable std::mutex copyNameLock;
    juce::String placeName, givenName;
    bool stripNamed = false, copyNamed = false, savedNamesTaken = false;

    // 15. The recursive state mutex.
    std::recursive_mutex stateLock;

    // 16. Slot structure; the writers' counters, slot tokens, removed-token ring and the
    // parameter-write counter (17).
    std::atomic<int32_t> slotCount { 16 };
    vlm::SlotWriters slotWriters;

    // 18. Save counting (state mutex) and the restore counter.
    int32_t stateReads = 0;
    uint64_t lastStateReadNs = 0;
    std::atomic<int32_t> hostSaves { 0 };
    std::atomic<int32_t> loadRevision { 0 };

    // The copy's own output destination in its saved form. Storing it does not re-route: a
    // restore re-routes once, when it follows the concert at its end. Port-reference mutex.
    vlm::state::StoredPort readOutputPort() const;
    /** The slot data's write count (names, marks, drawings, fans, tempo curves and ranges, note
        sets). Takes the slot mutex. */
    uint64_t slotChangeCount() const;
    void storeOutputPort (const vlm::state::StoredPort& port);

    // 19. Flags.
    std::atomic<bool> stateChanged { false };
    std::atomic<bool> closing { false };
    std::atomic<bool> stopRequest { false };
    std::atomic<bool> stateReplaced { false };
    std::atomic<bool> bypassStopped { false };

    // 20. Published values.
    std::atomic<double> sampleRate { 48000.0 };
    std::atomic<double> hostTempo { 0.0 };

    // 21. Playback state of the render thread, all fixed in size and made with the processor.
    class BlockSlots;

    /** Counts the parameter changes that the host and the editor make. JUCE tells a processor's
        listeners after the tree state has stored the new raw value, so a render-thread reader
        that finds the count unchanged since a moment holds no older value than it did then (the
        quiet writes move the parameter-write counter instead). Any thread; never locks.

        Before counting, the changed parameter's raw value is settled (settleRaw): the tree
        state's adapter stores the raw value from a read of the parameter taken before, so a
        quiet write landing between that read and its store would otherwise be undone in the raw
        value only. */
    class ParameterChanges final : public juce::AudioProcessorListener
    {
    public:
        /** The parameter and raw value of each host parameter index; made with the processor. */
        std::vector<std::pair<juce::RangedAudioParameter*, std::atomic<float>*>> byIndex;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            if (index >= 0 && (size_t) index < byIndex.size())
                if (const auto& [parameter, raw] = byIndex[(size_t) index]; parameter != nullptr && raw != nullptr)
                    settleRaw (*parameter, *raw, parameter->getValue());
            changes.fetch_add (1);
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        uint32_t count() const noexcept { return changes.load (std::memory_order_acquire); }

    private:
        std::atomic<uint32_t> changes { 0 };
    };

    ParameterChanges parameterChanges;

    /** A slot's shape as last decoded, with the raw field values it was decoded from: playing
        voices look at their slot's shape every block, and most blocks nothing changed. */
    struct ShapeCache
    {
        std::array<float, 5> raw {};
        int32_t revision = 0;
        vlm::SlotShape shape;
        bool valid = false;
    };

    int readHostMidi (const juce::MidiBuffer& midi, int length, bool& anyNoteOn) noexcept;
    void playKey (const vlm::KeyEvent& key, int sample) noexcept;
    void stopForBypass() noexcept;

    // Room for ramps to begin with: the slot store grows it before it publishes a larger drawing
    // or a time map.
    vlm::Scheduler scheduler { 2, 0 };
    std::array<ShapeCache, vlm::kMaxSlots> shapeCache {};
    vlm::SlotSettingsCache keySettings; // the settings a key reads, render thread only
    vlm::BlockOutput blockOutput;
    vlm::StripWriter stripWriter;
    vlm::TriggerTable triggerTable;
    vlm::TriggerSnapshot triggerSnapshot;
    vlm::KeyEventList keyEvents, carriedKeys, deferredKeys;
    vlm::MidiThru midiThru;
    vlm::PublishedVoices published;
    vlm::PortQueue portQueue;
    vlm::PortHold portHold;
    vlm::HandoffPool* handoffPool = nullptr;   // the render thread's copy of poolForAudio
    vlm::SharedMidiPort* sharedPort = nullptr; // the process-wide port this copy holds
    bool blockLearning = false;
    uint64_t lastBlockNs = 0;
    uint64_t nextBlockNs = 0;
    bool lastUsePool = false;
    uint64_t lastRouteKey = 0;

    // The 4 Hz timer lives in an object of its own so that a copy closing on another thread can
    // leave it to the message thread: a tick that is already running finishes before the copy
    // goes, and none starts afterwards.
    std::unique_ptr<Ticker> ticker;

    // 22. Process-wide services.
    std::shared_ptr<vlm::SharedMidiPort> portHolder;
    std::shared_ptr<fwk::update_ui::Service> updates;
    std::shared_ptr<vlm::ReportSender> reports;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VlmProcessor)
};
