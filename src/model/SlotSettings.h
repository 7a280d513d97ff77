#pragma once

#include "model/Fields.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** One slot's 16 fields read into a record, one member per field in `vlm::Field` order.
    Whole fields are rounded to the nearest integer (halves away from zero); the ones named below
    are also held to their ranges. A slot that stores a program change reads as message 31. */
struct SlotSettings
{
    bool enabled = false;
    int32_t triggerNote = 36;     // not clamped
    int32_t ccNumber = 21;        // not clamped; the program for a program change
    int32_t midiChannel = 1;      // not clamped
    double startValue = 0.0;      // a whole number
    double endValue = 127.0;      // a whole number
    int32_t timeMode = 2;         // 0 to 2
    double duration = 2.0;        // unrounded
    double tempo = 120.0;         // unrounded
    int32_t signature = 2;        // 0 to 692, index into the signature table
    uint8_t curve = 0;            // 0 to 4
    bool followsHostTempo = false;
    uint8_t message = 0;          // 0 to 30; 31 for a program change
    uint8_t beatUnit = 2;         // 0 to 5
    int32_t nrpnNumber = 0;       // 0 to 16383; the bank-select word for a program change
    int32_t startGrid = 0;        // 0 to 4

    bool operator== (const SlotSettings&) const = default;
};

/** What the curve editor needs to know to redraw a slot's shape. */
struct SlotShape
{
    uint8_t curve = 0;
    double startValue = 0.0;
    double endValue = 127.0;
    int32_t revision = 0; // the slot's drawing revision
};

/** The message kind under which a slot's settings report a stored program change. */
inline constexpr uint8_t kProgramChangeKind = 31;

/** A slot's 16 raw parameter values (plain units), as the processor caches them. */
using SlotFields = std::array<std::atomic<float>*, kNumFields>;

/** A slot's 16 raw values as read at one moment. */
using SlotValues = std::array<float, kNumFields>;

/** Rounds to the nearest integer, halves away from zero; a value that is not a number gives 0
    and huge values are held to the int32 range. */
int32_t roundedField (double value) noexcept;

/** The fields' values now, each read once (a missing field reads 0). Lock-free; any thread. */
SlotValues valuesOf (const SlotFields& fields) noexcept;

/** Fills start value, end value, curve, CC number, message and NRPN number from a slot's raw
    values, recognising a stored program change. Lock-free; any thread. */
void readShape (const SlotFields& fields, SlotSettings& settings) noexcept;

/** All 16 fields of a slot. Lock-free; any thread. A reader racing with a writer of the same
    slot may see a mix of old and new values; the writers' bracket exists for readers that care. */
SlotSettings readSlotSettings (const SlotFields& fields) noexcept;

/** The settings that `readSlotSettings` gives for fields holding `values`. Pure; any thread. */
SlotSettings settingsOfValues (const SlotValues& values) noexcept;

/** The slot's tempo as played: the host's tempo (quarter notes per minute) converted to the
    slot's beat unit when the slot follows the host and the host tempo lies strictly between 0 and
    10000; otherwise the slot's own tempo. */
double playedTempo (const SlotSettings& settings, double hostQuarterTempo) noexcept;

} // namespace vlm
