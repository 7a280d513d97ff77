/*
 * Finds which desktop shows a rectangle, and whether a desktop id is still listed, using whichever
 * desktop calls are present. The first lookup goes from rectangle to display to that display's
 * current desktop, and falls back to the active desktop. The second answers true whenever the list
 * can't settle the matter.
 */
#include "platform/SpaceQueries.h"

namespace vlm::ui
{

SpaceInView spaceInView (int x, int y, int width, int height)
{
    const auto& calls = platform::desktopCalls();
    if (! calls.mainConnection)
        return {};
    const auto connection = calls.mainConnection();

    if (calls.bestDisplayForRect && calls.currentSpaceOfDisplay)
    {
        const auto w = width < 2 ? 1.0 : (double) width;
        const auto h = height < 2 ? 1.0 : (double) height;
        // Finding no display, or a desktop id of 0, falls through to the active desktop below.
        if (const auto name = calls.bestDisplayForRect (connection, x, y, w, h))
        {
            if (! name->isText)
                return {}; // something other than a display: no guess from the active desktop either
            const auto id = calls.currentSpaceOfDisplay (connection, name->text);
            if (id != 0)
                return { name->converts ? name->text : std::string(), id };
        }
    }
    if (calls.activeSpace)
        return { {}, calls.activeSpace (connection) };
    return {};
}

SpaceInView spaceInView (platform::ScreenFrame a)
{
    return spaceInView (a.x, a.y, a.width, a.height);
}

bool spaceStillThere (uint64_t id)
{
    const auto& calls = platform::desktopCalls();
    if (id == 0 || ! calls.mainConnection || ! calls.displaySpaces)
        return true;
    const auto list = calls.displaySpaces (calls.mainConnection());
    if (! list || ! list->isArray || list->displays.empty())
        return true;

    // Stays false if no display yields a dictionary entry, and the id then counts as present. An
    // entry without a managed id still sets it, but reads as 0 and can't match.
    bool seen = false;
    for (const auto& display : list->displays)
    {
        if (! display.spaces)
            continue;
        for (const auto& entry : *display.spaces)
        {
            if (! entry.isDictionary)
                continue;
            seen = true;
            if (entry.managedId.value_or (0) == id)
                return true;
        }
    }
    return ! seen;
}

} // namespace vlm::ui
