// Control lists of the Allen & Heath Qu-16, Qu-24 and Qu-32 (the Qu NRPN kinds).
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

// ah-qu: Inputs
constexpr Control kQuInput[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4119, .stride = 128, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 32 },
    { .name = "Pan", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 7 },
    { .name = "Pan to mix 5-6", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 4 },
    { .name = "Pan to mix 7-8", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 5 },
    { .name = "Pan to mix 9-10", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 6 },
    { .name = "Pan to group 1-2", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 8 },
    { .name = "Pan to group 3-4", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 9 },
    { .name = "Pan to group 5-6", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 10 },
    { .name = "Pan to group 7-8", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 4118, .stride = 128, .value = 11 },
    { .name = "Send to mix", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .targetCount = 4, .targetName = "Mix", .base = 4128, .stride = 128 },
    { .name = "Send to mix 5-6", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 4 },
    { .name = "Send to mix 7-8", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 5 },
    { .name = "Send to mix 9-10", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 6 },
    { .name = "Send to group 1-2", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 8 },
    { .name = "Send to group 3-4", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 9 },
    { .name = "Send to group 5-6", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 10 },
    { .name = "Send to group 7-8", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 4128, .stride = 128, .value = 11 },
    { .name = "Send to FX", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .targetCount = 4, .targetName = "FX", .base = 4128, .stride = 128, .value = 16 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4120, .stride = 128, .value = 7 },
    { .name = "Assign to mix", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .targetCount = 4, .targetName = "Mix", .base = 4181, .stride = 128 },
    { .name = "Assign to mix 5-6", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 4 },
    { .name = "Assign to mix 7-8", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 5 },
    { .name = "Assign to mix 9-10", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 6 },
    { .name = "Assign to group 1-2", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 8 },
    { .name = "Assign to group 3-4", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 9 },
    { .name = "Assign to group 5-6", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 10 },
    { .name = "Assign to group 7-8", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4181, .stride = 128, .value = 11 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .targetCount = 4, .targetName = "FX", .base = 4181, .stride = 128, .value = 16 },
    { .name = "Assign to DCA", .scale = Scale::onOff, .kind = kindByte (M::quAssign), .targetCount = 4, .targetName = "DCA", .base = 4160, .stride = 128 },
    { .name = "Assign to mute group", .scale = Scale::onOff, .kind = kindByte (M::quAssign), .targetCount = 4, .targetName = "Mute group", .base = 4188, .stride = 128 },
    { .name = "48V", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4201, .stride = 128, .value = 7 },
    { .name = "Polarity", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4202, .stride = 128, .value = 7 },
    { .name = "Insert in", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4203, .stride = 128, .value = 7 },
    { .name = "HPF in", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4116, .stride = 128 },
    { .name = "PEQ in", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4113, .stride = 128 },
    { .name = "Gate in", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4166, .stride = 128 },
    { .name = "Compressor in", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4200, .stride = 128 },
    { .name = "Delay in", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 4205, .stride = 128 },
};
// An NRPN base is channel * 128 + parameter: 4119 = 32 * 128 + 23, and the stride of 128 moves to
// the next channel while keeping the parameter. Mute uses the bare channel, 32, so it has no such
// stride. The value picks the bus: 0 to 3 are mixes 1 to 4, 4 to 6 the mix pairs, 7 is LR, 8 to 11
// are the group pairs and 16 to 19 the FX. Rows sharing a base, such as the sends at 4128, differ
// only in that value, so a wrong one would address another bus.
static_assert (isComplete (kQuInput));

