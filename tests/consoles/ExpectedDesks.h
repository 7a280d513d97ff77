/*
 * Sets out constant tables that tests can compare with the rows in consoles/Desks.h: an array of
 * strips for each layout, then a list of consoles whose spans point at those arrays. The arrays
 * stand first because the list names them. Nothing here is computed from kDesks, so a mistaken
 * edit there can't shift the expectation with it, and a deliberate one needs an edit in both
 * places. Rows are filled by position, so the member order of the two structs is part of the data:
 * two members of one type can be swapped and still compile.
 */
#pragma once

// What each console row must hold: its identity, channel range, pacing and strips, with the
// length of every strip's control list, as the console makers' protocol documents give them.

#include <ostream>
#include <span>

namespace vlm::desks::test
{

// clang-format off

struct ExpectedStrip
{
    // Unique within each console's table, so a strip can be found by it. The singular can repeat,
    // as "Matrix" does for matrices 1 to 3 and 4 to 6.
    const char* plural;
    // Can't be derived from the plural: words and case differ, as in "Channels" and "Ch" or "Aux
    // in" and "Aux In".
    const char* singular;
    // The number of positions in the strip. Picks count positions from 1, whatever numberBase is.
    int count;
    // An offset and not a channel, since MIDI channels count from 1. On dLive the largest offset,
    // 4, added to lastChannel, 12, gives 16, the last MIDI channel.
    int channelOffset;
    // Counts from 0. With count it gives the block a strip takes: 31 stereo groups from 64 are 64
    // to 94, which fits the 7 bits of a MIDI data byte.
    int first;
    // The number that position 1 reads as, so position n reads as n - 1 + numberBase: position 21
    // is 20 with a base of 0, and position 1 is 4 with a base of 4.
    int numberBase;
    // True for iLive's two socket strips and false in the other rows, so those two alone cover it.
    bool letterNumbers;
    // True in exactly the rows whose count is 1, so the two values must change together.
    bool single;
    // A length only: a control renamed or swapped for another leaves this number as it was.
    int controls;
};

// Holds pointers and a span but owns nothing, so a copy is cheap. The literals and the strip
// arrays have static storage and outlive every copy.
struct ExpectedDesk
{
    // Unique among the rows and made of lowercase letters, digits and hyphens. testNameOfId can
    // then build test names from it, turning the hyphens into underscores because GoogleTest takes
    // no hyphen in a parameterized test's name.
    const char* id;
    const char* maker;
    // One row can cover a family, as "CL5, CL3 and CL1" does, so this is text to show and not a
    // key.
    const char* model;
    // In capitals throughout, but not just the model in capitals: "M-400 and M-380" becomes
    // "M-400".
    const char* shortName;
    // A 1 here doesn't mean that the strips have no offsets: AHM has 1, and its strips go up to
    // offset 3.
    int lastChannel;
    // Set by console and not by maker: the Allen & Heath rows hold 0, 10 and 20, while the Yamaha
    // rows all hold 40.
    int gapMs;
    // NRPN numbers run from 0 to 16383, so -1 can mean none without hiding a real one. Only ah-qu
    // has a number here, 95.
    int skippedNrpn;
    // Takes its length from the array, so a strip added to an array counts without an edit to the
    // console's row.
    std::span<const ExpectedStrip> strips;
};

// Eight strips share offset 4, so their blocks must not overlap: mains take 48 to 53, DCAs 54 to
// 77, mute groups 78 to 85, UFX sends 86 to 93 and UFX returns 94 to 101. The socket strips reuse
// the inputs' offset and split the same 128 numbers into 0 to 63, 64 to 95 and 96 to 127. Scenes
// read 1 to 500, but the cue list has base 0 and reads 0 to 1999.
inline constexpr ExpectedStrip kDliveStrips[] {
    { "Inputs", "Input", 128, 0, 0, 1, false, false, 30 },
    { "Mono groups", "Mono group", 62, 1, 0, 1, false, false, 21 },
    { "Stereo groups", "Stereo group", 31, 1, 64, 1, false, false, 21 },
    { "Mono auxes", "Mono aux", 62, 2, 0, 1, false, false, 21 },
    { "Stereo auxes", "Stereo aux", 31, 2, 64, 1, false, false, 21 },
    { "Mono matrices", "Mono matrix", 62, 3, 0, 1, false, false, 19 },
    { "Stereo matrices", "Stereo matrix", 31, 3, 64, 1, false, false, 19 },
    { "Mono FX sends", "Mono FX send", 16, 4, 0, 1, false, false, 5 },
    { "Stereo FX sends", "Stereo FX send", 16, 4, 16, 1, false, false, 5 },
    { "FX returns", "FX return", 16, 4, 32, 1, false, false, 23 },
    { "Mains", "Main", 6, 4, 48, 1, false, false, 21 },
    { "DCAs", "DCA", 24, 4, 54, 1, false, false, 3 },
    { "Mute groups", "Mute group", 8, 4, 78, 1, false, false, 1 },
    { "UFX sends", "UFX send", 8, 4, 86, 1, false, false, 2 },
    { "UFX returns", "UFX return", 8, 4, 94, 1, false, false, 2 },
    { "MixRack sockets", "MixRack socket", 64, 0, 0, 1, false, false, 3 },
    { "DX 1/2 sockets", "DX 1/2 socket", 32, 0, 64, 1, false, false, 3 },
    { "DX 3/4 sockets", "DX 3/4 socket", 32, 0, 96, 1, false, false, 3 },
    { "Scenes", "Scene", 500, 0, 0, 1, false, false, 1 },
    { "Cue list", "Cue", 2000, 0, 0, 0, false, false, 1 },
};

// The blocks start where dLive's do, except for the mute groups: 16 DCAs from 54 end at 69, so
// these start at 70 and not 78. Smaller counts leave gaps, as between the last mono group at 53
// and the first stereo group at 64.
inline constexpr ExpectedStrip kAvantisStrips[] {
    { "Inputs", "Input", 96, 0, 0, 1, false, false, 10 },
    { "Mono groups", "Mono group", 54, 1, 0, 1, false, false, 7 },
    { "Stereo groups", "Stereo group", 27, 1, 64, 1, false, false, 7 },
    { "Mono auxes", "Mono aux", 54, 2, 0, 1, false, false, 7 },
    { "Stereo auxes", "Stereo aux", 27, 2, 64, 1, false, false, 7 },
    { "Mono matrices", "Mono matrix", 54, 3, 0, 1, false, false, 5 },
    { "Stereo matrices", "Stereo matrix", 27, 3, 64, 1, false, false, 5 },
    { "Mono FX sends", "Mono FX send", 12, 4, 0, 1, false, false, 5 },
    { "Stereo FX sends", "Stereo FX send", 12, 4, 16, 1, false, false, 5 },
    { "FX returns", "FX return", 12, 4, 32, 1, false, false, 9 },
    { "Mains", "Main", 3, 4, 48, 1, false, false, 7 },
    { "DCAs", "DCA", 16, 4, 54, 1, false, false, 3 },
    { "Mute groups", "Mute group", 8, 4, 70, 1, false, false, 1 },
    { "UFX sends", "UFX send", 8, 4, 86, 1, false, false, 2 },
    { "UFX returns", "UFX return", 8, 4, 94, 1, false, false, 2 },
    { "Scenes", "Scene", 500, 0, 0, 1, false, false, 1 },
};

// Every offset is 0, so first alone keeps the strips apart: inputs take 32 to 79 and mixes 96 to
// 115. The sockets lay a second set of blocks over the same numbers. Expander sockets need two
// rows because the surface expander's 32 to 39 lies between their 24 to 31 and 40 to 47. Surface
// inputs start at 48 but read 41 to 44.
inline constexpr ExpectedStrip kGldStrips[] {
    { "Inputs", "Input", 48, 0, 32, 1, false, false, 7 },
    { "Mixes", "Mix", 20, 0, 96, 1, false, false, 5 },
    { "FX sends", "FX send", 8, 0, 0, 1, false, false, 5 },
    { "FX returns", "FX return", 8, 0, 8, 1, false, false, 6 },
    { "DCAs", "DCA", 16, 0, 16, 1, false, false, 3 },
    { "dSNAKE sockets", "dSNAKE socket", 24, 0, 0, 1, false, false, 3 },
    { "Expander sockets 1 to 8", "Expander socket", 8, 0, 24, 1, false, false, 3 },
    { "Expander sockets 9 to 16", "Expander socket", 8, 0, 40, 9, false, false, 3 },
    { "Surface expander sockets", "Surface expander socket", 8, 0, 32, 1, false, false, 3 },
    { "Surface inputs", "Surface input", 4, 0, 48, 41, false, false, 3 },
    { "Scenes", "Scene", 500, 0, 0, 1, false, false, 1 },
};

// FX sends, FX returns, DCAs, inputs and mixes fill 0 to 127 with no gap, so a larger count in one
// would run into the next. The sockets have their own blocks, 0 to 79 and 80 to 111.
inline constexpr ExpectedStrip kIliveStrips[] {
    { "Inputs", "Input", 64, 0, 32, 1, false, false, 8 },
    { "Mixes", "Mix", 32, 0, 96, 1, false, false, 5 },
    { "FX sends", "FX send", 8, 0, 0, 1, false, false, 5 },
    { "FX returns", "FX return", 8, 0, 8, 1, false, false, 6 },
    { "DCAs", "DCA", 16, 0, 16, 1, false, false, 3 },
    { "MixRack sockets", "MixRack socket", 80, 0, 0, 1, true, false, 3 },
    { "Surface sockets", "Surface socket", 32, 0, 80, 1, true, false, 3 },
    { "Scenes", "Scene", 250, 0, 0, 1, false, false, 1 },
};

// Inputs, zones, control groups and rooms all start at 0 and differ by their offsets, 0 to 3.
// Track IDs read 0 to 127, while presets count from 1.
inline constexpr ExpectedStrip kAhmStrips[] {
    { "Inputs", "Input", 64, 0, 0, 1, false, false, 8 },
    { "Zones", "Zone", 64, 1, 0, 1, false, false, 5 },
    { "Control groups", "Control group", 32, 2, 0, 1, false, false, 2 },
    { "Rooms", "Room", 16, 3, 0, 1, false, false, 2 },
    { "Track IDs", "Track ID", 128, 0, 0, 0, false, false, 3 },
    { "Presets", "Preset", 500, 0, 0, 1, false, false, 1 },
};

// Shared by behringer-x32 and midas-m32, so an edit changes what both must hold. From this table
// on, channelOffset and first are 0 in every strip.
inline constexpr ExpectedStrip kX32Strips[] {
    { "Channels", "Ch", 32, 0, 0, 1, false, false, 3 },
    { "Aux ins", "Aux In", 8, 0, 0, 1, false, false, 3 },
    { "FX returns", "FX Rtn", 8, 0, 0, 1, false, false, 3 },
    { "Buses", "Bus", 16, 0, 0, 1, false, false, 3 },
    { "Matrices", "Mtx", 6, 0, 0, 1, false, false, 2 },
    { "Main LR", "Main LR", 1, 0, 0, 1, false, true, 3 },
    { "Main M/C", "Main M/C", 1, 0, 0, 1, false, true, 2 },
    { "DCAs", "DCA", 8, 0, 0, 1, false, false, 2 },
    { "Mute groups", "Mute Group", 6, 0, 0, 1, false, false, 1 },
};

// Shared by behringer-x-air and midas-mr18. The aux in is a single here, where the X32 has eight.
inline constexpr ExpectedStrip kXAirStrips[] {
    { "Channels", "Ch", 16, 0, 0, 1, false, false, 3 },
    { "Aux in", "Aux In", 1, 0, 0, 1, false, true, 3 },
    { "FX returns", "FX Rtn", 4, 0, 0, 1, false, false, 3 },
    { "Buses", "Bus", 6, 0, 0, 1, false, false, 3 },
    { "FX sends", "FX Send", 4, 0, 0, 1, false, false, 2 },
    { "Main LR", "Main LR", 1, 0, 0, 1, false, true, 3 },
};

// The four mains are numbered, so single is false, unlike the X32's Main LR and Main M/C.
inline constexpr ExpectedStrip kWingStrips[] {
    { "Channels", "Ch", 40, 0, 0, 1, false, false, 3 },
    { "Auxes", "Aux", 8, 0, 0, 1, false, false, 3 },
    { "Buses", "Bus", 16, 0, 0, 1, false, false, 3 },
    { "Mains", "Main", 4, 0, 0, 1, false, false, 3 },
    { "Matrices", "Mtx", 8, 0, 0, 1, false, false, 3 },
    { "DCAs", "DCA", 16, 0, 0, 1, false, false, 2 },
    { "Mute groups", "Mute Group", 8, 0, 0, 1, false, false, 1 },
    { "FX", "FX", 16, 0, 0, 1, false, false, 2 },
};

inline constexpr ExpectedStrip kDdxStrips[] {
    { "Channels", "Channel", 32, 0, 0, 1, false, false, 2 },
    { "Main", "Main", 1, 0, 0, 1, false, true, 1 },
    { "Master", "Master", 1, 0, 0, 1, false, true, 1 },
};

// Two numbered mains, where the other Roland tables have a single Main.
inline constexpr ExpectedStrip kM5000Strips[] {
    { "Channels", "CH", 128, 0, 0, 1, false, false, 2 },
    { "Auxes", "AUX", 64, 0, 0, 1, false, false, 2 },
    { "Matrices", "MTX", 64, 0, 0, 1, false, false, 2 },
    { "DCAs", "DCA", 24, 0, 0, 1, false, false, 2 },
    { "Groups", "GRP", 24, 0, 0, 1, false, false, 2 },
    { "Mix-minus buses", "MINUS", 24, 0, 0, 1, false, false, 2 },
    { "Mains", "MAIN", 2, 0, 0, 1, false, false, 2 },
};

// The only Roland table with returns. They are strip 1, which moves each later strip up by one
// against kM400Strips.
inline constexpr ExpectedStrip kM480Strips[] {
    { "Channels", "CH", 48, 0, 0, 1, false, false, 2 },
    { "Returns", "RTN", 6, 0, 0, 1, false, false, 2 },
    { "DCA groups", "DCA GRP", 24, 0, 0, 1, false, false, 2 },
    { "Matrices", "MTX", 8, 0, 0, 1, false, false, 2 },
    { "Auxes", "AUX", 16, 0, 0, 1, false, false, 2 },
    { "Main", "MAIN", 1, 0, 0, 1, false, true, 2 },
    { "Main C", "MAIN C", 1, 0, 0, 1, false, true, 2 },
};

// DCA groups are strip 1 here and strip 2 on the M-480, so a pick's strip index can't be carried
// from one console to the other.
inline constexpr ExpectedStrip kM400Strips[] {
    { "Channels", "CH", 48, 0, 0, 1, false, false, 2 },
    { "DCA groups", "DCA GRP", 8, 0, 0, 1, false, false, 2 },
    { "Matrices", "MTX", 8, 0, 0, 1, false, false, 2 },
    { "Auxes", "AUX", 16, 0, 0, 1, false, false, 2 },
    { "Main", "MAIN", 1, 0, 0, 1, false, true, 2 },
    { "Main C", "MAIN C", 1, 0, 0, 1, false, true, 2 },
};

inline constexpr ExpectedStrip kM300Strips[] {
    { "Channels", "CH", 32, 0, 0, 1, false, false, 2 },
    { "DCA groups", "DCA GRP", 4, 0, 0, 1, false, false, 2 },
    { "Matrices", "MTX", 4, 0, 0, 1, false, false, 2 },
    { "Auxes", "AUX", 8, 0, 0, 1, false, false, 2 },
    { "Main", "MAIN", 1, 0, 0, 1, false, true, 2 },
    { "Main C", "MAIN C", 1, 0, 0, 1, false, true, 2 },
};

// Has the M-300's counts except for 8 DCA groups, not 4, and ends at Main, without Main C.
inline constexpr ExpectedStrip kM200iStrips[] {
    { "Channels", "CH", 32, 0, 0, 1, false, false, 2 },
    { "DCA groups", "DCA GRP", 8, 0, 0, 1, false, false, 2 },
    { "Matrices", "MTX", 4, 0, 0, 1, false, false, 2 },
    { "Auxes", "AUX", 8, 0, 0, 1, false, false, 2 },
    { "Main", "MAIN", 1, 0, 0, 1, false, true, 2 },
};

// Matrices take two rows because their control lists differ in length, three against two. The
// second row's base of 4 makes its positions 1 to 3 read 4 to 6.
inline constexpr ExpectedStrip kSqStrips[] {
    { "Inputs", "Input", 48, 0, 0, 1, false, false, 10 },
    { "Groups", "Group", 12, 0, 0, 1, false, false, 9 },
    { "FX returns", "FX return", 8, 0, 0, 1, false, false, 10 },
    { "Auxes", "Aux", 12, 0, 0, 1, false, false, 6 },
    { "FX sends", "FX send", 4, 0, 0, 1, false, false, 3 },
    { "Matrices 1 to 3", "Matrix", 3, 0, 0, 1, false, false, 3 },
    { "Matrices 4 to 6", "Matrix", 3, 0, 0, 4, false, false, 2 },
    { "LR", "LR", 1, 0, 0, 1, false, true, 6 },
    { "DCAs", "DCA", 8, 0, 0, 1, false, false, 2 },
    { "Mute groups", "Mute group", 8, 0, 0, 1, false, false, 1 },
};

// Differs from kSqStrips in one value: FX sends have two controls here and three there.
inline constexpr ExpectedStrip kSqPlusStrips[] {
    { "Inputs", "Input", 48, 0, 0, 1, false, false, 10 },
    { "Groups", "Group", 12, 0, 0, 1, false, false, 9 },
    { "FX returns", "FX return", 8, 0, 0, 1, false, false, 10 },
    { "Auxes", "Aux", 12, 0, 0, 1, false, false, 6 },
    { "FX sends", "FX send", 4, 0, 0, 1, false, false, 2 },
    { "Matrices 1 to 3", "Matrix", 3, 0, 0, 1, false, false, 3 },
    { "Matrices 4 to 6", "Matrix", 3, 0, 0, 4, false, false, 2 },
    { "LR", "LR", 1, 0, 0, 1, false, true, 6 },
    { "DCAs", "DCA", 8, 0, 0, 1, false, false, 2 },
    { "Mute groups", "Mute group", 8, 0, 0, 1, false, false, 1 },
};

// ST1, ST2 and USB are three singles and not one strip of three, so each is found by its own name.
inline constexpr ExpectedStrip kQu567Strips[] {
    { "Inputs", "Input", 32, 0, 0, 1, false, false, 8 },
    { "ST1", "ST1", 1, 0, 0, 1, false, true, 8 },
    { "ST2", "ST2", 1, 0, 0, 1, false, true, 8 },
    { "USB", "USB", 1, 0, 0, 1, false, true, 8 },
    { "Groups", "Group", 12, 0, 0, 1, false, false, 5 },
    { "FX returns", "FX return", 6, 0, 0, 1, false, false, 9 },
    { "Mixes", "Mix", 12, 0, 0, 1, false, false, 6 },
    { "FX sends", "FX send", 4, 0, 0, 1, false, false, 2 },
    { "Matrices", "Matrix", 3, 0, 0, 1, false, false, 2 },
    { "LR", "LR", 1, 0, 0, 1, false, true, 6 },
    { "DCAs", "DCA", 8, 0, 0, 1, false, false, 2 },
    { "Mute groups", "Mute group", 8, 0, 0, 1, false, false, 1 },
};

inline constexpr ExpectedStrip kCqStrips[] {
    { "Inputs", "Input", 16, 0, 0, 1, false, false, 8 },
    { "ST1", "ST1", 1, 0, 0, 1, false, true, 8 },
    { "ST2", "ST2", 1, 0, 0, 1, false, true, 8 },
    { "USB", "USB", 1, 0, 0, 1, false, true, 8 },
    { "BT", "BT", 1, 0, 0, 1, false, true, 8 },
    { "FX", "FX", 4, 0, 0, 1, false, false, 8 },
    { "Outs", "Out", 6, 0, 0, 1, false, false, 2 },
    { "Main LR", "Main LR", 1, 0, 0, 1, false, true, 2 },
    { "DCAs", "DCA", 4, 0, 0, 1, false, false, 2 },
    { "Mute groups", "Mute group", 4, 0, 0, 1, false, false, 1 },
};

inline constexpr ExpectedStrip kClStrips[] {
    { "Channels", "CH", 72, 0, 0, 1, false, false, 7 },
    { "Stereo inputs", "ST IN", 8, 0, 0, 1, false, false, 4 },
    { "Mixes", "MIX", 24, 0, 0, 1, false, false, 3 },
    { "Matrices", "MATRIX", 8, 0, 0, 1, false, false, 2 },
    { "STEREO", "STEREO", 1, 0, 0, 1, false, true, 3 },
    { "MONO", "MONO", 1, 0, 0, 1, false, true, 3 },
    { "DCAs", "DCA", 16, 0, 0, 1, false, false, 2 },
    { "Mute groups", "MUTE GROUP", 8, 0, 0, 1, false, false, 1 },
};

// Stereo inputs 5 to 8 have two controls against four for 1 to 4, so they need a row of their own,
// where the CL has one row for all eight. Both rows share the singular, and base 5 keeps the
// numbers running on.
inline constexpr ExpectedStrip kQlStrips[] {
    { "Channels", "CH", 64, 0, 0, 1, false, false, 7 },
    { "Stereo inputs 1 to 4", "ST IN", 4, 0, 0, 1, false, false, 4 },
    { "Stereo inputs 5 to 8", "ST IN", 4, 0, 0, 5, false, false, 2 },
    { "Mixes", "MIX", 16, 0, 0, 1, false, false, 3 },
    { "Matrices", "MATRIX", 8, 0, 0, 1, false, false, 2 },
    { "STEREO", "STEREO", 1, 0, 0, 1, false, true, 3 },
    { "MONO", "MONO", 1, 0, 0, 1, false, true, 3 },
    { "DCAs", "DCA", 16, 0, 0, 1, false, false, 2 },
    { "Mute groups", "MUTE GROUP", 8, 0, 0, 1, false, false, 1 },
};

// The mono bus is "MONO(C)" here and on the M7CL but "MONO" on the CL and QL, so an exact match on
// one name misses the other.
inline constexpr ExpectedStrip kLs9Strips[] {
    { "Channels", "CH", 64, 0, 0, 1, false, false, 4 },
    { "Stereo inputs", "ST IN", 4, 0, 0, 1, false, false, 4 },
    { "Mixes", "MIX", 16, 0, 0, 1, false, false, 3 },
    { "Matrices", "MATRIX", 8, 0, 0, 1, false, false, 2 },
    { "STEREO", "STEREO", 1, 0, 0, 1, false, true, 3 },
    { "MONO(C)", "MONO(C)", 1, 0, 0, 1, false, true, 3 },
};

inline constexpr ExpectedStrip kM7clStrips[] {
    { "Channels", "CH", 48, 0, 0, 1, false, false, 5 },
    { "Stereo inputs", "ST IN", 4, 0, 0, 1, false, false, 5 },
    { "Mixes", "MIX", 16, 0, 0, 1, false, false, 3 },
    { "Matrices", "MATRIX", 8, 0, 0, 1, false, false, 2 },
    { "STEREO", "STEREO", 1, 0, 0, 1, false, true, 3 },
    { "MONO(C)", "MONO(C)", 1, 0, 0, 1, false, true, 3 },
    { "DCAs", "DCA", 8, 0, 0, 1, false, false, 2 },
};

// In the paired strips the numbers belong to the name: "Mix 5-6" is a single with base 1, and only
// mixes 1 to 4 are counted by position.
inline constexpr ExpectedStrip kQuStrips[] {
    { "Inputs", "Input", 32, 0, 0, 1, false, false, 39 },
    { "Stereo inputs", "ST", 3, 0, 0, 1, false, false, 31 },
    { "FX returns", "FX return", 4, 0, 0, 1, false, false, 2 },
    { "FX sends", "FX send", 4, 0, 0, 1, false, false, 2 },
    { "Mixes 1 to 4", "Mix", 4, 0, 0, 1, false, false, 2 },
    { "Mix 5-6", "Mix 5-6", 1, 0, 0, 1, false, true, 2 },
    { "Mix 7-8", "Mix 7-8", 1, 0, 0, 1, false, true, 2 },
    { "Mix 9-10", "Mix 9-10", 1, 0, 0, 1, false, true, 2 },
    { "Group 1-2", "Group 1-2", 1, 0, 0, 1, false, true, 2 },
    { "Group 3-4", "Group 3-4", 1, 0, 0, 1, false, true, 2 },
    { "Group 5-6", "Group 5-6", 1, 0, 0, 1, false, true, 2 },
    { "Group 7-8", "Group 7-8", 1, 0, 0, 1, false, true, 2 },
    { "Matrix 1-2", "Matrix 1-2", 1, 0, 0, 1, false, true, 2 },
    { "Matrix 3-4", "Matrix 3-4", 1, 0, 0, 1, false, true, 2 },
    { "LR", "LR", 1, 0, 0, 1, false, true, 2 },
    { "DCAs", "DCA", 4, 0, 0, 1, false, false, 2 },
};

inline constexpr ExpectedStrip kPm5dStrips[] {
    { "Channels", "CH", 48, 0, 0, 1, false, false, 4 },
    { "Stereo inputs", "ST IN", 4, 0, 0, 1, false, false, 4 },
    { "FX returns", "FX RTN", 4, 0, 0, 1, false, false, 4 },
    { "Mixes", "MIX", 24, 0, 0, 1, false, false, 3 },
    { "Matrices", "MATRIX", 8, 0, 0, 1, false, false, 2 },
    { "STEREO A", "STEREO A", 1, 0, 0, 1, false, true, 3 },
    { "STEREO B", "STEREO B", 1, 0, 0, 1, false, true, 3 },
    { "DCAs", "DCA", 8, 0, 0, 1, false, false, 2 },
};

// Both strips span 128 values but count differently: position 21 of the CCs is CC 20, while
// position 12 of the programs is program 12, which goes out as 11.
inline constexpr ExpectedStrip kCcStrips[] {
    { "CCs", "CC", 128, 0, 0, 0, false, false, 1 },
    { "Programs", "Program", 128, 0, 0, 1, false, false, 1 },
};

// GoogleTest finds this through the namespace of ExpectedDesk and prints the id; without it, a
// failure would show the struct's raw bytes.
inline std::ostream& operator<< (std::ostream& os, const ExpectedDesk& d) { return os << d.id; }

// There are 27 rows over 25 strip arrays, as two arrays serve two consoles each. The last row,
// midi-cc, is one that deskById answers from kMidiCcs before it searches kDesks, so match rows by
// id and not by index.
inline constexpr ExpectedDesk kExpectedDesks[] {
    { "ah-dlive", "Allen & Heath", "dLive", "DLIVE", 12, 0, -1, kDliveStrips },
    { "ah-avantis", "Allen & Heath", "Avantis", "AVANTIS", 12, 0, -1, kAvantisStrips },
    { "ah-gld", "Allen & Heath", "GLD", "GLD", 16, 20, -1, kGldStrips },
    { "ah-ilive", "Allen & Heath", "iLive", "ILIVE", 16, 20, -1, kIliveStrips },
    { "ah-ahm", "Allen & Heath", "AHM", "AHM", 1, 0, -1, kAhmStrips },
    { "behringer-x32", "Behringer", "X32", "X32", 1, 10, -1, kX32Strips },
    { "midas-m32", "Midas", "M32", "M32", 1, 10, -1, kX32Strips },
    { "behringer-x-air", "Behringer", "X Air (XR18, X18)", "X AIR", 1, 10, -1, kXAirStrips },
    { "midas-mr18", "Midas", "MR18", "MR18", 1, 10, -1, kXAirStrips },
    { "behringer-wing", "Behringer", "WING", "WING", 1, 10, -1, kWingStrips },
    { "behringer-ddx3216", "Behringer", "DDX3216", "DDX3216", 16, 10, -1, kDdxStrips },
    { "roland-m5000", "Roland", "M-5000 and M-5000C", "M-5000", 1, 10, -1, kM5000Strips },
    { "roland-m480", "Roland", "M-480", "M-480", 1, 10, -1, kM480Strips },
    { "roland-m400", "Roland", "M-400 and M-380", "M-400", 1, 10, -1, kM400Strips },
    { "roland-m300", "Roland", "M-300", "M-300", 1, 10, -1, kM300Strips },
    { "roland-m200i", "Roland", "M-200i", "M-200I", 1, 10, -1, kM200iStrips },
    { "ah-sq", "Allen & Heath", "SQ", "SQ", 16, 10, -1, kSqStrips },
    { "ah-sq-plus", "Allen & Heath", "SQ+", "SQ+", 16, 10, -1, kSqPlusStrips },
    { "ah-qu567", "Allen & Heath", "Qu-5, Qu-6 and Qu-7", "QU-5/6/7", 16, 10, -1, kQu567Strips },
    { "ah-cq", "Allen & Heath", "CQ", "CQ", 1, 10, -1, kCqStrips },
    { "yamaha-cl", "Yamaha", "CL5, CL3 and CL1", "CL", 16, 40, -1, kClStrips },
    { "yamaha-ql", "Yamaha", "QL5 and QL1", "QL", 16, 40, -1, kQlStrips },
    { "yamaha-ls9", "Yamaha", "LS9", "LS9", 16, 40, -1, kLs9Strips },
    { "yamaha-m7cl", "Yamaha", "M7CL", "M7CL", 16, 40, -1, kM7clStrips },
    { "ah-qu", "Allen & Heath", "Qu-16, Qu-24 and Qu-32", "QU", 16, 10, 95, kQuStrips },
    { "yamaha-pm5d", "Yamaha", "PM5D", "PM5D", 16, 40, -1, kPm5dStrips },
    { "midi-cc", "MIDI", "CCs", "CC", 16, 0, -1, kCcStrips },
};

// clang-format on

} // namespace vlm::desks::test
