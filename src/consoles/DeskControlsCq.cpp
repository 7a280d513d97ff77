// Control lists of the Allen & Heath Qu-5, Qu-6, Qu-7 and CQ, driven by 14-bit NRPNs.
//
// A list with a missing or extra row, or a number list whose runs do not add up to its length,
// does not compile.

#include "consoles/DeskControls.h"
#include "consoles/NumberRuns.h"

namespace vlm::desks
{

// clang-format off

namespace
{
using M = SlotMessage;
} // namespace

namespace gen
{

// ah-qu567: Inputs
constexpr Control kQu567Input[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8192 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 0 },
    { .name = "Pan", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10240 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8260, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9748, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12288 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 12356, .stride = 12 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 13844, .stride = 4 },
};
// Numbers run by source index first, then by target. With index i counted from 0, the fader is
// 8192 + i and the send to aux a is 8260 + 12 * i + a, so input 3 (i = 2) reaches aux 5 (a = 4) at
// 8260 + 24 + 4 = 8288. Stride must equal the block width (12 for aux, 4 for FX), or neighbouring
// inputs would overlap. Related rows keep fixed distances: pan lies 2048 above its level, and
// assign lies 4096 above it (8260 and 12356).
static_assert (isComplete (kQu567Input));

// ah-qu567: ST1
constexpr Control kQu567St1[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8224 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 32 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10272 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8644 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9876 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12320 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 12740 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 13972 },
};
// ST1 continues the input numbering at index 32: the fader is 8192 + 32 = 8224, the aux sends
// start at 8260 + 32 * 12 = 8644 and the FX sends at 9748 + 32 * 4 = 9876. Moving this strip means
// shifting its one-per-source rows by the index difference, its aux rows by 12 times that and its
// FX rows by 4 times that.
static_assert (isComplete (kQu567St1));

// ah-qu567: ST2
constexpr Control kQu567St2[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8226 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 34 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10274 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8668 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9884 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12322 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 12764 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 13980 },
};
// ST2 is index 34, two above ST1 rather than one, so its fader is 2 higher, its aux block 24
// higher (8644 to 8668) and its FX block 8 higher (9876 to 9884). The list describes a single
// strip, which is why no row names a stride.
static_assert (isComplete (kQu567St2));

// ah-qu567: USB
constexpr Control kQu567Usb[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8228 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 36 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10276 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8692 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9892 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12324 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 12788 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 13988 },
};
// USB is index 36, again two above the strip before it. As a check, 8260 + 36 * 12 = 8692 for the
// aux sends and 13844 + 36 * 4 = 13988 for the FX assigns.
static_assert (isComplete (kQu567Usb));

// ah-qu567: Groups
constexpr Control kQu567Group[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8240 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10288 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9940, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12336 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 14036, .stride = 4 },
};
// Groups start at index 48, so the fader is 8192 + 48 = 8240 and the FX sends start at 9748 + 48 *
// 4 = 9940. There are no aux rows here, and the only targets are LR and the four FX. The stride of
// 4 puts the second group's FX sends at 9944, right after the first group's 9940 to 9943.
static_assert (isComplete (kQu567Group));

// ah-qu567: FX returns
constexpr Control kQu567FxReturn[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8252 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 60 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10300 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8980, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9988, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12348 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 13076, .stride = 12 },
    { .name = "Assign to group", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Group", .base = 13748, .stride = 12 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 14084, .stride = 4 },
};
// FX returns start at index 60: 8192 + 60 = 8252 for the fader and 8260 + 60 * 12 = 8980 for the
// aux sends. This is the only list for these desks with an assign to group. It has its own block
// of 12 per return from 13748, so the second return starts at 13760.
static_assert (isComplete (kQu567FxReturn));

