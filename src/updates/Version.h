#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fwk::updates
{

/** A release version: major, minor and patch, each 0..9999 when parsed. Ordered by major, then
    minor, then patch; "newer" always means strictly greater. */
struct Version
{
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;

    friend auto operator<=> (const Version&, const Version&) = default;
};

/** Reads exactly three dot-separated parts of 1 to 4 ASCII digits, none of two or more digits
    starting with "0", and nothing else (no sign, prefix or white space). Pure. */
std::optional<Version> parseVersion (std::string_view text);

/** "major.minor.patch" in decimal. */
std::string toString (const Version& v);

} // namespace fwk::updates
