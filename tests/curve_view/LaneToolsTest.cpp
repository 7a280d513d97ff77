/*
 * Builds a toolbar over the fixture's lane editor, presses its buttons by calling their handlers,
 * and compares the buttons with the editor's own state. Control goes both ways: a button changes
 * the editor, and the editor's tool and view callbacks bring the buttons up to date. Changes made
 * behind the editor's back, in the processor or in the `mac` settings, show only after a refresh,
 * so those tests call it themselves. The pencil mode and the all-values setting are shared beyond
 * one toolbar and are put back after each test.
 */
#include "EditorFixture.h"

#include "curve_view/LaneTools.h"
#include "curve_view/ShapeMenu.h"
#include "model/Preferences.h"
#include "ui_kit/MenuHeader.h"

// The lane toolbar driven headless: its controls, their wiring into the editor, visibility by
// layer and curve kind, and the shape and pencil menus walked item by item with their results
// applied as a chosen item would apply them.
using namespace vlm;
using Shape = shapes::Shape;

namespace
{
// Holds one toolbar on the lane editor, laid out but not yet refreshed, so tests start from its
// first state.
class LaneToolsTest : public test::EditorFixture
{
protected:
    LaneToolsTest()
    {
        // The slot is drawn and shown before the toolbar is made, so the toolbar starts on an
        // editor that already has a curve.
        drawnSlot (0, pointsAt ({ { 0, 0 }, { 0.5f, 90 }, { 1, 40 } }));
        lane.setSlot (0);
        parent.setBounds (0, 0, 900, 400);
        tools = std::make_unique<ui::LaneTools> (lane, parent);
        tools->layOutToolbar ({ 10, 10, 760, 26 });
        tools->layOutSnapRow ({ 10, 50, 760, 30 });
    }

    ~LaneToolsTest() override
    {
        // These settings outlive the fixture. Without the reset, a test that picks a pencil mode
        // or turns on all values would change the starting state of the next one.
        mac::pencilMode = mac::PencilMode::freehand;
        mac::everyValue = false;
    }

    /** Flips a toggle as a release on it does, then fires it. */
    static void click (ui::MiniButton& b)
    {
        // The flip comes first so that the handler sees the new state. Calling `onClick` alone, as
        // the tests do for plain buttons, would leave a toggle as it was.
        if (b.toggle)
            b.on = ! b.on;
        b.onClick();
    }

    // Declared before the toolbar, so it is destroyed after it: the toolbar's controls are
    // children of this component.
    juce::Component parent;
    std::unique_ptr<ui::LaneTools> tools;
};

// Before any refresh the seven toolbar buttons are hidden, while the snap and zoom controls show
// at once.
TEST_F (LaneToolsTest, ControlsHaveTheirIdsTooltipsAndFirstVisibility)
{
    struct Row
    {
        juce::Component* control;
        const char* id;
        bool visible;
    };
    const std::vector<Row> rows {
        { &tools->undoButton, "undo", false },
        { &tools->redoButton, "redo", false },
        { &tools->clearButton, "clear", false },
        { &tools->selectButton, "select", false },
        { &tools->drawButton, "draw", false },
        { &tools->shapeButton, "shape", false },
        { &tools->allValuesButton, "allValues", false },
        { &tools->snapSelector, "", true },
        { &tools->tripletButton, "", true },
        { &tools->dottedButton, "", true },
        { &tools->zoomOutButton, "zoomOut", true },
        { &tools->zoomInButton, "zoomIn", true },
        { &tools->fitButton, "zoomFit", true },
    };
    // Matches the number of rows above, so a control added to the toolbar without a row here fails
    // the test.
    EXPECT_EQ (parent.getNumChildComponents(), 13);
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.id);
        EXPECT_EQ (r.control->getParentComponent(), &parent);
        EXPECT_EQ (r.control->getComponentID(), r.id);
        EXPECT_EQ (r.control->isVisible(), r.visible);
        // A click on a control must leave the keyboard focus where it was.
        EXPECT_FALSE (r.control->getMouseClickGrabsKeyboardFocus());
    }
    // `fromUTF8` is needed because a plain `juce::String` from a char pointer expects ASCII. The
    // last escape ends at the Z only because Z isn't a hex digit; a letter from A to F there would
    // be read as part of it.
    EXPECT_EQ (tools->undoButton.tooltip, juce::String::fromUTF8 ("Undo (\xe2\x8c\x98Z)."));
    EXPECT_EQ (tools->redoButton.tooltip, juce::String::fromUTF8 ("Redo (\xe2\x87\xa7\xe2\x8c\x98Z)."));
    EXPECT_EQ (tools->selectButton.tooltip, "Select (Esc).");
    EXPECT_TRUE (tools->allValuesButton.tooltip.startsWith ("Show every point's value (where there's room)."));
    EXPECT_EQ (tools->drawButton.tooltip, "Draw with the pencil: freehand.");
    for (auto* b : { &tools->undoButton, &tools->redoButton, &tools->selectButton, &tools->drawButton })
        EXPECT_FALSE (b->icon.isEmpty()) << b->caption;
    EXPECT_TRUE (tools->clearButton.icon.isEmpty());
    EXPECT_TRUE (tools->shapeButton.firesOnPress);
    EXPECT_TRUE (tools->selectButton.on);
    // The later tests rely on these two callbacks to see buttons change without calling `refresh`.
    // The casts are there because a function object converts to bool only explicitly.
    EXPECT_TRUE ((bool) lane.onToolChanged);
    EXPECT_TRUE ((bool) lane.onViewChanged);
}

