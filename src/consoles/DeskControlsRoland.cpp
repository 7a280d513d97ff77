// Control lists of the Roland consoles, driven by plain CCs on channels chosen per strip.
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

// roland-m5000: Channels
constexpr auto kM5000ChFaderNumbers = detail::runsOf<uint16_t, 128> ({ { .from = 1, .to = 24, .times = 5 }, { .from = 1, .to = 8 } });
// Holds one channel value per strip, read in step with the fader numbers above. The value stays
// put for 24 strips, then goes up by one as the CC starts again at 1. Index 24, the 25th strip,
// gets channel 1 with CC 1, and index 127 gets channel 5 with CC 8. The runs give 5 x 24 + 8 = 128
// entries.
constexpr auto kM5000ChFaderChannels = detail::runsOf<uint8_t, 128> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 24 }, { .from = 2, .to = 2, .times = 24 }, { .from = 3, .to = 3, .times = 24 }, { .from = 4, .to = 4, .times = 24 }, { .from = 5, .to = 5, .times = 8 } });
// Mute CCs sit 63 above the fader CCs of the same strips, so 1 to 24 becomes 64 to 87 and the last
// eight strips end at 71 instead of 8. The two ranges do not meet, which lets a strip keep its
// fader and its mute on one channel.
constexpr auto kM5000ChMuteNumbers = detail::runsOf<uint16_t, 128> ({ { .from = 64, .to = 87, .times = 5 }, { .from = 64, .to = 71 } });
// Has the same runs as the fader channels. Change both together, or a strip's fader and mute end
// up on different channels.
constexpr auto kM5000ChMuteChannels = detail::runsOf<uint8_t, 128> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 24 }, { .from = 2, .to = 2, .times = 24 }, { .from = 3, .to = 3, .times = 24 }, { .from = 4, .to = 4, .times = 24 }, { .from = 5, .to = 5, .times = 8 } });
// The rows point into the tables above instead of holding the numbers. That is allowed in a
// constexpr list because constexpr arrays at namespace scope have static storage, so the tables
// must not become locals. Each count is taken from size() of the table it describes, so a change
// in length carries over by itself. Tables are used here because the CC starts over every 24
// strips while the channel moves on.
constexpr Control kM5000Ch[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM5000ChFaderNumbers.data(), .numberCount = kM5000ChFaderNumbers.size(), .channels = kM5000ChFaderChannels.data(), .channelCount = kM5000ChFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM5000ChMuteNumbers.data(), .numberCount = kM5000ChMuteNumbers.size(), .channels = kM5000ChMuteChannels.data(), .channelCount = kM5000ChMuteChannels.size(), .value = 1 },
};
// Evaluated while compiling, so the rows have to stay constant expressions; a value filled in at
// run time would stop the build here.
static_assert (isComplete (kM5000Ch));

// roland-m5000: Auxes
constexpr auto kM5000AuxFaderNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 1, .to = 24, .times = 2 }, { .from = 1, .to = 16 } });
// The channels do not count upwards: indices 0 to 23 use 14, 24 to 47 use 6 and 48 to 63 use 7. A
// strip's channel therefore has to be looked up here and cannot be worked out from the first one.
constexpr auto kM5000AuxFaderChannels = detail::runsOf<uint8_t, 64> ({ { .from = 14, .to = 14, .times = 24 }, { .from = 6, .to = 6, .times = 24 }, { .from = 7, .to = 7, .times = 16 } });
// The last run is shorter, so index 47 gets CC 87, index 48 starts again at 64 and index 63 ends
// at 79. That makes 2 x 24 + 16 = 64 entries.
constexpr auto kM5000AuxMuteNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 64, .to = 87, .times = 2 }, { .from = 64, .to = 79 } });
// Keeps the 14, 6, 7 order of the fader channels. Sorting the runs would still compile, as the
// length stays 64, but would part the mutes from their faders.
constexpr auto kM5000AuxMuteChannels = detail::runsOf<uint8_t, 64> ({ { .from = 14, .to = 14, .times = 24 }, { .from = 6, .to = 6, .times = 24 }, { .from = 7, .to = 7, .times = 16 } });
// A strip's number and channel come from the same index in two tables, so the order of both
// matters. Index 50, for example, has its fader on CC 3 and its mute on CC 66, both on channel 7.
constexpr Control kM5000Aux[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM5000AuxFaderNumbers.data(), .numberCount = kM5000AuxFaderNumbers.size(), .channels = kM5000AuxFaderChannels.data(), .channelCount = kM5000AuxFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM5000AuxMuteNumbers.data(), .numberCount = kM5000AuxMuteNumbers.size(), .channels = kM5000AuxMuteChannels.data(), .channelCount = kM5000AuxMuteChannels.size(), .value = 1 },
};
static_assert (isComplete (kM5000Aux));

