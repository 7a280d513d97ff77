// The kinds of strip of every console: names, instance counts and numbering, channel offsets,
// the wire number of the first instance, and the control list each strip offers.

#include "consoles/DeskStrips.h"
#include "consoles/DeskControls.h"

namespace vlm::desks
{

// clang-format off

constexpr Strip kDliveStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 128, .controls = kDliveInput, .controlCount = std::size (kDliveInput) },
    { .plural = "Mono groups", .singular = "Mono group", .count = 62, .channelOffset = 1, .controls = kDliveMix, .controlCount = std::size (kDliveMix) },
    { .plural = "Stereo groups", .singular = "Stereo group", .count = 31, .channelOffset = 1, .first = 64, .controls = kDliveMix, .controlCount = std::size (kDliveMix) },
    { .plural = "Mono auxes", .singular = "Mono aux", .count = 62, .channelOffset = 2, .controls = kDliveMix, .controlCount = std::size (kDliveMix) },
    { .plural = "Stereo auxes", .singular = "Stereo aux", .count = 31, .channelOffset = 2, .first = 64, .controls = kDliveMix, .controlCount = std::size (kDliveMix) },
    { .plural = "Mono matrices", .singular = "Mono matrix", .count = 62, .channelOffset = 3, .controls = kDliveMatrix, .controlCount = std::size (kDliveMatrix) },
    { .plural = "Stereo matrices", .singular = "Stereo matrix", .count = 31, .channelOffset = 3, .first = 64, .controls = kDliveMatrix, .controlCount = std::size (kDliveMatrix) },
    { .plural = "Mono FX sends", .singular = "Mono FX send", .count = 16, .channelOffset = 4, .controls = kDliveFxSend, .controlCount = std::size (kDliveFxSend) },
    { .plural = "Stereo FX sends", .singular = "Stereo FX send", .count = 16, .channelOffset = 4, .first = 16, .controls = kDliveFxSend, .controlCount = std::size (kDliveFxSend) },
    { .plural = "FX returns", .singular = "FX return", .count = 16, .channelOffset = 4, .first = 32, .controls = kDliveFxReturn, .controlCount = std::size (kDliveFxReturn) },
    { .plural = "Mains", .singular = "Main", .count = 6, .channelOffset = 4, .first = 48, .controls = kDliveMix, .controlCount = std::size (kDliveMix) },
    { .plural = "DCAs", .singular = "DCA", .count = 24, .channelOffset = 4, .first = 54, .controls = kDliveDcaStrip, .controlCount = std::size (kDliveDcaStrip) },
    { .plural = "Mute groups", .singular = "Mute group", .count = 8, .channelOffset = 4, .first = 78, .controls = kMuteOnly, .controlCount = std::size (kMuteOnly) },
    { .plural = "UFX sends", .singular = "UFX send", .count = 8, .channelOffset = 4, .first = 86, .controls = kDliveFaderMute, .controlCount = std::size (kDliveFaderMute) },
    { .plural = "UFX returns", .singular = "UFX return", .count = 8, .channelOffset = 4, .first = 94, .controls = kDliveFaderMute, .controlCount = std::size (kDliveFaderMute) },
    { .plural = "MixRack sockets", .singular = "MixRack socket", .count = 64, .controls = kDliveSocket, .controlCount = std::size (kDliveSocket) },
    { .plural = "DX 1/2 sockets", .singular = "DX 1/2 socket", .count = 32, .first = 64, .controls = kDliveSocket, .controlCount = std::size (kDliveSocket) },
    { .plural = "DX 3/4 sockets", .singular = "DX 3/4 socket", .count = 32, .first = 96, .controls = kDliveSocket, .controlCount = std::size (kDliveSocket) },
    { .plural = "Scenes", .singular = "Scene", .count = 500, .controls = kScenes, .controlCount = std::size (kScenes) },
    { .plural = "Cue list", .singular = "Cue", .count = 2000, .controls = kCues, .controlCount = std::size (kCues), .numberBase = 0 },
};
// The check runs at compile time, so a table that isComplete rejects stops the build. Rows with
// the same channelOffset share one run of numbers, and first plus count must not pass the next
// row's first. At offset 4, mono FX sends take 0 to 15, stereo FX sends 16 to 31, FX returns 32 to
// 47, mains 48 to 53, DCAs 54 to 77, mute groups 78 to 85, UFX sends 86 to 93 and UFX returns 94
// to 101. Raising a count in that run means moving the rows behind it.
static_assert (isComplete (kDliveStrips));

