// Control lists of the Behringer and Midas consoles, driven by plain CCs, and of the
// plain-MIDI pseudo-console behind the CC picker.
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

// behringer-x32: Channels; midas-m32: Channels
constexpr Control kX32Ch[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 0 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 0, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 0, .channelOffset = 2 },
};
// The three rows share base 0 and differ by channel offset: the fader sets none, mute uses 1 and
// pan uses 2. Giving two rows the same offset would put both on the same numbers. The aux ins
// start at 32, so 32 numbers fit here, 0 to 31, before the two lists meet.
static_assert (isComplete (kX32Ch));

// behringer-x32: Aux ins; midas-m32: Aux ins
constexpr Control kX32AuxIn[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 32 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 32, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 32, .channelOffset = 2 },
};
// Numbers 32 to 39 are free for this list, because the FX returns begin at 40. A ninth strip would
// take the first FX return's number on all three offsets.
static_assert (isComplete (kX32AuxIn));

// behringer-x32: FX returns; midas-m32: FX returns
constexpr Control kX32FxRtn[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 40 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 40, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 40, .channelOffset = 2 },
};
// The buses begin at 48, which leaves 40 to 47 here, eight numbers.
static_assert (isComplete (kX32FxRtn));

// behringer-x32: Buses; midas-m32: Buses
constexpr Control kX32Bus[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 48 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 48, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 48, .channelOffset = 2 },
};
// Sixteen numbers fit, 48 to 63, before the matrices at 64.
static_assert (isComplete (kX32Bus));

// behringer-x32: Matrices; midas-m32: Matrices
constexpr Control kX32Mtx[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 64 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 1, .value = 127 },
};
// There is no pan row, so offset 2 goes unused for these numbers. Six fit, 64 to 69, before the
// main LR at 70.
static_assert (isComplete (kX32Mtx));

// behringer-x32: Main LR; midas-m32: Main LR
constexpr Control kX32MainLr[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 70 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 70, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 70, .channelOffset = 2 },
};
// Room for exactly one strip: 70 is taken here and 71 already belongs to the M/C list.
static_assert (isComplete (kX32MainLr));

// behringer-x32: Main M/C; midas-m32: Main M/C
constexpr Control kX32MainMC[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 71 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 71, .channelOffset = 1, .value = 127 },
};
// Again a single number, 71, since the DCAs start at 72.
static_assert (isComplete (kX32MainMC));

// behringer-x32: DCAs; midas-m32: DCAs
constexpr Control kX32Dca[] {
    { .name = "Fader", .scale = Scale::x32, .kind = kindByte (M::consoleCc), .base = 72 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 72, .channelOffset = 1, .value = 127 },
};
// Eight numbers fit, 72 to 79, before the mute groups at 80.
static_assert (isComplete (kX32Dca));

// behringer-x32: Mute groups; midas-m32: Mute groups
constexpr Control kX32MuteGroup[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 80, .channelOffset = 1, .value = 127 },
};
// The only row still carries offset 1, so these mutes continue on the same channel as the other
// mutes of this console, after the DCA numbers.
static_assert (isComplete (kX32MuteGroup));

// behringer-x-air: Channels; midas-mr18: Channels
constexpr Control kXAirCh[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 0 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 0, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 0, .channelOffset = 2 },
};
// The offsets match the X32 lists, but the fader uses the ends scale instead of the x32 one, so
// the two channel lists are not interchangeable even though both start at 0. Numbers 0 to 15 fit
// before the aux in at 16.
static_assert (isComplete (kXAirCh));

// behringer-x-air: Aux in; midas-mr18: Aux in
constexpr Control kXAirAuxIn[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 16 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 16, .channelOffset = 1, .value = 127 },
    { .name = "Balance", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 16, .channelOffset = 2 },
};
// One number only, 16, because the FX returns start at 17. The third row is labelled Balance but
// keeps the pan scale and offset 2.
static_assert (isComplete (kXAirAuxIn));

// behringer-x-air: FX returns; midas-mr18: FX returns
constexpr Control kXAirFxRtn[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 17 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 17, .channelOffset = 1, .value = 127 },
    { .name = "Balance", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 17, .channelOffset = 2 },
};
// Four numbers fit, 17 to 20, before the buses at 21.
static_assert (isComplete (kXAirFxRtn));

// behringer-x-air: Buses; midas-mr18: Buses
constexpr Control kXAirBus[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 21 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 21, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 21, .channelOffset = 2 },
};
// Six numbers fit, 21 to 26, before the FX sends at 27.
static_assert (isComplete (kXAirBus));

// behringer-x-air: FX sends; midas-mr18: FX sends
constexpr Control kXAirFxSend[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 27 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 27, .channelOffset = 1, .value = 127 },
};
// Four numbers fit, 27 to 30, before the main LR at 31. With no pan row, offset 2 is not used for
// them.
static_assert (isComplete (kXAirFxSend));

