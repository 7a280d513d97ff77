#include "model/SlotNames.h"

#include <algorithm>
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

/** The length in bytes of the first `count` characters of `text` (all of it when it has fewer).
    Walks only those characters, so cutting a long text costs what is kept, not what is dropped. */
size_t bytesOfFirst (const std::string& text, int count)
{
    size_t end = 0;
    for (int kept = 0; end < text.size(); ++end)
    {
        if (isContinuation (text[end]))
            continue;
        if (kept == count)
            break;
        ++kept;
    }
    return end;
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
    // Counted once: the prefix is cut to what each number leaves room for in one step, so the
    // time stays linear in the name however long a pasted one is.
    const auto prefixChars = codePoints (prefix);

    std::vector<std::string> names;
    names.reserve ((size_t) count);
    for (int k = 0; k < count; ++k)
    {
        auto number = std::to_string (first + k);
        if (number.size() < width)
            number.insert (0, width - number.size(), '0');
        const auto room = std::max (0, maxChars - (int) number.size());
        const auto kept = prefixChars <= room ? prefix : prefix.substr (0, bytesOfFirst (prefix, room));
        names.push_back (kept + number);
    }
    return names;
}

} // namespace vlm::names