// Same layout as the dLive table but with smaller counts, so some ranges leave gaps. The starting
// numbers stay fixed instead of closing up: mono FX sends use 0 to 11 and the stereo ones still
// begin at 16. Mute groups are an exception and follow straight after the DCAs, 54 + 16 = 70,
// where dLive has 54 + 24 = 78. Copying a first value from one console to the other would
// therefore reach the wrong strip for mute groups.
constexpr Strip kAvantisStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 96, .controls = kAvantisInput, .controlCount = std::size (kAvantisInput) },
    { .plural = "Mono groups", .singular = "Mono group", .count = 54, .channelOffset = 1, .controls = kAvantisMix, .controlCount = std::size (kAvantisMix) },
    { .plural = "Stereo groups", .singular = "Stereo group", .count = 27, .channelOffset = 1, .first = 64, .controls = kAvantisMix, .controlCount = std::size (kAvantisMix) },
    { .plural = "Mono auxes", .singular = "Mono aux", .count = 54, .channelOffset = 2, .controls = kAvantisMix, .controlCount = std::size (kAvantisMix) },
    { .plural = "Stereo auxes", .singular = "Stereo aux", .count = 27, .channelOffset = 2, .first = 64, .controls = kAvantisMix, .controlCount = std::size (kAvantisMix) },
    { .plural = "Mono matrices", .singular = "Mono matrix", .count = 54, .channelOffset = 3, .controls = kAvantisMatrix, .controlCount = std::size (kAvantisMatrix) },
    { .plural = "Stereo matrices", .singular = "Stereo matrix", .count = 27, .channelOffset = 3, .first = 64, .controls = kAvantisMatrix, .controlCount = std::size (kAvantisMatrix) },
    { .plural = "Mono FX sends", .singular = "Mono FX send", .count = 12, .channelOffset = 4, .controls = kAvantisMatrix, .controlCount = std::size (kAvantisMatrix) },
    { .plural = "Stereo FX sends", .singular = "Stereo FX send", .count = 12, .channelOffset = 4, .first = 16, .controls = kAvantisMatrix, .controlCount = std::size (kAvantisMatrix) },
    { .plural = "FX returns", .singular = "FX return", .count = 12, .channelOffset = 4, .first = 32, .controls = kAvantisFxReturn, .controlCount = std::size (kAvantisFxReturn) },
    { .plural = "Mains", .singular = "Main", .count = 3, .channelOffset = 4, .first = 48, .controls = kAvantisMix, .controlCount = std::size (kAvantisMix) },
    { .plural = "DCAs", .singular = "DCA", .count = 16, .channelOffset = 4, .first = 54, .controls = kDcaStrip, .controlCount = std::size (kDcaStrip) },
    { .plural = "Mute groups", .singular = "Mute group", .count = 8, .channelOffset = 4, .first = 70, .controls = kMuteOnly, .controlCount = std::size (kMuteOnly) },
    { .plural = "UFX sends", .singular = "UFX send", .count = 8, .channelOffset = 4, .first = 86, .controls = kFaderMute, .controlCount = std::size (kFaderMute) },
    { .plural = "UFX returns", .singular = "UFX return", .count = 8, .channelOffset = 4, .first = 94, .controls = kFaderMute, .controlCount = std::size (kFaderMute) },
    { .plural = "Scenes", .singular = "Scene", .count = 500, .controls = kScenes, .controlCount = std::size (kScenes) },
};
// Mono and stereo versions of a mix share a channel offset and are separated by number alone. Mono
// groups cover 0 to 53 and stereo groups 64 to 90, so 54 to 63 stay unused. The mono count is
// twice the stereo count, 54 against 27. The FX send rows borrow the matrix control list, so a
// control added to kAvantisMatrix shows up on FX sends as well.
static_assert (isComplete (kAvantisStrips));

// No row sets a channelOffset, so the strips share one run of numbers and first alone keeps them
// apart: FX sends 0 to 7, FX returns 8 to 15, DCAs 16 to 31, inputs 32 to 79 and mixes 96 to 115.
// Sockets form a second run that starts again at 0 and overlaps the first. Socket 0 and FX send 0
// carry the same number, and only their control lists tell them apart, so a socket row must keep
// kGldSocket.
constexpr Strip kGldStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 48, .first = 32, .controls = kGldInput, .controlCount = std::size (kGldInput) },
    { .plural = "Mixes", .singular = "Mix", .count = 20, .first = 96, .controls = kGldMix, .controlCount = std::size (kGldMix) },
    { .plural = "FX sends", .singular = "FX send", .count = 8, .controls = kGldMix, .controlCount = std::size (kGldMix) },
    { .plural = "FX returns", .singular = "FX return", .count = 8, .first = 8, .controls = kGldFxReturn, .controlCount = std::size (kGldFxReturn) },
    { .plural = "DCAs", .singular = "DCA", .count = 16, .first = 16, .controls = kDcaStrip, .controlCount = std::size (kDcaStrip) },
    { .plural = "dSNAKE sockets", .singular = "dSNAKE socket", .count = 24, .controls = kGldSocket, .controlCount = std::size (kGldSocket) },
    { .plural = "Expander sockets 1 to 8", .singular = "Expander socket", .count = 8, .first = 24, .controls = kGldSocket, .controlCount = std::size (kGldSocket) },
    { .plural = "Expander sockets 9 to 16", .singular = "Expander socket", .count = 8, .first = 40, .controls = kGldSocket, .controlCount = std::size (kGldSocket), .numberBase = 9 },
    { .plural = "Surface expander sockets", .singular = "Surface expander socket", .count = 8, .first = 32, .controls = kGldSocket, .controlCount = std::size (kGldSocket) },
    { .plural = "Surface inputs", .singular = "Surface input", .count = 4, .first = 48, .controls = kGldSocket, .controlCount = std::size (kGldSocket), .numberBase = 41 },
    { .plural = "Scenes", .singular = "Scene", .count = 500, .controls = kScenes, .controlCount = std::size (kScenes) },
};
// The expander sockets need two rows because their numbers are not contiguous. Sockets 1 to 8 sit
// at 24 to 31, the surface expander takes 32 to 39, and sockets 9 to 16 continue at 40 to 47. One
// row of 16 starting at 24 would run into the surface expander. numberBase changes the number
// shown, not the number sent: the surface input shown as 41 has wire number 48, and the one shown
// as 44 has 51.
static_assert (isComplete (kGldStrips));

// The strip rows fill a range of 128 numbers with no gap: FX sends 0 to 7, FX returns 8 to 15,
// DCAs 16 to 31, inputs 32 to 95 and mixes 96 to 127. No count can grow without colliding with a
// neighbour or passing 127. Inputs start at 32 as on the GLD, but 64 of them reach right up to the
// first mix at 96.
constexpr Strip kIliveStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 64, .first = 32, .controls = kIliveInput, .controlCount = std::size (kIliveInput) },
    { .plural = "Mixes", .singular = "Mix", .count = 32, .first = 96, .controls = kGldMix, .controlCount = std::size (kGldMix) },
    { .plural = "FX sends", .singular = "FX send", .count = 8, .controls = kGldMix, .controlCount = std::size (kGldMix) },
    { .plural = "FX returns", .singular = "FX return", .count = 8, .first = 8, .controls = kGldFxReturn, .controlCount = std::size (kGldFxReturn) },
    { .plural = "DCAs", .singular = "DCA", .count = 16, .first = 16, .controls = kDcaStrip, .controlCount = std::size (kDcaStrip) },
    { .plural = "MixRack sockets", .singular = "MixRack socket", .count = 80, .controls = kGldSocket, .controlCount = std::size (kGldSocket), .letterNumbers = true },
    { .plural = "Surface sockets", .singular = "Surface socket", .count = 32, .first = 80, .controls = kGldSocket, .controlCount = std::size (kGldSocket), .letterNumbers = true },
    { .plural = "Scenes", .singular = "Scene", .count = 250, .controls = kScenes, .controlCount = std::size (kScenes) },
};
// Mixes, FX strips and sockets use the GLD control lists, so an edit to kGldMix, kGldFxReturn or
// kGldSocket changes both consoles. The sockets again have their own run, MixRack 0 to 79 and
// surface 80 to 111, and both rows set letterNumbers because their instances are not labelled with
// plain numbers. Scenes stop at 250 here, half the count of the other tables that use kScenes for
// scenes.
static_assert (isComplete (kIliveStrips));

