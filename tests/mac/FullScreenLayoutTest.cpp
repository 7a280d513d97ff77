/*
 * Checks two pieces of arithmetic behind the full-screen window, both from tables: the size and
 * zoom at which a view fills a display, and whether the desktop in view is still the one that was
 * entered. The layout is a plain function of its arguments. The watch keeps a display and a
 * desktop id and may change them while it answers, so its state is compared after the question.
 */
#include "mac/FullScreenLayout.h"
#include "StandIns.h"
#include "mac/SpaceWatch.h"

using namespace vlm;

TEST (FullScreenLayout, ScalesByTheZoomNeverBelowTheNominalSizeAndCovers)
{
    struct Case
    {
        int screenWidth, screenHeight;
        float maxZoom;
        ui::FullScreenLayout expected;
    };
    // The size is the display divided by the zoom, rounded down, and the zoom is then worked out
    // again so that both sides cover. For 1920 × 1080 at 2, 960 is below the nominal 1100, so the
    // zoom falls to 1920 / 1100 and the height becomes 618.75, cut to 618. The height now needs
    // 1080 / 618, slightly more than the width does, and the larger one wins.
    const Case cases[] = {
        { 1920, 1080, 1.0f, { 1920, 1080, 1.0f } },
        { 1920, 1080, 1.5f, { 1280, 720, 1.5f } },
        { 1920, 1080, 2.0f, { 1100, 618, 1080.0f / 618.0f } },    // the largest zoom that fits
        { 2560, 1440, 0.75f, { 3413, 1920, 2560.0f / 3413.0f } }, // a small zoom lays out more room
        { 1280, 800, 1.0f, { 1280, 800, 1.0f } },
        { 3840, 2160, 2.0f, { 1920, 1080, 2.0f } },
        { 1024, 768, 1.0f, { 1100, 825, 1024.0f / 1100.0f } }, // a display smaller than the view
    };
    for (const auto& c : cases)
    {
        const auto got = ui::fullScreenLayout (c.screenWidth, c.screenHeight, 1100, 604, c.maxZoom);
        EXPECT_EQ (got.width, c.expected.width) << c.screenWidth << " " << c.maxZoom;
        EXPECT_EQ (got.height, c.expected.height) << c.screenWidth << " " << c.maxZoom;
        EXPECT_FLOAT_EQ (got.zoom, c.expected.zoom) << c.screenWidth << " " << c.maxZoom;
        // Rounding down must never leave an uncovered strip; the 0.01 only allows for float error.
        EXPECT_GE ((float) got.width * got.zoom, (float) c.screenWidth - 0.01f);
        EXPECT_GE ((float) got.height * got.zoom, (float) c.screenHeight - 0.01f);
    }
}

namespace
{
class Watch : public test::WindowStandIns
{
};
} // namespace

TEST_F (Watch, SpaceWatchTellsAwayAndAdoptsRearrangedDisplays)
{
    const platform::ScreenFrame area { 0, 0, 1920, 1080 };
    struct Case
    {
        const char* what;
        std::string storedDisplay;
        uint64_t storedId;
        std::string nowDisplay;
        uint64_t nowId;
        bool away;
        std::string afterDisplay;
        uint64_t afterId;
    };
    // Away needs two known ids that differ on a display not known to have changed. D1 to D2 is a
    // rearrangement, so the new pair is stored instead. A stored id of 0 is never filled in, while
    // a missing display is, once the id matches.
    const Case cases[] = {
        { "same desktop", "D1", 1, "D1", 1, false, "D1", 1 },
        { "another desktop", "D1", 1, "D1", 2, true, "D1", 1 },
        { "unknown at enter", "", 0, "D1", 2, false, "", 0 },
        { "nothing known now", "D1", 1, "D1", 0, false, "D1", 1 },
        { "displays rearranged", "D1", 1, "D2", 5, false, "D2", 5 },
        { "identifier learnt later", "", 1, "D1", 1, false, "D1", 1 },
        { "no identifier now, another id", "D1", 1, "", 2, true, "D1", 1 },
        { "no identifier at all, another id", "", 1, "", 2, true, "", 1 },
    };
    for (const auto& c : cases)
    {
        desktops.display = c.nowDisplay;
        desktops.current = c.nowId;
        // An empty identifier reads as one the system could not convert.
        desktops.calls.bestDisplayForRect = [&c] (int32_t, double, double, double, double) {
            return std::optional<platform::DisplayName> ({ true, ! c.nowDisplay.empty(), c.nowDisplay });
        };
        ui::SpaceWatch watch { c.storedDisplay, c.storedId };
        // This call has to come first, as it is what updates the two fields compared next.
        EXPECT_EQ (watch.away (area), c.away) << c.what;
        EXPECT_EQ (watch.display, c.afterDisplay) << c.what;
        EXPECT_EQ (watch.id, c.afterId) << c.what;
    }
}
