#include "engine/BlockOutput.h"

#include <algorithm>

namespace vlm
{

void BlockOutput::startBlock() noexcept
{
    // Only entries that were filled are touched: an idle block stays cheap.
    for (size_t w = 0; w < latestFull.size(); ++w)
    {
        for (auto bits = latestFull[w]; bits != 0; bits &= bits - 1)
            latestOfVoice[w * 64 + static_cast<size_t> (__builtin_ctzll (bits))].full = false;

        latestFull[w] = 0;
    }

    size = 0;
    order = 0;
    inOrder = true;
    stripOnly = false;
    willGoOver = false;
}

void BlockOutput::append (const Outgoing& message) noexcept
{
    if (size < kCapacity)
        outgoing[static_cast<size_t> (size++)] = message;
}

void BlockOutput::putBeyondLimit (const CcEvent& event, uint64_t controlKey) noexcept
{
    const Outgoing message { event.sample, order++, event };

    const auto v = static_cast<size_t> (event.voice & 0x7F);
    auto& latest = latestOfVoice[v];

    if (latest.full && latest.controlKey != controlKey)
    {
        append (latest.message);
        inOrder = false;
    }

    latest.message = message;
    latest.message.event.sendMsb = true; // the coarse value it relied on may have been dropped
    latest.controlKey = controlKey;
    latest.full = true;
    latestFull[v >> 6] |= uint64_t { 1 } << (v & 63);
}

void BlockOutput::flushLatest() noexcept
{
    if ((latestFull[0] | latestFull[1]) != 0)
        inOrder = false; // flushed entries carry older order numbers than those before them

    for (size_t w = 0; w < latestFull.size(); ++w)
    {
        for (auto bits = latestFull[w]; bits != 0; bits &= bits - 1)
        {
            auto& latest = latestOfVoice[w * 64 + static_cast<size_t> (__builtin_ctzll (bits))];
            append (latest.message);
            latest.full = false;
        }

        latestFull[w] = 0;
    }
}

bool BlockOutput::sortByCounting (int length) noexcept
{
    // Table positions already follow production order, so a stable count by sample gives the
    // order of (sample, order number) in two passes.
    if (! inOrder || length < 1 || length > kMaxCountedLength)
        return false;

    const auto buckets = static_cast<size_t> (length);
    std::fill_n (perSample.begin(), buckets + 1, 0);

    for (int i = 0; i < size; ++i)
    {
        const auto sample = outgoing[static_cast<size_t> (i)].sample;

        if (sample < 0 || sample >= length)
            return false;

        ++perSample[static_cast<size_t> (sample) + 1];
    }

    for (size_t b = 1; b <= buckets; ++b)
        perSample[b] += perSample[b - 1];

    for (int i = 0; i < size; ++i)
    {
        const auto sample = static_cast<size_t> (outgoing[static_cast<size_t> (i)].sample);
        destination[static_cast<size_t> (i)] = static_cast<uint16_t> (perSample[sample]++);
    }

    // The entries move in place along the permutation's cycles, each swap settling one of them:
    // a second table of whole messages would cost a copy as much memory as the table itself.
    for (size_t i = 0; i < static_cast<size_t> (size); ++i)
    {
        while (destination[i] != i)
        {
            const auto d = static_cast<size_t> (destination[i]);
            std::swap (outgoing[i], outgoing[d]);
            std::swap (destination[i], destination[d]);
        }
    }

    return true;
}

void BlockOutput::sort (int length) noexcept
{
    const auto first = outgoing.begin();
    const auto last = first + size;
    const auto before = [] (const Outgoing& a, const Outgoing& b) noexcept
    { return a.sample != b.sample ? a.sample < b.sample : a.order < b.order; };

    if (std::is_sorted (first, last, before))
        return;

    if (size < 64 || ! sortByCounting (length))
        std::sort (first, last, before);
}

} // namespace vlm