// Each kind of strip that sets a channelOffset has an offset to itself, so first can be left out
// and numbers restart for each kind. Zone 1, control group 1 and room 1 share the same number and
// differ only in their offset, which is 1, 2 and 3. Dropping an offset would make that row address
// inputs instead.
constexpr Strip kAhmStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 64, .controls = kAhmInput, .controlCount = std::size (kAhmInput) },
    { .plural = "Zones", .singular = "Zone", .count = 64, .channelOffset = 1, .controls = kAhmZone, .controlCount = std::size (kAhmZone) },
    { .plural = "Control groups", .singular = "Control group", .count = 32, .channelOffset = 2, .controls = kAhmGroup, .controlCount = std::size (kAhmGroup) },
    { .plural = "Rooms", .singular = "Room", .count = 16, .channelOffset = 3, .controls = kAhmRoom, .controlCount = std::size (kAhmRoom) },
    { .plural = "Track IDs", .singular = "Track ID", .count = 128, .controls = kAhmTrack, .controlCount = std::size (kAhmTrack), .numberBase = 0 },
    { .plural = "Presets", .singular = "Preset", .count = 500, .controls = kScenes, .controlCount = std::size (kScenes) },
};
// Track IDs set numberBase to 0, so the 128 of them are shown as 0 to 127 and the shown number
// equals the index. They set no channelOffset, as inputs do, and their first 64 numbers coincide
// with the inputs, so the two kinds rely on their separate control lists. Presets reuse kScenes:
// to the control list, a preset is a scene under another name.
static_assert (isComplete (kAhmStrips));

