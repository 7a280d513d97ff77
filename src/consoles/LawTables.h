#pragma once

#include "consoles/DeskTable.h"

#include <array>
#include <cstdint>
#include <span>

namespace vlm::desks
{

/** One labelled grid tick of a value law: a slot value (may be fractional), its label in the
    console's units (UTF-8, negative levels with U+2212) and whether it is drawn stronger. */
struct Tick
{
    double value = 0.0;
    const char* label = "";
    bool major = false;
};

/** The one-sentence description of a law shown by the console picker; a law above 28 reads
    as onOff. */
const char* lawSentence (Scale law) noexcept;

/** The example that follows "type one " when typed text is refused under a law. */
const char* typedExample (Scale law) noexcept;

/** The labelled ticks of a law, top to bottom; raw and any law above 28 give onOff's. */
std::span<const Tick> ticksOf (Scale law) noexcept;

namespace detail
{

/** A point of a published fader table: a wire value and its level in dB. */
struct LevelPoint
{
    int32_t value;
    double dB;
};

/** dB of each value of the Roland law; entry 0 (off) is −1000 and never shown. */
extern const std::array<double, 128> kRolandLevels;

/** The CQ's published fader table: 14-bit values and their levels, rising. */
extern const std::array<LevelPoint, 59> kCqLevels;

/** The AHM's and the Qu's level tables: slot values 0..127 and their levels, rising. */
extern const std::array<LevelPoint, 13> kAhmLevels;
extern const std::array<LevelPoint, 12> kQuLevels;

/** Bandwidths of the width law from value 0 to 24, as shown, in octaves. */
extern const std::array<const char*, 25> kWidths;

/** The EQ types of the type law and the colours of the color law. */
extern const std::array<const char*, 5> kTypes;
extern const std::array<const char*, 8> kColors;

/** EQ-type names that typed text may use, with their type. */
struct NamedType
{
    const char* text;
    int32_t type;
};

extern const std::array<NamedType, 9> kTypeNames;

} // namespace detail

} // namespace vlm::desks
