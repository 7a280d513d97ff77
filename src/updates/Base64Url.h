#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fwk::updates::detail
{

/** Strict base64url ("A"-"Z", "a"-"z", "0"-"9", "-", "_"): no padding, no white space, no "+" or
    "/"; a length that leaves one character over, or non-zero leftover bits, fail. The empty
    text decodes to no bytes. Pure. */
std::optional<std::vector<uint8_t>> base64urlDecode (std::string_view text);

} // namespace fwk::updates::detail
