/*
 * Brings typed text to one lower-case form and takes it apart into a leading number and a unit.
 * Text goes through normalised first, because the word and unit tests compare lower-case bytes
 * exactly.
 */
#include "consoles/TypedText.h"
#include "model/AsciiText.h"

#include <cmath>

namespace vlm::desks::detail
{

std::string_view trimmed (std::string_view s) noexcept
{
    return ascii::trim (s);
}

std::string normalised (std::string_view typed)
{
    std::string out;
    out.reserve (typed.size());

    for (std::size_t i = 0; i < typed.size(); ++i)
    {
        // The sign is three UTF-8 bytes: two are skipped here and one by the loop. Near the end,
        // compare sees a shorter piece, which cannot match.
        if (typed.compare (i, 3, "\xE2\x88\x92") == 0)
        {
            out += '-';
            i += 2;
            continue;
        }

        const char c = typed[i];
        out += (c >= 'A' && c <= 'Z') ? static_cast<char> (c - 'A' + 'a') : c;
    }

    return std::string (trimmed (out));
}

bool isOffWord (std::string_view s) noexcept
{
    return s == "off" || s == "-inf" || s == "inf" || s == "-\xE2\x88\x9E" || s == "\xE2\x88\x9E";
}

std::optional<Number> readNumber (std::string_view s) noexcept
{
    const auto number = ascii::leadingDecimal (s);

    if (! number)
        return {};

    return Number { number->value, trimmed (number->rest) };
}

bool isDbUnit (std::string_view unit) noexcept
{
    return unit.empty() || unit == "db";
}

bool within (double x, double low, double high) noexcept
{
    return x >= low - kTolerance && x <= high + kTolerance;
}

bool isWhole (double x) noexcept
{
    return x == std::floor (x);
}

} // namespace vlm::desks::detail
