#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::platform
{

/** The display identifier the window server gives for a rectangle. It is meant to be text, but
    the server may hand back another kind of object, or text that does not convert. */
struct DisplayName
{
    bool isText = true;
    bool converts = true; // false: the conversion to UTF-8 fails
    std::string text;
};

/** One desktop entry of a display's list: an entry may not be a dictionary, and its id may be
    absent or not a number (nullopt). */
struct SpaceEntry
{
    bool isDictionary = true;
    std::optional<uint64_t> managedId;
};

/** One display of the desktop list; `spaces` is nullopt when the display has no list. */
struct DisplaySpaces
{
    std::optional<std::vector<SpaceEntry>> spaces;
};

/** The desktop list as the server gives it: possibly not a list at all. */
struct DesktopList
{
    bool isArray = true;
    std::vector<DisplaySpaces> displays;
};

/** The window server's five private desktop functions. Any of them may be missing (an empty
    function), and the window code must answer sensibly without each. Message thread. */
struct DesktopCalls
{
    /** The process's connection to the window server. */
    std::function<int32_t()> mainConnection;
    /** The display that best holds a rectangle (x, y, width, height; top-left coordinates), or
        nothing. */
    std::function<std::optional<DisplayName> (int32_t, double, double, double, double)> bestDisplayForRect;
    /** The current desktop of a display. */
    std::function<uint64_t (int32_t, const std::string&)> currentSpaceOfDisplay;
    /** The active desktop. */
    std::function<uint64_t (int32_t)> activeSpace;
    /** Every display with its desktops, or nothing when the list cannot be had. */
    std::function<std::optional<DesktopList> (int32_t)> displaySpaces;
};

/** The calls in force: none on Linux (every function missing) unless a test set others. */
const DesktopCalls& desktopCalls();

/** Replaces the calls for the whole process; nullptr restores the system ones. The caller keeps
    the object alive while it is set. Message thread. */
void setDesktopCalls (const DesktopCalls* calls);

} // namespace vlm::platform