TEST_F (LaneToolsTest, VisibilityFollowsLayerCurveKindAndHistory)
{
    tools->refresh();
    for (auto* b : { &tools->undoButton, &tools->redoButton, &tools->selectButton, &tools->drawButton,
                     &tools->shapeButton, &tools->clearButton, &tools->allValuesButton })
        EXPECT_TRUE (b->isVisible()) << b->caption;

    // The main view's toolbar: no history buttons, and the tools start further left.
    tools->showsHistory = false;
    // Hiding the history buttons doesn't move the others by itself; a new layout puts the select
    // button at the area's left edge, x = 10.
    tools->layOutToolbar ({ 10, 10, 760, 26 });
    tools->refresh();
    EXPECT_FALSE (tools->undoButton.isVisible());
    EXPECT_EQ (tools->selectButton.getX(), 10);

    // A ramp lane (Curve Linear) has no drawing tools.
    processor->setParam (0, Field::curve, 0.0f);
    // The editor has to take in the new curve kind before the toolbar asks it what to show.
    lane.refresh();
    tools->refresh();
    for (auto* b : { &tools->selectButton, &tools->drawButton, &tools->shapeButton, &tools->clearButton,
                     &tools->allValuesButton })
        EXPECT_FALSE (b->isVisible()) << b->caption;

    // The tempo layer has its tools but no ALL VALUES.
    ui::LaneTools tempoTools (tempo, parent);
    tempo.setSlot (0);
    tempoTools.layOutToolbar ({ 10, 100, 760, 26 });
    tempoTools.refresh();
    EXPECT_TRUE (tempoTools.undoButton.isVisible());
    EXPECT_TRUE (tempoTools.drawButton.isVisible());
    EXPECT_FALSE (tempoTools.allValuesButton.isVisible());
}

TEST_F (LaneToolsTest, ANarrowLaneHidesAllValuesRatherThanOverlap)
{
    tools->layOutToolbar ({ 0, 0, 300, 26 });
    tools->refresh();
    // When there isn't room the layout gives the button empty bounds, and `refresh` must then keep
    // it hidden although the lane could otherwise have it.
    EXPECT_TRUE (tools->allValuesButton.getBounds().isEmpty());
    EXPECT_FALSE (tools->allValuesButton.isVisible());
    EXPECT_LE (tools->shapeButton.getRight(), tools->clearButton.getX());
    tools->layOutToolbar ({ 0, 0, 760, 26 });
    // At full width there are 16 pixels after the shape button and at least 16 before the clear
    // button, which stays against the right edge.
    EXPECT_EQ (tools->allValuesButton.getX(), tools->shapeButton.getRight() + 16);
    EXPECT_LE (tools->allValuesButton.getRight() + 16, tools->clearButton.getX());
    EXPECT_EQ (tools->clearButton.getRight(), 760);
}

