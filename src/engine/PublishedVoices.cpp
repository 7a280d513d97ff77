/*
 * Copies the state of the scheduler's voices into atomic entries and answers lookups by slot token
 * from them. publish writes the entries, and wasPublished tells it which ended voices still need
 * their token cleared. The lookups all go through entryOf. Each field is stored on its own with
 * relaxed order, so a reader may see a mix of two refreshes.
 */
#include "engine/PublishedVoices.h"

#include "engine/ControlKey.h"

#include <algorithm>
#include <cmath>

namespace vlm
{

float PublishedVoices::progressAt (const Scheduler::Voice& v, int64_t at) noexcept
{
    // An empty clip counts as finished, which also avoids dividing by zero below.
    if (v.lengthSamples < 1)
        return 1.0f;

    double clipTime = static_cast<double> (at - v.startSample);

    // A rescaled voice is timed from its anchor: 1000 samples after it, with scale 2 and anchor
    // position 300, the clip time is 1000 / 2 + 300 = 800.
    if (v.rescaled && v.scale > 0.0)
        clipTime = static_cast<double> (at - v.anchorSample) / v.scale + v.anchorPosition;

    double progress = 0.0;

    if (v.usesTimeMap)
    {
        fwk::dsp::ClipTimeMap::Hint hint;
        progress = v.samplesPerMapUnit > 0.0 ? v.timeMap.positionAt (clipTime / v.samplesPerMapUnit, hint) : 1.0;
    }
    else
    {
        progress = clipTime / static_cast<double> (v.lengthSamples);
    }

    // Finiteness is tested first because clamp would let a NaN through.
    return std::isfinite (progress) ? static_cast<float> (std::clamp (progress, 0.0, 1.0)) : 0.0f;
}

int PublishedVoices::displayValueOf (const Scheduler::Voice& v) noexcept
{
    if (v.lastValue < 0)
        return -1;

    if (! isFourteenBitKind (v.kind))
        return std::min (v.lastValue, 127);

    const double wide = v.lastValue;
    // The two halves scale differently so that 8192 lands exactly on 64 and 16383 on 127, since
    // 8191 steps there cover 63 values.
    const double narrow = wide <= 8192.0 ? wide / 128.0 : (wide - 8192.0) * 0.007691368575265535 + 64.0;
    return std::clamp (static_cast<int> (narrow + 0.5), 0, 127);
}

void PublishedVoices::publish (const Scheduler& scheduler, int every) noexcept
{
    // Guards the modulo below against zero.
    every = std::max (1, every);
    ++publishCounter;

    const auto& ctx = scheduler.context;
    const auto blockEnd = ctx.blockStart + ctx.blockLength;
    const auto& active = scheduler.activeMask();

    uint32_t newestToken = 0;
    int64_t newestStamp = 0;
    int newestSlot = 0;
    bool anyNew = false;

    for (size_t w = 0; w < wasPublished.size(); ++w)
    {
        // Only voices that play now or did at the last refresh have anything to publish.
        for (auto bits = active[w] | wasPublished[w]; bits != 0; bits &= bits - 1)
        {
            // The lowest set bit gives the voice: bit 3 of word 1 is voice 67.
            const int index = static_cast<int> (w * 64) + __builtin_ctzll (bits);
            const auto& v = scheduler.voice (index);
            auto& e = entries[static_cast<size_t> (index)];
            const auto bit = uint64_t { 1 } << (index & 63);

            if (! v.active)
            {
                // Token 0 marks the entry as free, since entryOf never searches for it. Clearing
                // the bit means this happens once per ended voice.
                e.slotToken.store (0, std::memory_order_relaxed);
                wasPublished[w] &= ~bit;
                continue;
            }

            // A voice that ended and restarted between two calls looks active both times, and only
            // its stamp differs. The old stamp must therefore be read before it is overwritten
            // below.
            const bool isNew =
                (wasPublished[w] & bit) == 0 || e.startStamp.load (std::memory_order_relaxed) != v.startStamp;

            // The latest start wins, and among equal stamps the lowest slot index. Voices with a
            // negative slot index are never announced.
            if (isNew && v.slotIndex >= 0 &&
                (! anyNew || v.startStamp > newestStamp || (v.startStamp == newestStamp && v.slotIndex < newestSlot)))
            {
                anyNew = true;
                newestStamp = v.startStamp;
                newestSlot = v.slotIndex;
                newestToken = v.slotToken;
            }

            e.startStamp.store (v.startStamp, std::memory_order_relaxed);

            // Adding the index spreads the progress work over calls: with every = 4, voice 5 is
            // due at counts 3, 7 and 11. A new voice is not made to wait, or it would show its
            // predecessor's progress.
            if (isNew || (publishCounter + index) % every == 0)
                e.progress.store (progressAt (v, blockEnd), std::memory_order_relaxed);

            e.value.store (displayValueOf (v), std::memory_order_relaxed);
            e.waiting.store (v.waiting, std::memory_order_relaxed);
            e.slotToken.store (v.slotToken, std::memory_order_relaxed);
            wasPublished[w] |= bit;
        }
    }

    if (anyNew)
    {
        ++startedCount;
        // The count in the upper half changes the value even when the same token starts again.
        // Several starts in one call raise it once.
        started.store ((static_cast<uint64_t> (startedCount) << 32) | newestToken, std::memory_order_relaxed);
    }
}

void PublishedVoices::clear() noexcept
{
    for (auto& e : entries)
        e.slotToken.store (0, std::memory_order_relaxed);

    // With no bits set, every voice still active counts as new at the next publish.
    wasPublished = {};
}

int PublishedVoices::entryOf (uint32_t token) const noexcept
{
    if (token == 0)
        return -1;

    int best = -1;
    int64_t bestStamp = 0;

    for (int i = 0; i < kVoices; ++i)
    {
        const auto& e = entries[static_cast<size_t> (i)];

        if (e.slotToken.load (std::memory_order_relaxed) != token)
            continue;

        const auto stamp = e.startStamp.load (std::memory_order_relaxed);

        // Several voices can carry the same token; the latest start wins, and on equal stamps the
        // higher index.
        if (best < 0 || stamp >= bestStamp)
        {
            best = i;
            bestStamp = stamp;
        }
    }

    return best;
}

float PublishedVoices::progressOf (uint32_t token) const noexcept
{
    const int i = entryOf (token);
    return i < 0 ? -1.0f : entries[static_cast<size_t> (i)].progress.load (std::memory_order_relaxed);
}

bool PublishedVoices::waitingOf (uint32_t token) const noexcept
{
    const int i = entryOf (token);
    return i >= 0 && entries[static_cast<size_t> (i)].waiting.load (std::memory_order_relaxed);
}

int PublishedVoices::valueOf (uint32_t token) const noexcept
{
    const int i = entryOf (token);
    // The result is -1 both for an unknown token and for a voice without a value yet.
    return i < 0 ? -1 : entries[static_cast<size_t> (i)].value.load (std::memory_order_relaxed);
}

} // namespace vlm
