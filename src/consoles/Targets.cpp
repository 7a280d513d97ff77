/*
 * Converts between picks and the messages they send, in both directions. targetOf goes from a pick
 * to a channel and numbers, and pickOf goes back by scanning strips and controls for the first one
 * that would send the message. Both split controls into table ones, whose numbers come from lists
 * or from a base and steps, and generic ones, whose numbers are computed by kind. The two
 * directions mirror each other, so a formula changed in tableTarget or genericTarget needs its
 * inverse changed in findInTable or findGeneric. isValid tells whether a pick's indices, target
 * and banks are in range for the desk.
 */
#include "consoles/Targets.h"

#include <algorithm>

namespace vlm::desks
{

namespace
{

// Kinds whose wire number pickOf looks for in `nrpn` (the CC Switch rule overrides bit 21).
constexpr uint32_t kSearchInNrpn = 0xFFB38CD8u;

constexpr int kCcSwitch = 21;
constexpr int kProgram = 31;

constexpr bool isQuKind (int kind) noexcept
{
    return kind >= 27 && kind <= 30;
}

int targetsOf (const Control& c) noexcept
{
    // A control without targets counts as having one, so the searches can loop over targets
    // without a special case.
    return std::max (c.targetCount, 1);
}

bool hasChannels (const Control& c) noexcept
{
    return c.channels != nullptr && c.channelCount > 0;
}

// Channel offset of instance n (from 1) of a table control, beyond the strip's own offset.
int tableChannelOffset (const Control& c, int n) noexcept
{
    // A channel list replaces the control's own offset rather than adding to it. The caller keeps
    // n within the list.
    return hasChannels (c) ? c.channels[n - 1] : c.channelOffset;
}

// Wire number of instance n before the target step: the list entry or base + step.
int instanceNumber (const Control& c, int n) noexcept
{
    return c.numberCount > 0 ? c.numbers[n - 1] : c.base + (n - 1) * c.stride;
}

Target tableTarget (const Strip& s, const Control& c, int a, int n, int t) noexcept
{
    Target out;
    out.kind = c.kind;
    out.channel = a + s.channelOffset + tableChannelOffset (c, n);

    if (isQuKind (c.kind))
    {
        // For these kinds the instance selects `nrpn` and the target selects `ccOrNote`, so the
        // target step applies to `value` and not to the wire number.
        out.nrpn = (c.columns > 0 || c.numberCount > 0) ? c.numbers[n - 1] : c.base + (n - 1) * c.stride;
        out.ccOrNote = c.targetCount > 0 ? c.value + (t - 1) * c.targetStride : c.value;
        return out;
    }

    const int t1 = c.targetCount > 0 ? t : 1;
    // With columns, the list is read as one row per target. Without them the target adds a step:
    // base 10, stride 1, instance 5, target 3 and a target step of 16 give 14 + 32 = 46.
    const int w =
        c.columns > 0 ? c.numbers[(t1 - 1) * c.columns + (n - 1)] : instanceNumber (c, n) + (t1 - 1) * c.targetStride;

    if (carriesNumberInNrpn (c.kind))
        out.nrpn = w;
    else
        out.ccOrNote = w;

    // Set after the wire number has been placed, so that `nrpn` ends up holding the fixed value
    // findInTable compares.
    if (c.kind == kCcSwitch)
        out.nrpn = c.value;

    return out;
}

Target genericTarget (const Strip& s, const Control& c, int a, const Pick& pick) noexcept
{
    // Instances count from 1 while `first` is the wire number of the first one, so instance 3 of a
    // strip with first 0 is number 2.
    const int e = s.first + pick.number - 1;
    const int t0 = c.targetCount > 0 ? pick.target - 1 : 0;
    const int p = c.param;

    Target out;
    out.kind = c.kind;
    out.channel = a + s.channelOffset + c.channelOffset;

    switch (static_cast<SlotMessage> (c.kind))
    {
    case SlotMessage::nrpn:
        // The instance fills the part above the low seven bits, and parameter plus target fill the
        // low seven. Number 2, parameter 20 and the second target give 256 + 21 = 277. A parameter
        // plus target above 127 would spill into the next instance, and findGeneric could not undo
        // it.
        out.nrpn = e * 128 + p + t0;
        break;
    case SlotMessage::sceneRecall:
        out.ccOrNote = p;
        out.nrpn = e;
        break;
    case SlotMessage::dcaAssign:
        out.ccOrNote = c.targetFirst + t0;
        out.nrpn = e * 128 + p;
        break;
    case SlotMessage::sendLevel:
    case SlotMessage::groupAssign:
    case SlotMessage::ahmSendLevel:
    case SlotMessage::ahmSendMute:
        // The destination's 0-based channel comes from the console channel itself.
        out.ccOrNote = e;
        // On console channel 1 with a channel offset of 2, targetFirst 16 and the fourth target,
        // this is 2 × 128 + 19 = 275.
        out.nrpn = (a + c.targetChannelOffset - 1) * 128 + c.targetFirst + t0;
        break;
    case SlotMessage::ahmPlayback:
        out.ccOrNote = e;
        out.nrpn = p;
        break;
    case SlotMessage::ahmDivider:
        out.ccOrNote = e;
        out.nrpn = c.targetFirst + t0;
        break;
    case SlotMessage::programChange:
        out.ccOrNote = e;
        // The banks travel with the message, but findGeneric does not compare them, so a pick
        // found from it comes back with both at −1.
        out.nrpn = bankWord (pick.bankMsb, pick.bankLsb);
        break;
    default:
        out.ccOrNote = e;
        break;
    }

    return out;
}

// The smallest target t (from 1) with first + (t − 1) × step == wanted, or 0.
int targetOnStep (int first, int step, int targets, int wanted) noexcept
{
    const int d = wanted - first;

    // Solved by division: first 10, step 4 and wanted 22 give a distance of 12 and so target 4. A
    // step of zero or less takes the loop below, which avoids dividing by zero.
    if (step > 0)
        return (d >= 0 && d % step == 0 && d / step < targets) ? d / step + 1 : 0;

    for (int t = 1; t <= targets; ++t)
        if (first + (t - 1) * step == wanted)
            return t;

    return 0;
}

// Index of the first entry equal to value among count numbers, or −1. Compares 16 entries per
// step without branching, which the compiler turns into vector compares, then finds the entry.
int firstIndexOf (const uint16_t* numbers, int count, int value) noexcept
{
    // Narrowing to 16 bits would wrap such a value, and −1 would then match an entry of 65535.
    if (value < 0 || value > 0xFFFF)
        return -1;

    const auto wanted = static_cast<uint16_t> (value);
    int i = 0;

    for (; i + 16 <= count; i += 16)
    {
        uint16_t any = 0;

        for (int k = 0; k < 16; ++k)
            any |= static_cast<uint16_t> (numbers[i + k] == wanted);

        // Leaves `i` at the start of the block that holds the match; the loop below then finds the
        // exact entry, or checks the remainder when no full block matched.
        if (any != 0)
            break;
    }

    for (; i < count; ++i)
        if (numbers[i] == wanted)
            return i;

    return -1;
}

bool channelFits (const Strip& s, const Control& c, int a, int n, int channel) noexcept
{
    if (! hasChannels (c))
        return a + s.channelOffset + c.channelOffset == channel;

    // The length test comes first so that an instance beyond the channel list is refused without
    // reading it.
    return static_cast<uint64_t> (n) <= c.channelCount && a + s.channelOffset + c.channels[n - 1] == channel;
}

// Rows laid out target by target: scans each target's row in memory order and keeps the
// smallest instance (and, for that instance, the smallest target).
std::optional<Pick> findInColumns (const Strip& s, const Control& c, int stripIndex, int controlIndex, int a,
                                   int channel, int searched) noexcept
{
    // One past the last instance stands for nothing found, and it also limits the first row to the
    // strip's own instances.
    int bestN = s.count + 1;
    int bestT = 0;

    for (int l = 0; l < targetsOf (c); ++l)
    {
        const auto rowStart = static_cast<uint64_t> (l) * static_cast<uint64_t> (c.columns);

        // Later rows start further on still, so none of them can hold a number either.
        if (rowStart >= c.numberCount)
            break;

        // The last row may be short: 40 numbers in 16 columns leave 8 for the third target.
        const auto inRow = std::min<uint64_t> (c.numberCount - rowStart, static_cast<uint64_t> (c.columns));
        // Searching below the best instance so far means a later row replaces it only with a
        // smaller instance, so the smaller target stays on a tie.
        const int last = std::min (bestN - 1, static_cast<int> (inRow));
        const uint16_t* row = c.numbers + rowStart;

        if (! hasChannels (c))
        {
            if (const int i = firstIndexOf (row, last, searched); i >= 0)
            {
                bestN = i + 1;
                bestT = l + 1;
            }

            continue;
        }

        // The number can also occur at an instance on another channel, so the scan goes on past
        // such a match; firstIndexOf would stop there.
        for (int n = 1; n <= last; ++n)
        {
            if (row[n - 1] == searched && channelFits (s, c, a, n, channel))
            {
                bestN = n;
                bestT = l + 1;
                break;
            }
        }
    }

    if (bestT == 0)
        return {};

    return Pick { stripIndex, bestN, controlIndex, bestT, -1, -1 };
}

// Rows built from base and step: solves for the instance of each target instead of walking
// the instances; the smallest instance wins, then the smallest target.
std::optional<Pick> findOnSteps (const Strip& s, const Control& c, int stripIndex, int controlIndex,
                                 int searched) noexcept
{
    int bestN = s.count + 1;
    int bestT = 0;

    for (int t = 1; t <= targetsOf (c); ++t)
    {
        const int d = searched - c.base - (t - 1) * c.targetStride;

        // Needs a stride above zero, which findInTable checks. With base 0, stride 1, target step
        // 16, 16 instances and 35 searched, targets 1 and 2 would need instances 36 and 20, and
        // target 3 gives instance 4. The strict comparison keeps the smaller target on a tie.
        if (d >= 0 && d % c.stride == 0 && d / c.stride + 1 < bestN)
        {
            bestN = d / c.stride + 1;
            bestT = t;
        }
    }

    if (bestT == 0)
        return {};

    return Pick { stripIndex, bestN, controlIndex, bestT, -1, -1 };
}

std::optional<Pick> findInTable (const Strip& s, const Control& c, int stripIndex, int controlIndex, int a, int channel,
                                 int ccOrNote, int nrpn, int searched) noexcept
{
    const int targets = targetsOf (c);
    const bool fixedChannel = ! hasChannels (c);

    if (fixedChannel && a + s.channelOffset + c.channelOffset != channel)
        return {};

    // The searched number is in `ccOrNote` for this kind, so the fixed value in `nrpn` has to be
    // compared separately.
    if (c.kind == kCcSwitch && nrpn != c.value)
        return {};

    const bool listed = c.columns > 0 || c.numberCount > 0;

    // The shortcuts below look for a single number, while the Qu kinds must match two fields and
    // take the general walk.
    if (! isQuKind (c.kind))
    {
        if (c.columns > 0)
            return findInColumns (s, c, stripIndex, controlIndex, a, channel, searched);

        if (! listed && fixedChannel && c.stride > 0)
            return findOnSteps (s, c, stripIndex, controlIndex, searched);

        if (listed && fixedChannel && targets == 1)
        {
            // Limited by both the strip and the list, since either may be the shorter.
            const int i = firstIndexOf (c.numbers, std::min (s.count, static_cast<int> (c.numberCount)), searched);

            if (i < 0)
                return {};

            return Pick { stripIndex, i + 1, controlIndex, 1, -1, -1 };
        }
    }

    // Handles what the shortcuts leave: Qu kinds, channels listed per instance, steps of zero or
    // less, and lists whose controls have several targets. Going by instance first, then by
    // smallest target, gives the same order as the shortcuts.
    for (int n = 1; n <= s.count; ++n)
    {
        if (listed && static_cast<uint64_t> (n) > c.numberCount)
            break;

        if (! fixedChannel && ! channelFits (s, c, a, n, channel))
            continue;

        int t = 0;

        if (isQuKind (c.kind))
        {
            const int number = listed ? c.numbers[n - 1] : c.base + (n - 1) * c.stride;

            if (number == nrpn)
                t = targetOnStep (c.value, c.targetStride, targets, ccOrNote);
        }
        else
        {
            t = targetOnStep (instanceNumber (c, n), c.targetStride, targets, searched);
        }

        if (t > 0)
            return Pick { stripIndex, n, controlIndex, t, -1, -1 };
    }

    return {};
}

std::optional<Pick> findGeneric (const Strip& s, const Control& c, int stripIndex, int controlIndex, int a, int channel,
                                 int ccOrNote, int nrpn) noexcept
{
    if (a + s.channelOffset + c.channelOffset != channel)
        return {};

    // Undoes the packing of genericTarget: 277 splits into 2 and 21.
    const int hi = nrpn >> 7;
    const int lo = nrpn & 127;
    const int p = c.param;
    int o = ccOrNote;
    int t0 = 0;

    switch (static_cast<SlotMessage> (c.kind))
    {
    case SlotMessage::nrpn:
        o = hi;
        t0 = lo - p;
        break;
    case SlotMessage::sceneRecall:
        // A mismatch is marked with −1 in `o` or `t0`, which the range check after the switch
        // rejects. For `o` this relies on `first` not being negative.
        o = ccOrNote == p ? nrpn : -1;
        break;
    case SlotMessage::dcaAssign:
        o = hi;
        t0 = lo == p ? ccOrNote - c.targetFirst : -1;
        break;
    case SlotMessage::sendLevel:
    case SlotMessage::groupAssign:
    case SlotMessage::ahmSendLevel:
    case SlotMessage::ahmSendMute:
        t0 = hi == a - 1 + c.targetChannelOffset ? lo - c.targetFirst : -1;
        break;
    case SlotMessage::ahmPlayback:
        o = nrpn == p ? ccOrNote : -1;
        break;
    case SlotMessage::ahmDivider:
        t0 = nrpn - c.targetFirst;
        break;
    default:
        break;
    }

    // A control without targets allows `t0` 0 alone, so for the nrpn kind the low part must then
    // equal the parameter exactly.
    if (o < s.first || o >= s.first + s.count || t0 < 0 || t0 >= targetsOf (c))
        return {};

    return Pick { stripIndex, o - s.first + 1, controlIndex, t0 + 1, -1, -1 };
}

} // namespace

bool isValid (const Desk& desk, const Pick& pick) noexcept
{
    // Each index is checked before it is used to reach the next row, so the order of these tests
    // matters.
    if (pick.strip < 0 || static_cast<uint64_t> (pick.strip) >= desk.stripCount)
        return false;

    const Strip& s = desk.strips[pick.strip];

    if (pick.number < 1 || pick.number > s.count)
        return false;

    if (pick.control < 0 || static_cast<uint64_t> (pick.control) >= s.controlCount)
        return false;

    const Control& c = s.controls[pick.control];

    // A control without targets still carries target 1, the value the searches return for it.
    if (c.targetCount > 0 ? (pick.target < 1 || pick.target > c.targetCount) : pick.target != 1)
        return false;

    // −1 means that no bank is given. Other kinds must leave both at −1, as the picks from pickOf
    // do.
    if (c.kind == kProgram)
        return pick.bankMsb >= -1 && pick.bankMsb <= 127 && pick.bankLsb >= -1 && pick.bankLsb <= 127;

    return pick.bankMsb == -1 && pick.bankLsb == -1;
}

Target targetOf (const Desk& desk, int consoleChannel, const Pick& pick) noexcept
{
    // Indexes without checking, so the pick has to be within the desk's rows.
    const Strip& s = desk.strips[pick.strip];
    const Control& c = s.controls[pick.control];

    if (isTableControl (c))
        return tableTarget (s, c, consoleChannel, pick.number, pick.target);

    return genericTarget (s, c, consoleChannel, pick);
}

std::optional<Pick> pickOf (const Desk& desk, int consoleChannel, SlotMessage kind, int channel, int ccOrNote,
                            int nrpn) noexcept
{
    const int k = static_cast<int> (kind);

    if (k < 0 || k > 31)
        return {};

    // One bit per kind tells which field holds the number: bit 3 is set, so kind 3 searches
    // `nrpn`, and bit 5 is clear, so kind 5 searches `ccOrNote`.
    const int searched = (k == kCcSwitch || ((kSearchInNrpn >> k) & 1u) == 0) ? ccOrNote : nrpn;

    for (uint64_t si = 0; si < desk.stripCount; ++si)
    {
        const Strip& s = desk.strips[si];

        for (uint64_t ci = 0; ci < s.controlCount; ++ci)
        {
            const Control& c = s.controls[ci];

            if (c.kind != k)
                continue;

            const auto found =
                isTableControl (c)
                    ? findInTable (s, c, (int) si, (int) ci, consoleChannel, channel, ccOrNote, nrpn, searched)
                    : findGeneric (s, c, (int) si, (int) ci, consoleChannel, channel, ccOrNote, nrpn);

            // The first hit in strip and control order wins, and PickIndex depends on this order
            // when it keeps one pick per key.
            if (found)
                return found;
        }
    }

    return {};
}

} // namespace vlm::desks