// behringer-x-air: Main LR; midas-mr18: Main LR
constexpr Control kXAirMainLr[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 31 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 31, .channelOffset = 1, .value = 127 },
    { .name = "Balance", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 31, .channelOffset = 2 },
};
// This list has the highest base of the X-Air lists, directly after the four FX send numbers.
static_assert (isComplete (kXAirMainLr));

// behringer-wing: Channels
constexpr auto kWingChFaderNumbers = detail::runsOf<uint16_t, 40> ({ { .from = 12, .to = 31 }, { .from = 44, .to = 63 } });
// Each run includes both ends: 12 to 31 gives 20 numbers and 44 to 63 gives 20 more, which makes
// the 40 declared. Counting from zero, entry 19 is 31 and entry 20 jumps to 44.
constexpr auto kWingChMuteNumbers = detail::runsOf<uint16_t, 40> ({ { .from = 12, .to = 31 }, { .from = 44, .to = 63 } });
// The same numbers as the fader and mute lists, in the same order. Keep the three in step, or one
// strip's controls end up on different numbers.
constexpr auto kWingChPanNumbers = detail::runsOf<uint16_t, 40> ({ { .from = 12, .to = 31 }, { .from = 44, .to = 63 } });
// A single base cannot express the jump from 31 to 44, so the rows point at number lists instead.
// The rows keep only a pointer and a count; the arrays are at namespace scope, so their addresses
// are compile-time constants and stay valid for the whole program.
constexpr Control kWingCh[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .numbers = kWingChFaderNumbers.data(), .numberCount = kWingChFaderNumbers.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kWingChMuteNumbers.data(), .numberCount = kWingChMuteNumbers.size(), .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .numbers = kWingChPanNumbers.data(), .numberCount = kWingChPanNumbers.size(), .channelOffset = 2 },
};
// Offsets 0 to 2 are used up by these rows from number 12 on, which matters for the DCAs, whose
// base is 12 as well.
static_assert (isComplete (kWingCh));

// behringer-wing: Auxes
constexpr Control kWingAux[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 70 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 70, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 70, .channelOffset = 2 },
};
// Eight numbers fit, 70 to 77, before the buses at 78.
static_assert (isComplete (kWingAux));

// behringer-wing: Buses
constexpr Control kWingBus[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 78 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 78, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 78, .channelOffset = 2 },
};
// Sixteen numbers fit, 78 to 93, before the first main at 94.
static_assert (isComplete (kWingBus));

// behringer-wing: Mains
constexpr auto kWingMainFaderNumbers = detail::runsOf<uint16_t, 4> ({ { .from = 94, .to = 95 }, { .from = 102, .to = 103 } });
// Two runs of two give the four entries 94, 95, 102 and 103. The gap from 96 to 101 covers the
// numbers MIDI assigns to data increment, data decrement and NRPN/RPN selection.
constexpr auto kWingMainMuteNumbers = detail::runsOf<uint16_t, 4> ({ { .from = 94, .to = 95 }, { .from = 102, .to = 103 } });
// As with the channels, entry n must name the same strip in all three lists; the third main is 102
// in each.
constexpr auto kWingMainPanNumbers = detail::runsOf<uint16_t, 4> ({ { .from = 94, .to = 95 }, { .from = 102, .to = 103 } });
// The rows differ only in name, scale, kind and offset, since the numbers behind them are equal.
constexpr Control kWingMain[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .numbers = kWingMainFaderNumbers.data(), .numberCount = kWingMainFaderNumbers.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kWingMainMuteNumbers.data(), .numberCount = kWingMainMuteNumbers.size(), .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .numbers = kWingMainPanNumbers.data(), .numberCount = kWingMainPanNumbers.size(), .channelOffset = 2 },
};
// The matrices begin at 104, right after the last main at 103, so the second run cannot grow
// upwards without overlapping them.
static_assert (isComplete (kWingMain));

// behringer-wing: Matrices
constexpr Control kWingMtx[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 104 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 104, .channelOffset = 1, .value = 127 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 104, .channelOffset = 2 },
};
// MIDI reserves controllers 120 to 127 for channel mode messages, so a run from 104 has 16
// ordinary numbers left, 104 to 119.
static_assert (isComplete (kWingMtx));

// behringer-wing: DCAs
constexpr Control kWingDca[] {
    { .name = "Fader", .scale = Scale::ends, .kind = kindByte (M::consoleCc), .base = 12, .channelOffset = 3 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 12, .channelOffset = 4, .value = 127 },
};
// Fader and mute sit on offsets 3 and 4, not 0 and 1, because number 12 is already used by the
// channel strips on the lower offsets. On offset 4 the mute groups start at 28, which leaves 12 to
// 27 for DCA mutes, 16 numbers.
static_assert (isComplete (kWingDca));

