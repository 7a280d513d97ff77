/*
 * Puts questions about the windows on screen to a fake window server that answers from a list held
 * in memory. The fixture installs the server for each test and takes it out afterwards;
 * expectAnswers then loads one list after another and asks the same question over each. An absent
 * list is kept apart from an empty one, because the questions may answer the two differently.
 */
#include "platform/WindowQueries.h"

#include <gtest/gtest.h>

using namespace vlm;
using platform::WindowEntry;

namespace
{
// Two process ids that need only differ, so that windows of the asked process can be told from
// foreign ones.
constexpr int32_t host = 300, other = 77;

WindowEntry window (int layer, int32_t pid, double x, double y, double w, double h, int32_t number = 0,
                    double alpha = 1.0)
{
    return { layer, pid, x, y, w, h, number, alpha };
}

class WindowQueries : public ::testing::Test
{
protected:
    WindowQueries() { platform::setWindowServer (&server); }
    ~WindowQueries() override { platform::setWindowServer (nullptr); }
    void list (std::vector<WindowEntry> windows) { server.windows = std::move (windows); }

    /** One window list, or none, and the answer a question must give over it. */
    struct Case
    {
        const char* what;
        std::optional<std::vector<WindowEntry>> windows;
        bool expected;
    };
    // The array is taken by reference so that its size is deduced. The question takes no arguments
    // and is asked anew for each case, after the server has been given that case's list.
    template <size_t n, typename Question> void expectAnswers (const Case (&cases)[n], Question question)
    {
        for (const auto& c : cases)
        {
            // Assigning the optional as a whole also carries over the case of no list, which
            // list() can't express.
            server.windows = c.windows;
            EXPECT_EQ (question(), c.expected) << c.what;
        }
    }
    void noList() { server.windows.reset(); }

    platform::InMemoryWindowServer server;
};
} // namespace

TEST_F (WindowQueries, MenuBarOrDockShowing)
{
    // Overlap is what counts, and edges that only touch don't overlap: the other display's bar
    // starts at x 1920, just where this display ends. The last case has a window of no interest in
    // front, so the search must not stop at the first entry.
    const Case cases[] = {
        { "no list: the bars count as showing", std::nullopt, true },
        { "an empty list", std::vector<WindowEntry> {}, false },
        { "the menu bar over the display", std::vector { window (24, 1, 0, 0, 1920, 25) }, true },
        { "the Dock over the display", std::vector { window (20, 1, 0, 1000, 1920, 80) }, true },
        { "the menu bar of another display", std::vector { window (24, 1, 1920, 0, 1280, 25) }, false },
        { "a window of another level over it", std::vector { window (0, 1, 0, 0, 1920, 25) }, false },
        { "the second window answers", std::vector { window (3, 1, 0, 0, 9, 9), window (20, 1, 5, 1070, 9, 9) }, true },
    };
    expectAnswers (cases, [&] { return ui::menuBarOrDockShowing (0, 0, 1920, 1080); });
    server.menuLevel = 25; // the levels come from the server, not from constants
    list ({ window (24, 1, 0, 0, 1920, 25) });
    // With the menu level at 25, the same window on layer 24 is no longer a menu bar.
    EXPECT_FALSE (ui::menuBarOrDockShowing ({ 0, 0, 1920, 1080 }));
}

TEST_F (WindowQueries, AppWindowOnLayers)
{
    const ui::ScreenFrame frame { 0, 0, 1920, 1080 };
    // Both ends of the range 4 to 25 belong to it. A window that matches the frame within one
    // point on each value is taken for the frame itself and doesn't count; a height of 1082
    // against 1080 is two points off, so that window does.
    const Case cases[] = {
        { "no list", std::nullopt, false },
        { "an empty list", std::vector<WindowEntry> {}, false },
        { "a panel of the host on layer 8", std::vector { window (8, host, 100, 100, 300, 200) }, true },
        { "on the lowest layer", std::vector { window (4, host, 100, 100, 300, 200) }, true },
        { "on the highest layer", std::vector { window (25, host, 100, 100, 300, 200) }, true },
        { "below the layers", std::vector { window (3, host, 100, 100, 300, 200) }, false },
        { "above the layers", std::vector { window (26, host, 100, 100, 300, 200) }, false },
        { "another process", std::vector { window (8, other, 100, 100, 300, 200) }, false },
        { "only the frame itself, a point off", std::vector { window (8, host, 1, -1, 1921, 1079) }, false },
        { "the frame two points off in height", std::vector { window (8, host, 0, 0, 1920, 1082) }, true },
    };
    expectAnswers (cases, [&] { return ui::appWindowOnLayers (host, 4, 25, frame); });
}

