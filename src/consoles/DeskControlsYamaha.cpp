// Control lists of the Yamaha consoles (CL, QL, LS9, M7CL, PM5D). The send lists hold one
// row of instance numbers per target.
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

// yamaha-cl: Channels
constexpr auto kClChFaderNumbers = detail::runsOf<uint16_t, 72> ({ { .from = 0, .to = 47 }, { .from = 56, .to = 79 } });
// Both runs are the channel fader numbers plus 1462: fader 0 pairs with 1462, and fader 56 with
// 1518. The hole from 1510 to 1517 matches the fader hole from 48 to 55, which the stereo input
// lists use. An entry's position is the channel, so the 49th entry is 1518, not 1510.
constexpr auto kClChOnNumbers = detail::runsOf<uint16_t, 72> ({ { .from = 1462, .to = 1509 }, { .from = 1518, .to = 1541 } });
// Pan keeps the same 48 plus 24 split at a distance of 8342 from the faders. The skipped block
// starts at 8390, where the stereo input pans of kLs9StIn, kM7clStIn and kPm5dStIn begin.
constexpr auto kClChPanNumbers = detail::runsOf<uint16_t, 72> ({ { .from = 8342, .to = 8389 }, { .from = 8398, .to = 8421 } });
// Sixteen rows of 72, one per mix. Rows 1 to 8 need four runs each (48 + 8 + 8 + 8) and rows 9 to
// 16 need two (48 + 24), since the numbers of the first eight mixes are spread over distant
// blocks. Channel 57 to mix 1 is position 56, the start of the third run, so 4298; channel 65 to
// mix 1 is 9412. Mix 9 begins at position 8 * 72 = 576, which gives 126. The runs must stay in
// channel order inside a row, even where the numbers drop.
constexpr auto kClChSendToMixNumbers = detail::runsOf<uint16_t, 1152> ({ { .from = 10474, .to = 10521 }, { .from = 10530, .to = 10537 }, { .from = 4298, .to = 4305 }, { .from = 9412, .to = 9419 }, { .from = 10538, .to = 10585 }, { .from = 10594, .to = 10601 }, { .from = 4306, .to = 4313 }, { .from = 9428, .to = 9435 }, { .from = 10602, .to = 10649 }, { .from = 10658, .to = 10665 }, { .from = 4314, .to = 4321 }, { .from = 9444, .to = 9451 }, { .from = 10666, .to = 10713 }, { .from = 10722, .to = 10729 }, { .from = 4322, .to = 4329 }, { .from = 9460, .to = 9467 }, { .from = 10730, .to = 10777 }, { .from = 10786, .to = 10793 }, { .from = 4330, .to = 4337 }, { .from = 9476, .to = 9483 }, { .from = 10794, .to = 10841 }, { .from = 10850, .to = 10857 }, { .from = 4338, .to = 4345 }, { .from = 9492, .to = 9499 }, { .from = 10858, .to = 10905 }, { .from = 10914, .to = 10921 }, { .from = 4346, .to = 4353 }, { .from = 9508, .to = 9515 }, { .from = 10922, .to = 10969 }, { .from = 10978, .to = 10985 }, { .from = 4354, .to = 4361 }, { .from = 9524, .to = 9531 }, { .from = 126, .to = 173 }, { .from = 182, .to = 205 }, { .from = 222, .to = 269 }, { .from = 278, .to = 301 }, { .from = 318, .to = 365 }, { .from = 374, .to = 397 }, { .from = 414, .to = 461 }, { .from = 470, .to = 493 }, { .from = 510, .to = 557 }, { .from = 566, .to = 589 }, { .from = 606, .to = 653 }, { .from = 662, .to = 685 }, { .from = 702, .to = 749 }, { .from = 758, .to = 781 }, { .from = 798, .to = 845 }, { .from = 854, .to = 877 } });
// Eight rows of 72, with the split the other way round from the mix sends: matrices 1 to 4 take
// two runs each and matrices 5 to 8 take four. Two series carry on from the mix rows: 894 is 798 +
// 96, and 10986 is 10922 + 64. The last run of the later rows does not: it restarts at 13632,
// where the step of 16 from 9524 would give 9540, so it cannot be worked out from the mix list.
constexpr auto kClChSendToMatrixNumbers = detail::runsOf<uint16_t, 576> ({ { .from = 894, .to = 941 }, { .from = 950, .to = 973 }, { .from = 990, .to = 1037 }, { .from = 1046, .to = 1069 }, { .from = 1086, .to = 1133 }, { .from = 1142, .to = 1165 }, { .from = 1182, .to = 1229 }, { .from = 1238, .to = 1261 }, { .from = 10986, .to = 11033 }, { .from = 11042, .to = 11049 }, { .from = 4362, .to = 4369 }, { .from = 13632, .to = 13639 }, { .from = 11050, .to = 11097 }, { .from = 11106, .to = 11113 }, { .from = 4370, .to = 4377 }, { .from = 13648, .to = 13655 }, { .from = 11114, .to = 11161 }, { .from = 11170, .to = 11177 }, { .from = 4378, .to = 4385 }, { .from = 13664, .to = 13671 }, { .from = 11178, .to = 11225 }, { .from = 11234, .to = 11241 }, { .from = 4386, .to = 4393 }, { .from = 13680, .to = 13687 } });
// One number per channel, 4868 above the fader numbers, with the same jump after channel 48:
// channel 48 is 4915 and channel 49 is 4924.
constexpr auto kClChEqOnNumbers = detail::runsOf<uint16_t, 72> ({ { .from = 4868, .to = 4915 }, { .from = 4924, .to = 4947 } });
// Follows the fader layout at a distance of 6632, so channel 49 is 6632 + 56 = 6688.
constexpr auto kClChHpfOnNumbers = detail::runsOf<uint16_t, 72> ({ { .from = 6632, .to = 6679 }, { .from = 6688, .to = 6711 } });
// Each entry takes its numbers from a list instead of a base, because the channel numbers jump
// after channel 48. For the sends, columns is the row length, so targetCount times columns has to
// equal the list length: 16 * 72 = 1152 and 8 * 72 = 576. Adding a channel therefore means
// changing columns, the array length and each row's runs together. The entries keep plain pointers
// into the arrays above, which works because constexpr arrays at namespace scope have static
// storage.
constexpr Control kClCh[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kClChFaderNumbers.data(), .numberCount = kClChFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kClChOnNumbers.data(), .numberCount = kClChOnNumbers.size() },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .numbers = kClChPanNumbers.data(), .numberCount = kClChPanNumbers.size() },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kClChSendToMixNumbers.data(), .numberCount = kClChSendToMixNumbers.size(), .columns = 72 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kClChSendToMatrixNumbers.data(), .numberCount = kClChSendToMatrixNumbers.size(), .columns = 72 },
    { .name = "EQ on", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kClChEqOnNumbers.data(), .numberCount = kClChEqOnNumbers.size() },
    { .name = "HPF on", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kClChHpfOnNumbers.data(), .numberCount = kClChHpfOnNumbers.size() },
};
// Runs in the compiler, so a mistake in the table stops the build and costs nothing at run time.
// It has to follow the table, whose entries must be constant expressions for this check to read
// them.
static_assert (isComplete (kClCh));