namespace gen
{

// From here on the rows leave out channelOffset and first, so both keep their defaults and cannot
// tell two kinds of strip apart. That depends on each row having a control list of its own. The
// gen:: prefix makes the lookup stay inside that namespace: a misspelt list name fails to compile
// rather than picking up a list of similar name from vlm::desks, such as kMuteOnly.
constexpr Strip kX32Strips[] {
    { .plural = "Channels", .singular = "Ch", .count = 32, .controls = gen::kX32Ch, .controlCount = std::size (gen::kX32Ch) },
    { .plural = "Aux ins", .singular = "Aux In", .count = 8, .controls = gen::kX32AuxIn, .controlCount = std::size (gen::kX32AuxIn) },
    { .plural = "FX returns", .singular = "FX Rtn", .count = 8, .controls = gen::kX32FxRtn, .controlCount = std::size (gen::kX32FxRtn) },
    { .plural = "Buses", .singular = "Bus", .count = 16, .controls = gen::kX32Bus, .controlCount = std::size (gen::kX32Bus) },
    { .plural = "Matrices", .singular = "Mtx", .count = 6, .controls = gen::kX32Mtx, .controlCount = std::size (gen::kX32Mtx) },
    { .plural = "Main LR", .singular = "Main LR", .count = 1, .controls = gen::kX32MainLr, .controlCount = std::size (gen::kX32MainLr), .single = true },
    { .plural = "Main M/C", .singular = "Main M/C", .count = 1, .controls = gen::kX32MainMC, .controlCount = std::size (gen::kX32MainMC), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 8, .controls = gen::kX32Dca, .controlCount = std::size (gen::kX32Dca) },
    { .plural = "Mute groups", .singular = "Mute Group", .count = 6, .controls = gen::kX32MuteGroup, .controlCount = std::size (gen::kX32MuteGroup) },
};
// Where count is 1, single is set as well, in this table and in those that follow. Main LR and
// Main M/C are two rows of one instance instead of one row of two, because each has its own name
// and its own control list. A new strip that exists once should carry both count = 1 and single =
// true, and the flag must go if the count is ever raised.
static_assert (isComplete (kX32Strips));

// controls is paired with a length taken from std::size of the same array. The two must name the
// same list: with the length of a longer one, a reader that trusts controlCount would run past the
// end of the shorter. When a row is copied from the X32 table, both mentions have to change, for
// instance to gen::kXAirCh.
constexpr Strip kXAirStrips[] {
    { .plural = "Channels", .singular = "Ch", .count = 16, .controls = gen::kXAirCh, .controlCount = std::size (gen::kXAirCh) },
    { .plural = "Aux in", .singular = "Aux In", .count = 1, .controls = gen::kXAirAuxIn, .controlCount = std::size (gen::kXAirAuxIn), .single = true },
    { .plural = "FX returns", .singular = "FX Rtn", .count = 4, .controls = gen::kXAirFxRtn, .controlCount = std::size (gen::kXAirFxRtn) },
    { .plural = "Buses", .singular = "Bus", .count = 6, .controls = gen::kXAirBus, .controlCount = std::size (gen::kXAirBus) },
    { .plural = "FX sends", .singular = "FX Send", .count = 4, .controls = gen::kXAirFxSend, .controlCount = std::size (gen::kXAirFxSend) },
    { .plural = "Main LR", .singular = "Main LR", .count = 1, .controls = gen::kXAirMainLr, .controlCount = std::size (gen::kXAirMainLr), .single = true },
};
// The aux input is a single strip here, where the X32 has eight, so its plural and singular texts
// differ only in the capital of "In". The FX sends are strips with a list of their own, a kind the
// X32 table does not have.
static_assert (isComplete (kXAirStrips));

// std::size needs the real array type, so each gen::kWing list has to be visible with its bound at
// this point. Passing a plain pointer to the list would not compile, which guards against a lost
// length. The mains are four numbered instances of one row, so they share gen::kWingMain and do
// not set single.
constexpr Strip kWingStrips[] {
    { .plural = "Channels", .singular = "Ch", .count = 40, .controls = gen::kWingCh, .controlCount = std::size (gen::kWingCh) },
    { .plural = "Auxes", .singular = "Aux", .count = 8, .controls = gen::kWingAux, .controlCount = std::size (gen::kWingAux) },
    { .plural = "Buses", .singular = "Bus", .count = 16, .controls = gen::kWingBus, .controlCount = std::size (gen::kWingBus) },
    { .plural = "Mains", .singular = "Main", .count = 4, .controls = gen::kWingMain, .controlCount = std::size (gen::kWingMain) },
    { .plural = "Matrices", .singular = "Mtx", .count = 8, .controls = gen::kWingMtx, .controlCount = std::size (gen::kWingMtx) },
    { .plural = "DCAs", .singular = "DCA", .count = 16, .controls = gen::kWingDca, .controlCount = std::size (gen::kWingDca) },
    { .plural = "Mute groups", .singular = "Mute Group", .count = 8, .controls = gen::kWingMuteGroup, .controlCount = std::size (gen::kWingMuteGroup) },
    { .plural = "FX", .singular = "FX", .count = 16, .controls = gen::kWingFx, .controlCount = std::size (gen::kWingFx) },
};
// "FX" is both the plural and the singular text, yet the row has 16 instances and must not be
// marked single. Equal names are no sign of a strip that exists once; the count decides.
static_assert (isComplete (kWingStrips));

// Main and Master are separate strips with separate control lists, in spite of their similar
// names. Swapping gen::kDdxMain and gen::kDdxMaster would still compile, as the fields have the
// same types, and would offer one strip the controls of the other.
constexpr Strip kDdxStrips[] {
    { .plural = "Channels", .singular = "Channel", .count = 32, .controls = gen::kDdxChannel, .controlCount = std::size (gen::kDdxChannel) },
    { .plural = "Main", .singular = "Main", .count = 1, .controls = gen::kDdxMain, .controlCount = std::size (gen::kDdxMain), .single = true },
    { .plural = "Master", .singular = "Master", .count = 1, .controls = gen::kDdxMaster, .controlCount = std::size (gen::kDdxMaster), .single = true },
};
static_assert (isComplete (kDdxStrips));

// Designated initialisers must follow the order in which Strip declares its fields, here plural,
// singular, count, controls, controlCount and then the optional flags. Fields that are left out
// take their defaults. A new field in a row therefore has to go at its declared place, or the
// table does not compile.
constexpr Strip kM5000Strips[] {
    { .plural = "Channels", .singular = "CH", .count = 128, .controls = gen::kM5000Ch, .controlCount = std::size (gen::kM5000Ch) },
    { .plural = "Auxes", .singular = "AUX", .count = 64, .controls = gen::kM5000Aux, .controlCount = std::size (gen::kM5000Aux) },
    { .plural = "Matrices", .singular = "MTX", .count = 64, .controls = gen::kM5000Mtx, .controlCount = std::size (gen::kM5000Mtx) },
    { .plural = "DCAs", .singular = "DCA", .count = 24, .controls = gen::kM5000Dca, .controlCount = std::size (gen::kM5000Dca) },
    { .plural = "Groups", .singular = "GRP", .count = 24, .controls = gen::kM5000Grp, .controlCount = std::size (gen::kM5000Grp) },
    { .plural = "Mix-minus buses", .singular = "MINUS", .count = 24, .controls = gen::kM5000Minus, .controlCount = std::size (gen::kM5000Minus) },
    { .plural = "Mains", .singular = "MAIN", .count = 2, .controls = gen::kM5000Main, .controlCount = std::size (gen::kM5000Main) },
};
// The mains are one row of two instances without single, so they are numbered, unlike the Main and
// Main C of the smaller consoles below, which are two named rows. Both instances share
// gen::kM5000Main, so a control that only one of them has cannot be expressed without splitting
// the row.
static_assert (isComplete (kM5000Strips));

// The singular texts keep short capital forms such as "DCA GRP" while the plurals are written out
// for reading. The two are independent strings, neither derived from the other, so a renamed strip
// needs both changed.
constexpr Strip kM480Strips[] {
    { .plural = "Channels", .singular = "CH", .count = 48, .controls = gen::kM480Ch, .controlCount = std::size (gen::kM480Ch) },
    { .plural = "Returns", .singular = "RTN", .count = 6, .controls = gen::kM480Rtn, .controlCount = std::size (gen::kM480Rtn) },
    { .plural = "DCA groups", .singular = "DCA GRP", .count = 24, .controls = gen::kM480DcaGrp, .controlCount = std::size (gen::kM480DcaGrp) },
    { .plural = "Matrices", .singular = "MTX", .count = 8, .controls = gen::kM480Mtx, .controlCount = std::size (gen::kM480Mtx) },
    { .plural = "Auxes", .singular = "AUX", .count = 16, .controls = gen::kM480Aux, .controlCount = std::size (gen::kM480Aux) },
    { .plural = "Main", .singular = "MAIN", .count = 1, .controls = gen::kM480Main, .controlCount = std::size (gen::kM480Main), .single = true },
    { .plural = "Main C", .singular = "MAIN C", .count = 1, .controls = gen::kM480MainC, .controlCount = std::size (gen::kM480MainC), .single = true },
};
// Main C has its own row because its list, gen::kM480MainC, is separate from that of Main. Folding
// the two into one row with count 2 would give both the same controls and lose the name "MAIN C".
static_assert (isComplete (kM480Strips));

// Matches the M-480 in channels, matrices and auxes, but has no returns and offers 8 DCA groups
// instead of 24. Counts belong to one console, so a change made above does not carry over to this
// table.
constexpr Strip kM400Strips[] {
    { .plural = "Channels", .singular = "CH", .count = 48, .controls = gen::kM400Ch, .controlCount = std::size (gen::kM400Ch) },
    { .plural = "DCA groups", .singular = "DCA GRP", .count = 8, .controls = gen::kM400DcaGrp, .controlCount = std::size (gen::kM400DcaGrp) },
    { .plural = "Matrices", .singular = "MTX", .count = 8, .controls = gen::kM400Mtx, .controlCount = std::size (gen::kM400Mtx) },
    { .plural = "Auxes", .singular = "AUX", .count = 16, .controls = gen::kM400Aux, .controlCount = std::size (gen::kM400Aux) },
    { .plural = "Main", .singular = "MAIN", .count = 1, .controls = gen::kM400Main, .controlCount = std::size (gen::kM400Main), .single = true },
    { .plural = "Main C", .singular = "MAIN C", .count = 1, .controls = gen::kM400MainC, .controlCount = std::size (gen::kM400MainC), .single = true },
};
// The lists are separate too: gen::kM400Ch and gen::kM480Ch both serve 48 channels but are
// different arrays. Pointing this table at the M-480 lists would compile, so the prefix is worth
// checking whenever a row is copied.
static_assert (isComplete (kM400Strips));

// Against the M-400 the counts fall unevenly: channels drop from 48 to 32, while DCA groups,
// matrices and auxes are halved, from 8, 8 and 16 to 4, 4 and 8. No common factor can be used to
// derive one table from the other.
constexpr Strip kM300Strips[] {
    { .plural = "Channels", .singular = "CH", .count = 32, .controls = gen::kM300Ch, .controlCount = std::size (gen::kM300Ch) },
    { .plural = "DCA groups", .singular = "DCA GRP", .count = 4, .controls = gen::kM300DcaGrp, .controlCount = std::size (gen::kM300DcaGrp) },
    { .plural = "Matrices", .singular = "MTX", .count = 4, .controls = gen::kM300Mtx, .controlCount = std::size (gen::kM300Mtx) },
    { .plural = "Auxes", .singular = "AUX", .count = 8, .controls = gen::kM300Aux, .controlCount = std::size (gen::kM300Aux) },
    { .plural = "Main", .singular = "MAIN", .count = 1, .controls = gen::kM300Main, .controlCount = std::size (gen::kM300Main), .single = true },
    { .plural = "Main C", .singular = "MAIN C", .count = 1, .controls = gen::kM300MainC, .controlCount = std::size (gen::kM300MainC), .single = true },
};
static_assert (isComplete (kM300Strips));

// Channels, matrices and auxes match the M-300, but there are 8 DCA groups instead of 4 and no
// Main C row. A strip that a console lacks is left out altogether, not entered with a count of
// zero.
constexpr Strip kM200iStrips[] {
    { .plural = "Channels", .singular = "CH", .count = 32, .controls = gen::kM200iCh, .controlCount = std::size (gen::kM200iCh) },
    { .plural = "DCA groups", .singular = "DCA GRP", .count = 8, .controls = gen::kM200iDcaGrp, .controlCount = std::size (gen::kM200iDcaGrp) },
    { .plural = "Matrices", .singular = "MTX", .count = 4, .controls = gen::kM200iMtx, .controlCount = std::size (gen::kM200iMtx) },
    { .plural = "Auxes", .singular = "AUX", .count = 8, .controls = gen::kM200iAux, .controlCount = std::size (gen::kM200iAux) },
    { .plural = "Main", .singular = "MAIN", .count = 1, .controls = gen::kM200iMain, .controlCount = std::size (gen::kM200iMain), .single = true },
};
static_assert (isComplete (kM200iStrips));

// The matrices take two rows because instances 1 to 3 and 4 to 6 have different control lists. A
// row holds one list for its whole count, so a kind whose addressing or controls change partway
// has to be split at that point.
constexpr Strip kSqStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 48, .controls = gen::kSqInput, .controlCount = std::size (gen::kSqInput) },
    { .plural = "Groups", .singular = "Group", .count = 12, .controls = gen::kSqGroup, .controlCount = std::size (gen::kSqGroup) },
    { .plural = "FX returns", .singular = "FX return", .count = 8, .controls = gen::kSqFxReturn, .controlCount = std::size (gen::kSqFxReturn) },
    { .plural = "Auxes", .singular = "Aux", .count = 12, .controls = gen::kSqAux, .controlCount = std::size (gen::kSqAux) },
    { .plural = "FX sends", .singular = "FX send", .count = 4, .controls = gen::kSqFxSend, .controlCount = std::size (gen::kSqFxSend) },
    { .plural = "Matrices 1 to 3", .singular = "Matrix", .count = 3, .controls = gen::kSqMatrixFrom1, .controlCount = std::size (gen::kSqMatrixFrom1) },
    { .plural = "Matrices 4 to 6", .singular = "Matrix", .count = 3, .controls = gen::kSqMatrixFrom4, .controlCount = std::size (gen::kSqMatrixFrom4), .numberBase = 4 },
    { .plural = "LR", .singular = "LR", .count = 1, .controls = gen::kSqLr, .controlCount = std::size (gen::kSqLr), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 8, .controls = gen::kSqDca, .controlCount = std::size (gen::kSqDca) },
    { .plural = "Mute groups", .singular = "Mute group", .count = 8, .controls = gen::kSqMuteGroup, .controlCount = std::size (gen::kSqMuteGroup) },
};
// Both matrix rows have the singular "Matrix", so numberBase = 4 is what separates them by name:
// the second row counts 4, 5, 6. Without it the same three names would appear twice, for different
// controls. The plural texts carry the ranges themselves and must be edited by hand if the split
// moves.
static_assert (isComplete (kSqStrips));

