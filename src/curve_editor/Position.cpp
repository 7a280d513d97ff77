/*
 * Converts between a position x in 0..1 and the text a user reads or types. Going out, x is scaled
 * to quarter notes and split into bar, beat and sixteenth; coming in, the fields are summed back
 * to quarters and divided by the length. All the parsers strip blanks first and then need each
 * number to use up its whole piece of text, so trailing characters refuse the input.
 */
#include "curve_editor/Position.h"
#include "model/AsciiText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vlm::position
{
namespace detail
{

std::string trimmed (double number, int decimals)
{
    // Wide enough for any double in fixed notation with 20 decimals; then cut to the 47
    // characters that a 48-byte C buffer would hold.
    std::array<char, 400> buffer {};
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed,
                                       std::clamp (decimals, 0, 20));
    std::string text (buffer.data(), std::min<std::size_t> ((std::size_t) (result.ptr - buffer.data()), 47));

    // Only a text with a point may lose zeros; without this test 10 at 0 decimals would become
    // "1".
    if (text.find ('.') != std::string::npos)
    {
        while (! text.empty() && text.back() == '0')
            text.pop_back();

        if (! text.empty() && text.back() == '.')
            text.pop_back();
    }

    // A small negative such as -0.001 at two decimals prints "-0.00", which the trimming leaves as
    // "-0".
    return text == "-0" ? "0" : text;
}

std::string_view withoutBlanks (std::string_view text) noexcept
{
    const auto blank = [] (char c) { return c == ' ' || c == '\t'; };

    while (! text.empty() && blank (text.front()))
        text.remove_prefix (1);

    while (! text.empty() && blank (text.back()))
        text.remove_suffix (1);

    return text;
}

std::optional<double> decimal (std::string_view text) noexcept
{
    const auto number = ascii::leadingDecimal (text);

    if (! number || ! number->rest.empty())
        return {};

    return number->value;
}

} // namespace detail

std::string format (double x, const Musical& musical)
{
    const auto q = (std::isfinite (x) ? std::max (x, 0.0) : 0.0) * musical.length;

    // The 1e-9 keeps a position a hair below a line from showing the bar or beat before it.
    const auto bar = std::floor (q / musical.bar + 1e-9);
    // The 1e-9 above can round up to a bar that starts just after q, which leaves a tiny negative
    // rest; it is held at 0. The beat's rest below is treated the same way.
    const auto r = std::max (q - bar * musical.bar, 0.0);
    const auto beat = std::floor (r / musical.beat + 1e-9);
    const auto s = std::max (r - beat * musical.beat, 0.0);

    // With bar 3, beat 1 and length 6, x 0.75 is 4.5 quarters: one full bar, one full beat and 0.5
    // left, so "2 2 3".
    return detail::trimmed (bar + 1, 0) + " " + detail::trimmed (beat + 1, 0) + " " + detail::trimmed (s * 4 + 1, 2);
}

std::optional<double> parse (std::string_view text, const Musical& musical)
{
    text = detail::withoutBlanks (text);

    if (text.empty() || ! (musical.length > 0.0))
        return {};

    // One space anywhere makes points decimal: "2 3.5" is beat 3.5 of bar 2, while "2.3.5" is
    // three fields.
    const auto separator = text.find (' ') != std::string_view::npos ? ' ' : '.';
    std::array<double, 3> fields { 1.0, 1.0, 1.0 };
    std::size_t count = 0;

    while (! text.empty())
    {
        const auto cut = text.find (separator);
        const auto piece = text.substr (0, cut);
        text = cut == std::string_view::npos ? std::string_view {} : text.substr (cut + 1);

        // Doubled separators leave empty pieces, which take up no field.
        if (piece.empty())
            continue;

        const auto number = detail::decimal (piece);

        // Refuses a fourth field before it could be written past the array; the negated comparison
        // also refuses a number that compares false.
        if (count == fields.size() || ! number || ! (*number >= 1.0))
            return {};

        fields[count++] = *number;
    }

    // Reached by a text of separators alone, such as ".".
    if (count == 0)
        return {};

    // "2 3 1.5" in 4/4 with length 8 is (4 + 2 + 0.125) / 8 = 0.765625.
    const auto x =
        ((fields[0] - 1) * musical.bar + (fields[1] - 1) * musical.beat + (fields[2] - 1) * 0.25) / musical.length;

    // The small excess lets the slot's very end through when rounding puts it just above 1; the
    // return then holds it to 1.
    if (! std::isfinite (x) || x < 0.0 || x > 1.000000001)
        return {};

    return std::min (x, 1.0);
}

std::optional<double> parseSeconds (std::string_view text, double seconds)
{
    text = detail::withoutBlanks (text);

    // Blanks are stripped again because "2.5 S" leaves "2.5 " once the letter is gone.
    if (! text.empty() && (text.back() == 's' || text.back() == 'S'))
        text = detail::withoutBlanks (text.substr (0, text.size() - 1));

    if (text.empty())
        return {};

    const auto number = detail::decimal (text);

    if (! number || *number < 0.0 || ! std::isfinite (seconds) || ! (seconds > 0.0) || *number > 1.000000001 * seconds)
        return {};

    // + 0.0 turns a typed "-0" into 0.
    return std::min (*number / seconds, 1.0) + 0.0;
}

std::optional<double> parseValue (std::string_view text)
{
    const auto number = detail::decimal (detail::withoutBlanks (text));

    if (! number)
        return {};

    // A typed "-0" passes through the clamp as negative zero; adding 0.0 makes it plain 0.
    return std::clamp (*number, 0.0, 127.0) + 0.0;
}

} // namespace vlm::position