// yamaha-cl: Stereo inputs
constexpr auto kClStInFaderNumbers = detail::runsOf<uint16_t, 8> ({ { .from = 48, .to = 54, .step = 2 }, { .from = 80, .to = 86, .step = 2 } });
// The step of 2 gives each stereo input every second number: 1510, 1512, 1514, 1516, then 1542 to
// 1548. These are the faders plus 1462, as for the channels. The end of a run is its last used
// number, so a run from 1510 to 1516 holds four entries, not seven.
constexpr auto kClStInOnNumbers = detail::runsOf<uint16_t, 8> ({ { .from = 1510, .to = 1516, .step = 2 }, { .from = 1542, .to = 1548, .step = 2 } });
// Sixteen rows of eight, each made of two runs of four: inputs 1 to 4, then inputs 5 to 8. The
// runs fill the holes in the channel sends: 10522 follows channel 48 at 10521, and 9420 follows
// channel 72 at 9419. Input 5 to mix 2 is position 1 * 8 + 4 = 12, which gives 9436. From mix 9
// on, both halves sit close together, as in 174 and 206.
constexpr auto kClStInSendToMixNumbers = detail::runsOf<uint16_t, 128> ({ { .from = 10522, .to = 10528, .step = 2 }, { .from = 9420, .to = 9426, .step = 2 }, { .from = 10586, .to = 10592, .step = 2 }, { .from = 9436, .to = 9442, .step = 2 }, { .from = 10650, .to = 10656, .step = 2 }, { .from = 9452, .to = 9458, .step = 2 }, { .from = 10714, .to = 10720, .step = 2 }, { .from = 9468, .to = 9474, .step = 2 }, { .from = 10778, .to = 10784, .step = 2 }, { .from = 9484, .to = 9490, .step = 2 }, { .from = 10842, .to = 10848, .step = 2 }, { .from = 9500, .to = 9506, .step = 2 }, { .from = 10906, .to = 10912, .step = 2 }, { .from = 9516, .to = 9522, .step = 2 }, { .from = 10970, .to = 10976, .step = 2 }, { .from = 9532, .to = 9538, .step = 2 }, { .from = 174, .to = 180, .step = 2 }, { .from = 206, .to = 212, .step = 2 }, { .from = 270, .to = 276, .step = 2 }, { .from = 302, .to = 308, .step = 2 }, { .from = 366, .to = 372, .step = 2 }, { .from = 398, .to = 404, .step = 2 }, { .from = 462, .to = 468, .step = 2 }, { .from = 494, .to = 500, .step = 2 }, { .from = 558, .to = 564, .step = 2 }, { .from = 590, .to = 596, .step = 2 }, { .from = 654, .to = 660, .step = 2 }, { .from = 686, .to = 692, .step = 2 }, { .from = 750, .to = 756, .step = 2 }, { .from = 782, .to = 788, .step = 2 }, { .from = 846, .to = 852, .step = 2 }, { .from = 878, .to = 884, .step = 2 } });
// Eight rows of eight, again four inputs plus four. For matrices 1 to 4 the halves lie 32 apart
// (942 and 974); from matrix 5 the second half moves to the block at 13640, right behind the
// channel run that ends at 13639.
constexpr auto kClStInSendToMatrixNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 942, .to = 948, .step = 2 }, { .from = 974, .to = 980, .step = 2 }, { .from = 1038, .to = 1044, .step = 2 }, { .from = 1070, .to = 1076, .step = 2 }, { .from = 1134, .to = 1140, .step = 2 }, { .from = 1166, .to = 1172, .step = 2 }, { .from = 1230, .to = 1236, .step = 2 }, { .from = 1262, .to = 1268, .step = 2 }, { .from = 11034, .to = 11040, .step = 2 }, { .from = 13640, .to = 13646, .step = 2 }, { .from = 11098, .to = 11104, .step = 2 }, { .from = 13656, .to = 13662, .step = 2 }, { .from = 11162, .to = 11168, .step = 2 }, { .from = 13672, .to = 13678, .step = 2 }, { .from = 11226, .to = 11232, .step = 2 }, { .from = 13688, .to = 13694, .step = 2 } });
// Here columns counts stereo inputs, not the numbers they span: eight inputs per row, although
// each run of four covers seven consecutive numbers. The list lengths follow from that, 16 * 8 =
// 128 and 8 * 8 = 64.
constexpr Control kClStIn[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kClStInFaderNumbers.data(), .numberCount = kClStInFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kClStInOnNumbers.data(), .numberCount = kClStInOnNumbers.size() },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kClStInSendToMixNumbers.data(), .numberCount = kClStInSendToMixNumbers.size(), .columns = 8 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kClStInSendToMatrixNumbers.data(), .numberCount = kClStInSendToMatrixNumbers.size(), .columns = 8 },
};
// Ties the two send lists to their shapes: 128 numbers for 16 targets of 8 inputs, and 64 numbers
// for 8 targets of 8.
static_assert (isComplete (kClStIn));