// Names, counts and the matrix split are the same as for the SQ, row by row; only the control
// lists differ, each with the kSqPlus prefix. The table is kept separate so that the two consoles
// can offer different controls. A change to the shape of one usually raises the question of
// whether the other needs it too.
constexpr Strip kSqPlusStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 48, .controls = gen::kSqPlusInput, .controlCount = std::size (gen::kSqPlusInput) },
    { .plural = "Groups", .singular = "Group", .count = 12, .controls = gen::kSqPlusGroup, .controlCount = std::size (gen::kSqPlusGroup) },
    { .plural = "FX returns", .singular = "FX return", .count = 8, .controls = gen::kSqPlusFxReturn, .controlCount = std::size (gen::kSqPlusFxReturn) },
    { .plural = "Auxes", .singular = "Aux", .count = 12, .controls = gen::kSqPlusAux, .controlCount = std::size (gen::kSqPlusAux) },
    { .plural = "FX sends", .singular = "FX send", .count = 4, .controls = gen::kSqPlusFxSend, .controlCount = std::size (gen::kSqPlusFxSend) },
    { .plural = "Matrices 1 to 3", .singular = "Matrix", .count = 3, .controls = gen::kSqPlusMatrixFrom1, .controlCount = std::size (gen::kSqPlusMatrixFrom1) },
    { .plural = "Matrices 4 to 6", .singular = "Matrix", .count = 3, .controls = gen::kSqPlusMatrixFrom4, .controlCount = std::size (gen::kSqPlusMatrixFrom4), .numberBase = 4 },
    { .plural = "LR", .singular = "LR", .count = 1, .controls = gen::kSqPlusLr, .controlCount = std::size (gen::kSqPlusLr), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 8, .controls = gen::kSqPlusDca, .controlCount = std::size (gen::kSqPlusDca) },
    { .plural = "Mute groups", .singular = "Mute group", .count = 8, .controls = gen::kSqPlusMuteGroup, .controlCount = std::size (gen::kSqPlusMuteGroup) },
};
// As in the SQ table, the LR row is single and the second matrix row starts at 4. A row copied
// here with a kSq list instead of kSqPlus would have valid types and a matching length, so the
// compiler would give no hint from those fields.
static_assert (isComplete (kSqPlusStrips));