TEST_F (WindowQueries, AppWindowsOnNormalLayerCollectsInListOrder)
{
    noList();
    EXPECT_TRUE (ui::appWindowsOnNormalLayer (host).empty());
    list ({ window (0, host, 0, 0, 10, 10, 12), window (0, other, 0, 0, 10, 10, 13), window (3, host, 0, 0, 10, 10, 14),
            window (0, host, 0, 0, 10, 10, 9) });
    // The order of the list is kept and the numbers aren't sorted: 12 comes before 9. Window 14 is
    // left out for its layer and 13 for its process.
    EXPECT_EQ (ui::appWindowsOnNormalLayer (host), (std::vector<int32_t> { 12, 9 }));
    EXPECT_EQ (ui::appWindowsOnNormalLayer (other), (std::vector<int32_t> { 13 }));
    // The question asked while there was no list is counted as well, which makes three with the
    // two after it.
    EXPECT_EQ (server.listReads, 3); // one walk per question
}

TEST_F (WindowQueries, NewDialogOnNormalLayer)
{
    const std::vector<int32_t> known { 5 };
    // A side of 40 points is enough and 39 is not. Covering most of the screen rules a window out
    // only when both sides are large: 1824 of 1920 is 95 %, and with a height of 918 of 1080, 85
    // %, it is refused, while at 756, 70 %, it still counts as a dialog.
    const Case cases[] = {
        { "no list", std::nullopt, false },
        { "an empty list", std::vector<WindowEntry> {}, false },
        { "a new 400 x 300 dialog", std::vector { window (0, host, 10, 10, 400, 300, 6) }, true },
        { "one shown before", std::vector { window (0, host, 10, 10, 400, 300, 5) }, false },
        { "39 points wide", std::vector { window (0, host, 10, 10, 39, 300, 6) }, false },
        { "39 points high", std::vector { window (0, host, 10, 10, 300, 39, 6) }, false },
        { "40 x 40", std::vector { window (0, host, 10, 10, 40, 40, 6) }, true },
        { "40 x 40 at alpha 0", std::vector { window (0, host, 10, 10, 40, 40, 6, 0.0) }, false },
        { "95 % wide, 85 % high", std::vector { window (0, host, 0, 0, 1824, 918, 6) }, false },
        { "95 % wide, 70 % high", std::vector { window (0, host, 0, 0, 1824, 756, 6) }, true },
        { "another layer", std::vector { window (3, host, 10, 10, 400, 300, 6) }, false },
        { "another process", std::vector { window (0, other, 10, 10, 400, 300, 6) }, false },
    };
    expectAnswers (cases, [&] { return ui::newDialogOnNormalLayer (host, known, 1920, 1080); });
}

TEST_F (WindowQueries, CoverOnScreen)
{
    // Position and size may each be one point off, even all four at once, but an x of 2 is too
    // far. Layer and process must match exactly, and without a list the cover counts as not shown,
    // the opposite of the menu bar question.
    const Case cases[] = {
        { "no list", std::nullopt, false },
        { "an empty list", std::vector<WindowEntry> {}, false },
        { "the cover on layer 27", std::vector { window (27, host, 0, 0, 1920, 1080) }, true },
        { "a point off on every side", std::vector { window (27, host, 1, 1, 1919, 1081) }, true },
        { "two points off in x", std::vector { window (27, host, 2, 0, 1920, 1080) }, false },
        { "on layer 26", std::vector { window (26, host, 0, 0, 1920, 1080) }, false },
        { "another process", std::vector { window (27, other, 0, 0, 1920, 1080) }, false },
    };
    expectAnswers (cases, [&] { return ui::coverOnScreen (host, 0, 0, 1920, 1080); });
}