// yamaha-cl: Mixes
constexpr auto kClMixFaderNumbers = detail::runsOf<uint16_t, 24> ({ { .from = 96, .to = 115 }, { .from = 10468, .to = 10471 } });
// Twenty mixes follow the faders at a distance of 1462 (96 to 1558), but the last four do not:
// fader 10468 pairs with 11306, a distance of 838. One offset from fader to on would be wrong for
// mixes 21 to 24.
constexpr auto kClMixOnNumbers = detail::runsOf<uint16_t, 24> ({ { .from = 1558, .to = 1577 }, { .from = 11306, .to = 11309 } });
// Eight rows of 24, each split 20 + 4 like the faders. From row to row the first run moves by 22
// and the second by 6, two more than each run holds. The spare places are used by other strips:
// 1298 by STEREO and 11246 by MONO. Mix 21 to matrix 2 is position 1 * 24 + 20 = 44, so 11248.
constexpr auto kClMixSendToMatrixNumbers = detail::runsOf<uint16_t, 192> ({ { .from = 1278, .to = 1297 }, { .from = 11242, .to = 11245 }, { .from = 1300, .to = 1319 }, { .from = 11248, .to = 11251 }, { .from = 1322, .to = 1341 }, { .from = 11254, .to = 11257 }, { .from = 1344, .to = 1363 }, { .from = 11260, .to = 11263 }, { .from = 1366, .to = 1385 }, { .from = 11266, .to = 11269 }, { .from = 1388, .to = 1407 }, { .from = 11272, .to = 11275 }, { .from = 1410, .to = 1429 }, { .from = 11278, .to = 11281 }, { .from = 1432, .to = 1451 }, { .from = 11284, .to = 11287 } });
// Lists are needed because the numbers break after mix 20, and because the two parts of a send row
// move by different amounts per matrix, which a single targetStride cannot express. Compare
// kQlMix, which needs only a base and a stride per target.
constexpr Control kClMix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kClMixFaderNumbers.data(), .numberCount = kClMixFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kClMixOnNumbers.data(), .numberCount = kClMixOnNumbers.size() },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kClMixSendToMatrixNumbers.data(), .numberCount = kClMixSendToMatrixNumbers.size(), .columns = 24 },
};
// Only the matrix sends have rows here: 8 targets of 24 mixes make the 192 numbers.
static_assert (isComplete (kClMix));

// yamaha-cl: Matrices
constexpr Control kClMatrix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 116 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1578 },
};
// The matrix faders start at 116, right after mix 20 at 115, and the eight of them end just before
// STEREO at 124. The on numbers keep the distance of 1462: 116 + 1462 = 1578. Neither entry sets a
// stride, so both depend on the default that Control gives it.
static_assert (isComplete (kClMatrix));

// yamaha-cl: STEREO
constexpr Control kClStereo[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 124 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1586 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1298, .targetStride = 22 },
};
// Each send number is the base plus the matrix position times targetStride: matrix 1 is 1298,
// matrix 2 is 1320 and matrix 8 is 1298 + 7 * 22 = 1452. The stride has to stay equal to the row
// step of kClMixSendToMatrixNumbers, since these numbers sit in the places that list leaves free
// behind mix 20.
static_assert (isComplete (kClStereo));

// yamaha-cl: MONO
constexpr Control kClMono[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 10472 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 11310 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 11246, .targetStride = 6 },
};
// The sends sit behind mixes 21 to 24, so they move by 6 per matrix instead of 22: 11246, 11252
// and so on up to 11288. With the STEREO stride they would land on numbers of other strips or
// outside this block.
static_assert (isComplete (kClMono));

// yamaha-cl: DCAs
constexpr auto kClDcaFaderNumbers = detail::runsOf<uint16_t, 16> ({ { .from = 14926, .to = 14937 }, { .from = 12882, .to = 12885 } });
// The second run has lower numbers than the first, and that order is needed: DCA 12 is 14925 and
// DCA 13 is 12876. Sorting the runs would give the first four DCAs the numbers of the last four.
// The distance to the fader also changes, from 12 in the first run to 6 in the second.
constexpr auto kClDcaOnNumbers = detail::runsOf<uint16_t, 16> ({ { .from = 14914, .to = 14925 }, { .from = 12876, .to = 12879 } });
// Both lists hold sixteen numbers split 12 + 4, so the same position means the same DCA in each. A
// change to one split needs the same change in the other, or fader and on would address different
// DCAs.
constexpr Control kClDca[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kClDcaFaderNumbers.data(), .numberCount = kClDcaFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kClDcaOnNumbers.data(), .numberCount = kClDcaOnNumbers.size() },
};
// Nothing in this table has targets, so each list is a single row with one number per DCA.
static_assert (isComplete (kClDca));

// yamaha-cl: Mute groups
constexpr Control kClMuteGroup[] {
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 14938 },
};
// Mute groups have an on control and no level. Their numbers start at 14938, directly behind DCA
// 12's fader at 14937, so the first DCA fader run cannot simply be made longer.
static_assert (isComplete (kClMuteGroup));