// ST1, ST2 and USB are three single rows, not instances of one stereo kind, since each has its own
// control list. The digit in "ST1" is part of the name and does not come from numberBase.
constexpr Strip kQu567Strips[] {
    { .plural = "Inputs", .singular = "Input", .count = 32, .controls = gen::kQu567Input, .controlCount = std::size (gen::kQu567Input) },
    { .plural = "ST1", .singular = "ST1", .count = 1, .controls = gen::kQu567St1, .controlCount = std::size (gen::kQu567St1), .single = true },
    { .plural = "ST2", .singular = "ST2", .count = 1, .controls = gen::kQu567St2, .controlCount = std::size (gen::kQu567St2), .single = true },
    { .plural = "USB", .singular = "USB", .count = 1, .controls = gen::kQu567Usb, .controlCount = std::size (gen::kQu567Usb), .single = true },
    { .plural = "Groups", .singular = "Group", .count = 12, .controls = gen::kQu567Group, .controlCount = std::size (gen::kQu567Group) },
    { .plural = "FX returns", .singular = "FX return", .count = 6, .controls = gen::kQu567FxReturn, .controlCount = std::size (gen::kQu567FxReturn) },
    { .plural = "Mixes", .singular = "Mix", .count = 12, .controls = gen::kQu567Mix, .controlCount = std::size (gen::kQu567Mix) },
    { .plural = "FX sends", .singular = "FX send", .count = 4, .controls = gen::kQu567FxSend, .controlCount = std::size (gen::kQu567FxSend) },
    { .plural = "Matrices", .singular = "Matrix", .count = 3, .controls = gen::kQu567Matrix, .controlCount = std::size (gen::kQu567Matrix) },
    { .plural = "LR", .singular = "LR", .count = 1, .controls = gen::kQu567Lr, .controlCount = std::size (gen::kQu567Lr), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 8, .controls = gen::kQu567Dca, .controlCount = std::size (gen::kQu567Dca) },
    { .plural = "Mute groups", .singular = "Mute group", .count = 8, .controls = gen::kQu567MuteGroup, .controlCount = std::size (gen::kQu567MuteGroup) },
};
// FX returns and FX sends are counted separately, 6 against 4, so a return number need not have a
// send of the same number. Code that pairs them by index has to stop at the smaller count.
static_assert (isComplete (kQu567Strips));

// Five of the ten rows are single strips: ST1, ST2, USB, BT and Main LR. The FX row looks like
// one, since its plural and singular are both "FX", but it has four instances and is numbered.
constexpr Strip kCqStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 16, .controls = gen::kCqInput, .controlCount = std::size (gen::kCqInput) },
    { .plural = "ST1", .singular = "ST1", .count = 1, .controls = gen::kCqSt1, .controlCount = std::size (gen::kCqSt1), .single = true },
    { .plural = "ST2", .singular = "ST2", .count = 1, .controls = gen::kCqSt2, .controlCount = std::size (gen::kCqSt2), .single = true },
    { .plural = "USB", .singular = "USB", .count = 1, .controls = gen::kCqUsb, .controlCount = std::size (gen::kCqUsb), .single = true },
    { .plural = "BT", .singular = "BT", .count = 1, .controls = gen::kCqBt, .controlCount = std::size (gen::kCqBt), .single = true },
    { .plural = "FX", .singular = "FX", .count = 4, .controls = gen::kCqFx, .controlCount = std::size (gen::kCqFx) },
    { .plural = "Outs", .singular = "Out", .count = 6, .controls = gen::kCqOut, .controlCount = std::size (gen::kCqOut) },
    { .plural = "Main LR", .singular = "Main LR", .count = 1, .controls = gen::kCqMainLr, .controlCount = std::size (gen::kCqMainLr), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 4, .controls = gen::kCqDca, .controlCount = std::size (gen::kCqDca) },
    { .plural = "Mute groups", .singular = "Mute group", .count = 4, .controls = gen::kCqMuteGroup, .controlCount = std::size (gen::kCqMuteGroup) },
};
static_assert (isComplete (kCqStrips));

