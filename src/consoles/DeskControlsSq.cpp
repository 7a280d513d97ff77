// Control lists of the Allen & Heath SQ and SQ+, driven by 14-bit NRPNs.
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

// ah-sq: Inputs
constexpr Control kSqInput[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8192 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 0 },
    { .name = "Pan", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10240 },
    { .name = "Pan to aux", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 10308, .stride = 12 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8260, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9748, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12288 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 12356, .stride = 12 },
    { .name = "Assign to group", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Group", .base = 13172, .stride = 12 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 13844, .stride = 4 },
};
// Rows with targets form a grid: the stride equals the target count, so each strip owns one block
// of numbers with one entry per target. For aux sends the first input takes 8260 to 8271 and the
// second starts at 8272. Matching rows keep fixed distances: pan lies 2048 above level (8260 and
// 10308) and assign 4096 above it (8260 and 12356). Numbers must stay below 16384 to fit the 14
// bits of an NRPN.
static_assert (isComplete (kSqInput));

// ah-sq: Groups
constexpr Control kSqGroup[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8240 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 48 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10288 },
    { .name = "Balance to matrix", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 12107, .stride = 3 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9940, .stride = 4 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 10059, .stride = 3 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12336 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 14036, .stride = 4 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 3, .targetName = "Matrix", .base = 14155, .stride = 3 },
};
// Groups carry on in the inputs' grids after 48 strips: the fader is 8192 + 48 = 8240 and the FX
// send is 9748 + 48 x 4 = 9940. The matrix rows follow the auxes' instead, as 10023 + 12 x 3 =
// 10059. A changed input base therefore has to be carried over here.
static_assert (isComplete (kSqGroup));

// ah-sq: FX returns
constexpr Control kSqFxReturn[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8252 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 60 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10300 },
    { .name = "Balance to aux", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 11028, .stride = 12 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8980, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9988, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12348 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 13076, .stride = 12 },
    { .name = "Assign to group", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Group", .base = 13748, .stride = 12 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 14084, .stride = 4 },
};
// FX returns come after 48 inputs and 12 groups, so the aux send base is 8260 + 60 x 12 = 8980.
// Assign to group is the exception: the group list has no such row, so its grid skips the groups
// and the base is 13172 + 48 x 12 = 13748.
static_assert (isComplete (kSqFxReturn));

// ah-sq: Auxes
constexpr Control kSqAux[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10113 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 69 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12161 },
    { .name = "Balance to matrix", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 12071, .stride = 3 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 10023, .stride = 3 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 3, .targetName = "Matrix", .base = 14119, .stride = 3 },
};
// The auxes follow LR, which holds the first entry of each range: mute 68 comes before 69 and
// fader 10112 before 10113. In the matrix grid LR fills 10020 to 10022, so the first aux starts at
// 10023 and the second at 10026.
static_assert (isComplete (kSqAux));

// ah-sq: FX sends
constexpr Control kSqFxSend[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10125 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 81 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12173 },
};
// Starts 12 above the auxes in each row, at 10125, 81 and 12173, which leaves exactly 12 numbers
// for the auxes. Balance is again fader plus 2048.
static_assert (isComplete (kSqFxSend));

// ah-sq: Matrices 1 to 3
constexpr Control kSqMatrixFrom1[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10129 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 85 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12177 },
};
// Begins four numbers after the FX sends. The matrices are split over two lists because a row
// applies to the whole list, and Balance is present only in this one.
static_assert (isComplete (kSqMatrixFrom1));

// ah-sq: Matrices 4 to 6
constexpr Control kSqMatrixFrom4[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10132 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 88 },
};
// Carries on three numbers after the first matrix list, 10129 + 3 = 10132 for faders and 85 + 3 =
// 88 for mutes, so that list has room for three strips and no more.
static_assert (isComplete (kSqMatrixFrom4));

// ah-sq: LR
constexpr Control kSqLr[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10112 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 68 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12160 },
    { .name = "Balance to matrix", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 12068 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 3, .targetName = "Matrix", .base = 10020 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 3, .targetName = "Matrix", .base = 14116 },
};
// The rows with targets have no stride, unlike those in the other lists, as a single strip has no
// next block to step to. The three targets take consecutive numbers, 10020 to 10022 for the sends,
// and the aux grid starts right behind them.
static_assert (isComplete (kSqLr));

// ah-sq: DCAs
constexpr Control kSqDca[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10144 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 256 },
};
// DCA mutes start at 256, well apart from the strip mutes, whose bases run from 0 to 88.
static_assert (isComplete (kSqDca));

// ah-sq: Mute groups
constexpr Control kSqMuteGroup[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 512 },
};
// Has a single row, as a mute group has no level. Base 512 lies 256 above the DCA mutes, so the
// two ranges stay apart.
static_assert (isComplete (kSqMuteGroup));