// yamaha-ql: Channels
constexpr auto kQlChFaderNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 0, .to = 47 }, { .from = 56, .to = 71 } });
// Starts like the kClCh list but ends at 1533 instead of 1541, which leaves 48 + 16 = 64 channels.
// Channel 64 is fader 71 plus 1462.
constexpr auto kQlChOnNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 1462, .to = 1509 }, { .from = 1518, .to = 1533 } });
// The first 64 entries of the kClCh pans: channel 49 is 8398 and channel 64 is 8413.
constexpr auto kQlChPanNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 8342, .to = 8389 }, { .from = 8398, .to = 8413 } });
// The kClCh sends cut to 64 columns. Rows 1 to 8 lose their fourth run and become 48 + 8 + 8; rows
// 9 to 16 become 48 + 16. The longer list cannot be shared, because the row length decides where a
// mix begins: mix 2 starts at position 64 here and at 72 there, both times with 10538.
constexpr auto kQlChSendToMixNumbers = detail::runsOf<uint16_t, 1024> ({ { .from = 10474, .to = 10521 }, { .from = 10530, .to = 10537 }, { .from = 4298, .to = 4305 }, { .from = 10538, .to = 10585 }, { .from = 10594, .to = 10601 }, { .from = 4306, .to = 4313 }, { .from = 10602, .to = 10649 }, { .from = 10658, .to = 10665 }, { .from = 4314, .to = 4321 }, { .from = 10666, .to = 10713 }, { .from = 10722, .to = 10729 }, { .from = 4322, .to = 4329 }, { .from = 10730, .to = 10777 }, { .from = 10786, .to = 10793 }, { .from = 4330, .to = 4337 }, { .from = 10794, .to = 10841 }, { .from = 10850, .to = 10857 }, { .from = 4338, .to = 4345 }, { .from = 10858, .to = 10905 }, { .from = 10914, .to = 10921 }, { .from = 4346, .to = 4353 }, { .from = 10922, .to = 10969 }, { .from = 10978, .to = 10985 }, { .from = 4354, .to = 4361 }, { .from = 126, .to = 173 }, { .from = 182, .to = 197 }, { .from = 222, .to = 269 }, { .from = 278, .to = 293 }, { .from = 318, .to = 365 }, { .from = 374, .to = 389 }, { .from = 414, .to = 461 }, { .from = 470, .to = 485 }, { .from = 510, .to = 557 }, { .from = 566, .to = 581 }, { .from = 606, .to = 653 }, { .from = 662, .to = 677 }, { .from = 702, .to = 749 }, { .from = 758, .to = 773 }, { .from = 798, .to = 845 }, { .from = 854, .to = 869 } });
// Eight rows of 64: two runs each (48 + 16) for matrices 1 to 4, three each (48 + 8 + 8) for
// matrices 5 to 8. Channel 57 to matrix 5 is position 4 * 64 + 56 = 312, which gives 4362.
constexpr auto kQlChSendToMatrixNumbers = detail::runsOf<uint16_t, 512> ({ { .from = 894, .to = 941 }, { .from = 950, .to = 965 }, { .from = 990, .to = 1037 }, { .from = 1046, .to = 1061 }, { .from = 1086, .to = 1133 }, { .from = 1142, .to = 1157 }, { .from = 1182, .to = 1229 }, { .from = 1238, .to = 1253 }, { .from = 10986, .to = 11033 }, { .from = 11042, .to = 11049 }, { .from = 4362, .to = 4369 }, { .from = 11050, .to = 11097 }, { .from = 11106, .to = 11113 }, { .from = 4370, .to = 4377 }, { .from = 11114, .to = 11161 }, { .from = 11170, .to = 11177 }, { .from = 4378, .to = 4385 }, { .from = 11178, .to = 11225 }, { .from = 11234, .to = 11241 }, { .from = 4386, .to = 4393 } });
// Channels 1 to 64 of the same numbering as kClChEqOnNumbers, ending at 4868 + 71 = 4939.
constexpr auto kQlChEqOnNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 4868, .to = 4915 }, { .from = 4924, .to = 4939 } });
// Ends at 6632 + 71 = 6703 for channel 64, with the usual jump from 6679 to 6688 after channel 48.
constexpr auto kQlChHpfOnNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 6632, .to = 6679 }, { .from = 6688, .to = 6703 } });
// Both send entries use 64 columns, which must match how the rows above were cut: 16 * 64 = 1024
// and 8 * 64 = 512. Leaving 72 here after copying from kClCh would make each row after the first
// start too late.
constexpr Control kQlCh[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kQlChFaderNumbers.data(), .numberCount = kQlChFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kQlChOnNumbers.data(), .numberCount = kQlChOnNumbers.size() },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .numbers = kQlChPanNumbers.data(), .numberCount = kQlChPanNumbers.size() },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kQlChSendToMixNumbers.data(), .numberCount = kQlChSendToMixNumbers.size(), .columns = 64 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kQlChSendToMatrixNumbers.data(), .numberCount = kQlChSendToMatrixNumbers.size(), .columns = 64 },
    { .name = "EQ on", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kQlChEqOnNumbers.data(), .numberCount = kQlChEqOnNumbers.size() },
    { .name = "HPF on", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kQlChHpfOnNumbers.data(), .numberCount = kQlChHpfOnNumbers.size() },
};
// Covers the two row shapes of this table, 1024 numbers for 16 mixes and 512 for 8 matrices.
static_assert (isComplete (kQlCh));

// yamaha-ql: Stereo inputs 1 to 4
constexpr auto kQlStInFrom1SendToMixNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 10522, .to = 10528, .step = 2 }, { .from = 10586, .to = 10592, .step = 2 }, { .from = 10650, .to = 10656, .step = 2 }, { .from = 10714, .to = 10720, .step = 2 }, { .from = 10778, .to = 10784, .step = 2 }, { .from = 10842, .to = 10848, .step = 2 }, { .from = 10906, .to = 10912, .step = 2 }, { .from = 10970, .to = 10976, .step = 2 }, { .from = 174, .to = 180, .step = 2 }, { .from = 270, .to = 276, .step = 2 }, { .from = 366, .to = 372, .step = 2 }, { .from = 462, .to = 468, .step = 2 }, { .from = 558, .to = 564, .step = 2 }, { .from = 654, .to = 660, .step = 2 }, { .from = 750, .to = 756, .step = 2 }, { .from = 846, .to = 852, .step = 2 } });
// Eight rows of four inputs, one run per matrix. The starts move by 96 up to 1230 and by 64 from
// 11034 on, with a jump between them, so a base with one targetStride could not replace the list.
constexpr auto kQlStInFrom1SendToMatrixNumbers = detail::runsOf<uint16_t, 32> ({ { .from = 942, .to = 948, .step = 2 }, { .from = 1038, .to = 1044, .step = 2 }, { .from = 1134, .to = 1140, .step = 2 }, { .from = 1230, .to = 1236, .step = 2 }, { .from = 11034, .to = 11040, .step = 2 }, { .from = 11098, .to = 11104, .step = 2 }, { .from = 11162, .to = 11168, .step = 2 }, { .from = 11226, .to = 11232, .step = 2 } });
// Fader and on are regular enough for base and stride: input 3 has fader 48 + 2 * 2 = 52 and on
// 1510 + 4 = 1514. The sends need lists because their rows jump between blocks, from 10970 for mix
// 8 to 174 for mix 9.
constexpr Control kQlStInFrom1[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 48, .stride = 2 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1510, .stride = 2 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kQlStInFrom1SendToMixNumbers.data(), .numberCount = kQlStInFrom1SendToMixNumbers.size(), .columns = 4 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kQlStInFrom1SendToMatrixNumbers.data(), .numberCount = kQlStInFrom1SendToMatrixNumbers.size(), .columns = 4 },
};
// With four columns the lists have to hold 16 * 4 = 64 and 8 * 4 = 32 numbers.
static_assert (isComplete (kQlStInFrom1));

// yamaha-ql: Stereo inputs 5 to 8
constexpr Control kQlStInFrom5[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 80, .stride = 2 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1542, .stride = 2 },
};
// Inputs 5 to 8 have their own table because their faders continue at 80 and not at 56, so one
// base and stride could not cover all eight. The table holds no sends, and its positions start
// again at zero: input 5 is 80 and input 8 is 86, the same numbers as the second run of
// kClStInFaderNumbers.
static_assert (isComplete (kQlStInFrom5));

