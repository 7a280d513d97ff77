/*
 * Drives the plugin's header bar without a window: the tests paint it into an image, send it
 * synthetic mouse events and read its state back. Painting comes first wherever the mouse is
 * involved, because it lays out the tool rectangles that presses and hovering are tested against,
 * and a changed flag or anchor shows in them after the next paint. Tools are numbered 1 to 10,
 * with 0 for none, and the fixture counts the callbacks by that number. Time comes from a clock
 * the tests move by hand, so the die's animation is checked at exact moments. The last tests call
 * the header's layout functions directly.
 */
#include "ui_kit/HeaderBar.h"
#include "KitFixture.h"
#include "SyntheticMouse.h"
#include "ui_kit/HeaderPresetBox.h"
#include "ui_kit/KitText.h"

using fwk::ui::HeaderBar;
using vlm::test::press;
using vlm::test::release;

namespace
{
// Wires every callback to a counter and enables undo and redo, so a test starts with all tools
// live and switches off what it needs.
class Header : public vlm::test::ProductLook
{
protected:
    Header()
    {
        bar.setBounds (0, 0, 1100, 37);
        // The bar reads this variable instead of the real time; advancing it and calling
        // timerCallback by hand makes one animation step.
        bar.clock = [this] { return now; };
        // The order must follow the tool numbers, since entry t - 1 is counted in calls[t]: onUndo
        // is tool 1 and onSavePreset tool 10.
        std::function<void()>* callbacks[] = {
            &bar.onUndo,     &bar.onRedo,           &bar.onBypass,     &bar.onOutputProtection, &bar.onRandomize,
            &bar.onSettings, &bar.onPreviousPreset, &bar.onNextPreset, &bar.onBrowsePresets,    &bar.onSavePreset
        };
        for (int t = 1; t <= 10; ++t)
            *callbacks[t - 1] = [this, t] { ++calls[static_cast<size_t> (t)]; };
        bar.canUndo = bar.canRedo = true;
    }

    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        bar.paint (g);
    }

    HeaderBar bar;
    // Indexed by tool number, so slot 0 stays zero.
    std::array<int, 11> calls {};
    double now = 1000.0;
};
} // namespace

TEST_F (Header, NothingIsHitBeforeTheFirstPaint)
{
    press (bar, { 1050.0f, 18.0f });
    EXPECT_FALSE (bar.pressHitTool);
    EXPECT_EQ (calls, (std::array<int, 11> {}));
}

// The heights tried are the top edge, just inside the bottom of the 37-unit bar, and the middle.
// Comparing the whole array shows that a press and release call the tool's own callback once and
// no other.
TEST_F (Header, APressAnywhereInAToolsColumnHitsItByXAlone)
{
    paintOnce();
    for (int t = 1; t <= 10; ++t)
    {
        const auto r = bar.toolRect (t);
        ASSERT_FALSE (r.isEmpty()) << t;
        for (float y : { 0.0f, 36.9f, 18.5f })
        {
            calls = {};
            press (bar, { r.getCentreX(), y });
            release (bar, { r.getCentreX(), y });
            EXPECT_TRUE (bar.pressHitTool) << t;
            std::array<int, 11> expected {};
            expected[static_cast<size_t> (t)] = 1;
            EXPECT_EQ (calls, expected) << "tool " << t << " at y " << y;
        }
        // A column includes its left edge and excludes its right one, so a point on the border of
        // two touching tools belongs to one of them.
        EXPECT_EQ (bar.toolAt ({ r.getX(), 0.0f }), t);
        EXPECT_NE (bar.toolAt ({ r.getRight(), 0.0f }), t); // right edges are excluded
    }
    // Between the logo and the preset box there is nothing.
    press (bar, { 300.0f, 18.0f });
    EXPECT_FALSE (bar.pressHitTool);
}

