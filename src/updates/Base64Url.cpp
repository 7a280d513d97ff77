#include "updates/Base64Url.h"

namespace fwk::updates::detail
{
namespace
{
int valueOf (char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}
} // namespace

std::optional<std::vector<uint8_t>> base64urlDecode (std::string_view text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve (text.size() * 3 / 4);

    uint32_t pending = 0;
    int pendingBits = 0;
    for (const auto c : text)
    {
        const auto v = valueOf (c);
        if (v < 0)
            return std::nullopt;

        pending = ((pending << 6) | (uint32_t) v) & 0xffffffu;
        pendingBits += 6;
        if (pendingBits >= 8)
        {
            pendingBits -= 8;
            bytes.push_back ((uint8_t) ((pending >> pendingBits) & 0xffu));
        }
    }

    // Six bits left means a character too many; two or four must be zero, or two texts would
    // decode to the same bytes.
    if (pendingBits == 6)
        return std::nullopt;
    if (pendingBits > 0 && (pending & ((1u << pendingBits) - 1u)) != 0)
        return std::nullopt;

    return bytes;
}

} // namespace fwk::updates::detail