// yamaha-ql: Mixes
constexpr Control kQlMix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 96 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1558 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1278, .targetStride = 22 },
};
// Unlike kClMix, this table uses plain bases, so it stays within the first block of mix numbers.
// Mix 3 to matrix 2 is 1278 + 22 + 2 = 1302, the same number that kClMixSendToMatrixNumbers holds
// at that place. From a 21st mix on, the bases would run into the matrix faders at 116.
static_assert (isComplete (kQlMix));

// yamaha-ql: Matrices
constexpr Control kQlMatrix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 116 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1578 },
};
// Same bases as kClMatrix. The fader base of 116 leaves room for twenty mixes from 96.
static_assert (isComplete (kQlMatrix));

// yamaha-ql: STEREO
constexpr Control kQlStereo[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 124 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1586 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1298, .targetStride = 22 },
};
// Uses the lower number of each pair, 124, 1586 and 1298; the STEREO tables of LS9, M7CL and PM5D
// use the number one higher. A copy between those tables must move all three bases together.
static_assert (isComplete (kQlStereo));

// yamaha-ql: MONO
constexpr Control kQlMono[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 10472 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 11310 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 11246, .targetStride = 6 },
};
// The stride of 6 belongs to the block starting at 11242, where each matrix has four mix numbers
// followed by two more. Matrix 3 is 11246 + 12 = 11258.
static_assert (isComplete (kQlMono));

// yamaha-ql: DCAs
constexpr auto kQlDcaFaderNumbers = detail::runsOf<uint16_t, 16> ({ { .from = 14926, .to = 14937 }, { .from = 12882, .to = 12885 } });
// Sixteen DCAs in the same order as kClDcaOnNumbers: position 11 gives 14925 and position 12 drops
// to 12876.
constexpr auto kQlDcaOnNumbers = detail::runsOf<uint16_t, 16> ({ { .from = 14914, .to = 14925 }, { .from = 12876, .to = 12879 } });
// A base would reach only the first twelve DCAs. Counting on from 14926 would give 14938 for DCA
// 13, which is the first mute group in kQlMuteGroup.
constexpr Control kQlDca[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kQlDcaFaderNumbers.data(), .numberCount = kQlDcaFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kQlDcaOnNumbers.data(), .numberCount = kQlDcaOnNumbers.size() },
};
// Guards two single-row lists of sixteen; neither entry names a target.
static_assert (isComplete (kQlDca));

// yamaha-ql: Mute groups
constexpr Control kQlMuteGroup[] {
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 14938 },
};
// The on base directly follows the first DCA fader run, which ends at 14937, so the two tables
// meet without overlapping.
static_assert (isComplete (kQlMuteGroup));

// yamaha-ls9: Channels
constexpr auto kLs9ChFaderNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 0, .to = 47 }, { .from = 56, .to = 71 } });
// Channel 49 takes 1518 because 1510 to 1516 belong to the stereo inputs in kLs9StIn. The sixteen
// numbers after the jump end at 1533.
constexpr auto kLs9ChOnNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 1462, .to = 1509 }, { .from = 1518, .to = 1533 } });
// The jump from 8389 to 8398 leaves room for the stereo input pans, which kLs9StIn starts at 8390
// with a stride of 2.
constexpr auto kLs9ChPanNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 8342, .to = 8389 }, { .from = 8398, .to = 8413 } });
// Sixteen rows of 64 with the same runs as kQlChSendToMixNumbers. Channel 49 to mix 1 is 10530,
// channel 57 to mix 1 is 4298, and channel 57 to mix 9 is 190, because rows 9 to 16 have only one
// jump, after channel 48.
constexpr auto kLs9ChSendToMixNumbers = detail::runsOf<uint16_t, 1024> ({ { .from = 10474, .to = 10521 }, { .from = 10530, .to = 10537 }, { .from = 4298, .to = 4305 }, { .from = 10538, .to = 10585 }, { .from = 10594, .to = 10601 }, { .from = 4306, .to = 4313 }, { .from = 10602, .to = 10649 }, { .from = 10658, .to = 10665 }, { .from = 4314, .to = 4321 }, { .from = 10666, .to = 10713 }, { .from = 10722, .to = 10729 }, { .from = 4322, .to = 4329 }, { .from = 10730, .to = 10777 }, { .from = 10786, .to = 10793 }, { .from = 4330, .to = 4337 }, { .from = 10794, .to = 10841 }, { .from = 10850, .to = 10857 }, { .from = 4338, .to = 4345 }, { .from = 10858, .to = 10905 }, { .from = 10914, .to = 10921 }, { .from = 4346, .to = 4353 }, { .from = 10922, .to = 10969 }, { .from = 10978, .to = 10985 }, { .from = 4354, .to = 4361 }, { .from = 126, .to = 173 }, { .from = 182, .to = 197 }, { .from = 222, .to = 269 }, { .from = 278, .to = 293 }, { .from = 318, .to = 365 }, { .from = 374, .to = 389 }, { .from = 414, .to = 461 }, { .from = 470, .to = 485 }, { .from = 510, .to = 557 }, { .from = 566, .to = 581 }, { .from = 606, .to = 653 }, { .from = 662, .to = 677 }, { .from = 702, .to = 749 }, { .from = 758, .to = 773 }, { .from = 798, .to = 845 }, { .from = 854, .to = 869 } });
// Mixes are the only send targets of these channels; the table has no matrix sends and no EQ or
// HPF switches, unlike kQlCh. The list must hold 16 * 64 = 1024 numbers.
constexpr Control kLs9Ch[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kLs9ChFaderNumbers.data(), .numberCount = kLs9ChFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kLs9ChOnNumbers.data(), .numberCount = kLs9ChOnNumbers.size() },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .numbers = kLs9ChPanNumbers.data(), .numberCount = kLs9ChPanNumbers.size() },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kLs9ChSendToMixNumbers.data(), .numberCount = kLs9ChSendToMixNumbers.size(), .columns = 64 },
};
// Of the four entries, only the mix sends have rows to check, 16 of them.
static_assert (isComplete (kLs9Ch));