// The eight stereo inputs fit in one row here because one list, gen::kClStIn, serves them all.
// STEREO and MONO are two single rows, so each keeps its own name and list.
constexpr Strip kClStrips[] {
    { .plural = "Channels", .singular = "CH", .count = 72, .controls = gen::kClCh, .controlCount = std::size (gen::kClCh) },
    { .plural = "Stereo inputs", .singular = "ST IN", .count = 8, .controls = gen::kClStIn, .controlCount = std::size (gen::kClStIn) },
    { .plural = "Mixes", .singular = "MIX", .count = 24, .controls = gen::kClMix, .controlCount = std::size (gen::kClMix) },
    { .plural = "Matrices", .singular = "MATRIX", .count = 8, .controls = gen::kClMatrix, .controlCount = std::size (gen::kClMatrix) },
    { .plural = "STEREO", .singular = "STEREO", .count = 1, .controls = gen::kClStereo, .controlCount = std::size (gen::kClStereo), .single = true },
    { .plural = "MONO", .singular = "MONO", .count = 1, .controls = gen::kClMono, .controlCount = std::size (gen::kClMono), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 16, .controls = gen::kClDca, .controlCount = std::size (gen::kClDca) },
    { .plural = "Mute groups", .singular = "MUTE GROUP", .count = 8, .controls = gen::kClMuteGroup, .controlCount = std::size (gen::kClMuteGroup) },
};
static_assert (isComplete (kClStrips));

// The stereo inputs are split after the fourth, unlike on the CL, because 1 to 4 and 5 to 8 use
// different control lists. Merging the rows into one of eight would give inputs 5 to 8 the
// controls in gen::kQlStInFrom1.
constexpr Strip kQlStrips[] {
    { .plural = "Channels", .singular = "CH", .count = 64, .controls = gen::kQlCh, .controlCount = std::size (gen::kQlCh) },
    { .plural = "Stereo inputs 1 to 4", .singular = "ST IN", .count = 4, .controls = gen::kQlStInFrom1, .controlCount = std::size (gen::kQlStInFrom1) },
    { .plural = "Stereo inputs 5 to 8", .singular = "ST IN", .count = 4, .controls = gen::kQlStInFrom5, .controlCount = std::size (gen::kQlStInFrom5), .numberBase = 5 },
    { .plural = "Mixes", .singular = "MIX", .count = 16, .controls = gen::kQlMix, .controlCount = std::size (gen::kQlMix) },
    { .plural = "Matrices", .singular = "MATRIX", .count = 8, .controls = gen::kQlMatrix, .controlCount = std::size (gen::kQlMatrix) },
    { .plural = "STEREO", .singular = "STEREO", .count = 1, .controls = gen::kQlStereo, .controlCount = std::size (gen::kQlStereo), .single = true },
    { .plural = "MONO", .singular = "MONO", .count = 1, .controls = gen::kQlMono, .controlCount = std::size (gen::kQlMono), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 16, .controls = gen::kQlDca, .controlCount = std::size (gen::kQlDca) },
    { .plural = "Mute groups", .singular = "MUTE GROUP", .count = 8, .controls = gen::kQlMuteGroup, .controlCount = std::size (gen::kQlMuteGroup) },
};
// numberBase = 5 makes the second stereo row count from "ST IN" 5 to 8, following on from the
// first row's four. If the first row's count changes, this base and both plural texts have to move
// with it.
static_assert (isComplete (kQlStrips));

// There are no DCA or mute group rows, so nothing that walks this table may expect a kind found in
// the CL and QL tables. The last row is named "MONO(C)", not "MONO", with the brackets as part of
// the text.
constexpr Strip kLs9Strips[] {
    { .plural = "Channels", .singular = "CH", .count = 64, .controls = gen::kLs9Ch, .controlCount = std::size (gen::kLs9Ch) },
    { .plural = "Stereo inputs", .singular = "ST IN", .count = 4, .controls = gen::kLs9StIn, .controlCount = std::size (gen::kLs9StIn) },
    { .plural = "Mixes", .singular = "MIX", .count = 16, .controls = gen::kLs9Mix, .controlCount = std::size (gen::kLs9Mix) },
    { .plural = "Matrices", .singular = "MATRIX", .count = 8, .controls = gen::kLs9Matrix, .controlCount = std::size (gen::kLs9Matrix) },
    { .plural = "STEREO", .singular = "STEREO", .count = 1, .controls = gen::kLs9Stereo, .controlCount = std::size (gen::kLs9Stereo), .single = true },
    { .plural = "MONO(C)", .singular = "MONO(C)", .count = 1, .controls = gen::kLs9MonoC, .controlCount = std::size (gen::kLs9MonoC), .single = true },
};
static_assert (isComplete (kLs9Strips));

// Shares its stereo input, mix, matrix, STEREO and MONO(C) counts with the LS9, but has 48
// channels instead of 64 and adds a DCA row of 8. It has no mute group row.
constexpr Strip kM7clStrips[] {
    { .plural = "Channels", .singular = "CH", .count = 48, .controls = gen::kM7clCh, .controlCount = std::size (gen::kM7clCh) },
    { .plural = "Stereo inputs", .singular = "ST IN", .count = 4, .controls = gen::kM7clStIn, .controlCount = std::size (gen::kM7clStIn) },
    { .plural = "Mixes", .singular = "MIX", .count = 16, .controls = gen::kM7clMix, .controlCount = std::size (gen::kM7clMix) },
    { .plural = "Matrices", .singular = "MATRIX", .count = 8, .controls = gen::kM7clMatrix, .controlCount = std::size (gen::kM7clMatrix) },
    { .plural = "STEREO", .singular = "STEREO", .count = 1, .controls = gen::kM7clStereo, .controlCount = std::size (gen::kM7clStereo), .single = true },
    { .plural = "MONO(C)", .singular = "MONO(C)", .count = 1, .controls = gen::kM7clMonoC, .controlCount = std::size (gen::kM7clMonoC), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 8, .controls = gen::kM7clDca, .controlCount = std::size (gen::kM7clDca) },
};
static_assert (isComplete (kM7clStrips));

