#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

/** Character tests and trimming that recognise ASCII only, so that typed text is read the same
    whatever the process locale. Pure; any thread. */
namespace vlm::ascii
{

constexpr bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr char upper (char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? (char) (c - 'a' + 'A') : c;
}

/** The text without ASCII white space at either end. */
constexpr std::string_view trim (std::string_view s) noexcept
{
    while (! s.empty() && isSpace (s.front()))
        s.remove_prefix (1);

    while (! s.empty() && isSpace (s.back()))
        s.remove_suffix (1);

    return s;
}

/** A number read from the start of a text, and the text after it. */
struct LeadingDecimal
{
    double value = 0.0;
    std::string_view rest;
};

/** A finite decimal number at the start of the text: an optional sign, then digits or a point,
    an optional fraction and exponent, read in the C form whatever the process locale (no
    hexadecimal, no infinity, no not-a-number). Nothing when the text does not start with one or
    the number is beyond a double's range. `rest` views the text passed in. */
inline std::optional<LeadingDecimal> leadingDecimal (std::string_view s) noexcept
{
    bool negative = false;

    if (! s.empty() && (s.front() == '+' || s.front() == '-'))
    {
        negative = s.front() == '-';
        s.remove_prefix (1);
    }

    // Digits or a point must follow: this keeps out "inf", "nan" and a second sign.
    if (s.empty() || ! (isDigit (s.front()) || s.front() == '.'))
        return {};

    // std::from_chars reads the C form whatever the locale; the sign was taken above so that a
    // '+' is accepted too, and "0x1" stops at the x.
    double x = 0.0;
    const auto result = std::from_chars (s.data(), s.data() + s.size(), x, std::chars_format::general);

    if (result.ec != std::errc() || ! std::isfinite (x))
        return {};

    return LeadingDecimal { negative ? -x : x, s.substr (static_cast<std::size_t> (result.ptr - s.data())) };
}

} // namespace vlm::ascii