TEST_F (Header, TheProductsFlagsHideTheDieAndThePills)
{
    bar.flags = 49;
    bar.onRandomize = nullptr;
    paintOnce();
    for (int t : { HeaderBar::bypassTool, HeaderBar::protectionTool, HeaderBar::dieTool })
        EXPECT_TRUE (bar.toolRect (t).isEmpty()) << t;
    for (int t : { 1, 2, 6, 7, 8, 9, 10 })
        EXPECT_FALSE (bar.toolRect (t).isEmpty()) << t;
    // Settings sits 12 from the right; the undo pair follows it leftwards, 9 apart.
    EXPECT_FLOAT_EQ (bar.toolRect (HeaderBar::settingsTool).getCentreX(), 1100.0f - 12.0f - 7.5f);
    EXPECT_FLOAT_EQ (bar.toolRect (HeaderBar::redoTool).getCentreX(), 1100.0f - 12.0f - 15.0f - 9.0f - 6.5f);
    EXPECT_FLOAT_EQ (bar.toolRect (HeaderBar::undoTool).getCentreX(),
                     1100.0f - 12.0f - 15.0f - 9.0f - 13.0f - 9.0f - 6.5f);

    // A set anchor replaces the place beside settings as the right edge of the undo pair: redo is
    // centred at 493.5 and undo at 471.5.
    bar.undoAnchor = 500.0f;
    paintOnce();
    EXPECT_FLOAT_EQ (bar.toolRect (HeaderBar::redoTool).getCentreX(), 500.0f - 6.5f);
    EXPECT_FLOAT_EQ (bar.toolRect (HeaderBar::undoTool).getCentreX(), 500.0f - 13.0f - 9.0f - 6.5f);

    bar.flags = 49 & ~HeaderBar::presetPart;
    paintOnce();
    for (int t = 7; t <= 10; ++t)
    {
        EXPECT_TRUE (bar.toolRect (t).isEmpty()) << t;
        // The middle of the bar, where the preset box would be, must now hit nothing; rectangles
        // kept from the earlier paint would still answer here.
        EXPECT_EQ (bar.toolAt ({ 550.0f, 18.0f }), 0);
    }
}

// A missing callback works in two ways: the save tool is not drawn at all, while bypass keeps its
// place but ignores presses and hovering and has no tooltip.
TEST_F (Header, ToolsWithoutCallbacksNeitherActNorExplain)
{
    bar.onBypass = nullptr;
    bar.onSavePreset = nullptr;
    paintOnce();
    EXPECT_TRUE (bar.toolRect (HeaderBar::saveTool).isEmpty()); // save is drawn only with its callback
    const auto bypass = bar.toolRect (HeaderBar::bypassTool);
    ASSERT_FALSE (bypass.isEmpty());
    press (bar, bypass.getCentre());
    EXPECT_FALSE (bar.pressHitTool);
    EXPECT_EQ (calls, (std::array<int, 11> {}));
    EXPECT_EQ (bar.tooltipFor (HeaderBar::bypassTool), "");
    vlm::test::move (bar, bypass.getCentre());
    EXPECT_EQ (bar.getHoveredTool(), 0);
}

TEST_F (Header, DisabledUndoAndRedoAreNeitherPressedNorHoveredButKeepTheirTooltips)
{
    bar.canUndo = bar.canRedo = false;
    paintOnce();
    for (int t : { HeaderBar::undoTool, HeaderBar::redoTool })
    {
        const auto centre = bar.toolRect (t).getCentre();
        // Set beforehand to show that a press on a disabled tool clears the flag, not merely that
        // it leaves it alone.
        bar.pressHitTool = true;
        press (bar, centre);
        EXPECT_FALSE (bar.pressHitTool) << t;
        vlm::test::move (bar, centre);
        EXPECT_EQ (bar.getHoveredTool(), 0) << t;
    }
    EXPECT_EQ (calls, (std::array<int, 11> {}));
    EXPECT_EQ (bar.tooltipFor (HeaderBar::undoTool), juce::String::fromUTF8 ("Undo (\xe2\x8c\x98Z)."));
    EXPECT_EQ (bar.tooltipFor (HeaderBar::redoTool), juce::String::fromUTF8 ("Redo (\xe2\x87\xa7\xe2\x8c\x98Z)."));

    // No paint follows this change: whether a tool can be hovered is decided when the mouse moves,
    // while its rectangle still comes from the last paint.
    bar.canUndo = true;
    vlm::test::move (bar, bar.toolRect (HeaderBar::undoTool).getCentre());
    EXPECT_EQ (bar.getHoveredTool(), HeaderBar::undoTool);
}

