#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace vlm::state
{

/** What the copy's last full restore applied, so that a restore of the same bytes into a copy
    that has not changed since can skip reading and applying them again: hosts and validators
    hand the same state back many times (once per parameter), and a full copy takes tens of
    milliseconds to read.

    "Not changed" is proved, not guessed, from three witnesses taken right after the restore:
    - the parameter state's tree: every change to it or anywhere below it (and its replacement
      by another tree) is counted here, as a listener of the tree;
    - every host parameter's value, compared exactly;
    - the slot data's change counts (SlotStore and SlotNames count every write).
    The bytes themselves are kept and compared whole.

    Message thread, under the copy's state mutex; the tree count may move on any thread that
    changes the tree. */
class AppliedState final : private juce::ValueTree::Listener
{
public:
    /** Watches the parameter state's own tree object (which follows its replacements). */
    explicit AppliedState (juce::ValueTree& parameterTree);
    ~AppliedState() override;

    /** After a full restore of these bytes: the copy as it is now is what they give. */
    void remember (const void* data, size_t size, const juce::Array<juce::AudioProcessorParameter*>& parameters,
                   uint64_t slotChanges);

    /** True when the bytes equal the remembered ones and tree, parameters and slot data are all
        as they were right after that restore. */
    bool isUnchangedFrom (const void* data, size_t size, const juce::Array<juce::AudioProcessorParameter*>& parameters,
                          uint64_t slotChanges) const;

    /** After a restore that skipped the work: the slot data counts moved while the restore
        reset what it always resets (marks), and are taken again. */
    void rememberSlotChanges (uint64_t slotChanges) noexcept { slotMark = slotChanges; }

    /** While it lives, the tree changes the copy makes to undo them itself (a child taken out
        and put back in its place) are not changes of the state: the mark moves with them, so that
        a copy that was unchanged stays so and one that had changed stays changed. */
    class OwnTreeChanges final
    {
    public:
        explicit OwnTreeChanges (AppliedState& s) noexcept
            : state (s)
            , before (s.treeChangeCount())
        {
        }
        ~OwnTreeChanges() { state.treeMark += state.treeChangeCount() - before; }

    private:
        AppliedState& state;
        const uint64_t before;

        OwnTreeChanges (const OwnTreeChanges&) = delete;
        OwnTreeChanges& operator= (const OwnTreeChanges&) = delete;
    };

    /** Nothing is remembered any more. */
    void forget();

    /** The tree's change count (tests). */
    uint64_t treeChangeCount() const noexcept { return treeChanges.load (std::memory_order_acquire); }

private:
    juce::ValueTree& tree;
    std::atomic<uint64_t> treeChanges { 0 };

    bool remembered = false;
    juce::MemoryBlock bytes;
    std::vector<float> values;
    uint64_t treeMark = 0;
    uint64_t slotMark = 0;

    void changed() noexcept { treeChanges.fetch_add (1, std::memory_order_acq_rel); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { changed(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { changed(); }
    void valueTreeParentChanged (juce::ValueTree&) override { changed(); }
    void valueTreeRedirected (juce::ValueTree&) override { changed(); }

    AppliedState (const AppliedState&) = delete;
    AppliedState& operator= (const AppliedState&) = delete;
};

} // namespace vlm::state
