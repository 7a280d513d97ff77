/*
 * Declares the constant control lists and the compile-time test that their definitions run on
 * themselves. Code that includes it gets each array with its length as part of the type, without
 * seeing the rows. A file that defines a list must include this first: a constexpr array at
 * namespace scope would otherwise be visible only in its own file, and a definition written with
 * empty brackets takes its length from the declaration here. The definition is then followed by a
 * static_assert on isComplete.
 */
#pragma once

// The control lists of the console table, one array per kind of strip. Their sizes are part of
// the declarations, and each definition checks it filled every row, so that a list with a missing
// or extra row does not compile.

#include "consoles/DeskTable.h"

#include <cstddef>

namespace vlm::desks
{

/** True when every row of a list is filled in: a definition with fewer rows than its declared
    size would leave empty rows at the end. */
template <std::size_t N> consteval bool isComplete (const Control (&rows)[N])
{
    // The array comes in by reference, so N is deduced and the loop covers the declared length,
    // not just the rows written out. A row nobody wrote shows up by its missing name. The scale
    // test relies on dlive being the highest value allowed: a scale added after it in the enum is
    // rejected until this line is changed.
    for (const auto& row : rows)
        if (row.name == nullptr || row.scale > Scale::dlive)
            return false;

    return true;
}

// To add a row, change the length here and the definition together. A 31st row against a length of
// 30 is one initialiser too many; a length of 31 with 30 rows leaves an empty one, which
// isComplete finds.
extern const Control kDliveInput[30];
extern const Control kDliveMix[21];
extern const Control kDliveMatrix[19];
extern const Control kDliveFxSend[5];
extern const Control kDliveFxReturn[23];
extern const Control kDliveDcaStrip[3];
extern const Control kMuteOnly[1];
// Same length as kFaderMute but with a different fader scale, so swapping the two compiles without
// a word.
extern const Control kDliveFaderMute[2];
extern const Control kDliveSocket[3];
extern const Control kScenes[1];
extern const Control kCues[1];
extern const Control kAvantisInput[10];
extern const Control kAvantisMix[7];
extern const Control kAvantisMatrix[5];
extern const Control kAvantisFxReturn[9];
extern const Control kDcaStrip[3];
extern const Control kFaderMute[2];
extern const Control kGldInput[7];
extern const Control kGldMix[5];
extern const Control kGldFxReturn[6];
extern const Control kGldSocket[3];
extern const Control kIliveInput[8];
extern const Control kAhmInput[8];
extern const Control kAhmZone[5];
extern const Control kAhmGroup[2];
extern const Control kAhmRoom[2];
extern const Control kAhmTrack[3];

namespace gen
{

// These lists must be defined inside namespace gen. A definition placed one level up would be a
// separate array, and the one declared here would stay undefined at link time.
extern const Control kX32Ch[3];
extern const Control kX32AuxIn[3];
extern const Control kX32FxRtn[3];
extern const Control kX32Bus[3];
extern const Control kX32Mtx[2];
extern const Control kX32MainLr[3];
extern const Control kX32MainMC[2];
extern const Control kX32Dca[2];
extern const Control kX32MuteGroup[1];
extern const Control kXAirCh[3];
extern const Control kXAirAuxIn[3];
extern const Control kXAirFxRtn[3];
extern const Control kXAirBus[3];
extern const Control kXAirFxSend[2];
extern const Control kXAirMainLr[3];
extern const Control kWingCh[3];
extern const Control kWingAux[3];
extern const Control kWingBus[3];
extern const Control kWingMain[3];
extern const Control kWingMtx[3];
extern const Control kWingDca[2];
extern const Control kWingMuteGroup[1];
extern const Control kWingFx[2];
extern const Control kDdxChannel[2];
extern const Control kDdxMain[1];
extern const Control kDdxMaster[1];
extern const Control kM5000Ch[2];
extern const Control kM5000Aux[2];
extern const Control kM5000Mtx[2];
extern const Control kM5000Dca[2];
extern const Control kM5000Grp[2];
extern const Control kM5000Minus[2];
extern const Control kM5000Main[2];
extern const Control kM480Ch[2];
extern const Control kM480Rtn[2];
extern const Control kM480DcaGrp[2];
extern const Control kM480Mtx[2];
extern const Control kM480Aux[2];
extern const Control kM480Main[2];
extern const Control kM480MainC[2];
extern const Control kM400Ch[2];
extern const Control kM400DcaGrp[2];
extern const Control kM400Mtx[2];
extern const Control kM400Aux[2];
extern const Control kM400Main[2];
extern const Control kM400MainC[2];
extern const Control kM300Ch[2];
extern const Control kM300DcaGrp[2];
extern const Control kM300Mtx[2];
extern const Control kM300Aux[2];
extern const Control kM300Main[2];
extern const Control kM300MainC[2];
extern const Control kM200iCh[2];
extern const Control kM200iDcaGrp[2];
extern const Control kM200iMtx[2];
extern const Control kM200iAux[2];
extern const Control kM200iMain[2];
extern const Control kSqInput[10];
extern const Control kSqGroup[9];
extern const Control kSqFxReturn[10];
extern const Control kSqAux[6];
extern const Control kSqFxSend[3];
// The two matrix lists differ in length, 3 rows against 2, so an index that is valid in one may
// lie past the end of the other.
extern const Control kSqMatrixFrom1[3];
extern const Control kSqMatrixFrom4[2];
extern const Control kSqLr[6];
extern const Control kSqDca[2];
extern const Control kSqMuteGroup[1];
extern const Control kSqPlusInput[10];
extern const Control kSqPlusGroup[9];
extern const Control kSqPlusFxReturn[10];
extern const Control kSqPlusAux[6];
// One row shorter than kSqFxSend, though the lists around it match their kSq partners in length;
// take the length from the array in use, not from its partner.
extern const Control kSqPlusFxSend[2];
extern const Control kSqPlusMatrixFrom1[3];
extern const Control kSqPlusMatrixFrom4[2];
extern const Control kSqPlusLr[6];
extern const Control kSqPlusDca[2];
extern const Control kSqPlusMuteGroup[1];
extern const Control kQu567Input[8];
extern const Control kQu567St1[8];
extern const Control kQu567St2[8];
extern const Control kQu567Usb[8];
extern const Control kQu567Group[5];
extern const Control kQu567FxReturn[9];
extern const Control kQu567Mix[6];
extern const Control kQu567FxSend[2];
extern const Control kQu567Matrix[2];
extern const Control kQu567Lr[6];
extern const Control kQu567Dca[2];
extern const Control kQu567MuteGroup[1];
extern const Control kCqInput[8];
extern const Control kCqSt1[8];
extern const Control kCqSt2[8];
extern const Control kCqUsb[8];
extern const Control kCqBt[8];
extern const Control kCqFx[8];
extern const Control kCqOut[2];
extern const Control kCqMainLr[2];
extern const Control kCqDca[2];
extern const Control kCqMuteGroup[1];
extern const Control kClCh[7];
extern const Control kClStIn[4];
extern const Control kClMix[3];
extern const Control kClMatrix[2];
extern const Control kClStereo[3];
extern const Control kClMono[3];
extern const Control kClDca[2];
extern const Control kClMuteGroup[1];
extern const Control kQlCh[7];
extern const Control kQlStInFrom1[4];
extern const Control kQlStInFrom5[2];
extern const Control kQlMix[3];
extern const Control kQlMatrix[2];
extern const Control kQlStereo[3];
extern const Control kQlMono[3];
extern const Control kQlDca[2];
extern const Control kQlMuteGroup[1];
extern const Control kLs9Ch[4];
extern const Control kLs9StIn[4];
extern const Control kLs9Mix[3];
extern const Control kLs9Matrix[2];
extern const Control kLs9Stereo[3];
extern const Control kLs9MonoC[3];
extern const Control kM7clCh[5];
extern const Control kM7clStIn[5];
extern const Control kM7clMix[3];
extern const Control kM7clMatrix[2];
extern const Control kM7clStereo[3];
extern const Control kM7clMonoC[3];
extern const Control kM7clDca[2];
extern const Control kPm5dCh[4];
extern const Control kPm5dStIn[4];
extern const Control kPm5dFxRtn[4];
extern const Control kPm5dMix[3];
extern const Control kPm5dMatrix[2];
extern const Control kPm5dStereoA[3];
extern const Control kPm5dStereoB[3];
extern const Control kPm5dDca[2];
// The longest list declared here. Code that copies rows into a fixed buffer would need room for at
// least 39.
extern const Control kQuInput[39];
extern const Control kQuSt[31];
extern const Control kQuFxReturn[2];
extern const Control kQuFxSend[2];
extern const Control kQuMix[2];
extern const Control kQuMix56[2];
extern const Control kQuMix78[2];
extern const Control kQuMix910[2];
extern const Control kQuGroup12[2];
extern const Control kQuGroup34[2];
extern const Control kQuGroup56[2];
extern const Control kQuGroup78[2];
extern const Control kQuMatrix12[2];
extern const Control kQuMatrix34[2];
extern const Control kQuLr[2];
extern const Control kQuDca[2];

} // namespace gen

namespace detail
{

// One-row lists are still arrays, so code that walks the longer lists can walk these in the same
// way.
extern const Control kCcValue[1];
extern const Control kProgramValue[1];

} // namespace detail

} // namespace vlm::desks