// roland-m5000: Matrices
constexpr auto kM5000MtxFaderNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 1, .to = 24, .times = 2 }, { .from = 1, .to = 16 } });
// The step from 8 to 10 is deliberate spacing in the numbers: 9 is the channel offset of the DCA
// list below. Index 48 gets channel 10 with CC 1.
constexpr auto kM5000MtxFaderChannels = detail::runsOf<uint8_t, 64> ({ { .from = 13, .to = 13, .times = 24 }, { .from = 8, .to = 8, .times = 24 }, { .from = 10, .to = 10, .times = 16 } });
// These are the same CCs as the aux mutes, so only the channel tells the two apart: CC 64 on
// channel 14 is the first aux mute, on channel 13 the first matrix mute.
constexpr auto kM5000MtxMuteNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 64, .to = 87, .times = 2 }, { .from = 64, .to = 79 } });
// Repeats the 13, 8, 10 order of the matrix faders, run for run. With 9 in the last run, CCs 64 to
// 79 would fall on the same channel as the DCA mutes, which start at 64.
constexpr auto kM5000MtxMuteChannels = detail::runsOf<uint8_t, 64> ({ { .from = 13, .to = 13, .times = 24 }, { .from = 8, .to = 8, .times = 24 }, { .from = 10, .to = 10, .times = 16 } });
// Index 30 shows the lookup: it is the seventh strip of the second run, so its fader is CC 7 and
// its mute CC 70, both on channel 8.
constexpr Control kM5000Mtx[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM5000MtxFaderNumbers.data(), .numberCount = kM5000MtxFaderNumbers.size(), .channels = kM5000MtxFaderChannels.data(), .channelCount = kM5000MtxFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM5000MtxMuteNumbers.data(), .numberCount = kM5000MtxMuteNumbers.size(), .channels = kM5000MtxMuteChannels.data(), .channelCount = kM5000MtxMuteChannels.size(), .value = 1 },
};
static_assert (isComplete (kM5000Mtx));

// roland-m5000: DCAs
constexpr Control kM5000Dca[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 9 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 9, .value = 1 },
};
// No tables are needed when the strips of a list stay on one channel; a base and a channel offset
// are enough. Starting at 1 and 64 leaves 63 CCs for the faders before they would run into the
// mutes.
static_assert (isComplete (kM5000Dca));

// roland-m5000: Groups
constexpr Control kM5000Grp[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 11 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 11, .value = 1 },
};
// Offset 11 is a value that none of the M5000 channel tables contain, so reusing CCs 1 and 64 as
// bases does not clash with them.
static_assert (isComplete (kM5000Grp));

// roland-m5000: Mix-minus buses
constexpr Control kM5000Minus[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 12 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 12, .value = 1 },
};
static_assert (isComplete (kM5000Minus));

// roland-m5000: Mains
constexpr Control kM5000Main[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 15, .value = 1 },
};
// With 15 taken here, the M5000 lists use up the values 0 to 15: channels have 0 to 5, auxes 14, 6
// and 7, matrices 13, 8 and 10, DCAs 9, groups 11 and mix-minus buses 12. Another list would have
// to share a channel and stay clear of the CCs already used on it.
static_assert (isComplete (kM5000Main));

// roland-m480: Channels
constexpr auto kM480ChFaderNumbers = detail::runsOf<uint16_t, 48> ({ { .from = 1, .to = 24, .times = 2 } });
// Two full blocks of 24 give 48 strips: index 23 is CC 24 on channel 0 and index 24 is CC 1 on
// channel 1.
constexpr auto kM480ChFaderChannels = detail::runsOf<uint8_t, 48> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 24 } });
constexpr auto kM480ChMuteNumbers = detail::runsOf<uint16_t, 48> ({ { .from = 64, .to = 87, .times = 2 } });
// Must match the fader channels above, since each mute is meant to share the channel of its fader.
constexpr auto kM480ChMuteChannels = detail::runsOf<uint8_t, 48> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 24 } });
// Index 47, the last strip, reads CC 24 for the fader and CC 87 for the mute, both on channel 1.
constexpr Control kM480Ch[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM480ChFaderNumbers.data(), .numberCount = kM480ChFaderNumbers.size(), .channels = kM480ChFaderChannels.data(), .channelCount = kM480ChFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM480ChMuteNumbers.data(), .numberCount = kM480ChMuteNumbers.size(), .channels = kM480ChMuteChannels.data(), .channelCount = kM480ChMuteChannels.size(), .value = 1 },
};
static_assert (isComplete (kM480Ch));