// yamaha-ls9: Stereo inputs
constexpr auto kLs9StInSendToMixNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 10522, .to = 10528, .step = 2 }, { .from = 10586, .to = 10592, .step = 2 }, { .from = 10650, .to = 10656, .step = 2 }, { .from = 10714, .to = 10720, .step = 2 }, { .from = 10778, .to = 10784, .step = 2 }, { .from = 10842, .to = 10848, .step = 2 }, { .from = 10906, .to = 10912, .step = 2 }, { .from = 10970, .to = 10976, .step = 2 }, { .from = 174, .to = 180, .step = 2 }, { .from = 270, .to = 276, .step = 2 }, { .from = 366, .to = 372, .step = 2 }, { .from = 462, .to = 468, .step = 2 }, { .from = 558, .to = 564, .step = 2 }, { .from = 654, .to = 660, .step = 2 }, { .from = 750, .to = 756, .step = 2 }, { .from = 846, .to = 852, .step = 2 } });
// Three bases share the stride of 2 and lie at fixed distances: 48, 48 + 1462 = 1510 and 48 + 8342
// = 8390. Input 4 therefore has fader 54, on 1516 and pan 8396, all inside the holes of the
// channel lists. The sends come from a list, since their rows change block after mix 8.
constexpr Control kLs9StIn[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 48, .stride = 2 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1510, .stride = 2 },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .base = 8390, .stride = 2 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kLs9StInSendToMixNumbers.data(), .numberCount = kLs9StInSendToMixNumbers.size(), .columns = 4 },
};
// The send list holds 64 numbers because a row has 4 inputs; 64 is also the channel count of this
// console, but here it is 16 * 4.
static_assert (isComplete (kLs9StIn));

// yamaha-ls9: Mixes
constexpr Control kLs9Mix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 96 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1558 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1278, .targetStride = 22 },
};
// Neighbouring mixes are next to each other and neighbouring matrices 22 apart, so two steps
// describe all the sends. Mix 1 to matrix 8 is 1278 + 154 = 1432.
static_assert (isComplete (kLs9Mix));

// yamaha-ls9: Matrices
constexpr Control kLs9Matrix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 116 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1578 },
};
// On and fader stay 1462 apart, so moving one base means moving the other: 116 and 1578.
static_assert (isComplete (kLs9Matrix));

// yamaha-ls9: STEREO
constexpr Control kLs9Stereo[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 125 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1587 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1299, .targetStride = 22 },
};
// All three bases are one above those of kQlStereo: 125, 1587 and 1299. The sends still step by
// 22, from 1299 for matrix 1 to 1453 for matrix 8, the second of the two places behind the mix
// numbers in each row.
static_assert (isComplete (kLs9Stereo));

// yamaha-ls9: MONO(C)
constexpr Control kLs9MonoC[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 10472 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 11310 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 11246, .targetStride = 6 },
};
// Keeps the lower numbers 10472, 11310 and 11246, although STEREO on this console uses the higher
// ones. The PM5D table kPm5dStereoB takes the numbers one above these.
static_assert (isComplete (kLs9MonoC));

// yamaha-m7cl: Channels
constexpr auto kM7clChSendToMixNumbers = detail::runsOf<uint16_t, 768> ({ { .from = 10474, .to = 10521 }, { .from = 10538, .to = 10585 }, { .from = 10602, .to = 10649 }, { .from = 10666, .to = 10713 }, { .from = 10730, .to = 10777 }, { .from = 10794, .to = 10841 }, { .from = 10858, .to = 10905 }, { .from = 10922, .to = 10969 }, { .from = 126, .to = 173 }, { .from = 222, .to = 269 }, { .from = 318, .to = 365 }, { .from = 414, .to = 461 }, { .from = 510, .to = 557 }, { .from = 606, .to = 653 }, { .from = 702, .to = 749 }, { .from = 798, .to = 845 } });
// Eight rows of 48 with a single run each, since no channel lies beyond the first block. The
// starts step by 96 from 894 to 1182, then by 64 from 10986 to 11178, which is why the sends are a
// list and not a base with a targetStride.
constexpr auto kM7clChSendToMatrixNumbers = detail::runsOf<uint16_t, 384> ({ { .from = 894, .to = 941 }, { .from = 990, .to = 1037 }, { .from = 1086, .to = 1133 }, { .from = 1182, .to = 1229 }, { .from = 10986, .to = 11033 }, { .from = 11050, .to = 11097 }, { .from = 11114, .to = 11161 }, { .from = 11178, .to = 11225 } });
// With 48 channels there is no jump to bridge, so fader, on and pan are simple bases: channel 48
// is fader 47, on 1509 and pan 8389. The next numbers belong to kM7clStIn, so more channels would
// need lists like those of kQlCh. The send lists hold 16 * 48 = 768 and 8 * 48 = 384 numbers.
constexpr Control kM7clCh[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 0 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1462 },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .base = 8342 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kM7clChSendToMixNumbers.data(), .numberCount = kM7clChSendToMixNumbers.size(), .columns = 48 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kM7clChSendToMatrixNumbers.data(), .numberCount = kM7clChSendToMatrixNumbers.size(), .columns = 48 },
};
// Checks rows of 48, the only two lists in this table being the sends.
static_assert (isComplete (kM7clCh));

// yamaha-m7cl: Stereo inputs
constexpr auto kM7clStInSendToMixNumbers = detail::runsOf<uint16_t, 64> ({ { .from = 10522, .to = 10528, .step = 2 }, { .from = 10586, .to = 10592, .step = 2 }, { .from = 10650, .to = 10656, .step = 2 }, { .from = 10714, .to = 10720, .step = 2 }, { .from = 10778, .to = 10784, .step = 2 }, { .from = 10842, .to = 10848, .step = 2 }, { .from = 10906, .to = 10912, .step = 2 }, { .from = 10970, .to = 10976, .step = 2 }, { .from = 174, .to = 180, .step = 2 }, { .from = 270, .to = 276, .step = 2 }, { .from = 366, .to = 372, .step = 2 }, { .from = 462, .to = 468, .step = 2 }, { .from = 558, .to = 564, .step = 2 }, { .from = 654, .to = 660, .step = 2 }, { .from = 750, .to = 756, .step = 2 }, { .from = 846, .to = 852, .step = 2 } });
// One run of four inputs per matrix. Each starts right behind channel 48 in the same matrix row of
// the channel list: 942 after 941, 11034 after 11033.
constexpr auto kM7clStInSendToMatrixNumbers = detail::runsOf<uint16_t, 32> ({ { .from = 942, .to = 948, .step = 2 }, { .from = 1038, .to = 1044, .step = 2 }, { .from = 1134, .to = 1140, .step = 2 }, { .from = 1230, .to = 1236, .step = 2 }, { .from = 11034, .to = 11040, .step = 2 }, { .from = 11098, .to = 11104, .step = 2 }, { .from = 11162, .to = 11168, .step = 2 }, { .from = 11226, .to = 11232, .step = 2 } });
// The stride of 2 applies to fader, on and pan; in the send lists the same spacing is written into
// the runs as a step. Input 2 thus has fader 50 and mix 1 send 10524.
constexpr Control kM7clStIn[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 48, .stride = 2 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1510, .stride = 2 },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .base = 8390, .stride = 2 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 16, .targetName = "MIX", .numbers = kM7clStInSendToMixNumbers.data(), .numberCount = kM7clStInSendToMixNumbers.size(), .columns = 4 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kM7clStInSendToMatrixNumbers.data(), .numberCount = kM7clStInSendToMatrixNumbers.size(), .columns = 4 },
};
// Expects 64 mix sends and 32 matrix sends, both in rows of four.
static_assert (isComplete (kM7clStIn));

