#pragma once

#include <string_view>

/** Character tests and trimming that recognise ASCII only, so that typed text is read the same
    whatever the process locale. Pure; any thread. */
namespace vlm::ascii
{

constexpr bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

constexpr char upper (char c) noexcept { return (c >= 'a' && c <= 'z') ? (char) (c - 'a' + 'A') : c; }

/** The text without ASCII white space at either end. */
constexpr std::string_view trim (std::string_view s) noexcept
{
    while (! s.empty() && isSpace (s.front()))
        s.remove_prefix (1);

    while (! s.empty() && isSpace (s.back()))
        s.remove_suffix (1);

    return s;
}

} // namespace vlm::ascii
