#include "consoles/TypedText.h"
#include "processor/AsciiText.h"

#include <charconv>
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
    bool negative = false;

    if (! s.empty() && (s.front() == '+' || s.front() == '-'))
    {
        negative = s.front() == '-';
        s.remove_prefix (1);
    }

    if (s.empty() || ! ((s.front() >= '0' && s.front() <= '9') || s.front() == '.'))
        return {};

    // std::from_chars reads the "C" form whatever the locale; the sign was taken above so that
    // a '+' is accepted too.
    double x = 0.0;
    const auto result = std::from_chars (s.data(), s.data() + s.size(), x, std::chars_format::general);

    if (result.ec != std::errc() || ! std::isfinite (x))
        return {};

    return Number { negative ? -x : x, trimmed (s.substr (static_cast<std::size_t> (result.ptr - s.data()))) };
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
