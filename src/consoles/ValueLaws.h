#pragma once

#include "consoles/LawTables.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm::desks
{

/** The console's text for a slot value 0..127 (fractional values are rounded, except on the
    14-bit laws 21 to 24, which map the value itself to 14 bits). UTF-8; negative levels use
    U+2212, off reads as minus infinity. Independent of the locale; any thread. */
std::string valueText (Scale law, double value);

/** The slot value 0..127 that typed text means under a law, or empty when it means nothing
    there or is out of range. Letter case, the minus sign U+2212 or '-', and surrounding white
    space do not matter. Whatever valueText shows reads back to a value showing the same text.
    Independent of the locale; any thread. */
std::optional<double> valueFromText (Scale law, std::string_view typed);

namespace detail
{

/** "0 dB" within 0.05 of zero, else the level with one decimal (".0" dropped), a sign ('+' or
    U+2212) and " dB". */
std::string decibels (double dB);

/** A frequency kept to three significant digits: "20.0 Hz", "250 Hz", "1.00 kHz", "20.0 kHz". */
std::string shownHertz (double hertz);

/** The roundest number at or above low and below high (steps 10, 5, 1, 0.5, 0.1, 0.01), or low. */
double roundestIn (double low, double high) noexcept;

/** Levels of the AHM and Qu tables between their points, and the inverse maps. */
double ahmDecibels (double value) noexcept;
double quDecibels (double value) noexcept;
double ahmValue (double dB) noexcept;
double quValue (double dB) noexcept;

/** The CQ's 14-bit word for a level, between the table's points. */
double cqLevelOf (double dB) noexcept;

/** The Yamaha fader step 1..1023 nearest a level, and the level of a step. */
int yamahaStep (double dB) noexcept;
double yamahaLevel (int step) noexcept;

/** The 14-bit word of a slot value (64 gives 8192, 127 gives 16383) and back (fractional). */
int word14 (double value) noexcept;
double valueOfWord14 (double word) noexcept;

/** The text of a 14-bit word under the laws ah14, cq, pan14 and yamaha. */
std::string text14 (Scale law, int word);

} // namespace detail

} // namespace vlm::desks
