/*
 * Parses and prints three-part versions with one position moving through the text: "2.1.0" takes
 * it from 0 to 5, the text's length.
 */
#include "updates/Version.h"

namespace fwk::updates
{
namespace
{
/** Reads one part at `pos`, which must end at `end` or at `separator`. */
std::optional<int32_t> readPart (std::string_view text, size_t& pos)
{
    const auto start = pos;
    int32_t value = 0;
    // Stops after a fifth digit, one more than allowed: "12345" is then refused below, and a
    // longer run cannot overflow value.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 5)
        value = value * 10 + (text[pos++] - '0');

    const auto digits = pos - start;
    if (digits == 0 || digits > 4 || (digits > 1 && text[start] == '0'))
        return std::nullopt;
    return value;
}
} // namespace

std::optional<Version> parseVersion (std::string_view text)
{
    size_t pos = 0;
    int32_t parts[3] {};
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }
        const auto part = readPart (text, pos);
        if (! part)
            return std::nullopt;
        parts[i] = *part;
    }
    // Refuses leftovers such as the "-beta" in "2.1.0-beta".
    if (pos != text.size())
        return std::nullopt;
    return Version { parts[0], parts[1], parts[2] };
}

std::string toString (const Version& v)
{
    return std::to_string (v.major) + "." + std::to_string (v.minor) + "." + std::to_string (v.patch);
}

} // namespace fwk::updates