// Mixes 1 to 4 are numbered instances of one row, while the later mixes, the groups and the
// matrices come in pairs. Each pair is one strip with count 1: "Mix 5-6" is a single instance, not
// two, so the mixes make 4 + 3 = 7 strips in total, not 10.
constexpr Strip kQuStrips[] {
    { .plural = "Inputs", .singular = "Input", .count = 32, .controls = gen::kQuInput, .controlCount = std::size (gen::kQuInput) },
    { .plural = "Stereo inputs", .singular = "ST", .count = 3, .controls = gen::kQuSt, .controlCount = std::size (gen::kQuSt) },
    { .plural = "FX returns", .singular = "FX return", .count = 4, .controls = gen::kQuFxReturn, .controlCount = std::size (gen::kQuFxReturn) },
    { .plural = "FX sends", .singular = "FX send", .count = 4, .controls = gen::kQuFxSend, .controlCount = std::size (gen::kQuFxSend) },
    { .plural = "Mixes 1 to 4", .singular = "Mix", .count = 4, .controls = gen::kQuMix, .controlCount = std::size (gen::kQuMix) },
    { .plural = "Mix 5-6", .singular = "Mix 5-6", .count = 1, .controls = gen::kQuMix56, .controlCount = std::size (gen::kQuMix56), .single = true },
    { .plural = "Mix 7-8", .singular = "Mix 7-8", .count = 1, .controls = gen::kQuMix78, .controlCount = std::size (gen::kQuMix78), .single = true },
    { .plural = "Mix 9-10", .singular = "Mix 9-10", .count = 1, .controls = gen::kQuMix910, .controlCount = std::size (gen::kQuMix910), .single = true },
    { .plural = "Group 1-2", .singular = "Group 1-2", .count = 1, .controls = gen::kQuGroup12, .controlCount = std::size (gen::kQuGroup12), .single = true },
    { .plural = "Group 3-4", .singular = "Group 3-4", .count = 1, .controls = gen::kQuGroup34, .controlCount = std::size (gen::kQuGroup34), .single = true },
    { .plural = "Group 5-6", .singular = "Group 5-6", .count = 1, .controls = gen::kQuGroup56, .controlCount = std::size (gen::kQuGroup56), .single = true },
    { .plural = "Group 7-8", .singular = "Group 7-8", .count = 1, .controls = gen::kQuGroup78, .controlCount = std::size (gen::kQuGroup78), .single = true },
    { .plural = "Matrix 1-2", .singular = "Matrix 1-2", .count = 1, .controls = gen::kQuMatrix12, .controlCount = std::size (gen::kQuMatrix12), .single = true },
    { .plural = "Matrix 3-4", .singular = "Matrix 3-4", .count = 1, .controls = gen::kQuMatrix34, .controlCount = std::size (gen::kQuMatrix34), .single = true },
    { .plural = "LR", .singular = "LR", .count = 1, .controls = gen::kQuLr, .controlCount = std::size (gen::kQuLr), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 4, .controls = gen::kQuDca, .controlCount = std::size (gen::kQuDca) },
};
// A pair's name already holds its numbers, which is why these rows set single instead of using
// numberBase. Each pair also has its own list, so adding one means adding an array such as
// gen::kQuMix910 as well as a row. The stereo inputs differ: three numbered instances named "ST"
// share gen::kQuSt.
static_assert (isComplete (kQuStrips));

// STEREO A and STEREO B are two single rows told apart by letter, each with its own list. The
// letters are fixed text in the names and do not come from letterNumbers, which this table does
// not set.
constexpr Strip kPm5dStrips[] {
    { .plural = "Channels", .singular = "CH", .count = 48, .controls = gen::kPm5dCh, .controlCount = std::size (gen::kPm5dCh) },
    { .plural = "Stereo inputs", .singular = "ST IN", .count = 4, .controls = gen::kPm5dStIn, .controlCount = std::size (gen::kPm5dStIn) },
    { .plural = "FX returns", .singular = "FX RTN", .count = 4, .controls = gen::kPm5dFxRtn, .controlCount = std::size (gen::kPm5dFxRtn) },
    { .plural = "Mixes", .singular = "MIX", .count = 24, .controls = gen::kPm5dMix, .controlCount = std::size (gen::kPm5dMix) },
    { .plural = "Matrices", .singular = "MATRIX", .count = 8, .controls = gen::kPm5dMatrix, .controlCount = std::size (gen::kPm5dMatrix) },
    { .plural = "STEREO A", .singular = "STEREO A", .count = 1, .controls = gen::kPm5dStereoA, .controlCount = std::size (gen::kPm5dStereoA), .single = true },
    { .plural = "STEREO B", .singular = "STEREO B", .count = 1, .controls = gen::kPm5dStereoB, .controlCount = std::size (gen::kPm5dStereoB), .single = true },
    { .plural = "DCAs", .singular = "DCA", .count = 8, .controls = gen::kPm5dDca, .controlCount = std::size (gen::kPm5dDca) },
};
static_assert (isComplete (kPm5dStrips));

} // namespace gen

namespace detail
{

// These rows describe plain MIDI messages rather than strips of a particular console. Both counts
// are 128 because MIDI control and program numbers have seven bits. CCs set numberBase to 0, so
// they are shown as 0 to 127, the numbers MIDI itself uses. Programs leave the base at its
// default, so the two rows are not numbered alike.
constexpr Strip kCcStrips[] {
    { .plural = "CCs", .singular = "CC", .count = 128, .controls = detail::kCcValue, .controlCount = std::size (detail::kCcValue), .numberBase = 0 },
    { .plural = "Programs", .singular = "Program", .count = 128, .controls = detail::kProgramValue, .controlCount = std::size (detail::kProgramValue),
      .hint = "On an X32, M32 or X Air, leave both banks at None. There, CC 0 on channel 1 is Ch 1's fader." },
};
// The hint concerns the bank numbers that can go with a program change. MIDI sends the bank as
// control changes, with CC 0 for the upper part, so on a desk that uses CC 0 on channel 1 for a
// fader, choosing a bank would also move Ch 1. Leaving the banks at None avoids those messages.
// The text belongs to the Programs row alone; the CCs row has no hint.
static_assert (isComplete (kCcStrips));

} // namespace detail

// clang-format on

} // namespace vlm::desks
