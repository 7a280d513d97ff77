/*
 * Finds which control of a console sends a given message by hash lookup instead of a scan. The
 * constructor walks strips, controls, instances and targets, asks targetOf what they send, packs
 * the compared fields into a 64-bit key and stores it in an open-addressing table. A search
 * rebuilds the candidate keys from the message and probes them, so fieldSetOf, keyOf and find have
 * to agree with the comparisons inside pickOf. findPick is the entry point: it fetches the shared
 * index and falls back to pickOf when there is none.
 */
#include "consoles/PickIndex.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <mutex>

namespace vlm::desks
{

namespace
{

// The fields besides kind and channel that a control compares.
enum FieldSet : int
{
    numberOnly = 0,
    secondOnly = 1,
    bothNumbers = 2
};

constexpr int kCcSwitch = 21;

constexpr bool isQuKind (int kind) noexcept
{
    return kind >= 27 && kind <= 30;
}

// Has to name the same fields that pickOf compares for this control. Keying a field that pickOf
// ignores would make find miss messages pickOf accepts; program changes, for instance, take the
// default, so their bank word plays no part.
FieldSet fieldSetOf (const Control& c) noexcept
{
    if (isTableControl (c))
    {
        // These table kinds put the instance's wire number in one field and a second compared
        // value in the other, so one field alone does not identify them.
        if (isQuKind (c.kind) || c.kind == kCcSwitch)
            return bothNumbers;
        return carriesNumberInNrpn (c.kind) ? secondOnly : numberOnly;
    }

    switch (static_cast<SlotMessage> (c.kind))
    {
    case SlotMessage::nrpn:
        return secondOnly;
    case SlotMessage::sceneRecall:
    case SlotMessage::dcaAssign:
    case SlotMessage::sendLevel:
    case SlotMessage::groupAssign:
    case SlotMessage::ahmSendLevel:
    case SlotMessage::ahmSendMute:
    case SlotMessage::ahmPlayback:
    case SlotMessage::ahmDivider:
        return bothNumbers;
    default:
        return numberOnly;
    }
}

constexpr int64_t kFieldLimit = (int64_t { 1 } << 20) - 1;

// kind (5 bits), field set (2), channel (8), number + 1 (20), second + 1 (20), and a top bit so
// that no key is 0. Empty when a value cannot be represented: no control sends it.
std::optional<uint64_t> keyOf (int kind, FieldSet set, int channel, int number, int second) noexcept
{
    // A field outside the set is stored as 0, and a compared one is raised by one so that −1 fits
    // as 0. Number 5, for example, is stored as 6.
    const int64_t n = set == secondOnly ? 0 : (int64_t) number + 1;
    const int64_t s = set == numberOnly ? 0 : (int64_t) second + 1;

    if (kind < 0 || kind > 31 || channel < 0 || channel > 255 || n < 0 || n > kFieldLimit || s < 0 || s > kFieldLimit)
        return {};

    return (uint64_t { 1 } << 63) | ((uint64_t) kind << 50) | ((uint64_t) set << 48) | ((uint64_t) channel << 40) |
           ((uint64_t) n << 20) | (uint64_t) s;
}

uint64_t slotOf (uint64_t key, uint64_t mask) noexcept
{
    // The low bits of a product depend only on the low bits of the key, and number-only keys have
    // 20 zero bits there. Without the shift they would pile up in cell 0.
    return ((key * 0x9E3779B97F4A7C15ull) >> 29) & mask;
}

// Whether instance n, target t of a table control has a wire number in its rows.
bool hasTableNumber (const Control& c, int n, int t) noexcept
{
    // Instances past the end of the channel list have no channel; dropping them keeps targetOf
    // from reading beyond the list.
    if (c.channels != nullptr && c.channelCount > 0 && (uint64_t) n > c.channelCount)
        return false;

    if (c.columns > 0)
    {
        if (isQuKind (c.kind))
            return (uint64_t) n <= c.numberCount;
        const auto t1 = c.targetCount > 0 ? t : 1;
        // The list holds one row of `columns` numbers per target. With 16 columns, instance 5 of
        // target 3 is entry 2 × 16 + 4 = 36, so numberCount must be at least 37.
        return n <= c.columns && (uint64_t) ((t1 - 1) * c.columns + (n - 1)) < c.numberCount;
    }

    return c.numberCount == 0 || (uint64_t) n <= c.numberCount;
}

} // namespace

PickIndex::PickIndex (const Desk& desk, int consoleChannel)
{
    struct Entry
    {
        uint64_t key;
        Pick pick;
    };
    // Collected first because the table is sized once from the number of entries and never grows.
    std::vector<Entry> entries;

    for (uint64_t si = 0; si < desk.stripCount; ++si)
    {
        const Strip& s = desk.strips[si];

        for (uint64_t ci = 0; ci < s.controlCount; ++ci)
        {
            const Control& c = s.controls[ci];
            const auto set = fieldSetOf (c);

            for (int n = 1; n <= s.count; ++n)
            {
                for (int t = 1; t <= std::max (c.targetCount, 1); ++t)
                {
                    // Must come before targetOf, which indexes the number and channel lists
                    // without checking their length.
                    if (isTableControl (c) && ! hasTableNumber (c, n, t))
                        continue;

                    const Pick pick { (int32_t) si, n, (int32_t) ci, t, -1, -1 };
                    const auto target = targetOf (desk, consoleChannel, pick);

                    if (auto key = keyOf (c.kind, set, target.channel, target.ccOrNote, target.nrpn))
                    {
                        entries.push_back ({ *key, pick });
                        fieldSets[c.kind & 31] |= (uint8_t) (1u << set);
                    }
                }
            }
        }
    }

    // At most two thirds full, so that a search seldom probes more than one cell.
    const auto capacity = std::bit_ceil (std::max<size_t> (16, entries.size() * 3 / 2 + 1));
    // The capacity is a power of two, so the mask wraps a probe round the table. 100 entries give
    // 151, rounded up to 256 cells and a mask of 255.
    mask = capacity - 1;
    cells.assign (capacity, Cell {});

    for (const auto& e : entries)
        add (e.key, e.pick);
}

void PickIndex::add (uint64_t key, const Pick& pick)
{
    // Linear probing ends because the table keeps empty cells. Entries arrive in pickOf's order,
    // so the first pick stored under a key is the one to keep.
    for (auto i = slotOf (key, mask);; i = (i + 1) & mask)
    {
        auto& cell = cells[i];

        if (cell.key == key)
            return; // an earlier pick in pickOf's order sends the same

        if (cell.key == 0)
        {
            // Cell lists control before number, whereas Pick lists number before control.
            cell = { key, (uint16_t) pick.strip, (uint16_t) pick.control, (uint16_t) pick.number,
                     (uint16_t) pick.target };
            ++count;
            return;
        }
    }
}

const PickIndex::Cell* PickIndex::lookUp (uint64_t key) const noexcept
{
    for (auto i = slotOf (key, mask);; i = (i + 1) & mask)
    {
        const auto& cell = cells[i];

        if (cell.key == key)
            return &cell;
        if (cell.key == 0)
            return nullptr;
    }
}

std::optional<Pick> PickIndex::find (SlotMessage kind, int channel, int ccOrNote, int nrpn) const noexcept
{
    const auto k = static_cast<uint32_t> (kind);
    if (k > 31 || static_cast<uint32_t> (channel) > 255)
        return {};

    // A number no control sends cannot be keyed: the sets that compare it find nothing.
    const bool numberFits = static_cast<uint32_t> (ccOrNote + 1) <= (uint32_t) kFieldLimit;
    const bool secondFits = static_cast<uint32_t> (nrpn + 1) <= (uint32_t) kFieldLimit;
    const unsigned fitting = (numberFits ? 1u << numberOnly : 0u) | (secondFits ? 1u << secondOnly : 0u) |
                             (numberFits && secondFits ? 1u << bothNumbers : 0u);

    // Same bit layout as keyOf; a change to one needs the same change in the other. The array
    // order follows the FieldSet values, which lets a set's bit position select its key.
    const uint64_t common = (uint64_t { 1 } << 63) | ((uint64_t) k << 50) | ((uint64_t) channel << 40);
    const uint64_t n = numberFits ? (uint64_t) (ccOrNote + 1) << 20 : 0;
    const uint64_t s = secondFits ? (uint64_t) (nrpn + 1) : 0;
    const uint64_t keys[3] { common | n, common | ((uint64_t) secondOnly << 48) | s,
                             common | ((uint64_t) bothNumbers << 48) | n | s };

    const Cell* best = nullptr;
    // Takes the lowest set bit, then clears it. With bits 101 it probes keys[0] and then keys[2],
    // and order() decides between two hits.
    for (unsigned sets = fieldSets[k] & fitting; sets != 0; sets &= sets - 1)
    {
        const auto* found = lookUp (keys[__builtin_ctz (sets)]);
        if (found != nullptr && (best == nullptr || found->order() < best->order()))
            best = found;
    }

    if (best == nullptr)
        return {};
    return Pick { best->strip, best->number, best->control, best->target, -1, -1 };
}

const PickIndex* PickIndex::of (int deskIndex, int consoleChannel)
{
    constexpr int kChannels = 16;
    if (deskIndex < 0 || deskIndex >= kNumDesks || consoleChannel < 1 || consoleChannel > kChannels)
        return nullptr;

    // Built once per console and channel, kept for the life of the process.
    static std::atomic<const PickIndex*> built[kNumDesks][kChannels] {};
    static std::mutex building;

    auto& cell = built[deskIndex][consoleChannel - 1];
    if (const auto* index = cell.load (std::memory_order_acquire))
        return index;

    const std::lock_guard<std::mutex> lock (building);
    // Another thread may have built the index while this one waited for the lock; without this
    // second look it would be built twice.
    if (const auto* index = cell.load (std::memory_order_acquire))
        return index;

    const auto* index = new PickIndex (kDesks[(size_t) deskIndex], consoleChannel);
    // The release store pairs with the acquire loads above, so a thread that sees the pointer also
    // sees the finished table.
    cell.store (index, std::memory_order_release);
    return index;
}

std::optional<Pick> findPick (int deskIndex, int consoleChannel, SlotMessage kind, int channel, int ccOrNote, int nrpn)
{
    if (deskIndex < 0 || deskIndex >= kNumDesks)
        return {};

    // The desk index was checked above, so a null here means the console channel is outside 1..16.
    if (const auto* index = PickIndex::of (deskIndex, consoleChannel))
        return index->find (kind, channel, ccOrNote, nrpn);

    return pickOf (kDesks[(size_t) deskIndex], consoleChannel, kind, channel, ccOrNote, nrpn);
}

} // namespace vlm::desks