// ah-qu: Stereo inputs
constexpr Control kQuSt[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8215, .stride = 128, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 64 },
    { .name = "Pan", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 7 },
    { .name = "Pan to mix 5-6", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 4 },
    { .name = "Pan to mix 7-8", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 5 },
    { .name = "Pan to mix 9-10", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 6 },
    { .name = "Pan to group 1-2", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 8 },
    { .name = "Pan to group 3-4", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 9 },
    { .name = "Pan to group 5-6", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 10 },
    { .name = "Pan to group 7-8", .scale = Scale::pan37, .kind = kindByte (M::quPan), .base = 8214, .stride = 128, .value = 11 },
    { .name = "Send to mix", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .targetCount = 4, .targetName = "Mix", .base = 8224, .stride = 128 },
    { .name = "Send to mix 5-6", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 4 },
    { .name = "Send to mix 7-8", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 5 },
    { .name = "Send to mix 9-10", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 6 },
    { .name = "Send to group 1-2", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 8 },
    { .name = "Send to group 3-4", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 9 },
    { .name = "Send to group 5-6", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 10 },
    { .name = "Send to group 7-8", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 8224, .stride = 128, .value = 11 },
    { .name = "Send to FX", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .targetCount = 4, .targetName = "FX", .base = 8224, .stride = 128, .value = 16 },
    { .name = "Assign to LR", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8216, .stride = 128, .value = 7 },
    { .name = "Assign to mix", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .targetCount = 4, .targetName = "Mix", .base = 8277, .stride = 128 },
    { .name = "Assign to mix 5-6", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 4 },
    { .name = "Assign to mix 7-8", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 5 },
    { .name = "Assign to mix 9-10", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 6 },
    { .name = "Assign to group 1-2", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 8 },
    { .name = "Assign to group 3-4", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 9 },
    { .name = "Assign to group 5-6", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 10 },
    { .name = "Assign to group 7-8", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .base = 8277, .stride = 128, .value = 11 },
    { .name = "Assign to FX", .scale = Scale::onOff, .kind = kindByte (M::quSwitch), .targetCount = 4, .targetName = "FX", .base = 8277, .stride = 128, .value = 16 },
    { .name = "Assign to DCA", .scale = Scale::onOff, .kind = kindByte (M::quAssign), .targetCount = 4, .targetName = "DCA", .base = 8256, .stride = 128 },
    { .name = "Assign to mute group", .scale = Scale::onOff, .kind = kindByte (M::quAssign), .targetCount = 4, .targetName = "Mute group", .base = 8284, .stride = 128 },
};
// The rows are those of the input list up to the mute groups, in the same order, with channel 64
// in place of 32. Every NRPN base is therefore 32 * 128 = 4096 higher: 4119 becomes 8215 and 4181
// becomes 8277. Parameters and bus values are unchanged, so an edit to a shared row normally has
// to be made in both lists. The preamp and processing switches, from 48V to the delay, are listed
// for the inputs only.
static_assert (isComplete (kQuSt));

// ah-qu: FX returns
constexpr Control kQuFxReturn[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 1047, .stride = 128, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 8 },
};
// FX returns start at channel 8: 8 * 128 + 23 = 1047, and the mute is 8. The fader uses parameter
// 23 with bus value 7, the same pair as an input fader, so only the channel part differs. The
// second return is 1047 + 128 = 1175 with mute 9.
static_assert (isComplete (kQuFxReturn));

// ah-qu: FX sends
constexpr Control kQuFxSend[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 23, .stride = 128, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 0 },
};
// FX sends start at channel 0, so the base is the bare parameter 23 and the mute is 0. Zero is a
// real address here, not an unset field. The second send is 23 + 128 = 151 with mute 1.
static_assert (isComplete (kQuFxSend));

// ah-qu: Mixes 1 to 4
constexpr Control kQuMix[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 12311, .stride = 128, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 96 },
};
// Mixes 1 to 4 start at channel 96: 96 * 128 + 23 = 12311. The stride takes mix 4 to 12311 + 3 *
// 128 = 12695 with mute 99, just before mix 5-6 at channel 100. A fifth item in this list would
// land on that pair.
static_assert (isComplete (kQuMix));

