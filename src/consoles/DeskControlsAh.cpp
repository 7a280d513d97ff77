// Control lists of the Allen & Heath consoles that follow the generic rule (dLive, Avantis,
// GLD, iLive, AHM): their wire numbers come from the strip's `first`.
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

// ah-dlive: Inputs
constexpr Control kDliveInput[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mono aux", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 62, .targetName = "Mono aux", .targetChannelOffset = 2 },
    { .name = "Send to stereo aux", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 31, .targetName = "Stereo aux", .targetChannelOffset = 2, .targetFirst = 64 },
    { .name = "Send to mono FX send", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 16, .targetName = "Mono FX send", .targetChannelOffset = 4 },
    { .name = "Send to stereo FX send", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 16, .targetName = "Stereo FX send", .targetChannelOffset = 4, .targetFirst = 16 },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 24, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 24 },
    { .name = "Assign to mono group", .scale = Scale::onOff, .kind = kindByte (M::groupAssign), .targetCount = 62, .targetName = "Mono group", .targetChannelOffset = 1 },
    { .name = "Assign to stereo group", .scale = Scale::onOff, .kind = kindByte (M::groupAssign), .targetCount = 31, .targetName = "Stereo group", .targetChannelOffset = 1, .targetFirst = 64 },
    { .name = "Assign to mono aux", .scale = Scale::onOff, .kind = kindByte (M::groupAssign), .targetCount = 62, .targetName = "Mono aux", .targetChannelOffset = 2 },
    { .name = "Assign to stereo aux", .scale = Scale::onOff, .kind = kindByte (M::groupAssign), .targetCount = 31, .targetName = "Stereo aux", .targetChannelOffset = 2, .targetFirst = 64 },
    { .name = "Main assign", .param = 24, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "HPF frequency", .param = 48, .scale = Scale::hpf, .kind = kindByte (M::nrpn) },
    { .name = "HPF on", .param = 49, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 gain", .param = 29, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 frequency", .param = 27, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 width", .param = 28, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 type", .param = 26, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 gain", .param = 33, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 frequency", .param = 31, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 width", .param = 32, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 gain", .param = 37, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 frequency", .param = 35, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 width", .param = 36, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 gain", .param = 41, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 frequency", .param = 39, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 width", .param = 40, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 type", .param = 38, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// PEQ band n takes its numbers from 26 + 4 * (n - 1), plus 0 for type, 1 for frequency, 2 for
// width and 3 for gain: band 3's frequency is 26 + 8 + 1 = 35. Bands 2 and 3 have no type row, so
// 30 and 34 do not appear. The aux rows come twice, as sendLevel and as groupAssign, with the same
// target numbers, so change them together. The check reads only names and scales; a mistyped param
// or target count still compiles.
static_assert (isComplete (kDliveInput));

// ah-dlive: Mono groups, Stereo groups, Mono auxes, Stereo auxes, Mains
constexpr Control kDliveMix[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mono matrix", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 62, .targetName = "Mono matrix", .targetChannelOffset = 3 },
    { .name = "Send to stereo matrix", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 31, .targetName = "Stereo matrix", .targetChannelOffset = 3, .targetFirst = 64 },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 24, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 24 },
    { .name = "PEQ band 1 gain", .param = 29, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 frequency", .param = 27, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 width", .param = 28, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 type", .param = 26, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 gain", .param = 33, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 frequency", .param = 31, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 width", .param = 32, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 gain", .param = 37, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 frequency", .param = 35, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 width", .param = 36, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 gain", .param = 41, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 frequency", .param = 39, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 width", .param = 40, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 type", .param = 38, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Five kinds of strip share these rows, so a row added for one shows up on all of them. Mono and
// stereo matrices have the same targetChannelOffset and are kept apart by targetFirst: the stereo
// run begins at 64, beyond the 62 mono ones. Mute groups likewise share param 64 with the DCAs and
// begin at 24, right after the 24 DCAs.
static_assert (isComplete (kDliveMix));

// ah-dlive: Mono matrices, Stereo matrices
constexpr Control kDliveMatrix[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 24, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 24 },
    { .name = "PEQ band 1 gain", .param = 29, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 frequency", .param = 27, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 width", .param = 28, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 type", .param = 26, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 gain", .param = 33, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 frequency", .param = 31, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 width", .param = 32, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 gain", .param = 37, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 frequency", .param = 35, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 width", .param = 36, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 gain", .param = 41, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 frequency", .param = 39, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 width", .param = 40, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 type", .param = 38, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// These are the rows of kDliveMix without its two matrix sends, 21 - 2 = 19. The fourteen PEQ rows
// are written out again in each list that has them, so a change to one of their numbers must also
// be made in kDliveInput, kDliveMix and kDliveFxReturn.
static_assert (isComplete (kDliveMatrix));

// ah-dlive: Mono FX sends, Stereo FX sends
constexpr Control kDliveFxSend[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 24, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 24 },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Five rows remain when the fourteen PEQ rows of kDliveMatrix are taken away. How many FX sends
// can be reached is not set here but in the send rows of kDliveInput and kDliveFxReturn: 16 mono
// ones, then 16 stereo ones from targetFirst 16.
static_assert (isComplete (kDliveFxSend));

// ah-dlive: FX returns
constexpr Control kDliveFxReturn[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mono aux", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 62, .targetName = "Mono aux", .targetChannelOffset = 2 },
    { .name = "Send to stereo aux", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 31, .targetName = "Stereo aux", .targetChannelOffset = 2, .targetFirst = 64 },
    { .name = "Send to mono FX send", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 16, .targetName = "Mono FX send", .targetChannelOffset = 4 },
    { .name = "Send to stereo FX send", .scale = Scale::dlive, .kind = kindByte (M::sendLevel), .targetCount = 16, .targetName = "Stereo FX send", .targetChannelOffset = 4, .targetFirst = 16 },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 24, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 24 },
    { .name = "PEQ band 1 gain", .param = 29, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 frequency", .param = 27, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 width", .param = 28, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 1 type", .param = 26, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 gain", .param = 33, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 frequency", .param = 31, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 2 width", .param = 32, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 gain", .param = 37, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 frequency", .param = 35, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 3 width", .param = 36, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 gain", .param = 41, .scale = Scale::gain, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 frequency", .param = 39, .scale = Scale::frequency, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 width", .param = 40, .scale = Scale::width, .kind = kindByte (M::nrpn) },
    { .name = "PEQ band 4 type", .param = 38, .scale = Scale::type, .kind = kindByte (M::nrpn) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Seven rows of kDliveInput are absent: the four assigns to groups and auxes, the main assign and
// the two HPF rows, so 30 - 7 = 23. The sends that remain repeat that list's target numbers, and a
// changed aux or FX send count has to be entered in both.
static_assert (isComplete (kDliveFxReturn));

// ah-dlive: DCAs
constexpr Control kDliveDcaStrip[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Only the fader needs a param, 23, because nrpn rows are told apart by that number. Mute and
// Color each have a kind of their own. There are no assign rows, as DCAs are what the dcaAssign
// rows of other lists point at.
static_assert (isComplete (kDliveDcaStrip));

// ah-dlive: Mute groups; ah-avantis: Mute groups
constexpr Control kMuteOnly[] {
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
};
// Two consoles can share this list because it holds no level row; the level scale is what
// separates kDliveFaderMute from kFaderMute. Adding a fader here would mean splitting it in the
// same way.
static_assert (isComplete (kMuteOnly));

// ah-dlive: UFX sends, UFX returns
constexpr Control kDliveFaderMute[] {
    { .name = "Fader", .param = 23, .scale = Scale::dlive, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
};
// The fader has the same number, 23, as in kFaderMute, and only the scale differs. The check
// accepts both scales, so picking the wrong one of the two lists is not caught at compile time.
static_assert (isComplete (kDliveFaderMute));

// ah-dlive: MixRack sockets, DX 1/2 sockets, DX 3/4 sockets
constexpr Control kDliveSocket[] {
    { .name = "Preamp gain", .scale = Scale::dliveGain, .kind = kindByte (M::socketGain) },
    { .name = "Pad", .scale = Scale::onOff, .kind = kindByte (M::pad) },
    { .name = "48V", .scale = Scale::onOff, .kind = kindByte (M::phantom48V) },
};
// With no params and no targets, kind is what tells these rows apart on the wire. Pad and 48V are
// alike in all but name and kind, so a row copied without changing its kind would control the
// wrong switch and still pass the check.
static_assert (isComplete (kDliveSocket));

// ah-dlive: Scenes; ah-avantis: Scenes; ah-gld: Scenes; ah-ilive: Scenes; ah-ahm: Presets
constexpr Control kScenes[] {
    { .name = "Recall", .scale = Scale::trigger, .kind = kindByte (M::sceneRecall) },
};
// Five lists of scenes or presets use this one row. A recall that needs its own param belongs in a
// separate list, as with kCues, since a param added here would reach all five.
static_assert (isComplete (kScenes));

// ah-dlive: Cue list
constexpr Control kCues[] {
    { .name = "Recall", .param = 1, .scale = Scale::trigger, .kind = kindByte (M::sceneRecall) },
};
// Differs from kScenes only by param 1. Without it a cue recall would be the same row as a scene
// recall, and the check would still pass.
static_assert (isComplete (kCues));

// ah-avantis: Inputs
constexpr Control kAvantisInput[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mono aux", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 54, .targetName = "Mono aux", .targetChannelOffset = 2 },
    { .name = "Send to stereo aux", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 27, .targetName = "Stereo aux", .targetChannelOffset = 2, .targetFirst = 64 },
    { .name = "Send to mono FX send", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 12, .targetName = "Mono FX send", .targetChannelOffset = 4 },
    { .name = "Send to stereo FX send", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 12, .targetName = "Stereo FX send", .targetChannelOffset = 4, .targetFirst = 16 },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 16 },
    { .name = "Main assign", .param = 24, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Twenty of kDliveInput's thirty rows are absent: four assigns to groups and auxes, two HPF rows
// and fourteen PEQ rows. The stereo runs still begin at 64 and 16 although there are only 54 mono
// auxes and 12 mono FX sends, so targetFirst cannot be worked out from the mono count. For mute
// groups it does match the count before it, 16 DCAs.
static_assert (isComplete (kAvantisInput));

// ah-avantis: Mono groups, Stereo groups, Mono auxes, Stereo auxes, Mains
constexpr Control kAvantisMix[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mono matrix", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 54, .targetName = "Mono matrix", .targetChannelOffset = 3 },
    { .name = "Send to stereo matrix", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 27, .targetName = "Stereo matrix", .targetChannelOffset = 3, .targetFirst = 64 },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 16 },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// The seven rows are those of kDliveMix without the PEQ, on Scale::level and with smaller target
// counts. Both matrix rows use targetChannelOffset 3, so if the stereo row lost its targetFirst,
// the two would start at the same target.
static_assert (isComplete (kAvantisMix));

// ah-avantis: Mono matrices, Stereo matrices, Mono FX sends, Stereo FX sends
constexpr Control kAvantisMatrix[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 16 },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// One list serves matrices and FX sends here, where kDliveMatrix and kDliveFxSend are separate
// because only the first has PEQ rows. A row meant for matrices alone would call for the same
// split, or the FX sends would get it too.
static_assert (isComplete (kAvantisMatrix));

// ah-avantis: FX returns
constexpr Control kAvantisFxReturn[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mono aux", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 54, .targetName = "Mono aux", .targetChannelOffset = 2 },
    { .name = "Send to stereo aux", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 27, .targetName = "Stereo aux", .targetChannelOffset = 2, .targetFirst = 64 },
    { .name = "Send to mono FX send", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 12, .targetName = "Mono FX send", .targetChannelOffset = 4 },
    { .name = "Send to stereo FX send", .scale = Scale::level, .kind = kindByte (M::sendLevel), .targetCount = 12, .targetName = "Stereo FX send", .targetChannelOffset = 4, .targetFirst = 16 },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Assign to mute group", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 8, .targetName = "Mute group", .targetFirst = 16 },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// This is kAvantisInput without the main assign, nine rows instead of ten. The DCA count of 16 is
// repeated in four lists, and the mute group row beside it starts at that same number, so look at
// both rows in each list when the count changes.
static_assert (isComplete (kAvantisFxReturn));

// ah-avantis: DCAs; ah-gld: DCAs; ah-ilive: DCAs
constexpr Control kDcaStrip[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Three consoles share these rows, all with the fader on Scale::level. kDliveDcaStrip exists
// beside it only because its fader needs Scale::dlive, so a change to the mute or color row
// probably concerns both lists.
static_assert (isComplete (kDcaStrip));

// ah-avantis: UFX sends, UFX returns
constexpr Control kFaderMute[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
};
// The same two rows open kDcaStrip, but an array's length is part of its type, so leaving out
// Color takes a list of its own rather than a shorter use of that one.
static_assert (isComplete (kFaderMute));

// ah-gld: Inputs
constexpr Control kGldInput[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mix bus", .param = 32, .scale = Scale::level, .kind = kindByte (M::nrpn), .targetCount = 30, .targetName = "Mix bus" },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Main mix assign", .param = 24, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "Mix select", .scale = Scale::onOff, .kind = kindByte (M::mixSelect) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// The bus send is an nrpn row with a param, 32, and 30 targets, unlike the sends in the lists
// above, which use sendLevel with a targetChannelOffset and no param. Param 64 serves only the 16
// DCAs here, with no mute group row after them. Preamp gain is found in kGldSocket instead.
static_assert (isComplete (kGldInput));

// ah-gld: Mixes, FX sends; ah-ilive: Mixes, FX sends
constexpr Control kGldMix[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Mix select", .scale = Scale::onOff, .kind = kindByte (M::mixSelect) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// Four kinds of strip on two consoles use these rows. The send and the main mix assign of
// kGldInput are left out, 7 - 2 = 5, while Mix select stays; like Mute it has no param and is
// known by its kind.
static_assert (isComplete (kGldMix));

// ah-gld: FX returns; ah-ilive: FX returns
constexpr Control kGldFxReturn[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to mix bus", .param = 32, .scale = Scale::level, .kind = kindByte (M::nrpn), .targetCount = 30, .targetName = "Mix bus" },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Mix select", .scale = Scale::onOff, .kind = kindByte (M::mixSelect) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// These are the rows of kGldInput without the main mix assign. The second console that uses this
// list has its inputs in kIliveInput, so the bus send, param 32 with 30 targets, has to agree
// across all three lists.
static_assert (isComplete (kGldFxReturn));

// ah-gld: dSNAKE sockets, Expander sockets 1 to 8, Expander sockets 9 to 16, Surface expander sockets, Surface inputs; ah-ilive: MixRack sockets, Surface sockets
constexpr Control kGldSocket[] {
    { .name = "Preamp gain", .scale = Scale::preamp, .kind = kindByte (M::socketGain) },
    { .name = "Pad", .scale = Scale::onOff, .kind = kindByte (M::pad) },
    { .name = "48V", .scale = Scale::onOff, .kind = kindByte (M::phantom48V) },
};
// Seven kinds of socket on two consoles share these rows, which say what a socket can do and not
// which socket is meant. The gain is on Scale::preamp, as in kIliveInput, but is sent as
// socketGain rather than as an nrpn row, so the two gain rows cannot be exchanged.
static_assert (isComplete (kGldSocket));

// ah-ilive: Inputs
constexpr Control kIliveInput[] {
    { .name = "Fader", .param = 23, .scale = Scale::level, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Preamp gain", .param = 25, .scale = Scale::preamp, .kind = kindByte (M::nrpn) },
    { .name = "Send to mix bus", .param = 32, .scale = Scale::level, .kind = kindByte (M::nrpn), .targetCount = 30, .targetName = "Mix bus" },
    { .name = "Assign to DCA", .param = 64, .scale = Scale::onOff, .kind = kindByte (M::dcaAssign), .targetCount = 16, .targetName = "DCA" },
    { .name = "Main mix assign", .param = 24, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "Mix select", .scale = Scale::onOff, .kind = kindByte (M::mixSelect) },
    { .name = "Color", .scale = Scale::color, .kind = kindByte (M::color) },
};
// One row more than kGldInput: the preamp gain is part of the input strip here, as nrpn 25. The
// nrpn rows use 23, 24, 25 and 32; since they share a kind, two rows with the same param would
// address the same control.
static_assert (isComplete (kIliveInput));

// ah-ahm: Inputs
constexpr Control kAhmInput[] {
    { .name = "Level", .param = 23, .scale = Scale::ahm, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Trim", .param = 24, .scale = Scale::trim, .kind = kindByte (M::nrpn) },
    { .name = "Preamp gain", .param = 25, .scale = Scale::ahmGain, .kind = kindByte (M::nrpn) },
    { .name = "Pad", .param = 26, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "Phantom power", .param = 27, .scale = Scale::onOff, .kind = kindByte (M::nrpn) },
    { .name = "Send to zone", .scale = Scale::ahm, .kind = kindByte (M::ahmSendLevel), .targetCount = 64, .targetName = "Zone", .targetChannelOffset = 1 },
    { .name = "Mute send to zone", .scale = Scale::onOff, .kind = kindByte (M::ahmSendMute), .targetCount = 64, .targetName = "Zone", .targetChannelOffset = 1 },
};
// A param has its meaning only within its own list: 24 is Trim here and the main mix assign in
// kGldInput, while 26 and 27 are Pad and Phantom power here and belong to PEQ band 1 in
// kDliveInput. The two zone rows reach the same 64 targets and differ in kind and scale, so their
// target numbers should change together.
static_assert (isComplete (kAhmInput));

// ah-ahm: Zones
constexpr Control kAhmZone[] {
    { .name = "Level", .param = 23, .scale = Scale::ahm, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
    { .name = "Send to zone", .scale = Scale::ahm, .kind = kindByte (M::ahmSendLevel), .targetCount = 64, .targetName = "Zone", .targetChannelOffset = 1 },
    { .name = "Mute send to zone", .scale = Scale::onOff, .kind = kindByte (M::ahmSendMute), .targetCount = 64, .targetName = "Zone", .targetChannelOffset = 1 },
    { .name = "Source", .scale = Scale::source, .kind = kindByte (M::ahmZoneSource) },
};
// A zone is a strip here and also a target of the send rows, which repeat those of kAhmInput with
// 64 targets and targetChannelOffset 1. A change in the number of zones therefore touches two rows
// in each of the two lists.
static_assert (isComplete (kAhmZone));

// ah-ahm: Control groups
constexpr Control kAhmGroup[] {
    { .name = "Level", .param = 23, .scale = Scale::ahm, .kind = kindByte (M::nrpn) },
    { .name = "Mute", .scale = Scale::onOff, .kind = kindByte (M::mute) },
};
// Number and kinds are those of kFaderMute, but the level is on Scale::ahm, so that list cannot
// stand in for this one. These are also the first two rows of kAhmZone, without its sends and
// source.
static_assert (isComplete (kAhmGroup));

// ah-ahm: Rooms
constexpr Control kAhmRoom[] {
    { .name = "Source", .scale = Scale::source, .kind = kindByte (M::ahmRoomSource) },
    { .name = "Divider with room", .scale = Scale::onOff, .kind = kindByte (M::ahmDivider), .targetCount = 16, .targetName = "Room" },
};
// Source has the same name and scale as in kAhmZone but a different kind, ahmRoomSource, so a row
// copied from there needs its kind changed. The divider row covers 16 rooms as targets and, unlike
// the zone sends, sets no targetChannelOffset.
static_assert (isComplete (kAhmRoom));

// ah-ahm: Track IDs
constexpr Control kAhmTrack[] {
    { .name = "Play on mono 1", .scale = Scale::trigger, .kind = kindByte (M::ahmPlayback) },
    { .name = "Play on mono 2", .param = 1, .scale = Scale::trigger, .kind = kindByte (M::ahmPlayback) },
    { .name = "Play in stereo", .param = 2, .scale = Scale::trigger, .kind = kindByte (M::ahmPlayback) },
};
// Kind and scale are equal in all three rows, so param alone picks the output: 1 for mono 2, 2 for
// stereo, and the member's default for mono 1. That default must therefore stay different from 1
// and 2.
static_assert (isComplete (kAhmTrack));

// clang-format on

} // namespace vlm::desks
