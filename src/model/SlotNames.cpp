#include "model/SlotNames.h"

#include <cstdint>

namespace vlm::names
{
namespace
{
bool isContinuation (char c)
{
    return (static_cast<unsigned char> (c) & 0xc0) == 0x80;
}

int codePoints (const std::string& text)
{
    int n = 0;
    for (const auto c : text)
        n += isContinuation (c) ? 0 : 1;
    return n;
}

/** Drops the last whole character (a lead byte and the continuation bytes after it). */
void dropLastCharacter (std::string& text)
{
    while (! text.empty() && isContinuation (text.back()))
        text.pop_back();
    if (! text.empty())
        text.pop_back();
}
} // namespace

std::vector<std::string> numbered (const std::string& base, int count, int maxChars)
{
    if (count < 1)
        return {};

    auto digitsFrom = base.size();
    while (digitsFrom > 0 && base[digitsFrom - 1] >= '0' && base[digitsFrom - 1] <= '9')
        --digitsFrom;
    const auto width = base.size() - digitsFrom;
    if (width < 1 || width > 9)
        return std::vector<std::string> ((size_t) count, base);

    // Nine digits plus any int count stay well inside 64 bits.
    int64_t first = 0;
    for (auto i = digitsFrom; i < base.size(); ++i)
        first = first * 10 + (base[i] - '0');
    const auto prefix = base.substr (0, digitsFrom);

    std::vector<std::string> names;
    names.reserve ((size_t) count);
    for (int k = 0; k < count; ++k)
    {
        auto number = std::to_string (first + k);
        if (number.size() < width)
            number.insert (0, width - number.size(), '0');
        auto kept = prefix;
        while (! kept.empty() && codePoints (kept) + (int) number.size() > maxChars)
            dropLastCharacter (kept);
        names.push_back (kept + number);
    }
    return names;
}

} // namespace vlm::names