// Pencil, shape stamp and plain select are one choice held in the editor as `pencil` and
// `stampShape`. Picking one has to clear the others, and exactly one of the three buttons is lit.
TEST_F (LaneToolsTest, ToolsExcludeEachOther)
{
    tools->drawButton.onClick();
    EXPECT_TRUE (lane.pencil);
    EXPECT_TRUE (tools->drawButton.on);
    EXPECT_FALSE (tools->selectButton.on);

    // Results run from 1 to 18, two to a shape: odd is rising, even is falling. 12 gives (12 - 1)
    // / 2 = 5, counting Line as 0, which is Triangle, and being even it falls.
    ui::LaneTools::applyShapeResult (lane, 12); // Triangle, falling
    ASSERT_TRUE (lane.stampShape);
    EXPECT_EQ (*lane.stampShape, Shape::triangle);
    EXPECT_TRUE (lane.stampFalling);
    EXPECT_FALSE (lane.pencil);
    EXPECT_EQ (tools->shapeButton.caption, juce::String::fromUTF8 ("SHAPE: TRIANGLE \xe2\x86\x98"));
    EXPECT_TRUE (tools->shapeButton.on);
    EXPECT_FALSE (tools->drawButton.on);
    EXPECT_FALSE (tools->selectButton.on);

    ui::LaneTools::applyShapeResult (lane, 1); // Line, rising
    EXPECT_EQ (tools->shapeButton.caption, juce::String::fromUTF8 ("SHAPE: LINE \xe2\x86\x97"));

    tools->selectButton.onClick();
    EXPECT_FALSE (lane.stampShape);
    EXPECT_FALSE (lane.pencil);
    EXPECT_EQ (tools->shapeButton.caption, "SHAPE");
    EXPECT_TRUE (tools->selectButton.on);
    EXPECT_FALSE (tools->shapeButton.on);
}

TEST_F (LaneToolsTest, ShapeResultsOutOfRangeDoNothing)
{
    // 0 is what a dismissed menu returns, -1 is the id on the menu's headings, and 19 is one past
    // the last shape.
    for (const auto id : { 0, -1, 19, 1000 })
    {
        ui::LaneTools::applyShapeResult (lane, id);
        EXPECT_FALSE (lane.stampShape) << id;
    }
    // The highest valid result: (18 - 1) / 2 = 8, the ninth shape, falling.
    ui::LaneTools::applyShapeResult (lane, 18);
    ASSERT_TRUE (lane.stampShape);
    EXPECT_EQ (*lane.stampShape, Shape::steps);
    EXPECT_TRUE (lane.stampFalling);
}

TEST_F (LaneToolsTest, SnapWiring)
{
    // The selector's own state is set by hand because only its callback is run here, not a real
    // click.
    tools->snapSelector.selected = 4;
    tools->snapSelector.onChange (4);
    EXPECT_EQ (lane.snapMusical, 4);
    EXPECT_EQ (tools->musicalSnap, 4);

    // TRIPLET and DOTTED exclude each other: turning one on turns the other off, on the buttons
    // and in the editor.
    click (tools->dottedButton);
    EXPECT_TRUE (lane.dotted);
    click (tools->tripletButton);
    EXPECT_TRUE (tools->tripletButton.on);
    EXPECT_FALSE (tools->dottedButton.on);
    EXPECT_TRUE (lane.triplet);
    // The editor got triplet without dotted: its grid is the plain triplet one.
    tempo.setSlot (0);
    // The tempo editor, on the same slot, is given the expected choices directly as a reference.
    // If DOTTED had still been on in the lane, the two steps would differ.
    tempo.setSnap (4, 3, true, false);
    EXPECT_DOUBLE_EQ (lane.snapStepX(), tempo.snapStepX());
    click (tools->dottedButton);
    EXPECT_FALSE (tools->tripletButton.on);
    EXPECT_FALSE (lane.triplet);
    EXPECT_TRUE (lane.dotted);

    // Seconds: their names, their own choice, no TRIPLET or DOTTED; back restores the musical one.
    tools->setMusical (false);
    EXPECT_EQ (tools->snapSelector.labels, juce::StringArray ({ "OFF", "1 S", "1/2 S", "1/4 S", "1/10 S" }));
    // Musical and seconds snaps keep separate indexes. 3 is "1/4 S" in this list, and the musical
    // 4 isn't carried over.
    EXPECT_EQ (tools->snapSelector.selected, 3);
    EXPECT_FALSE (tools->tripletButton.isVisible());
    EXPECT_FALSE (tools->dottedButton.isVisible());
    // With seconds showing, the same callback writes the seconds choice and must leave the musical
    // one at 4.
    tools->snapSelector.onChange (1);
    EXPECT_EQ (lane.snapSeconds, 1);
    EXPECT_EQ (lane.snapMusical, 4);
    tools->setMusical (true);
    EXPECT_EQ (tools->snapSelector.labels[6], "1/64");
    EXPECT_EQ (tools->snapSelector.selected, 4);
    EXPECT_TRUE (tools->tripletButton.isVisible());
}

