#include "engine/StripWriter.h"

#include "engine/MessageEncoding.h"
#include "engine/SortedMidiAppender.h"

#include <algorithm>

namespace vlm
{
namespace
{
template <size_t N>
bool testBit (const std::array<uint64_t, N>& bits, int index) noexcept
{
    return (bits[(size_t) index >> 6] >> (index & 63) & 1u) != 0;
}

template <size_t N>
void setBit (std::array<uint64_t, N>& bits, int index) noexcept
{
    bits[(size_t) index >> 6] |= uint64_t (1) << (index & 63);
}

/** Sets the bit and tells whether it was clear before. */
template <size_t N>
bool claimBit (std::array<uint64_t, N>& bits, int index) noexcept
{
    if (testBit (bits, index))
        return false;

    setBit (bits, index);
    return true;
}

constexpr bool keyHoldsNumber (int kind) noexcept { return kind < 23 || kind > 26; }

constexpr bool keyHoldsNrpn (int kind) noexcept
{
    return kind == 10 || kind == 15 || kind == 24 || kind == 25 || kind == 27 || kind == 28;
}

} // namespace

/** The controls already seen in one selection pass, walking from the newest message back.
    CC and pitch bend use one bit per channel and controller (the 129th bit of a channel is its
    pitch bend), NRPNs the writer's large bit set, every other continuous kind a small open-
    addressing table of 64-bit keys. Lives on the stack for one call.
*/
class StripWriter::ControlSets
{
public:
    ControlSets (std::array<uint64_t, 16 * 16384 / 64>& nrpnBits, std::array<uint64_t, 64>& nrpnWords,
                 bool& nrpnUsed) noexcept
        : nrpnSeen (nrpnBits), nrpnSeenWords (nrpnWords), nrpnSeenUsed (nrpnUsed)
    {
        if (nrpnSeenUsed)
        {
            // Only the words that hold a bit: the whole set is 32 KB, as large as the first-level
            // cache, and a block sets a few hundred bits of it at most.
            for (size_t w = 0; w < nrpnSeenWords.size(); ++w)
            {
                for (auto bits = nrpnSeenWords[w]; bits != 0; bits &= bits - 1)
                    nrpnSeen[w * 64 + static_cast<size_t> (__builtin_ctzll (bits))] = 0;

                nrpnSeenWords[w] = 0;
            }

            nrpnSeenUsed = false;
        }
    }

    /** True when the message is the newest seen of its control (and so is kept). The bit-set
        kinds are decided here, inline in the selection's loop; the rest out of line.
    */
    bool isNewest (const CcEvent& e) noexcept
    {
        const int kind = e.kind;
        const int c = e.channel & 0x0F;

        if (kind <= 2)
            return claimBit (ccSeen, c * 129 + (kind == 2 ? 128 : (e.number & 0x7F)));

        if (kind <= 4)
        {
            const int index = c * 16384 + (e.nrpn & 0x3FFF);
            nrpnSeenUsed = true;
            setBit (nrpnSeenWords, index >> 6);
            return claimBit (nrpnSeen, index);
        }

        return isNewestKeyed (e, kind, c);
    }

private:
    [[gnu::noinline]] bool isNewestKeyed (const CcEvent& e, int kind, int c) noexcept
    {
        if (isSwitchKind (kind))
            return true;

        uint64_t key = (uint64_t (kind) << 32) | (uint64_t (c) << 24);

        if (keyHoldsNumber (kind))
            key |= uint64_t (e.number) << 16;

        if (keyHoldsNrpn (kind))
            key |= e.nrpn;

        return claimKey (key + 1); // + 1 so that no key is 0, which marks an empty slot
    }

    bool claimKey (uint64_t key) noexcept
    {
        const auto home = static_cast<int> ((key * 0x9E3779B97F4A7C15ull) >> 54);

        for (int probe = 0; probe < kSlots; ++probe)
        {
            const int at = (home + probe) & (kSlots - 1);
            auto& slot = keys[(size_t) at];

            // A slot is empty until its bit is set: the 8 KB of keys are never cleared.
            if (claimBit (keysTaken, at))
            {
                slot = key;
                return true;
            }

            if (slot == key)
                return false;
        }

        return true; // a full table keeps the message rather than risk losing a value
    }

    static constexpr int kSlots = 1024;

    std::array<uint64_t, (16 * 129 + 63) / 64> ccSeen {};
    std::array<uint64_t, kSlots> keys;              // a slot's key is valid once its bit is set
    std::array<uint64_t, kSlots / 64> keysTaken {}; // which slots hold a key
    std::array<uint64_t, 16 * 16384 / 64>& nrpnSeen;
    std::array<uint64_t, 64>& nrpnSeenWords;
    bool& nrpnSeenUsed;
};

void StripWriter::selectNewest (StripMessages messages, int count, MessageBits& keepMessages, OwedBits& keepOwed) noexcept
{
    ControlSets seen (nrpnSeen, nrpnSeenWords, nrpnSeenUsed);

    for (int i = count; --i >= 0;)
        if (seen.isNewest (messages[i]))
            setBit (keepMessages, i);

    // An owed entry survives only when nothing of this block and no newer owed entry is for its
    // control: the sets still hold every control of the block's messages.
    for (int i = owedCount; --i >= 0;)
        if (seen.isNewest (owed[(size_t) i]))
            setBit (keepOwed, i);
}

int64_t StripWriter::owedCost() const noexcept
{
    int64_t cost = 0;

    for (int i = 0; i < owedCount; ++i)
        cost += stripCost (owed[(size_t) i]);

    return cost;
}

void StripWriter::write (juce::MidiBuffer& midi, StripMessages messages, int usedBytes, int budget,
                         bool knownOver) noexcept
{
    const int count = std::clamp (messages.count(), 0, kMaxMessages);
    int64_t used = usedBytes;
    int64_t estimate = owedCost();

    for (int i = 0; i < count && ! knownOver; ++i)
        estimate += stripCost (messages[i]);

    const bool over = knownOver || used + estimate > budget;
    SortedMidiAppender append (midi);

    MessageBits keepMessages;
    OwedBits keepOwed;

    if (over)
    {
        // Only the words the block's messages use: most blocks hold far fewer than the table.
        std::fill_n (keepMessages.begin(), (count + 63) / 64, uint64_t { 0 });
        keepOwed.fill (0);
        selectNewest (messages, count, keepMessages, keepOwed);
    }

    // The new owed list overwrites the old one in place: it never grows faster than it is read.
    int newOwed = 0;

    const auto offer = [&] (CcEvent event, int sample) noexcept
    {
        // Over budget, older values were dropped, so a 14-bit CC must not rely on a coarse
        // value that went before it: it always sends (and, when owed, keeps) its coarse part.
        if (over && event.kind == 1)
            event.sendMsb = true;

        const int cost = stripCost (event);

        if (used + cost > budget)
        {
            if (newOwed < kMaxOwed)
                owed[(size_t) newOwed++] = event;

            return;
        }

        append (event, sample);
        used += cost;
    };

    const int oldOwed = owedCount;

    for (int i = 0; i < oldOwed; ++i)
        if (! over || testBit (keepOwed, i))
            offer (owed[(size_t) i], 0);

    for (int i = 0; i < count; ++i)
        if (! over || testBit (keepMessages, i))
            offer (messages[i], std::max (0, messages[i].sample));

    append.flush();
    owedCount = newOwed;
}

} // namespace vlm