// ah-qu567: Mixes
constexpr Control kQu567Mix[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10113 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 69 },
    { .name = "Balance to matrix 1&2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12071, .stride = 3 },
    { .name = "Balance to matrix 3&4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12073, .stride = 3 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 10023, .stride = 3 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 3, .targetName = "Matrix", .base = 14119, .stride = 3 },
};
// Mixes are numbered in the master range, directly after LR: the fader follows 10112 and the mute
// follows 68. For matrix sends LR takes the first block of three, 10020 to 10022, so the first mix
// starts at 10023 and each further mix is 3 higher. The assigns follow the same layout 4096
// higher, at 14119.
static_assert (isComplete (kQu567Mix));

// ah-qu567: FX sends
constexpr Control kQu567FxSend[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10125 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 81 },
};
// FX sends follow LR and the twelve mixes, so both rows are offset by 13 from LR: 10112 + 13 =
// 10125 and 68 + 13 = 81. These are the masters of the FX buses; the returns have separate
// numbers, from 8252 and 60.
static_assert (isComplete (kQu567FxSend));

// ah-qu567: Matrices
constexpr Control kQu567Matrix[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10129 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 85 },
};
// Matrices come after the four FX sends, 17 past LR: 10112 + 17 = 10129 and 68 + 17 = 85. Changing
// the number of mixes or FX sends ahead of them would shift this start.
static_assert (isComplete (kQu567Matrix));

// ah-qu567: LR
constexpr Control kQu567Lr[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10112 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 68 },
    { .name = "Balance to matrix 1&2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12068 },
    { .name = "Balance to matrix 3&4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12070 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 10020 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 3, .targetName = "Matrix", .base = 14116 },
};
// LR is index 0 of the master range, and the mixes, FX sends and matrices count on from its 10112
// and 68. Its matrix sends start at 10020, exactly where the FX sends of 68 sources end: 9748 + 68
// * 4 = 10020. It is a single strip, so no stride is given.
static_assert (isComplete (kQu567Lr));

// ah-qu567: DCAs
constexpr Control kQu567Dca[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10144 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 256 },
};
// The DCA fader keeps to the master range, at 10112 + 32 = 10144, but its mute does not: 256 is a
// separate block, not 68 + 32. The mute number therefore cannot be worked out from the fader
// number as it can for the mixes.
static_assert (isComplete (kQu567Dca));

// ah-qu567: Mute groups
constexpr Control kQu567MuteGroup[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 512 },
};
// Mute groups have no level, so a single switch row completes the list. Their block starts at 512,
// clear of the channel and master mutes and of the DCA mutes at 256.
static_assert (isComplete (kQu567MuteGroup));