// roland-m480: Returns
constexpr Control kM480Rtn[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .stride = 2, .channelOffset = 8 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .stride = 2, .channelOffset = 8, .value = 1 },
};
// The stride of 2 leaves out every second CC, giving 1, 3, 5 for faders and 64, 66, 68 for mutes.
// Both rows need the same stride to keep the mute 63 above its fader.
static_assert (isComplete (kM480Rtn));

// roland-m480: DCA groups
constexpr Control kM480DcaGrp[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 9 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 9, .value = 1 },
};
static_assert (isComplete (kM480DcaGrp));

// roland-m480: Matrices
constexpr Control kM480Mtx[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 13 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 13, .value = 1 },
};
static_assert (isComplete (kM480Mtx));

// roland-m480: Auxes
constexpr Control kM480Aux[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 14 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 14, .value = 1 },
};
// Auxes and matrices have the same bases, 1 and 64, and are told apart only by their offsets, 14
// and 13.
static_assert (isComplete (kM480Aux));

// roland-m480: Main
constexpr Control kM480Main[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 15, .value = 1 },
};
static_assert (isComplete (kM480Main));

// roland-m480: Main C
constexpr Control kM480MainC[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 3, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 66, .channelOffset = 15, .value = 1 },
};
// Main C shares offset 15 with the Main list and starts two CCs higher, at 3 and 66 instead of 1
// and 64. That leaves CCs 1 and 2, and 64 and 65, to Main; a third strip there would land on Main
// C.
static_assert (isComplete (kM480MainC));

// roland-m400: Channels
constexpr auto kM400ChFaderNumbers = detail::runsOf<uint16_t, 48> ({ { .from = 1, .to = 24, .times = 2 } });
// Holds the same values as the M480 table but is a copy of its own, so a change to one model does
// not reach the other.
constexpr auto kM400ChFaderChannels = detail::runsOf<uint8_t, 48> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 24 } });
constexpr auto kM400ChMuteNumbers = detail::runsOf<uint16_t, 48> ({ { .from = 64, .to = 87, .times = 2 } });
constexpr auto kM400ChMuteChannels = detail::runsOf<uint8_t, 48> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 24 } });
// Points at the M400 tables only. When copying a list for another model, rename all the table
// references, as a leftover one would still compile and follow the wrong model.
constexpr Control kM400Ch[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM400ChFaderNumbers.data(), .numberCount = kM400ChFaderNumbers.size(), .channels = kM400ChFaderChannels.data(), .channelCount = kM400ChFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM400ChMuteNumbers.data(), .numberCount = kM400ChMuteNumbers.size(), .channels = kM400ChMuteChannels.data(), .channelCount = kM400ChMuteChannels.size(), .value = 1 },
};
static_assert (isComplete (kM400Ch));

// roland-m400: DCA groups
constexpr Control kM400DcaGrp[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 9 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 9, .value = 1 },
};
static_assert (isComplete (kM400DcaGrp));

// roland-m400: Matrices
constexpr Control kM400Mtx[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 13 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 13, .value = 1 },
};
// Offsets 9, 13, 14 and 15 mean the same lists here as on the M480, and channels 0 and 1 are taken
// by the channel strips.
static_assert (isComplete (kM400Mtx));

// roland-m400: Auxes
constexpr Control kM400Aux[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 14 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 14, .value = 1 },
};
static_assert (isComplete (kM400Aux));

// roland-m400: Main
constexpr Control kM400Main[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 15, .value = 1 },
};
static_assert (isComplete (kM400Main));

// roland-m400: Main C
constexpr Control kM400MainC[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 3, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 66, .channelOffset = 15, .value = 1 },
};
// Fader 3 and mute 66 keep the distance of 63 that the other Roland lists have, so move both bases
// together.
static_assert (isComplete (kM400MainC));

