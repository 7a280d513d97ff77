#pragma once

#include "processor/Concert.h"
#include "processor/Fields.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace fwk::update_ui { class Service; }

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
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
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

    /** The raw value (plain units) of a slot field, read lock-free. */
    float rawValue (int slot, vlm::Field field) const noexcept
    {
        return slotValues[(size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot)][(size_t) field]->load (std::memory_order_relaxed);
    }
    juce::RangedAudioParameter* slotParameter (int slot, vlm::Field field) const noexcept
    {
        return slotParams[(size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot)][(size_t) field];
    }
    juce::RangedAudioParameter* outputParameter() const noexcept { return outputParam; }
    juce::RangedAudioParameter* thruParameter() const noexcept { return thruParam; }

    int getSlotCount() const noexcept { return slotCount.load (std::memory_order_acquire); }
    uint32_t getSlotToken (int slot) const noexcept
    {
        return slotTokens[(size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot)].load (std::memory_order_acquire);
    }

    //==============================================================================
    // Concert console following
    void followConcertDesk();
    bool catchUpWithConcert();
    void recheckDeskSlots();
    uint64_t hashSlotTargets() const;
    int getDeskIndex() const noexcept { return deskIndex.load(); }
    int getDeskChannel() const noexcept { return deskChannel.load(); }
    bool hasDeskSlots() const noexcept { return deskSlots.load(); }

    /** Closes any undo step the editor left open. Message thread. */
    void closeOpenSteps();

    /** The recursive state mutex (slot structure, state save and restore, console following). */
    std::recursive_mutex& getStateLock() noexcept { return stateLock; }

    /** Runs one tick of the 4 Hz timer now (tests and tools). Message thread. */
    void runTimerTick() { timerCallback(); }

    /** The process-wide update service this copy holds (for tests). */
    const std::shared_ptr<fwk::update_ui::Service>& updateService() const noexcept { return updates; }

    static constexpr int kTimerHz = 4;

private:
    class Ticker;

    void timerCallback();
    void tellWatchers();
    void cacheParameters();

    // 1. The tree state with the 4,098 host parameters.
    juce::AudioProcessorValueTreeState treeState;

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
    std::mutex portRefLock;
    std::atomic<int32_t> followedRevision { -1 };
    vlm::concert::Member concertMember;

    // 5. The slot-target hash the timer compares (message thread).
    uint64_t slotTargetHash = 0;

    // 6. Hand-off requests.
    std::atomic<bool> poolWanted { false };
    std::atomic<bool> routeChanged { false };

    // 10. The slot mutex (names, marks, stores, preset id and name, undo).
    mutable std::mutex slotLock;

    // 13. Preset id and name (slot mutex).
    juce::String presetId, presetName;

    // 14. Names (copy-name mutex).
    mutable std::mutex copyNameLock;
    juce::String placeName, givenName;
    bool stripNamed = false, copyNamed = false, savedNamesTaken = false;

    // 15. The recursive state mutex.
    std::recursive_mutex stateLock;

    // 16. Slot structure and tokens.
    std::atomic<int32_t> slotCount { 16 };
    std::array<std::atomic<uint32_t>, vlm::kMaxSlots> slotTokens {};
    std::atomic<uint32_t> tokenCounter { 1 };

    // 19. Flags.
    std::atomic<bool> stateChanged { false };
    std::atomic<bool> closing { false };
    std::atomic<bool> stopRequest { false };
    std::atomic<bool> stateReplaced { false };
    std::atomic<bool> bypassStopped { false };

    // 20. Published values.
    std::atomic<double> sampleRate { 48000.0 };

    // The 4 Hz timer lives in an object of its own so that a copy closing on another thread can
    // leave it to the message thread: a tick that is already running finishes before the copy
    // goes, and none starts afterwards.
    std::unique_ptr<Ticker> ticker;

    // 22. Process-wide services.
    std::shared_ptr<fwk::update_ui::Service> updates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VlmProcessor)
};
