/*
 * Feeds typed text to `vlm::typedDecimal` and `vlm::typedInteger` and compares the results
 * exactly. Both read a number at the start, after spaces, ignore what follows it and saturate
 * instead of wrapping. They differ on text without a number: the decimal reader returns an empty
 * optional, the integer reader 0.
 */
#include "model/TypedNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace
{
constexpr auto largest = std::numeric_limits<double>::max();
} // namespace

TEST (TypedNumber, DecimalsSaturateAtTheDoubleRangeAndTextWithoutDigitsIsNone)
{
    // Far more digits than the 309 of the largest double, so the value must saturate even without
    // an exponent.
    const std::string longDigits (5000, '9');
    const struct
    {
        std::string text;
        // An empty optional is distinct from 0.0: "-" holds no number, while "1e-4294967296" is
        // one too small to represent.
        std::optional<double> expected;
    } cases[] = {
        { "150", 150.0 },
        { "  12,5 BPM", 12.5 },
        { "-.5", -0.5 },
        { "+7e2", 700.0 },
        { "2e", 2.0 },
        // An exponent past every integer type: the framework's reader wraps it to a small one.
        { "1e4294967296", largest },
        { "1e18446744073709551617", largest },
        { "-1e4294967296", -largest },
        { "1e-4294967296", 0.0 },
        { "1e-18446744073709551617", 0.0 },
        { "0.000001e400", largest },
        { "100000e-400", 0.0 },
        { longDigits, largest },
        { "0." + longDigits + "e-4294967296", 0.0 },
        { "", std::nullopt },
        { "-", std::nullopt },
        { ".", std::nullopt },
        { "nan", std::nullopt },
        { "inf", std::nullopt },
        { "-infinity", std::nullopt },
        { "e5", std::nullopt },
        { "BPM 90", std::nullopt },
    };
    // The message shows only 40 characters, as two of the texts are over 5000 long.
    for (const auto& c : cases)
        EXPECT_EQ (vlm::typedDecimal (c.text), c.expected) << c.text.substr (0, 40);
}

TEST (TypedNumber, IntegersSaturateAtTheIntRange)
{
    const struct
    {
        const char* text;
        // 2147483647 is the last value that fits and 2147483648 the first that saturates.
        // 18446744073709551617 is 2^64 + 1, which would come out as 1 if it wrapped in 64 bits.
        int expected;
    } cases[] = {
        { "42", 42 },
        { " -17 dB", -17 },
        { "+3", 3 },
        { "2147483647", std::numeric_limits<int>::max() },
        { "2147483648", std::numeric_limits<int>::max() },
        { "18446744073709551617", std::numeric_limits<int>::max() },
        { "-18446744073709551617", std::numeric_limits<int>::min() },
        { "x", 0 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vlm::typedInteger (c.text), c.expected) << c.text;
}
