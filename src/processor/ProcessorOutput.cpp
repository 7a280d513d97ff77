// What the block hands on: the strip and port writers, slot edits followed by playing voices, and
// the published voice table with its getters.

#include "engine/SharedMidiPort.h"
#include "processor/VlmProcessor.h"

#include <cmath>

//==============================================================================
/** The copy's slots as the scheduler reads them while voices play. Render thread only. */
class VlmProcessor::BlockSlots final : public vlm::SlotSource
{
public:
    explicit BlockSlots (VlmProcessor& p) noexcept
        : owner (p)
    {
    }

    uint32_t slotToken (int slot) const noexcept override { return owner.slotWriters.tokenOf (slot); }
    int32_t slotWriteCount (int slot) const noexcept override { return owner.slotWriters.slotWriteCount (slot); }
    bool slotEnabled (int slot) const noexcept override { return owner.rawValue (slot, vlm::Field::on) > 0.5f; }
    vlm::SlotShape slotShape (int slot) const noexcept override
    {
        // The revision is read before the fields, as getSlotShape reads it after them: either
        // way a drawing published meanwhile shows up as a changed revision at the next look.
        const auto i = (size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot);
        const auto revision = owner.slotStore.drawnRevisionOf (slot);
        const std::array<float, 5> raw { owner.rawValue (slot, vlm::Field::start),
                                         owner.rawValue (slot, vlm::Field::end),
                                         owner.rawValue (slot, vlm::Field::curve),
                                         owner.rawValue (slot, vlm::Field::msg),
                                         owner.rawValue (slot, vlm::Field::cc) };
        auto& cache = owner.shapeCache[i];

        if (! cache.valid || cache.revision != revision || cache.raw != raw)
        {
            vlm::SlotSettings decoded;
            vlm::readShape (owner.slotValues[i], decoded);
            cache = { raw, revision, { decoded.curve, decoded.startValue, decoded.endValue, revision }, true };
        }

        return cache.shape;
    }
    vlm::SlotSettings slotSettings (int slot) const noexcept override { return owner.getSlotSettings (slot); }
    const vlm::DrawnClip& newestDrawing (int slot) noexcept override
    {
        return owner.slotStore.readDrawnForAudio (slot);
    }
    vlm::SlotEdits edits() const noexcept override
    {
        // Bracketed writes (tokens, slot operations, restores, undo) move the generation when
        // they end; quiet writes the parameter-write counter; drawings their revision counter;
        // the host and the editor the parameter-change count.
        return { { (uint32_t) owner.slotWriters.generation(), (uint32_t) owner.slotWriters.paramWriteCount(),
                   owner.slotStore.revisionMoveCount(), owner.parameterChanges.count() },
                 true };
    }

private:
    VlmProcessor& owner;
};

void VlmProcessor::followShapes (int count) noexcept
{
    if (! scheduler.anyActive())
        return;

    BlockSlots slots (*this);
    scheduler.followShapes (count, slots);
}

//==============================================================================
void VlmProcessor::writeStrip (juce::MidiBuffer& midi, int count, int used, int budget) noexcept
{
    stripWriter.write (midi, vlm::StripMessages (blockOutput.data(), juce::jlimit (0, blockOutput.count(), count)),
                       used, budget, count > 0 && blockOutput.certainlyOver());
}

void VlmProcessor::writePort (int count, uint64_t startNs, uint64_t nowNs, double rate, bool direct) noexcept
{
    if (sharedPort == nullptr)
        return;

    auto& budget = sharedPort->budget;

    if (direct)
    {
        budget.refill (nowNs);
        portHold.startBlock (budget, portQueue, startNs);
    }

    const double r = rate > 0.0 ? rate : 48000.0;
    const int n = juce::jlimit (0, blockOutput.count(), count);

    for (int i = 0; i < n; ++i)
    {
        const auto& m = blockOutput[i];
        const auto time = startNs + (uint64_t) std::floor ((double) std::max (0, m.sample) * 1.0e9 / r);

        if (direct)
            portHold.send (budget, portQueue, m.event, time);
        else
            vlm::pushEvent (portQueue, m.event, time);
    }
}

//==============================================================================
float VlmProcessor::getSlotProgress (int slot) const noexcept
{
    return published.progressOf (getSlotToken (juce::jlimit (0, vlm::kMaxSlots - 1, slot)));
}

bool VlmProcessor::getSlotWaiting (int slot) const noexcept
{
    return published.waitingOf (getSlotToken (juce::jlimit (0, vlm::kMaxSlots - 1, slot)));
}

int VlmProcessor::getSlotValue (int slot) const noexcept
{
    return published.valueOf (getSlotToken (juce::jlimit (0, vlm::kMaxSlots - 1, slot)));
}

int VlmProcessor::slotOfToken (uint32_t token, int count) const noexcept
{
    if (token == 0)
        return -1;

    const int n = juce::jlimit (0, vlm::kMaxSlots, count);

    for (int slot = 0; slot < n; ++slot)
        if (slotWriters.tokenOf (slot) == token)
            return slot;

    return -1;
}