// roland-m300: Channels
constexpr auto kM300ChFaderNumbers = detail::runsOf<uint16_t, 32> ({ { .from = 1, .to = 24 }, { .from = 1, .to = 8 } });
// The second block is only eight strips long, so index 24 gets channel 1 with CC 1 and index 31
// ends at CC 8.
constexpr auto kM300ChFaderChannels = detail::runsOf<uint8_t, 32> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 8 } });
// Runs without a times value count once, which is what makes 24 + 8 come to the 32 entries asked
// for.
constexpr auto kM300ChMuteNumbers = detail::runsOf<uint16_t, 32> ({ { .from = 64, .to = 87 }, { .from = 64, .to = 71 } });
constexpr auto kM300ChMuteChannels = detail::runsOf<uint8_t, 32> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 8 } });
// Index 31 is the last strip: fader CC 8 and mute CC 71, both on channel 1.
constexpr Control kM300Ch[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM300ChFaderNumbers.data(), .numberCount = kM300ChFaderNumbers.size(), .channels = kM300ChFaderChannels.data(), .channelCount = kM300ChFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM300ChMuteNumbers.data(), .numberCount = kM300ChMuteNumbers.size(), .channels = kM300ChMuteChannels.data(), .channelCount = kM300ChMuteChannels.size(), .value = 1 },
};
static_assert (isComplete (kM300Ch));

// roland-m300: DCA groups
constexpr Control kM300DcaGrp[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 9 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 9, .value = 1 },
};
static_assert (isComplete (kM300DcaGrp));

// roland-m300: Matrices
constexpr Control kM300Mtx[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 13 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 13, .value = 1 },
};
static_assert (isComplete (kM300Mtx));

// roland-m300: Auxes
constexpr Control kM300Aux[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 14 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 14, .value = 1 },
};
static_assert (isComplete (kM300Aux));

// roland-m300: Main
constexpr Control kM300Main[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 15, .value = 1 },
};
static_assert (isComplete (kM300Main));

// roland-m300: Main C
constexpr Control kM300MainC[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 3, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 66, .channelOffset = 15, .value = 1 },
};
// Sits on the same offset as the M300 Main list, so its bases must stay above the CCs used there.
static_assert (isComplete (kM300MainC));

// roland-m200i: Channels
constexpr auto kM200iChFaderNumbers = detail::runsOf<uint16_t, 32> ({ { .from = 1, .to = 24 }, { .from = 1, .to = 8 } });
constexpr auto kM200iChFaderChannels = detail::runsOf<uint8_t, 32> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 8 } });
constexpr auto kM200iChMuteNumbers = detail::runsOf<uint16_t, 32> ({ { .from = 64, .to = 87 }, { .from = 64, .to = 71 } });
// Splits at index 24, just as the fader channels do; moving the split in one table alone would
// part some mutes from their faders.
constexpr auto kM200iChMuteChannels = detail::runsOf<uint8_t, 32> ({ { .from = 0, .to = 0, .times = 24 }, { .from = 1, .to = 1, .times = 8 } });
// The M200i tables equal those of the M300 value for value but are separate arrays, so either
// model can change alone.
constexpr Control kM200iCh[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .numbers = kM200iChFaderNumbers.data(), .numberCount = kM200iChFaderNumbers.size(), .channels = kM200iChFaderChannels.data(), .channelCount = kM200iChFaderChannels.size() },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .numbers = kM200iChMuteNumbers.data(), .numberCount = kM200iChMuteNumbers.size(), .channels = kM200iChMuteChannels.data(), .channelCount = kM200iChMuteChannels.size(), .value = 1 },
};
static_assert (isComplete (kM200iCh));

// roland-m200i: DCA groups
constexpr Control kM200iDcaGrp[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 9 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 9, .value = 1 },
};
static_assert (isComplete (kM200iDcaGrp));

// roland-m200i: Matrices
constexpr Control kM200iMtx[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 13 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 13, .value = 1 },
};
static_assert (isComplete (kM200iMtx));

// roland-m200i: Auxes
constexpr Control kM200iAux[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 14 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 14, .value = 1 },
};
static_assert (isComplete (kM200iAux));

// roland-m200i: Main
constexpr Control kM200iMain[] {
    { .name = "Fader", .scale = Scale::roland, .kind = kindByte (M::consoleCc), .base = 1, .channelOffset = 15 },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::ccSwitch), .base = 64, .channelOffset = 15, .value = 1 },
};
// No Main C list follows for this model, so CCs 3 and 66 on offset 15 are not given a separate
// list as they are on the M480, M400 and M300.
static_assert (isComplete (kM200iMain));

} // namespace gen

// clang-format on

} // namespace vlm::desks
