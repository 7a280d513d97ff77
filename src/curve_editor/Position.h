#pragma once

#include <optional>
#include <string>
#include <string_view>

/** Positions on a slot's curve (x, 0..1 of the slot's length) as the curve editor shows and reads
    them: "bar beat sixteenth", each counted from 1, for musically timed slots, and seconds with
    an optional "s" for slots timed in seconds; and typed lane values.

    Numbers are read and written in the C form (a point for decimals) whatever locale the host
    has set: decimal only, no hexadecimal, no infinity or not-a-number. Texts of any length and
    content are safe; the parsers never throw and refuse with an empty optional. Pure; any
    thread; the results allocate. */
namespace vlm::position
{

/** A slot's musical frame, all in quarter notes. A sixteenth is always a quarter of a quarter. */
struct Musical
{
    double length = 0.0; ///< the slot's length
    double bar = 4.0;    ///< one bar
    double beat = 1.0;   ///< one beat
};

/** "bar beat sixteenth" of x: "1 1 1" at the start, "2 2 2.5" 1.375 quarters into bar 2 of 4/4. */
std::string format (double x, const Musical& musical);

/** Typed "bar beat sixteenth" ("2 3 1.5", or with points: "2.3.1"; missing fields count as 1)
    as x; nothing for a malformed text or a position past the slot's end. */
std::optional<double> parse (std::string_view text, const Musical& musical);

/** Typed seconds ("2.5", "2.5s", "2.5 S") as x; nothing for a malformed or negative text or one
    past the slot's length. */
std::optional<double> parseSeconds (std::string_view text, double seconds);

/** A typed lane value, held to 0..127; nothing for a malformed text. */
std::optional<double> parseValue (std::string_view text);

namespace detail
{
/** The number with exactly `decimals` digits after the point (0..20), then trailing zeros and a
    trailing point removed; "-0" becomes "0". At most 47 characters. */
std::string trimmed (double number, int decimals);

/** The text without spaces and tabs at either end. */
std::string_view withoutBlanks (std::string_view text) noexcept;

/** The whole text as a finite decimal number with an optional sign; nothing otherwise. */
std::optional<double> decimal (std::string_view text) noexcept;
} // namespace detail

} // namespace vlm::position