// ah-qu: Mix 5-6
constexpr Control kQuMix56[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 12823, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 100 },
};
// Mix 5-6 is one stereo strip on channel 100: 100 * 128 + 23 = 12823. The channel is 96 plus the
// bus value the source lists use for this mix, 96 + 4 = 100, which gives a quick check of either
// number.
static_assert (isComplete (kQuMix56));

// ah-qu: Mix 7-8
constexpr Control kQuMix78[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 12951, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 101 },
};
// Channel 101, from 96 + bus value 5: 101 * 128 + 23 = 12951. As a single strip it needs no
// stride, and the fader and mute have to be changed together because both carry the channel.
static_assert (isComplete (kQuMix78));

// ah-qu: Mix 9-10
constexpr Control kQuMix910[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13079, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 102 },
};
// Channel 102, from 96 + bus value 6: 102 * 128 + 23 = 13079. The next channel, 103, is LR and not
// a group, so the groups do not follow on directly from this mix.
static_assert (isComplete (kQuMix910));

// ah-qu: Group 1-2
constexpr Control kQuGroup12[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13335, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 104 },
};
// Group 1-2 is channel 104, from 96 + bus value 8: 104 * 128 + 23 = 13335. The value 7 in the
// fader row is not the group's own bus value; it is the one the fader rows in this file share,
// while the group is chosen by the base.
static_assert (isComplete (kQuGroup12));

// ah-qu: Group 3-4
constexpr Control kQuGroup34[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13463, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 105 },
};
// Channel 105, one above group 1-2, so the fader is 13335 + 128 = 13463. The source lists reach
// the same group with value 9, and 96 + 9 = 105.
static_assert (isComplete (kQuGroup34));

// ah-qu: Group 5-6
constexpr Control kQuGroup56[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13591, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 106 },
};
// Channel 106, matching value 10 in the source lists: 106 * 128 + 23 = 13591. Sends and assigns
// into the group are addressed on the source's channel, so changing this base does not move them.
static_assert (isComplete (kQuGroup56));

// ah-qu: Group 7-8
constexpr Control kQuGroup78[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13719, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 107 },
};
// Channel 107 is the last one with a matching bus value in the source lists, 96 + 11. Its fader is
// 107 * 128 + 23 = 13719.
static_assert (isComplete (kQuGroup78));

// ah-qu: Matrix 1-2
constexpr Control kQuMatrix12[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13847, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 108 },
};
// Matrix 1-2 is channel 108: 108 * 128 + 23 = 13847. The numbering runs on from the groups, but
// the input and stereo lists have no send or assign row to a matrix, so there is no value 12 there
// to compare with.
static_assert (isComplete (kQuMatrix12));

// ah-qu: Matrix 3-4
constexpr Control kQuMatrix34[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13975, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 109 },
};
// Channel 109, the highest used in these lists: 109 * 128 + 23 = 13975, which is still within the
// 14-bit NRPN range that ends at 16383.
static_assert (isComplete (kQuMatrix34));

// ah-qu: LR
constexpr Control kQuLr[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 13207, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 103 },
};
// LR is channel 103, between mix 9-10 and group 1-2: 103 * 128 + 23 = 13207. That agrees with bus
// value 7, as 96 + 7 = 103. In a source list, value 7 on the fader row means the level into LR,
// whereas this row is the LR master itself.
static_assert (isComplete (kQuLr));

// ah-qu: DCAs
constexpr Control kQuDca[] {
    { .name = "Fader", .scale = Scale::qu, .kind = kindByte (M::quNrpn), .base = 2071, .stride = 128, .value = 7 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute), .base = 16 },
};
// DCAs start at channel 16: 16 * 128 + 23 = 2071 with mute 16, and the second is 2199 with mute
// 17. Membership is not set here but on the source's side, through the "Assign to DCA" rows of the
// input and stereo lists.
static_assert (isComplete (kQuDca));

} // namespace gen

// clang-format on

} // namespace vlm::desks