// yamaha-m7cl: Mixes
constexpr Control kM7clMix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 96 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1558 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1278, .targetStride = 22 },
};
// The send of a mix moves by 1 per mix and by 22 per matrix: mix 5 to matrix 3 is 1278 + 44 + 4 =
// 1326.
static_assert (isComplete (kM7clMix));

// yamaha-m7cl: Matrices
constexpr Control kM7clMatrix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 116 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1578 },
};
// The two bases start right behind the twentieth mix number of their block, 115 for the faders and
// 1577 for the on switches.
static_assert (isComplete (kM7clMatrix));

// yamaha-m7cl: STEREO
constexpr Control kM7clStereo[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 125 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1587 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1299, .targetStride = 22 },
};
// Same numbers as kLs9Stereo, one above the pair's first number. Matrix 2 is 1299 + 22 = 1321,
// directly before the next mix row at 1322.
static_assert (isComplete (kM7clStereo));

// yamaha-m7cl: MONO(C)
constexpr Control kM7clMonoC[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 10472 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 11310 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 11246, .targetStride = 6 },
};
// A single strip, so only targetStride moves its send number: matrix 8 is 11246 + 7 * 6 = 11288.
static_assert (isComplete (kM7clMonoC));

// yamaha-m7cl: DCAs
constexpr Control kM7clDca[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 14926 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 14914 },
};
// The on numbers from 14914 have twelve places before the faders begin at 14926, so a plain base
// works for at most twelve DCAs. More would need the second run that kClDca has.
static_assert (isComplete (kM7clDca));

// yamaha-pm5d: Channels
constexpr auto kPm5dChSendToMixNumbers = detail::runsOf<uint16_t, 1152> ({ { .from = 10474, .to = 10521 }, { .from = 10538, .to = 10585 }, { .from = 10602, .to = 10649 }, { .from = 10666, .to = 10713 }, { .from = 10730, .to = 10777 }, { .from = 10794, .to = 10841 }, { .from = 10858, .to = 10905 }, { .from = 10922, .to = 10969 }, { .from = 126, .to = 173 }, { .from = 222, .to = 269 }, { .from = 318, .to = 365 }, { .from = 414, .to = 461 }, { .from = 510, .to = 557 }, { .from = 606, .to = 653 }, { .from = 702, .to = 749 }, { .from = 798, .to = 845 }, { .from = 894, .to = 941 }, { .from = 990, .to = 1037 }, { .from = 1086, .to = 1133 }, { .from = 1182, .to = 1229 }, { .from = 10986, .to = 11033 }, { .from = 11050, .to = 11097 }, { .from = 11114, .to = 11161 }, { .from = 11178, .to = 11225 } });
// This console has 24 mix targets and no matrix sends on its channels. Rows 17 to 24 of the list
// are the numbers that kM7clCh uses for matrices 1 to 8, so channel 1 to mix 17 is 894. The list
// is as long as kClChSendToMixNumbers, 1152, but in another shape: 24 rows of 48 instead of 16 of
// 72. Only targetCount and columns tell the two apart.
constexpr Control kPm5dCh[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 0 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1462 },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .base = 8342 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 24, .targetName = "MIX", .numbers = kPm5dChSendToMixNumbers.data(), .numberCount = kPm5dChSendToMixNumbers.size(), .columns = 48 },
};
// Here 1152 numbers have to mean 24 * 48.
static_assert (isComplete (kPm5dCh));

// yamaha-pm5d: Stereo inputs
constexpr auto kPm5dStInSendToMixNumbers = detail::runsOf<uint16_t, 96> ({ { .from = 10522, .to = 10528, .step = 2 }, { .from = 10586, .to = 10592, .step = 2 }, { .from = 10650, .to = 10656, .step = 2 }, { .from = 10714, .to = 10720, .step = 2 }, { .from = 10778, .to = 10784, .step = 2 }, { .from = 10842, .to = 10848, .step = 2 }, { .from = 10906, .to = 10912, .step = 2 }, { .from = 10970, .to = 10976, .step = 2 }, { .from = 174, .to = 180, .step = 2 }, { .from = 270, .to = 276, .step = 2 }, { .from = 366, .to = 372, .step = 2 }, { .from = 462, .to = 468, .step = 2 }, { .from = 558, .to = 564, .step = 2 }, { .from = 654, .to = 660, .step = 2 }, { .from = 750, .to = 756, .step = 2 }, { .from = 846, .to = 852, .step = 2 }, { .from = 942, .to = 948, .step = 2 }, { .from = 1038, .to = 1044, .step = 2 }, { .from = 1134, .to = 1140, .step = 2 }, { .from = 1230, .to = 1236, .step = 2 }, { .from = 11034, .to = 11040, .step = 2 }, { .from = 11098, .to = 11104, .step = 2 }, { .from = 11162, .to = 11168, .step = 2 }, { .from = 11226, .to = 11232, .step = 2 } });
// The sends hold 24 rows of four, and rows 17 to 24 again match the matrix rows of kM7clStIn:
// input 1 to mix 17 is position 16 * 4 = 64, which gives 942.
constexpr Control kPm5dStIn[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 48, .stride = 2 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1510, .stride = 2 },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .base = 8390, .stride = 2 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 24, .targetName = "MIX", .numbers = kPm5dStInSendToMixNumbers.data(), .numberCount = kPm5dStInSendToMixNumbers.size(), .columns = 4 },
};
// Needs 24 * 4 = 96 send numbers, one run of four per mix.
static_assert (isComplete (kPm5dStIn));

