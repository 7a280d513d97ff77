#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vlm::desks::detail
{

/** Range ends of typed values carry this tolerance: −15 means −15.000000001. */
inline constexpr double kTolerance = 1e-9;

/** The text without ASCII white space at either end. */
std::string_view trimmed (std::string_view s) noexcept;

/** Typed text lower-cased (ASCII), with the minus sign U+2212 as '-', trimmed. */
std::string normalised (std::string_view typed);

/** "off", "-inf", "inf", "-∞" or "∞" (normalised), each meaning off. */
bool isOffWord (std::string_view s) noexcept;

/** A number read from the start of a text, and the rest of the text, trimmed, as its unit. */
struct Number
{
    double x = 0.0;
    std::string_view unit;
};

/** A finite decimal number at the start of the text (optional sign, digits, point, exponent),
    the same on every locale; empty when the text does not start with one. The unit views the
    text passed in. */
std::optional<Number> readNumber (std::string_view s) noexcept;

/** A decibel unit: none at all, or "db". */
bool isDbUnit (std::string_view unit) noexcept;

/** Whether x lies from low to high, each end widened by the tolerance. */
bool within (double x, double low, double high) noexcept;

bool isWhole (double x) noexcept;

} // namespace vlm::desks::detail