// Nothing is painted here, as the texts depend on the tool number, the bar's state and the
// callbacks the fixture has set. Tool 3 follows the bypassed flag and tool 4 the protection mode.
TEST_F (Header, TheTooltipTable)
{
    const struct
    {
        int tool;
        bool bypassed;
        int mode;
        const char* text;
    } cases[] = {
        { 3, true, 0, "Re-Engage the Plugin." },
        { 3, false, 0, "Bypass the Whole Plugin (Click-Free)." },
        { 4, false, 2, "True Peak Clipper. Some Latency." },
        { 4, false, 1, "Soft Clipper. Zero Latency." },
        { 4, false, 0, "No Output Protection." },
        { 5, false, 0, "Randomize Everything." },
        { 6, false, 0, "Settings." },
        { 7, false, 0, "Previous Preset." },
        { 8, false, 0, "Next Preset." },
        { 9, false, 0, "Browse Presets." },
        { 10, false, 0, "Save Preset." },
        { 0, false, 0, "" },
    };
    for (const auto& c : cases)
    {
        bar.bypassed = c.bypassed;
        bar.protectionMode = c.mode;
        EXPECT_EQ (bar.tooltipFor (c.tool), c.text) << c.tool;
    }
}

TEST_F (Header, TheDieTurnsToSeventyTwoAndBackAlongTheEaseCurve)
{
    EXPECT_FLOAT_EQ (HeaderBar::cssEase (0.0f), 0.0f);
    EXPECT_NEAR (HeaderBar::cssEase (0.5f), 0.8024f, 0.001f); // the CSS "ease" curve at half time
    EXPECT_NEAR (HeaderBar::cssEase (1.0f), 1.0f, 1e-5f);

    paintOnce();
    const auto die = bar.toolRect (HeaderBar::dieTool).getCentre();
    press (bar, die);
    // The die acts on the press; its callback has run before any release.
    EXPECT_EQ (calls[HeaderBar::dieTool], 1);
    EXPECT_TRUE (bar.isAnimating());
    // Half of the 180 ms turn: the eased share is 0.8024, so the die stands at about 57.8 degrees,
    // not at 36.
    now += 90.0;
    bar.timerCallback();
    const float half = 72.0f * HeaderBar::cssEase (0.5f);
    EXPECT_NEAR (bar.getDieAngle(), half, 1e-4f);

    // Released half way: back to 0 from where it is, over a whole 180 ms.
    release (bar, die);
    // The way back starts from 57.8 degrees and has covered 0.8024 of it after 90 ms, which leaves
    // about 11.4. Starting from 72 instead would make the die jump on release.
    now += 90.0;
    bar.timerCallback();
    EXPECT_NEAR (bar.getDieAngle(), half - HeaderBar::cssEase (0.5f) * half, 1e-4f);
    EXPECT_TRUE (bar.isAnimating());
    now += 90.0;
    bar.timerCallback();
    EXPECT_FLOAT_EQ (bar.getDieAngle(), 0.0f);
    EXPECT_FALSE (bar.isAnimating());

    // A release with the die at rest starts nothing.
    release (bar, die);
    now += 500.0;
    EXPECT_FALSE (bar.isAnimating());
}

TEST_F (Header, TheTitleBlockEndsAfterTheVersion)
{
    bar.title = "Velmora";
    bar.titleSize = 13.0f;
    // With no version set, neither its width nor the gap of 6 before it is counted.
    const float without = bar.getTitleRight();
    bar.version = "v2.1.0";
    bar.versionSize = 10.4f;
    EXPECT_FLOAT_EQ (bar.getTitleRight(),
                     without + 6.0f +
                         fwk::ui::text::width (fwk::ui::text::font ("Segoe UI Variable Text", 10.4f, false), "v2.1.0"));
    const float brand =
        fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 9.0f, "Semibold"), "Ferrowick");
    const float title =
        fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 13.0f, "Semibold"), "Velmora");
    EXPECT_FLOAT_EQ (without, 40.0f + brand + 8.0f + 9.0f + title + 4.0f);
}