// ah-cq: Inputs
constexpr Control kCqInput[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 8192 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 0 },
    { .name = "Pan", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10240 },
    { .name = "Pan to out 1/2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10308, .stride = 12 },
    { .name = "Pan to out 3/4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10310, .stride = 12 },
    { .name = "Pan to out 5/6", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10312, .stride = 12 },
    { .name = "Send to out", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Out", .base = 8260, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9748, .stride = 4 },
};
// The block width stays 12 although only six outs are listed, so the stride must not be cut to
// targetCount. Input 2 sends to out 1 at 8260 + 12 = 8272, and 8266 to 8271 go unused here. Each
// stereo pan uses the number of the odd out of its pair plus 2048: out 3 is 8262, so the pan to
// out 3/4 is 10310.
static_assert (isComplete (kCqInput));

// ah-cq: ST1
constexpr Control kCqSt1[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 8216 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 24 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10264 },
    { .name = "Balance to out 1/2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10596 },
    { .name = "Balance to out 3/4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10598 },
    { .name = "Balance to out 5/6", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10600 },
    { .name = "Send to out", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Out", .base = 8548 },
    { .name = "Send to FX", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9844 },
};
// ST1 is index 24 on this desk, not 32 as in the Qu-5/6/7 list, so the two ST1 lists must not be
// swapped. The fader is 8192 + 24 = 8216, the out sends start at 8260 + 24 * 12 = 8548 and the FX
// sends at 9748 + 24 * 4 = 9844.
static_assert (isComplete (kCqSt1));

// ah-cq: ST2
constexpr Control kCqSt2[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 8218 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 26 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10266 },
    { .name = "Balance to out 1/2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10620 },
    { .name = "Balance to out 3/4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10622 },
    { .name = "Balance to out 5/6", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10624 },
    { .name = "Send to out", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Out", .base = 8572 },
    { .name = "Send to FX", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9852 },
};
// ST2 is index 26. Two indices above ST1 means 2 more for the fader, mute and main balance, 24
// more for the out rows (8548 to 8572, 10596 to 10620) and 8 more for the FX sends (9844 to 9852).
static_assert (isComplete (kCqSt2));

// ah-cq: USB
constexpr Control kCqUsb[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 8220 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 28 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10268 },
    { .name = "Balance to out 1/2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10644 },
    { .name = "Balance to out 3/4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10646 },
    { .name = "Balance to out 5/6", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10648 },
    { .name = "Send to out", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Out", .base = 8596 },
    { .name = "Send to FX", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9860 },
};
// USB is index 28, so its out sends start at 8260 + 28 * 12 = 8596 and the balance to out 1/2 is
// 2048 above that, at 10644. The other two balances follow in steps of 2, one for each pair of
// outs.
static_assert (isComplete (kCqUsb));

// ah-cq: BT
constexpr Control kCqBt[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 8222 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 30 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10270 },
    { .name = "Balance to out 1/2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10668 },
    { .name = "Balance to out 3/4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10670 },
    { .name = "Balance to out 5/6", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10672 },
    { .name = "Send to out", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Out", .base = 8620 },
    { .name = "Send to FX", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9868 },
};
// BT is index 30, the last of four strips spaced two apart from 24. Its fader is 8192 + 30 = 8222
// and its FX sends start at 9748 + 30 * 4 = 9868.
static_assert (isComplete (kCqBt));

// ah-cq: FX
constexpr Control kCqFx[] {
    { .name = "Return fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 8252 },
    { .name = "Send master", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 10125 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 81 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10300 },
    { .name = "Balance to out 1/2", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 11028, .stride = 12 },
    { .name = "Balance to out 3/4", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 11030, .stride = 12 },
    { .name = "Balance to out 5/6", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 11032, .stride = 12 },
    { .name = "Send to out", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Out", .base = 8980, .stride = 12 },
};
// This list joins two number ranges under one item. The return fader, balances and out sends
// belong to source index 60 (8192 + 60 = 8252, 8260 + 60 * 12 = 8980), while the send master and
// the mute are 13 past main LR (10125 and 81). Both ranges must advance together, so that the
// second FX takes 8253 together with 10126 and 82.
static_assert (isComplete (kCqFx));

// ah-cq: Outs
constexpr Control kCqOut[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 10113 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 69 },
};
// Outs sit one past main LR in both ranges, 10113 against 10112 and 69 against 68. An out has only
// its own level and mute here; what feeds it is listed with the sources as "Send to out".
static_assert (isComplete (kCqOut));

// ah-cq: Main LR
constexpr Control kCqMainLr[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 10112 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 68 },
};
// Main LR has the first number of the master range, 10112 for level and 68 for mute. The source
// lists have no send row for it, because their "Fader" is already the level into LR.
static_assert (isComplete (kCqMainLr));

// ah-cq: DCAs
constexpr Control kCqDca[] {
    { .name = "Fader", .scale = Scale::cq, .kind = kindByte (M::nrpn14), .base = 10144 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 256 },
};
// The numbers match the Qu-5/6/7 DCAs, but the fader uses the cq scale instead of ah14. The lists
// cannot be shared, since the same NRPN value has to be read through a different scale.
static_assert (isComplete (kCqDca));

// ah-cq: Mute groups
constexpr Control kCqMuteGroup[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 512 },
};
// Same number and scale as the Qu-5/6/7 mute groups: an on/off switch has no fader law, so nothing
// differs between the two desks in this row.
static_assert (isComplete (kCqMuteGroup));

} // namespace gen

// clang-format on

} // namespace vlm::desks