// behringer-wing: Mute groups
constexpr auto kWingMuteGroupMuteNumbers = detail::runsOf<uint16_t, 8> ({ { .from = 28, .to = 31 }, { .from = 44, .to = 47 } });
// The mute groups share offset 4 with the DCA mutes and are kept apart by number alone. The eight
// entries are 28 to 31, then 44 to 47, so the fifth group is 44.
constexpr Control kWingMuteGroup[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kWingMuteGroupMuteNumbers.data(), .numberCount = kWingMuteGroupMuteNumbers.size(), .channelOffset = 4, .value = 127 },
};
// Moving this row to offset 1 would collide with the channel mutes, which use all eight of these
// numbers there.
static_assert (isComplete (kWingMuteGroup));

// behringer-wing: FX
constexpr auto kWingFxInsertOnNumbers = detail::runsOf<uint16_t, 16> ({ { .from = 12, .to = 12, .times = 8 }, { .from = 70, .to = 70, .times = 8 } });
// Numbers and channels are read as pairs, so this list needs the same 16 entries as the number
// list. The pairs are distinct only if the whole sweep 8 to 15 is repeated, not each value
// doubled: entry 3 is then number 12 on channel 11, and entry 11 is number 70 on channel 11.
constexpr auto kWingFxInsertOnChannels = detail::runsOf<uint8_t, 16> ({ { .from = 8, .to = 15, .times = 2 } });
// Each mix number is one above its insert switch, 13 beside 12 and 71 beside 70, which separates
// the two controls on a shared channel.
constexpr auto kWingFxMixNumbers = detail::runsOf<uint16_t, 16> ({ { .from = 13, .to = 13, .times = 8 }, { .from = 71, .to = 71, .times = 8 } });
// Must match the insert channel list entry for entry, so that both controls of one FX slot stay on
// the same channel.
constexpr auto kWingFxMixChannels = detail::runsOf<uint8_t, 16> ({ { .from = 8, .to = 15, .times = 2 } });
// These rows name their channels through a list and set no channel offset, unlike the other Wing
// tables. The switch row carries value 127, while the continuous mix row has no fixed value.
constexpr Control kWingFx[] {
    { .name = "Insert On", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kWingFxInsertOnNumbers.data(), .numberCount = kWingFxInsertOnNumbers.size(), .channels = kWingFxInsertOnChannels.data(), .channelCount = kWingFxInsertOnChannels.size(), .value = 127 },
    { .name = "Mix", .scale = Scale::percent, .kind = kindByte (M::consoleCc), .numbers = kWingFxMixNumbers.data(), .numberCount = kWingFxMixNumbers.size(), .channels = kWingFxMixChannels.data(), .channelCount = kWingFxMixChannels.size() },
};
// Changing the number of FX slots means changing all four lists together.
static_assert (isComplete (kWingFx));

// behringer-ddx3216: Channels
constexpr Control kDdxChannel[] {
    { .name = "Fader", .scale = Scale::raw, .kind = kindByte (M::consoleCc), .base = 1 },
    { .name = "Pan", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 64 },
};
// Neither row sets a channel offset, so fader and pan are separated by number only. Faders run
// from 1 and must stop before the main fader at 61; pans run from 64 and must stop before the
// master balance at 100, which limits the list to 36 strips.
static_assert (isComplete (kDdxChannel));

// behringer-ddx3216: Main
constexpr Control kDdxMain[] {
    { .name = "Fader", .scale = Scale::raw, .kind = kindByte (M::consoleCc), .base = 61 },
};
// Number 61 lies between the channel faders and the channel pans, so it needs no offset of its
// own.
static_assert (isComplete (kDdxMain));

// behringer-ddx3216: Master
constexpr Control kDdxMaster[] {
    { .name = "Balance", .scale = Scale::pan, .kind = kindByte (M::consoleCc), .base = 100 },
};
// Kept apart from the main fader as a list of its own, with balance as its single control.
static_assert (isComplete (kDdxMaster));

} // namespace gen

namespace detail
{

// midi-cc: CCs
constexpr Control kCcValue[] {
    { .name = "Value", .scale = Scale::raw, .kind = kindByte (M::cc) },
};
// No base and no number list are set, so this row fixes only the message kind and an unconverted
// scale, not a particular controller.
static_assert (isComplete (kCcValue));

// midi-cc: Programs
constexpr Control kProgramValue[] {
    { .name = "Program change", .scale = Scale::trigger, .kind = kindByte (M::programChange) },
};
// A MIDI program change carries a program number and no separate value, which is why the row uses
// the trigger scale instead of a range.
static_assert (isComplete (kProgramValue));

} // namespace detail

// clang-format on

} // namespace vlm::desks
