/*
 * Reads numbers from the start of a typed text and ignores what follows, so "12abc" gives 12.
 * saturatedDigits accumulates a run of digits, and typedInteger adds white space and sign handling
 * around it. typedDecimal copies the readable prefix into a plain string for std::from_chars and
 * uses saturatedDigits again for the exponent.
 */
#include "model/TypedNumber.h"

#include "model/AsciiText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace vlm
{
namespace
{
// One past the largest int is also the magnitude of the smallest int, so negating a held value in
// typedInteger lands exactly on that minimum.
constexpr int64_t kSaturation = (int64_t) std::numeric_limits<int>::max() + 1;

using ascii::isDigit;
using ascii::isSpace;

std::string_view afterSpace (std::string_view s) noexcept
{
    while (! s.empty() && isSpace (s.front()))
        s.remove_prefix (1);
    return s;
}
} // namespace

int64_t saturatedDigits (std::string_view digits) noexcept
{
    int64_t value = 0;

    for (auto c : digits)
    {
        if (! isDigit (c))
            break;

        // Capping after each digit keeps the next product near 2^31 * 10 at most, far inside
        // int64_t, however long the text is.
        value = std::min (value * 10 + (c - '0'), kSaturation);
    }

    return value;
}

int typedInteger (std::string_view text) noexcept
{
    auto s = afterSpace (text);
    bool negative = false;

    if (! s.empty() && (s.front() == '-' || s.front() == '+'))
    {
        negative = s.front() == '-';
        s.remove_prefix (1);
    }

    const auto value = saturatedDigits (s);
    return (int) std::clamp (negative ? -value : value, (int64_t) std::numeric_limits<int>::min(),
                             (int64_t) std::numeric_limits<int>::max());
}

std::optional<double> typedDecimal (std::string_view text)
{
    const auto s = afterSpace (text);
    size_t i = 0;
    std::string number;

    // A plus sign is consumed but not copied, because std::from_chars does not accept one.
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        if (s[i++] == '-')
            number += '-';

    // The decimal magnitude of the mantissa, to tell an overflow from an underflow below.
    int64_t magnitude = 0;
    bool seenPoint = false, seenDigit = false, seenNonZero = false;

    for (; i < s.size(); ++i)
    {
        const char c = s[i];

        if (isDigit (c))
        {
            seenDigit = true;
            seenNonZero = seenNonZero || c != '0';

            // Counts so that the mantissa equals 0.d... times ten to the magnitude, with d not
            // zero: "123" gives 3 and "0.001" gives -2.
            if (! seenPoint && seenNonZero)
                ++magnitude;
            else if (seenPoint && ! seenNonZero)
                --magnitude;
        }
        else if ((c == '.' || c == ',') && ! seenPoint)
        {
            seenPoint = true;
        }
        else
        {
            break;
        }

        number += c == ',' ? '.' : c;
    }

    if (! seenDigit)
        return std::nullopt;

    // An exponent without digits is ignored, so "5e" and "5e+" both read as 5.
    if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t j = i + 1;
        bool negativeExponent = false;

        if (s[j] == '-' || s[j] == '+')
            negativeExponent = s[j++] == '-';

        if (j < s.size() && isDigit (s[j]))
        {
            // Held to a size that still overflows or underflows any double, so that the
            // exponent's own digits can never wrap.
            const auto exponent = std::min (saturatedDigits (s.substr (j)), (int64_t) 100000);
            magnitude += negativeExponent ? -exponent : exponent;
            number += negativeExponent ? "e-" : "e";
            number += std::to_string (exponent);
        }
    }

    double value = 0.0;
    const auto result = std::from_chars (number.data(), number.data() + number.size(), value);

    if (result.ec == std::errc::result_out_of_range)
    {
        // from_chars reports both directions with the same error: "1e400" has magnitude 401 and
        // gives the largest double, "1e-400" has -399 and gives 0.
        if (magnitude <= 0)
            return 0.0;
        return number.front() == '-' ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    }

    if (result.ec != std::errc())
        return std::nullopt;

    return value;
}

} // namespace vlm
