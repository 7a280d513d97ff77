#include "editor/EditorZoom.h"
#include "editor/EditorFixture.h"
#include "editor/VlmEditor.h"

namespace
{
using vlm::test::makeCopy;
using vlm::test::screen;
using Area = vlm::platform::DisplayArea;
namespace zoom = vlm::editor_zoom;

struct OpeningCase
{
    const char* name;
    float saved;
    std::vector<Area> displays;
    int primary; // index into displays, -1 for none
    int width, height;
};

const OpeningCase kOpenings[] = {
    { "no saved zoom on a laptop: capped at 1.2", 0.0f, { screen (1440, 875) }, 0, 1320, 725 },
    { "saved 2.0 on full HD: the room down limits", 2.0f, { screen (1920, 1055) }, 0, 1783, 979 },
    { "saved 2.0: the roomiest display counts", 2.0f, { screen (1280, 775), screen (1920, 1055, 1280) }, 0, 1783, 979 },
    { "saved 1.5 fits a 4K display as saved", 1.5f, { screen (3840, 2135) }, 0, 1650, 906 },
    { "saved zoom without displays: kept", 1.5f, {}, -1, 1650, 906 },
    { "saved zoom above the limit: 2.0", 3.0f, {}, -1, 2200, 1208 },
    { "saved zoom below the limit: 0.75", 0.5f, { screen (2560, 1415) }, 0, 825, 453 },
    { "saved 2.0 on a small display: never below 0.75", 2.0f, { screen (800, 575) }, 0, 825, 453 },
    { "no saved zoom, no primary: 1.2", 0.0f, {}, -1, 1320, 725 },
    { "no saved zoom: only the primary counts", 0.0f, { screen (3840, 2135), screen (1280, 775, 3840) }, 1, 1138, 625 },
    { "no saved zoom on a short display: the height limits", 0.0f, { screen (1920, 754) }, 0, 1100, 604 },
};

using Opening = vlm::test::EditorTest;
} // namespace

TEST_F (Opening, TheWindowOpensAtTheZoomOfItsDisplays)
{
    for (const auto& c : kOpenings)
    {
        SCOPED_TRACE (c.name);
        screens.screens = c.displays;
        screens.primaryIndex = c.primary;
        auto copy = makeCopy();
        copy->setEditorZoom (c.saved);
        VlmEditor editor (*copy);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        // Opening does not store a zoom of its own.
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), c.saved);
    }
}

TEST (EditorZoom, FitUsesTheDisplayUnderTheMouseElseThePrimary)
{
    const auto small = screen (1440, 875), big = screen (2560, 1415);
    EXPECT_FLOAT_EQ (zoom::fit (small, big), std::min (725.0f / 604.0f, 1408.0f / 1100.0f));
    EXPECT_FLOAT_EQ (zoom::fit (std::nullopt, big), std::min (1265.0f / 604.0f, 2.0f));
    EXPECT_FLOAT_EQ (zoom::fit (std::nullopt, std::nullopt), 2.0f);
    EXPECT_FLOAT_EQ (zoom::fit (screen (640, 480), std::nullopt), 0.75f);
}

TEST (EditorZoom, SizesRoundHalvesToEven)
{
    EXPECT_EQ (zoom::scaled (604, 1.25f), 755);
    EXPECT_EQ (zoom::scaled (2, 1.25f), 2); // 2.5 goes down to even
    EXPECT_EQ (zoom::scaled (6, 1.25f), 8); // 7.5 goes up to even
}

using Resizing = vlm::test::EditorTest;

TEST_F (Resizing, KeepsTheAspectRatioAndLimitsAndStoresTheZoom)
{
    auto copy = makeCopy();
    copy->setEditorZoom (1.0f);
    VlmEditor editor (*copy);
    auto* limits = editor.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 825);
    EXPECT_EQ (limits->getMinimumHeight(), 453);
    EXPECT_EQ (limits->getMaximumWidth(), 2200);
    EXPECT_EQ (limits->getMaximumHeight(), 1208);
    EXPECT_NEAR (limits->getFixedAspectRatio(), 1100.0 / 604.0, 1e-9);
    EXPECT_TRUE (editor.isResizable());

    // The host drags the window: the constrainer keeps the ratio within the limits.
    juce::Rectangle<int> dragged (0, 0, 3000, 900);
    limits->checkBounds (dragged, editor.getBounds(), {}, false, false, true, true);
    EXPECT_LE (dragged.getWidth(), 2200);
    EXPECT_NEAR ((double) dragged.getWidth() / dragged.getHeight(), 1100.0 / 604.0, 0.01);

    editor.setSize (1650, 906);
    EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.5f);
    EXPECT_EQ (editor.view().getWidth(), 1100); // the view keeps its own units
    EXPECT_FLOAT_EQ (editor.view().getTransform().mat00, 1.5f);
}