// Name and detail share at most 148 units. The detail is measured first and the name gets what is
// left after a gap of 6: a detail 32 wide would leave 110.
TEST_F (Header, ALongDetailKeepsItsWidthAndSqueezesTheName)
{
    fwk::ui::header::PresetBox box;
    box.width = 1100.0f;
    box.middle = 18.5f;
    box.name = "A preset name far too long for the box to hold whole";
    // Entry 2 is the rectangle the name is laid out in and centred on.
    const auto area = fwk::ui::header::presetBoxRects (box)[2];
    auto l = fwk::ui::header::layOutName (box, area);
    EXPECT_FLOAT_EQ (l.nameWidth, 148.0f);
    EXPECT_FLOAT_EQ (l.nameX, area.getCentreX() - 74.0f);

    box.detail = "Factory";
    const float detail = fwk::ui::text::width (fwk::ui::text::font ("Segoe UI Variable Text", 9.0f, false), "Factory");
    l = fwk::ui::header::layOutName (box, area);
    EXPECT_FLOAT_EQ (l.detailWidth, detail);
    EXPECT_FLOAT_EQ (l.nameWidth, 148.0f - 6.0f - detail);
    EXPECT_FLOAT_EQ (l.detailX, l.nameX + l.nameWidth + 6.0f);

    box.name = "Short";
    box.detail = {};
    const float name = fwk::ui::text::width (fwk::ui::text::font ("Segoe UI Variable Text", 11.5f, false), "Short");
    l = fwk::ui::header::layOutName (box, area);
    EXPECT_FLOAT_EQ (l.nameWidth, name);
    EXPECT_FLOAT_EQ (l.nameX + name / 2.0f, area.getCentreX()); // centred alone
}

TEST_F (Header, SnappedTextAndPillsFallOnWholeDevicePixelsOfTheScreen)
{
    fwk::ui::header::TextStyle style;
    style.deviceScale = 2.0f;
    style.screenX = 0.3f;
    style.screenY = 0.2f;
    const juce::Rectangle<float> pill (10.1f, 3.3f, 30.0f, 16.0f);
    EXPECT_EQ (fwk::ui::header::snapped (pill, style), pill); // only when asked

    style.snapToPixels = true;
    // Each edge is moved to the screen, scaled, rounded and taken back. The left edge gives (10.1
    // + 0.3) * 2 = 20.8, rounded to 21, and 21 / 2 - 0.3 = 10.2. The top edge, (3.3 + 0.2) * 2 =
    // 7, is already whole and stays.
    const auto r = fwk::ui::header::snapped (pill, style);
    for (auto [edge, offset] :
         { std::pair { r.getX(), 0.3f }, { r.getRight(), 0.3f }, { r.getY(), 0.2f }, { r.getBottom(), 0.2f } })
    {
        const float device = (edge + offset) * 2.0f;
        EXPECT_NEAR (device, std::round (device), 1e-4f) << edge;
    }
    EXPECT_NEAR (r.getX(), 10.2f, 1e-4f);

    const auto font = fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, false);
    const float baseline = fwk::ui::header::baselineFor (font, 18.3f, style);
    EXPECT_NEAR ((baseline + 0.2f) * 2.0f, std::round ((baseline + 0.2f) * 2.0f), 1e-4f);
    style.capCentred = true;
    style.snapToPixels = false;
    // With capCentred the baseline lies half a cap height below the given middle, so the capitals
    // are centred on it whatever the font's ascent.
    EXPECT_FLOAT_EQ (fwk::ui::header::baselineFor (font, 18.3f, style), 18.3f + fwk::ui::text::capHeight (font) / 2.0f);
}