TEST_F (LaneToolsTest, ZoomAndFit)
{
    // The whole slot is in view at first, so there is nothing to zoom out to or fit.
    EXPECT_FALSE (tools->zoomOutButton.enabled);
    EXPECT_FALSE (tools->fitButton.enabled);
    EXPECT_TRUE (tools->zoomInButton.enabled);

    tools->zoomInButton.onClick();
    // One press halves the view about its centre: 0 to 1 becomes 0.25 to 0.75.
    EXPECT_NEAR (lane.viewEnd - lane.viewStart, 0.5, 1e-9);
    EXPECT_NEAR (lane.viewStart, 0.25, 1e-9);
    EXPECT_TRUE (tools->zoomOutButton.enabled);
    EXPECT_TRUE (tools->fitButton.enabled);
    EXPECT_EQ (tools->fitButton.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // Far more presses than the zoom allows; the view stops at its limit and the button goes off,
    // and its pointing hand cursor with it.
    for (int i = 0; i < 40; ++i)
        tools->zoomInButton.onClick();
    EXPECT_FALSE (tools->zoomInButton.enabled);
    EXPECT_EQ (tools->zoomInButton.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    tools->fitButton.onClick();
    // Compared exactly, since fitting sets the ends afresh instead of undoing the zoom step by
    // step.
    EXPECT_EQ (lane.viewStart, 0.0);
    EXPECT_EQ (lane.viewEnd, 1.0);
    EXPECT_FALSE (tools->fitButton.enabled);
}

TEST_F (LaneToolsTest, AllValuesWritesTheSetting)
{
    EXPECT_FALSE (tools->allValuesButton.on);
    click (tools->allValuesButton);
    EXPECT_TRUE (mac::everyValue.load());
    // Changed from outside the toolbar, so the button follows only at the next refresh.
    mac::everyValue = false;
    tools->refresh();
    EXPECT_FALSE (tools->allValuesButton.on);
}

TEST_F (LaneToolsTest, TheShapeMenuWalked)
{
    const auto menu = ui::LaneTools::shapeMenu (1, Shape::sine, true);
    // For each item: its id, its text, whether it is ticked, and whether it draws itself with a
    // custom component.
    std::vector<std::tuple<int, juce::String, bool, bool>> items;
    int breaks = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.emplace_back (item.itemID, item.text, item.isTicked, item.customComponent != nullptr);
        // Headings are custom components as well, so the cast picks out those that are shapes.
        // Sine falling, id 10, is the only one ticked.
        if (auto* shape = dynamic_cast<ui::ShapeMenuItem*> (item.customComponent.get()))
        {
            EXPECT_EQ (shape->ticked, item.itemID == 10);
            int w = 0, h = 0;
            shape->getIdealSize (w, h);
            EXPECT_EQ (w, 172);
            EXPECT_EQ (h, 30);
        }
        breaks += item.shouldBreakAfter ? 1 : 0;
    }
    // Two headings and nine shapes in each direction. The single break splits them into two
    // columns.
    ASSERT_EQ (items.size(), 20u);
    EXPECT_EQ (breaks, 1);
    EXPECT_EQ (std::get<0> (items[0]), -1);
    EXPECT_EQ (std::get<1> (items[0]), "Rising");
    EXPECT_EQ (std::get<0> (items[1]), 1);
    EXPECT_EQ (std::get<1> (items[1]), "Line rising");
    EXPECT_EQ (std::get<0> (items[9]), 17);
    EXPECT_EQ (std::get<1> (items[9]), "Steps rising");
    EXPECT_EQ (std::get<0> (items[10]), -1);
    EXPECT_EQ (std::get<1> (items[10]), "Falling");
    // Fifth under the Falling heading: shape 4 counting from 0, so its id is 4 * 2 + 2 = 10.
    EXPECT_EQ (std::get<0> (items[15]), 10);
    EXPECT_EQ (std::get<1> (items[15]), "Sine falling");
    for (const auto& i : items)
        EXPECT_TRUE (std::get<3> (i));

    // A base id shifts every id; the context menu uses its own.
    const auto shifted = ui::LaneTools::shapeMenu (101, std::nullopt, false);
    juce::PopupMenu::MenuItemIterator it (shifted);
    // The first step lands on the heading, which has no shape; the second reaches Line rising,
    // whose id is the base itself.
    it.next();
    it.next();
    EXPECT_EQ (it.getItem().itemID, 101);
}

TEST_F (LaneToolsTest, ThePencilMenuWalkedAndApplied)
{
    // Set before the menu is built, because the tick is taken from the mode at that moment.
    mac::pencilMode = mac::PencilMode::linesOnGrid;
    const auto menu = ui::LaneTools::pencilMenu();
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (menu), 0);
    std::vector<std::pair<int, juce::String>> items;
    int ticked = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID != fwk::ui::kMenuHeaderItemId)
        {
            items.emplace_back (it.getItem().itemID, it.getItem().text);
            // Adds up the ids of ticked items; lines on the grid is item 3.
            ticked += it.getItem().isTicked ? it.getItem().itemID : 0;
        }
    EXPECT_EQ (items,
               (std::vector<std::pair<int, juce::String>> {
                   { 1, "Freehand" }, { 2, "Smooth" }, { 3, "Lines on the grid" }, { 4, "Steps on the grid" } }));
    EXPECT_EQ (ticked, 3);

    tools->refresh();
    EXPECT_EQ (tools->drawButton.tooltip, "Draw with the pencil: lines on the grid.");

    // Results outside 1 to 4, including 0 for a dismissed menu, must neither pick up the pencil
    // nor change the mode.
    for (const auto id : { 0, 5, -2 })
    {
        ui::LaneTools::applyPencilResult (lane, id);
        EXPECT_FALSE (lane.pencil);
        EXPECT_EQ (mac::pencilMode.load(), mac::PencilMode::linesOnGrid);
    }
    // Choosing a mode also takes up the pencil, and the button and its tooltip follow without a
    // refresh.
    ui::LaneTools::applyPencilResult (lane, 4);
    EXPECT_EQ (mac::pencilMode.load(), mac::PencilMode::stepsOnGrid);
    EXPECT_TRUE (lane.pencil);
    EXPECT_TRUE (tools->drawButton.on);
    EXPECT_EQ (tools->drawButton.tooltip, "Draw with the pencil: steps on the grid.");

    // A stored mode outside the four reads as freehand.
    mac::pencilMode = (mac::PencilMode) 7;
    tools->showPencilTip();
    EXPECT_EQ (tools->drawButton.tooltip, "Draw with the pencil: freehand.");
}

TEST_F (LaneToolsTest, HistoryButtonsAct)
{
    // Drawing the fixture's curve may have left undo steps, so the history is emptied to start
    // from a known state.
    processor->undoSessionsLocked().clearHistory();
    tools->refresh();
    EXPECT_FALSE (tools->undoButton.enabled);
    tools->clearButton.onClick();
    tools->refresh();
    EXPECT_TRUE (tools->undoButton.enabled);
    // Kept as a copy of the emptied curve; after the undo the slot must hold something else.
    const auto cleared = processor->getDrawn (0);
    tools->undoButton.onClick();
    EXPECT_NE (processor->getDrawn (0), cleared);
    EXPECT_TRUE (tools->redoButton.enabled);
}

} // namespace