// yamaha-pm5d: FX returns
constexpr auto kPm5dFxRtnSendToMixNumbers = detail::runsOf<uint16_t, 96> ({ { .from = 10530, .to = 10536, .step = 2 }, { .from = 10594, .to = 10600, .step = 2 }, { .from = 10658, .to = 10664, .step = 2 }, { .from = 10722, .to = 10728, .step = 2 }, { .from = 10786, .to = 10792, .step = 2 }, { .from = 10850, .to = 10856, .step = 2 }, { .from = 10914, .to = 10920, .step = 2 }, { .from = 10978, .to = 10984, .step = 2 }, { .from = 182, .to = 188, .step = 2 }, { .from = 278, .to = 284, .step = 2 }, { .from = 374, .to = 380, .step = 2 }, { .from = 470, .to = 476, .step = 2 }, { .from = 566, .to = 572, .step = 2 }, { .from = 662, .to = 668, .step = 2 }, { .from = 758, .to = 764, .step = 2 }, { .from = 854, .to = 860, .step = 2 }, { .from = 950, .to = 956, .step = 2 }, { .from = 1046, .to = 1052, .step = 2 }, { .from = 1142, .to = 1148, .step = 2 }, { .from = 1238, .to = 1244, .step = 2 }, { .from = 11042, .to = 11048, .step = 2 }, { .from = 11106, .to = 11112, .step = 2 }, { .from = 11170, .to = 11176, .step = 2 }, { .from = 11234, .to = 11240, .step = 2 } });
// The returns take every second number of the block where CL, QL and LS9 place channels 49 to 56:
// faders 56, 58, 60 and 62, on from 1518, pan from 8398. The same number therefore means a
// different strip on another console. The sends follow suit: return 1 to mix 1 is 10530, which is
// channel 49 in kQlCh, and return 1 to mix 17 is 950.
constexpr Control kPm5dFxRtn[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 56, .stride = 2 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1518, .stride = 2 },
    { .name = "Pan", .scale = Scale::pan63, .kind = kindByte (M::yamahaValue), .base = 8398, .stride = 2 },
    { .name = "Send to mix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 24, .targetName = "MIX", .numbers = kPm5dFxRtnSendToMixNumbers.data(), .numberCount = kPm5dFxRtnSendToMixNumbers.size(), .columns = 4 },
};
// Same shape as the stereo inputs, 24 mixes by 4 returns, but with its own numbers.
static_assert (isComplete (kPm5dFxRtn));

// yamaha-pm5d: Mixes
constexpr auto kPm5dMixFaderNumbers = detail::runsOf<uint16_t, 24> ({ { .from = 96, .to = 115 }, { .from = 10468, .to = 10471 } });
// The split after mix 20 is the same as for the faders, while the distance between fader and on
// falls from 1462 to 838 there.
constexpr auto kPm5dMixOnNumbers = detail::runsOf<uint16_t, 24> ({ { .from = 1558, .to = 1577 }, { .from = 11306, .to = 11309 } });
// Rows of 20 + 4, equal to those of kClMixSendToMatrixNumbers. The two numbers skipped after each
// run fit the stereo strips: 1299 is STEREO A and 11247 is STEREO B, both to matrix 1.
constexpr auto kPm5dMixSendToMatrixNumbers = detail::runsOf<uint16_t, 192> ({ { .from = 1278, .to = 1297 }, { .from = 11242, .to = 11245 }, { .from = 1300, .to = 1319 }, { .from = 11248, .to = 11251 }, { .from = 1322, .to = 1341 }, { .from = 11254, .to = 11257 }, { .from = 1344, .to = 1363 }, { .from = 11260, .to = 11263 }, { .from = 1366, .to = 1385 }, { .from = 11266, .to = 11269 }, { .from = 1388, .to = 1407 }, { .from = 11272, .to = 11275 }, { .from = 1410, .to = 1429 }, { .from = 11278, .to = 11281 }, { .from = 1432, .to = 1451 }, { .from = 11284, .to = 11287 } });
// All three entries use lists because of the jump after mix 20. The mixes do have matrix sends
// here, although the channels of this console have none: 8 * 24 = 192.
constexpr Control kPm5dMix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .numbers = kPm5dMixFaderNumbers.data(), .numberCount = kPm5dMixFaderNumbers.size() },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .numbers = kPm5dMixOnNumbers.data(), .numberCount = kPm5dMixOnNumbers.size() },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .numbers = kPm5dMixSendToMatrixNumbers.data(), .numberCount = kPm5dMixSendToMatrixNumbers.size(), .columns = 24 },
};
// Fader and on are single rows of 24; the sends are eight such rows.
static_assert (isComplete (kPm5dMix));

// yamaha-pm5d: Matrices
constexpr Control kPm5dMatrix[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 116 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1578 },
};
// Eight faders from 116 end at 123. The two numbers after them are the STEREO pair, of which
// kPm5dStereoA uses the second.
static_assert (isComplete (kPm5dMatrix));

// yamaha-pm5d: STEREO A
constexpr Control kPm5dStereoA[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 125 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 1587 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 1299, .targetStride = 22 },
};
// STEREO A lies in the block of mixes 1 to 20, so its sends step by 22: 1299, 1321 and on to 1453.
static_assert (isComplete (kPm5dStereoA));

// yamaha-pm5d: STEREO B
constexpr Control kPm5dStereoB[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 10473 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 11311 },
    { .name = "Send to matrix", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .targetCount = 8, .targetName = "MATRIX", .base = 11247, .targetStride = 6 },
};
// STEREO B lies in the block of mixes 21 to 24 and steps by 6: 11247, 11253 and on to 11289. The
// stride must differ from that of STEREO A, although the two tables otherwise look alike.
static_assert (isComplete (kPm5dStereoB));

// yamaha-pm5d: DCAs
constexpr Control kPm5dDca[] {
    { .name = "Fader", .scale = Scale::yamaha, .kind = kindByte (M::yamahaLevel), .base = 14926 },
    { .name = "On", .scale = Scale::onOff, .kind = kindByte (M::yamahaOn), .base = 14914 },
};
// Same two bases as kM7clDca, 12 apart, so DCA 8 has fader 14933 and on 14921.
static_assert (isComplete (kPm5dDca));

} // namespace gen

// clang-format on

} // namespace vlm::desks
