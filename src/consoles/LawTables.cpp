/*
 * Holds the fixed tables that explain the console value laws: level curves and names in detail,
 * and a sentence, a typing example and scale ticks for each Scale. lawSentence, typedExample and
 * ticksOf turn a law into an array index through lawIndex, which sends unknown values to onOff.
 * The three per-law arrays therefore have to follow the order of Scale exactly. All data is
 * constant and built at compile time, so the lookups allocate nothing and need no lock.
 */
#include "consoles/LawTables.h"

// Console texts write negative levels with U+2212 and off as minus infinity.
#define VLM_MINUS "\xE2\x88\x92"
// These are literals so that they join neighboring text at compile time. Keeping the digits in a
// literal of their own matters: a hex escape takes in every hex digit after it, so "\x92" followed
// directly by 10 in one literal would be read as a single, too large escape.
#define VLM_OFF VLM_MINUS "\xE2\x88\x9E"

namespace vlm::desks
{

// clang-format off

namespace detail
{

// Decibels indexed by slot value, rising throughout, with -1000 at 0 standing for off. Index 97 is
// 0.0 and index 67 is -10.0, as in kRolandTicks. A missing entry would still compile: later values
// would move down one slot and the last would become 0.0.
constexpr std::array<double, 128> kRolandLevels {
    -1000.0,
    -80.0, -76.7, -73.3, -70.0, -66.7, -63.3, -60.0, -58.6, -57.1, -55.7,
    -54.3, -52.9, -51.4, -50.0, -48.9, -47.8, -46.7, -45.6, -44.4, -43.3,
    -42.2, -41.1, -40.0, -39.2, -38.5, -37.7, -36.9, -36.2, -35.4, -34.6,
    -33.8, -33.1, -32.3, -31.5, -30.8, -30.0, -29.3, -28.7, -28.0, -27.3,
    -26.7, -26.0, -25.3, -24.7, -24.0, -23.3, -22.7, -22.0, -21.3, -20.7,
    -20.0, -19.3, -18.7, -18.0, -17.3, -16.7, -16.0, -15.3, -14.7, -14.0,
    -13.3, -12.7, -12.0, -11.3, -10.7, -10.3, -10.0, -9.7, -9.3, -9.0,
    -8.7, -8.3, -8.0, -7.7, -7.3, -7.0, -6.7, -6.3, -6.0, -5.7,
    -5.3, -5.0, -4.7, -4.3, -4.0, -3.7, -3.3, -3.0, -2.7, -2.3,
    -2.0, -1.7, -1.3, -1.0, -0.7, -0.3, 0.0, 0.3, 0.7, 1.0,
    1.3, 1.7, 2.0, 2.3, 2.7, 3.0, 3.3, 3.7, 4.0, 4.3,
    4.7, 5.0, 5.3, 5.7, 6.0, 6.3, 6.7, 7.0, 7.3, 7.7,
    8.0, 8.3, 8.7, 9.0, 9.3, 9.7, 10.0,
};

// Pairs of a 14-bit word and its level in dB, rising in both columns. Word 12544 is 0 dB; the slot
// values in kCqTicks are derived from these words.
constexpr std::array<LevelPoint, 59> kCqLevels { {
    { 192, -89 }, { 256, -85 }, { 320, -80 }, { 448, -75 }, { 512, -70 }, { 640, -65 },
    { 768, -60 }, { 896, -55 }, { 1024, -50 }, { 1536, -45 }, { 1984, -40 }, { 2368, -38 },
    { 2752, -36 }, { 2944, -35 }, { 3200, -34 }, { 3392, -33 }, { 3584, -32 }, { 3776, -31 },
    { 3968, -30 }, { 4160, -29 }, { 4352, -28 }, { 4544, -27 }, { 4736, -26 }, { 4928, -25 },
    { 5184, -24 }, { 5376, -23 }, { 5568, -22 }, { 5760, -21 }, { 5952, -20 }, { 6144, -19 },
    { 6336, -18 }, { 6528, -17 }, { 6720, -16 }, { 6912, -15 }, { 7168, -14 }, { 7360, -13 },
    { 7552, -12 }, { 7744, -11 }, { 7936, -10 }, { 8384, -9 }, { 8768, -8 }, { 9216, -7 },
    { 9600, -6 }, { 10048, -5 }, { 10560, -4 }, { 11072, -3 }, { 11520, -2 }, { 12032, -1 },
    { 12544, 0 }, { 12992, 1 }, { 13440, 2 }, { 13888, 3 }, { 14336, 4 }, { 14784, 5 },
    { 15040, 6 }, { 15360, 7 }, { 15680, 8 }, { 16000, 9 }, { 16320, 10 },
} };

// Pairs of a slot value and its level in dB. It starts at 1 because 0 is off; from 6 upward every
// 5 dB takes 11 slot values, so 105 is 0 dB and 116 is +5 dB.
constexpr std::array<LevelPoint, 13> kAhmLevels { {
    { 1, -48 }, { 6, -45 }, { 17, -40 }, { 28, -35 }, { 39, -30 }, { 50, -25 }, { 61, -20 },
    { 72, -15 }, { 83, -10 }, { 94, -5 }, { 105, 0 }, { 116, 5 }, { 127, 10 },
} };

// The same kind of pairs as kAhmLevels, but unevenly spaced: 5 dB takes 4 slot values from 12 to
// 16 and 19 from 79 to 98. The ticks in kQuTicks repeat points of this table, so change both
// together.
constexpr std::array<LevelPoint, 12> kQuLevels { {
    { 12, -45 }, { 16, -40 }, { 23, -35 }, { 31, -30 }, { 39, -25 }, { 47, -20 },
    { 54, -15 }, { 63, -10 }, { 79, -5 }, { 98, 0 }, { 114, 5 }, { 127, 10 },
} };

// Indexed by slot value, in octaves from wide to narrow: index 5 is "1" and index 24 is "1/9".
constexpr std::array<const char*, 25> kWidths {
    "1.5", "1.4", "1.3", "1.2", "1.1", "1", "0.95", "0.9", "0.85", "0.8", "3/4", "0.7", "2/3",
    "0.6", "0.55", "0.5", "0.45", "0.4", "1/3", "0.3", "1/4", "0.2", "1/6", "0.13", "1/9"
};

constexpr std::array<const char*, 5> kTypes { "Bell", "LF shelf", "HF shelf", "Low pass", "High pass" };

constexpr std::array<const char*, 8> kColors {
    "Off", "Red", "Green", "Yellow", "Blue", "Purple", "Light blue", "White"
};

// Typed names, in lower case, with their index in kTypes. Several spellings may share an index:
// "hp" and "high pass" both give 4, "High pass".
constexpr std::array<NamedType, 9> kTypeNames { {
    { "bell", 0 }, { "lf", 1 }, { "lf shelf", 1 }, { "hf", 2 }, { "hf shelf", 2 },
    { "low pass", 3 }, { "lp", 3 }, { "high pass", 4 }, { "hp", 4 },
} };

} // namespace detail

namespace
{

// One entry per Scale, in enum order. Inserting a law in the middle of the enum without doing the
// same here would shift every later text, and a missing last entry would be a null pointer.
constexpr std::array<const char*, kNumScales> kSentences {
    "0 is off, 107 is 0 dB and 127 is +10 dB, about half a dB a step.",
    "0 is -15 dB and 127 is +15 dB; 63 is -0.1 dB and 64 is +0.1 dB.",
    "0 is 20 Hz and 127 is 20 kHz, unless the console limits the band's range.",
    "0 is 20 Hz and 127 the filter's top, 2 kHz.",
    "0 to 24: 1.5 octaves down to 1/9.",
    "0 bell, 1 LF shelf, 2 HF shelf, 3 low pass, 4 high pass.",
    "Below 64 is off, from 64 on.",
    "0 is off, 105 is 0 dB and 127 is +10 dB, about half a dB a step.",
    "0 is +10 dB and 127 is +65 dB.",
    "0 is -24 dB and 127 is +24 dB, spaced evenly as far as is published.",
    "0 is +5 dB and 127 is +60 dB, spaced evenly as far as is published.",
    "0 is +5 dB and 127 is +60 dB.",
    "0 off, 1 red, 2 green, 3 yellow, 4 blue, 5 purple, 6 light blue, 7 white.",
    "0 is source 1 and 19 is source 20.",
    "It goes as the line rises past 64: draw a step up where it should.",
    "0 to 127, as whatever it reaches reads them.",
    "0 is off, 95 is 0 dB and 127 is +10 dB, about a third of a dB a step near the top.",
    "0 is off, 97 is 0 dB and 127 is +10 dB, by Roland's table.",
    "0 is off and 127 is +10 dB; the law between isn't published.",
    "64 is center, 1 is full left and 127 full right.",
    "0 to 127 is 0 to 100 percent.",
    "0 is off, about 118 is 0 dB and 127 is +10 dB. Set NRPN Fader Law to Linear Taper.",
    "0 is off and about 97.5 is 0 dB, by the CQ's table.",
    "0 is full left, 64 the center and 127 full right.",
    "0 is off, about 102 is 0 dB and 127 is +10 dB, in Yamaha's 1,024 steps.",
    "0 is L63, 63 the center and 126 R63.",
    "0 is off, 98 is 0 dB and 127 is +10 dB, by the Qu's table.",
    "0 is full left, 37 the center and 74 full right.",
    "0 is off, 107 is 0 dB and 127 is +9.9 dB, about half a dB a step.",
};

constexpr const char* kLevelExample = "such as -10 dB, or off";
constexpr const char* kGainExample = "such as -3 dB";
constexpr const char* kHertzExample = "such as 1k or 250 Hz";
constexpr const char* kPreampExample = "such as 30 dB";
constexpr const char* kPanExample = "C, or L or R and a number to 100, such as L30";

// In Scale order as well. The entries are fragments without a closing period, to be placed inside
// a longer text.
constexpr std::array<const char*, kNumScales> kExamples {
    kLevelExample, kGainExample, kHertzExample, kHertzExample, "such as 1/3 or 0.5",
    "Bell, LF shelf, HF shelf, low pass or high pass", "on or off", kLevelExample, kPreampExample,
    kGainExample, kPreampExample, kPreampExample, "a color, such as red, or off", "a source from 1 to 20",
    "go or wait", "a number from 0 to 127", kLevelExample, kLevelExample, "a number from 0 to 127, or off",
    kPanExample, "such as 50%", kLevelExample, kLevelExample, kPanExample, kLevelExample,
    "C, or L or R and a number to 63, such as L20", kLevelExample, "C, L100, R100, or a number from 0 to 74",
    kLevelExample,
};

// Tick values sit where each law shows the label's value; 14-bit laws at the slot value
// whose 14-bit word carries that level.
constexpr Tick kLevelTicks[] { { 127, "+10" }, { 117, "+5" }, { 107, "0", true }, { 87, VLM_MINUS "10" },
    { 67, VLM_MINUS "20" }, { 47, VLM_MINUS "30" }, { 27, VLM_MINUS "40" }, { 0, VLM_OFF } };
// Positions are (dB + 15) × 127 / 30, so +10 dB is 25 × 127 / 30 = 105.8333. Zero falls at 63.5,
// between two slot values, which is why 63 reads -0.1 dB and 64 reads +0.1 dB.
constexpr Tick kGainTicks[] { { 127, "+15" }, { 105.8333, "+10" }, { 84.6667, "+5" }, { 63.5, "0", true },
    { 42.3333, VLM_MINUS "5" }, { 21.1667, VLM_MINUS "10" }, { 0, VLM_MINUS "15" } };
// Logarithmic over three decades: 127 × log10(f / 20) / 3. For 1 kHz that is 127 × 1.699 / 3 =
// 71.923.
constexpr Tick kFrequencyTicks[] { { 0, "20" }, { 29.59, "100" }, { 71.923, "1k" }, { 114.256, "10k" }, { 127, "20k" } };
// Logarithmic over two decades, 20 Hz to 2 kHz, so 100 Hz lies at 63.5 × log10(5) = 44.385.
constexpr Tick kHpfTicks[] { { 0, "20" }, { 44.385, "100" }, { 88.769, "500" }, { 107.885, "1k" }, { 127, "2k" } };
constexpr Tick kWidthTicks[] { { 0, "1.5" }, { 5, "1" }, { 15, "0.5" }, { 24, "1/9" } };
constexpr Tick kTypeTicks[] { { 0, "Bell" }, { 4, "HP" } };
constexpr Tick kOnOffTicks[] { { 0, "Off" }, { 64, "On", true }, { 127, "On" } };
constexpr Tick kAhmTicks[] { { 127, "+10" }, { 116, "+5" }, { 105, "0", true }, { 83, VLM_MINUS "10" },
    { 61, VLM_MINUS "20" }, { 39, VLM_MINUS "30" }, { 17, VLM_MINUS "40" }, { 0, VLM_OFF } };
constexpr Tick kPreampTicks[] { { 0, "+10" }, { 23, "+20" }, { 46, "+30" }, { 69, "+40" }, { 92, "+50" }, { 115, "+60" } };
// Positions are (dB + 24) × 127 / 48: +12 dB is 36 × 127 / 48 = 95.25.
constexpr Tick kTrimTicks[] { { 0, VLM_MINUS "24" }, { 31.75, VLM_MINUS "12" }, { 63.5, "0", true }, { 95.25, "+12" }, { 127, "+24" } };
// Spread evenly over 55 dB: +20 dB is 15 above the bottom, and 15 × 127 / 55 = 34.6364.
constexpr Tick kAhmGainTicks[] { { 0, "+5" }, { 34.6364, "+20" }, { 80.8182, "+40" }, { 127, "+60" } };
constexpr Tick kDliveGainTicks[] { { 0, "+5" }, { 34, "+20" }, { 80, "+40" }, { 127, "+60" } };
constexpr Tick kColorTicks[] { { 0, "Off" }, { 7, "White" } };
constexpr Tick kSourceTicks[] { { 0, "1" }, { 19, "20" } };
constexpr Tick kTriggerTicks[] { { 0, "Wait" }, { 64, "Go", true }, { 127, "Go" } };
// The law has three slopes: 10 dB takes 31.75 slot values above -10 dB, 15.875 from there to -30
// dB, and 7.9375 from -30 to -40 dB.
constexpr Tick kX32Ticks[] { { 127, "+10" }, { 111.125, "+5" }, { 95.25, "0", true }, { 63.5, VLM_MINUS "10" },
    { 47.625, VLM_MINUS "20" }, { 31.75, VLM_MINUS "30" }, { 23.8125, VLM_MINUS "40" }, { 0, VLM_OFF } };
constexpr Tick kRolandTicks[] { { 127, "+10" }, { 112, "+5" }, { 97, "0", true }, { 67, VLM_MINUS "10" },
    { 51, VLM_MINUS "20" }, { 36, VLM_MINUS "30" }, { 23, VLM_MINUS "40" }, { 0, VLM_OFF } };
constexpr Tick kEndsTicks[] { { 127, "+10" }, { 0, VLM_OFF } };
// Left is marked at 1, not 0, which leaves 63 steps on either side of the center.
constexpr Tick kPanTicks[] { { 1, "L" }, { 64, "C", true }, { 127, "R" } };
constexpr Tick kPercentTicks[] { { 0, "0%" }, { 63.5, "50%" }, { 127, "100%" } };
// The 14-bit word is slot × 128 up to 64 and 8192 + (slot - 64) × 8191 / 63 above it. For 0 dB,
// 53.8703 × 8191 / 63 is about 7004, giving word 15196. Levels are even in words, about 1187 for
// 10 dB.
constexpr Tick kAh14Ticks[] { { 127, "+10" }, { 117.8703, "0", true }, { 108.7407, VLM_MINUS "10" },
    { 99.6110, VLM_MINUS "20" }, { 90.4737, VLM_MINUS "30" }, { 81.3440, VLM_MINUS "40" },
    { 63.0703, VLM_MINUS "60" }, { 36.1719, VLM_MINUS "89" }, { 0, VLM_OFF } };
// Word 7936 is below the center, so -10 dB is 7936 / 128 = 62. Word 12544 is above it, so 0 dB is
// 64 + (12544 - 8192) × 63 / 8191 = 97.4728, not 98.
constexpr Tick kCqTicks[] { { 126.5154, "+10" }, { 97.4728, "0", true }, { 62, VLM_MINUS "10" },
    { 46.5, VLM_MINUS "20" }, { 31, VLM_MINUS "30" }, { 15.5, VLM_MINUS "40" }, { 0, VLM_OFF } };
constexpr Tick kPan14Ticks[] { { 0, "L" }, { 64, "C", true }, { 127, "R" } };
// Each of the 1,024 steps covers 16 words, and a tick marks the middle of its step. For 0 dB that
// is step 823: 823 × 16 + 8 = 13176, which scales back to slot 102.3338.
constexpr Tick kYamahaTicks[] { { 126.9462, "+10" }, { 102.3338, "0", true }, { 77.7214, VLM_MINUS "10" },
    { 52.9375, VLM_MINUS "20" }, { 40.4375, VLM_MINUS "30" }, { 27.9375, VLM_MINUS "40" },
    { 15.4375, VLM_MINUS "60" }, { 0, VLM_OFF } };
// The range ends at 126, not 127, to give 63 steps on either side of the center at 63.
constexpr Tick kPan63Ticks[] { { 0, "L" }, { 63, "C", true }, { 126, "R" } };
constexpr Tick kQuTicks[] { { 127, "+10" }, { 114, "+5" }, { 98, "0", true }, { 63, VLM_MINUS "10" },
    { 47, VLM_MINUS "20" }, { 31, VLM_MINUS "30" }, { 16, VLM_MINUS "40" }, { 0, VLM_OFF } };
constexpr Tick kPan37Ticks[] { { 0, "L" }, { 37, "C", true }, { 74, "R" } };
constexpr Tick kDliveTicks[] { { 127, "+9.9" }, { 117.0781, "+5" }, { 107.1563, "0", true },
    { 87.3125, VLM_MINUS "10" }, { 67.4688, VLM_MINUS "20" }, { 47.625, VLM_MINUS "30" },
    { 27.7813, VLM_MINUS "40" }, { 0, VLM_OFF } };

// The spans only refer to the arrays above, which live as long as the program. They too must
// follow the order of Scale.
constexpr std::array<std::span<const Tick>, kNumScales> kTicks {
    kLevelTicks, kGainTicks, kFrequencyTicks, kHpfTicks, kWidthTicks, kTypeTicks, kOnOffTicks, kAhmTicks,
    kPreampTicks, kTrimTicks, kAhmGainTicks, kDliveGainTicks, kColorTicks, kSourceTicks, kTriggerTicks,
    kOnOffTicks, kX32Ticks, kRolandTicks, kEndsTicks, kPanTicks, kPercentTicks, kAh14Ticks, kCqTicks,
    kPan14Ticks, kYamahaTicks, kPan63Ticks, kQuTicks, kPan37Ticks, kDliveTicks,
};

// clang-format on

constexpr int lawIndex (Scale law) noexcept
{
    // Scale is stored in a uint8_t, so the index can't be negative and only the upper end needs a
    // check. A stored 29 or 200 becomes 6, onOff, which keeps the array lookups in range.
    const int i = static_cast<int> (law);
    return i < kNumScales ? i : static_cast<int> (Scale::onOff);
}

} // namespace

// The text is a constant that the caller must not free.
const char* lawSentence (Scale law) noexcept
{
    return kSentences[(size_t) lawIndex (law)];
}

const char* typedExample (Scale law) noexcept
{
    // A law this version does not know reads and parses as on/off, so it is typed that way too.
    return kExamples[(size_t) lawIndex (law)];
}

// The order of the ticks differs between laws: level laws start at the top and end at off, while
// frequency and pan laws rise. A caller that needs one direction has to sort or check.
std::span<const Tick> ticksOf (Scale law) noexcept
{
    return kTicks[(size_t) lawIndex (law)];
}

} // namespace vlm::desks

#undef VLM_OFF
#undef VLM_MINUS
