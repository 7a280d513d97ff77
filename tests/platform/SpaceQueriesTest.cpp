/*
 * Checks how the desktop in view is found and whether a desktop still exists, using a set of
 * replaceable system calls. A Calls object registers itself when built and unregisters when
 * destroyed, so the scope of that object decides when the fake system is in force. Tests take away
 * one function or change one answer and look at which fallback results. The general rule is
 * caution: a desktop is called gone only after a list with usable entries was read without finding
 * it.
 */
#include "platform/SpaceQueries.h"

#include <gtest/gtest.h>

using namespace vlm;

namespace
{
/** Desktop calls that answer like a system with two desktops on one display, each function
    removable; they record the rectangle asked about. */
struct Calls
{
    Calls()
    {
        calls.mainConnection = [] { return 7; };
        calls.bestDisplayForRect = [this] (int32_t, double x, double y, double w, double h)
        {
            asked = { x, y, w, h };
            return display;
        };
        // A name other than D1 gets 0, which stands for a display without a current desktop.
        calls.currentSpaceOfDisplay = [this] (int32_t, const std::string& name) { return name == "D1" ? current : 0; };
        // 99 is neither the current desktop 5 nor in the list of 5 and 6, so an expected 99 proves
        // that the answer came from this fallback.
        calls.activeSpace = [] (int32_t) { return (uint64_t) 99; };
        calls.displaySpaces = [this] (int32_t) { return list; };
        // The platform is given the address of this member, and the functions above hold this, so
        // the object has to stay where it was built until its destructor clears the pointer.
        platform::setDesktopCalls (&calls);
    }
    ~Calls() { platform::setDesktopCalls (nullptr); }

    /** Takes one function away, as a system without it would have. */
    void remove (const std::string& name)
    {
        if (name == "mainConnection")
            calls.mainConnection = nullptr;
        if (name == "bestDisplayForRect")
            calls.bestDisplayForRect = nullptr;
        if (name == "currentSpaceOfDisplay")
            calls.currentSpaceOfDisplay = nullptr;
        if (name == "activeSpace")
            calls.activeSpace = nullptr;
        if (name == "displaySpaces")
            calls.displaySpaces = nullptr;
    }

    platform::DesktopCalls calls;
    std::optional<platform::DisplayName> display = platform::DisplayName { true, true, "D1" };
    uint64_t current = 5;
    std::optional<platform::DesktopList> list =
        platform::DesktopList { true, { { std::vector<platform::SpaceEntry> { { true, 5 }, { true, 6 } } } } };
    std::array<double, 4> asked {};
};
} // namespace

TEST (SpaceInView, EachFunctionMissingInTurn)
{
    struct Case
    {
        const char* missing;
        ui::SpaceInView expected;
    };
    // Without a connection nothing can be asked, so the answer is empty. Without either of the two
    // display functions the name is given up as well and the active desktop, 99, is used. The last
    // two functions aren't needed while the display answers. The word nothing matches no function,
    // so that case runs with all of them.
    const Case cases[] = {
        { "nothing", { "D1", 5 } },           { "mainConnection", { "", 0 } },
        { "bestDisplayForRect", { "", 99 } }, { "currentSpaceOfDisplay", { "", 99 } },
        { "activeSpace", { "D1", 5 } },       { "displaySpaces", { "D1", 5 } },
    };
    for (const auto& c : cases)
    {
        Calls s;
        s.remove (c.missing);
        EXPECT_EQ (ui::spaceInView (0, 0, 1920, 1080), c.expected) << c.missing;
    }
    // With nothing at all (this platform's calls): nothing is known.
    EXPECT_EQ (ui::spaceInView (0, 0, 1920, 1080), (ui::SpaceInView {}));
}