// ah-sq-plus: Inputs
constexpr Control kSqPlusInput[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8192 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 0 },
    { .name = "Pan", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10240 },
    { .name = "Pan to aux", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 10308, .stride = 12 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8260, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9748, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12288 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 12356, .stride = 12 },
    { .name = "Assign to group", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Group", .base = 13172, .stride = 12 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 13844, .stride = 4 },
};
// Has the same numbers as the SQ inputs. The models differ in the rows that reach matrices and in
// the level and balance numbers of the masters, and inputs have neither.
static_assert (isComplete (kSqPlusInput));

// ah-sq-plus: Groups
constexpr Control kSqPlusGroup[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8240 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 48 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10288 },
    { .name = "Balance to matrix", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Matrix", .base = 12146, .stride = 6 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9940, .stride = 4 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Matrix", .base = 10098, .stride = 6 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12336 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 14036, .stride = 4 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 6, .targetName = "Matrix", .base = 14194, .stride = 6 },
};
// Six matrix targets need a stride of 6, which moves the grid: the groups start after 12 auxes at
// 10026 + 12 x 6 = 10098, not at 10059. Count, stride and base belong together, so change them as
// a set. The rows without matrix targets equal those of the SQ.
static_assert (isComplete (kSqPlusGroup));

// ah-sq-plus: FX returns
constexpr Control kSqPlusFxReturn[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 8252 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 60 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 10300 },
    { .name = "Balance to aux", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 11028, .stride = 12 },
    { .name = "Send to aux", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 12, .targetName = "Aux", .base = 8980, .stride = 12 },
    { .name = "Send to FX", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 4, .targetName = "FX", .base = 9988, .stride = 4 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 12348 },
    { .name = "Assign to aux", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Aux", .base = 13076, .stride = 12 },
    { .name = "Assign to group", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 12, .targetName = "Group", .base = 13748, .stride = 12 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 4, .targetName = "FX", .base = 14084, .stride = 4 },
};
// No row here targets a matrix, so the wider matrix grid changes nothing and the numbers equal
// those of the SQ returns.
static_assert (isComplete (kSqPlusFxReturn));

// ah-sq-plus: Auxes
constexpr Control kSqPlusAux[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10193 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 69 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12241 },
    { .name = "Balance to matrix", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Matrix", .base = 12074, .stride = 6 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Matrix", .base = 10026, .stride = 6 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 6, .targetName = "Matrix", .base = 14122, .stride = 6 },
};
// Fader and balance lie 80 above their SQ places, 10193 against 10113, while the mute stays at 69.
// The old fader place is no longer free: the groups' matrix sends start at 10098 and, with 12
// groups of 6, run to 10169. The aux sends start at 10026, behind the six numbers of LR.
static_assert (isComplete (kSqPlusAux));

// ah-sq-plus: FX sends
constexpr Control kSqPlusFxSend[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10205 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 81 },
};
// Unlike the SQ list this one has no Balance row. The fader still follows the 12 auxes, at 10193 +
// 12 = 10205.
static_assert (isComplete (kSqPlusFxSend));

// ah-sq-plus: Matrices 1 to 3
constexpr Control kSqPlusMatrixFrom1[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10209 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 85 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12257 },
};
// Keeps the balance 2048 above the fader, 10209 and 12257, so the shift of 80 applies to both rows
// but not to the mute.
static_assert (isComplete (kSqPlusMatrixFrom1));

// ah-sq-plus: Matrices 4 to 6
constexpr Control kSqPlusMatrixFrom4[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10212 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 88 },
};
// Three above the first matrix list again, at 10212 and 88, and again without a Balance row.
static_assert (isComplete (kSqPlusMatrixFrom4));

// ah-sq-plus: LR
constexpr Control kSqPlusLr[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10192 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 68 },
    { .name = "Balance", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .base = 12240 },
    { .name = "Balance to matrix", .scale = Scale::pan14, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Matrix", .base = 12068 },
    { .name = "Send to matrix", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .targetCount = 6, .targetName = "Matrix", .base = 10020 },
    { .name = "Assign to matrix", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .targetCount = 6, .targetName = "Matrix", .base = 14116 },
};
// LR fills 10020 to 10025 with its six sends, which is why the aux sends start at 10026. The grid
// bases 10020, 12068 and 14116 are the same as on the SQ, as LR comes first in each; only the
// fader and balance move, to 10192 and 12240.
static_assert (isComplete (kSqPlusLr));

// ah-sq-plus: DCAs
constexpr Control kSqPlusDca[] {
    { .name = "Fader", .scale = Scale::ah14, .kind = kindByte (M::nrpn14), .base = 10215 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 256 },
};
// The faders follow the second matrix list directly, 10212 + 3 = 10215, whereas the SQ leaves a
// gap before 10144. Adding the usual shift of 80 to the SQ base would give 10224, so do not derive
// this one that way.
static_assert (isComplete (kSqPlusDca));

// ah-sq-plus: Mute groups
constexpr Control kSqPlusMuteGroup[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::nrpn14Switch), .base = 512 },
};
// Mute numbers are the same on both models, so 512 is unchanged here.
static_assert (isComplete (kSqPlusMuteGroup));

} // namespace gen

// clang-format on

} // namespace vlm::desks