TEST_F (Resizing, TheZoomHookClampsAndSizesTheWindow)
{
    auto copy = makeCopy();
    copy->setEditorZoom (1.0f);
    VlmEditor editor (*copy);
    auto& sizer = editor.view().sizer;
    ASSERT_TRUE (sizer.setZoom && sizer.getZoom && sizer.fitZoom && sizer.maxZoom);
    EXPECT_EQ (sizer.homeCopy, copy.get());

    const std::pair<float, juce::Point<int>> cases[] = {
        { 1.5f, { 1650, 906 } },
        { 3.0f, { 2200, 1208 } },
        { 0.1f, { 825, 453 } },
        { 1.25f, { 1375, 755 } },
    };
    for (const auto& [asked, size] : cases)
    {
        sizer.setZoom (asked);
        EXPECT_EQ (editor.getWidth(), size.x) << asked;
        EXPECT_EQ (editor.getHeight(), size.y) << asked;
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), (float) size.x / 1100.0f);
        EXPECT_FLOAT_EQ (sizer.getZoom(), (float) size.x / 1100.0f);
    }
    EXPECT_FLOAT_EQ (sizer.maxZoom(), 2.0f);

    screens.screens = { screen (1440, 875) };
    screens.mouseOn = 0;
    EXPECT_FLOAT_EQ (sizer.fitZoom(), 725.0f / 604.0f);
}

namespace
{
/** Stands in for a plug-in wrapper inside a host: holds the editor and gives it whatever size the
    host gives the wrapper, the way the wrapper does while the host lays its window out. */
struct HostWrapper : juce::Component
{
    explicit HostWrapper (VlmEditor& e) : editor (e) { addAndMakeVisible (editor); }
    ~HostWrapper() override { removeChildComponent (&editor); }
    void resized() override { editor.setBounds (getLocalBounds()); }
    VlmEditor& editor;
};

/** What the screen does when it first shows the window. */
void paintOnce (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, std::max (1, c.getWidth()), std::max (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
}

bool hasSize (const juce::Component& c, int width, int height)
{
    return c.getWidth() == width && c.getHeight() == height;
}

using InAHost = vlm::test::EditorTest;
} // namespace

// The host builds the editor, embeds it, and lays its own window out only then: before the window
// is first painted it can hand the editor a host view that is not laid out yet, or that view's
// size pushed up to the resize limits. Whatever comes first, the zoom stays the saved one and the
// window goes back to the size it opened at.
TEST_F (InAHost, SizesBeforeTheFirstPaintingAreNeitherStoredNorKept)
{
    const std::vector<std::vector<juce::Point<int>>> firstLayouts = {
        { { 825, 453 } },                     // the view's 10 x 10 pushed up to the limits
        { { 10, 10 }, { 825, 453 } },         // the host's first size, then its constrained one
        { { 0, 0 } },                         // a host view not laid out yet
        { { 640, 480 }, { 825, 453 } },       // the window manager's first configure, constrained
        { { 2200, 1208 }, { 1650, 906 } },    // too large is not the user's either
    };
    for (const auto& layout : firstLayouts)
    {
        SCOPED_TRACE (::testing::PrintToString (layout.front().x) + " x " + ::testing::PrintToString (layout.front().y));
        auto copy = vlm::test::makeCopy();
        copy->setEditorZoom (1.0f);
        VlmEditor editor (*copy);
        HostWrapper host (editor);
        for (const auto& size : layout)
            host.setSize (size.x, size.y);

        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.0f);
        EXPECT_TRUE (vlm::test::runUntil ([&] { return hasSize (editor, 1100, 604); }, 60000))
            << editor.getWidth() << " x " << editor.getHeight();
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.0f);

        // Once the window has been seen, the host's sizes are the user's again.
        paintOnce (host);
        host.setSize (1375, 755);
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.25f);
        vlm::test::pump (0);
        EXPECT_TRUE (hasSize (editor, 1375, 755));
    }
}

TEST_F (InAHost, AUserSizeBeforeTheRestoreWins)
{
    auto copy = vlm::test::makeCopy();
    copy->setEditorZoom (1.0f);
    VlmEditor editor (*copy);
    HostWrapper host (editor);
    host.setSize (825, 453);
    paintOnce (host);
    host.setSize (1375, 755); // the user drags the host's window before the restore runs
    vlm::test::pump (0);
    EXPECT_TRUE (hasSize (editor, 1375, 755));
    EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.25f);
}

TEST_F (InAHost, TheWindowSizeMenuIsTheUsersChoiceEvenBeforeThePainting)
{
    auto copy = vlm::test::makeCopy();
    copy->setEditorZoom (1.0f);
    VlmEditor editor (*copy);
    HostWrapper host (editor);
    host.setSize (825, 453);
    editor.view().sizer.setZoom (1.5f);
    EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.5f);
    vlm::test::pump (0);
    EXPECT_TRUE (hasSize (editor, 1650, 906));

    // A later unpainted host size goes back to the chosen size, not the opening one.
    host.setSize (1100, 604);
    EXPECT_TRUE (vlm::test::runUntil ([&] { return hasSize (editor, 1650, 906); }, 60000));
    EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.5f);
}