TEST (SpaceInView, FallsBackToTheActiveDesktopOnlyForAnAnswerThatIsNotADisplayName)
{
    {
        Calls s;
        s.display.reset(); // no display holds the rectangle
        EXPECT_EQ (ui::spaceInView (0, 0, 10, 10), (ui::SpaceInView { "", 99 }));
    }
    {
        Calls s;
        s.current = 0; // the display has no current desktop
        EXPECT_EQ (ui::spaceInView (0, 0, 10, 10), (ui::SpaceInView { "", 99 }));
    }
    {
        Calls s;
        s.display = platform::DisplayName { false, true, "D1" }; // not text: no guess at all
        EXPECT_EQ (ui::spaceInView (0, 0, 10, 10), (ui::SpaceInView {}));
    }
    {
        Calls s;
        s.display = platform::DisplayName { true, false, "D1" }; // text that does not convert
        // Getting 5 and not 99 shows that the display was still asked for its desktop; only the
        // name is left out of the answer.
        EXPECT_EQ (ui::spaceInView (0, 0, 10, 10), (ui::SpaceInView { "", 5 }));
    }
}

TEST (SpaceInView, AnEmptyRectangleIsAskedAboutAsOnePoint)
{
    Calls s;
    ui::spaceInView (40, 30, 0, 1);
    // A width of 0 is raised to 1, while the 2 by 5 rectangle below is passed on unchanged.
    EXPECT_EQ (s.asked, (std::array<double, 4> { 40, 30, 1, 1 }));
    ui::spaceInView (40, 30, 2, 5);
    EXPECT_EQ (s.asked, (std::array<double, 4> { 40, 30, 2, 5 }));
}

TEST (SpaceStillThere, EachFunctionMissingInTurnNeverSaysGone)
{
    for (const std::string missing :
         { "mainConnection", "bestDisplayForRect", "currentSpaceOfDisplay", "activeSpace", "displaySpaces", "" })
    {
        Calls s;
        s.remove (missing);
        // 8 is not among the listed 5 and 6, so it is gone whenever the list can be read. That
        // takes the connection and the list function; without either, the answer stays true. The
        // empty name removes nothing.
        const auto needsList = missing == "mainConnection" || missing == "displaySpaces";
        EXPECT_TRUE (ui::spaceStillThere (6)) << missing;
        EXPECT_EQ (ui::spaceStillThere (8), needsList) << missing; // 8 is gone when the list can be read
    }
    EXPECT_TRUE (ui::spaceStillThere (8)); // this platform: no calls
}

TEST (SpaceStillThere, UnreadableListsNeverSayGone)
{
    using platform::DesktopList, platform::DisplaySpaces, platform::SpaceEntry;
    struct Case
    {
        const char* what;
        std::optional<DesktopList> list;
        uint64_t id;
        bool expected;
    };
    // What matters is whether a dictionary entry was seen. Entries that aren't dictionaries count
    // as no list, so 8 may still be there; a dictionary without an id counts as a list that was
    // read, so 8 is gone. The id 0 is never reported as gone, although it isn't listed.
    const Case cases[] = {
        { "id 0", DesktopList { true, { { std::vector<SpaceEntry> { { true, 5 } } } } }, 0, true },
        { "no list", std::nullopt, 8, true },
        { "not an array", DesktopList { false, { { std::vector<SpaceEntry> { { true, 5 } } } } }, 8, true },
        { "an empty array", DesktopList { true, {} }, 8, true },
        { "displays without desktops", DesktopList { true, { { std::nullopt }, { std::vector<SpaceEntry> {} } } }, 8,
          true },
        { "entries that are not dictionaries", DesktopList { true, { { std::vector<SpaceEntry> { { false, 5 } } } } },
          8, true },
        { "an entry without an id", DesktopList { true, { { std::vector<SpaceEntry> { { true, std::nullopt } } } } }, 8,
          false },
        { "found on the second display",
          DesktopList { true,
                        { { std::vector<SpaceEntry> { { true, 5 } } }, { std::vector<SpaceEntry> { { true, 8 } } } } },
          8, true },
        { "listed nowhere", DesktopList { true, { { std::vector<SpaceEntry> { { true, 5 }, { true, 6 } } } } }, 8,
          false },
    };
    for (const auto& c : cases)
    {
        Calls s;
        s.list = c.list;
        EXPECT_EQ (ui::spaceStillThere (c.id), c.expected) << c.what;
    }
}
