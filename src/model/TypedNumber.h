#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/** The readers of numbers that a user types, shared by the parameters' texts and every number
    field of the editor. They saturate instead of wrapping: a number beyond a field's reach lands
    on the largest (or smallest) value the reader can hold, so the field's own limit then takes
    it, and a text that holds no number reads as none.

    Pure, no state, no lock, independent of the process locale; any thread but the audio thread
    (the decimal reader builds a small string). Time linear in the text. */
namespace vlm
{

/** The value of the run of decimal digits at the start of `digits`, held at 2^31 once it gets
    there (so it still tells "more than any int" from the largest int). */
int64_t saturatedDigits (std::string_view digits) noexcept;

/** The text's leading integer after ASCII white space, with an optional sign; 0 when there is
    none. Held at the int range instead of wrapping. */
int typedInteger (std::string_view text) noexcept;

/** The text's leading decimal number after ASCII white space: an optional sign, digits with at
    most one point ("," reads as "."), then an optional exponent. Nothing when no digit comes
    (so "nan", "inf", "-" and "" give nothing). Always finite: a number beyond a double's range
    gives the largest double of its sign, one too small for a double gives 0, however
    long the digits or the exponent ("1e4294967296" gives the largest double, never 1). */
std::optional<double> typedDecimal (std::string_view text);

} // namespace vlm
