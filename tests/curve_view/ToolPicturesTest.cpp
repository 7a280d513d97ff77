/*
 * Puts the drawing widgets into chosen states, paints them off screen and compares the result with
 * stored pictures. States are set by calling setters and writing fields directly, not by moving a
 * mouse, so a picture depends on what its test set beforehand. Tests that take several pictures
 * change one lane step by step, and earlier settings carry over into later pictures. The direct
 * colour probes paint at scale 1, where pixel coordinates equal component coordinates.
 */
#include "EditorFixture.h"

#include "curve_view/LaneTools.h"
#include "curve_view/NoteGlyph.h"
#include "curve_view/PanelChips.h"
#include "curve_view/ShapeMenu.h"
#include "model/Preferences.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

// The drawing tools, the toolbar, the glyphs and the chips against pictures kept in the
// repository, at scale 1 and 2, with exact-colour checks of the faint parts.
using namespace vlm;

namespace
{
// Supplies a lane on a slot with a three-point curve, and a look that is a member here and the
// default of the whole process at the same time.
class ToolPictures : public test::EditorFixture
{
protected:
    // The look has to be in place before anything paints. The typeface cache is cleared after the
    // switch, so typefaces cached under the previous look aren't used again.
    ToolPictures()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        processor->setSlotCount (4);
        processor->setParam (0, Field::on, 1.0f);
        drawnSlot (0, pointsAt ({ { 0, 20 }, { 0.5f, 90 }, { 1, 40 } }));
        lane.setSlot (0);
    }

    // This body runs before the look member is destroyed, so the process-wide default is never
    // left pointing at a dead object. The pencil mode is global as well and would otherwise carry
    // over into the next test.
    ~ToolPictures() override
    {
        mac::pencilMode = mac::PencilMode::freehand;
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    // The picture takes the component's own size, so bounds must be set before the call. Black
    // shows through wherever the component leaves its area unpainted.
    static void expectPictures (juce::Component& c, const juce::String& name)
    {
        test::expectPicturesAtBothScales (
            name, c.getWidth(), c.getHeight(), [&c] (juce::Graphics& g) { c.paintEntireComponent (g, true); },
            juce::Colours::black);
    }

    ui::VlmLookAndFeel look;
};

/** A panel that paints the toolbar's captions under its controls. */
struct ToolbarPanel : juce::Component
{
    // Not owned. It starts as null because LaneTools takes the panel in its constructor, so the
    // panel has to exist first and is given its tools afterwards.
    ui::LaneTools* tools = nullptr;
    void paint (juce::Graphics& g) override
    {
        g.fillAll (fwk::ui::theme::current()->fieldBackground);
        if (tools != nullptr)
            tools->paintLabels (g);
    }
};

// A cell is 34 wide on a pitch of 38, so the sixth unit ends at 4 + 5 x 38 + 34 = 228 of 240. The
// rows start at 4, 20 and 44, as y grows by the height plus 4, and the extra notes at 114 lie
// below them.
TEST_F (ToolPictures, GlyphsOfTheSixBeatUnitsAtSeveralHeights)
{
    test::expectPicturesAtBothScales (
        "note-glyphs", 240, 150,
        [] (juce::Graphics& g)
        {
            const float heights[] { 12.0f, 20.0f, 32.0f };
            float y = 4.0f;
            for (const auto h : heights)
            {
                for (int u = 0; u < 6; ++u)
                    ui::drawNote (g, { 4.0f + 38.0f * (float) u, y, 34.0f, h }, ui::noteOf ((BeatUnit) u),
                                  juce::Colours::white);
                y += h + 4.0f;
            }
            // A triplet half, a value below 1 (a plain note) and a thirty-second.
            ui::drawNote (g, { 4.0f, 114.0f, 34.0f, 32.0f }, { 1, 3 }, juce::Colours::white);
            ui::drawNote (g, { 42.0f, 114.0f, 34.0f, 32.0f }, { 0, 4 }, juce::Colours::white);
            ui::drawNote (g, { 80.0f, 114.0f, 34.0f, 32.0f }, { 1, 32 }, juce::Colours::white);
        },
        juce::Colours::black);
}

TEST_F (ToolPictures, NoteTexts)
{
    test::expectPicturesAtBothScales (
        "note-texts", 320, 64,
        [] (juce::Graphics& g)
        {
            g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, false));
            const auto colour = juce::Colours::white;
            ui::drawNoteText (g, { "2 bars of 6/8 at ", BeatUnit::dottedQuarter, true, " = 80  ·  4.500 s" },
                              { 4, 2, 312, 18 }, juce::Justification::centredLeft, colour, true);
            ui::drawNoteText (g, { "1 beat at ", BeatUnit::eighth, true, " = 120" }, { 4, 22, 312, 18 },
                              juce::Justification::centredRight, colour, true);
            // This text passes false where the others pass true, with a unit and a trailing text
            // all the same, so the picture records what is drawn in that case.
            ui::drawNoteText (g, { "4.000 s", BeatUnit::half, false, "ignored" }, { 4, 42, 312, 18 },
                              juce::Justification::centredLeft, colour, true);
        },
        juce::Colours::black);
}

// The three pictures build on one another. The lane isn't reset between them, so the zoom to the
// middle half, 0.25 to 0.75, is still in force when the pencil is switched on.
TEST_F (ToolPictures, TheToolbarInItsStates)
{
    ToolbarPanel panel;
    panel.setBounds (0, 0, 780, 80);
    ui::LaneTools tools (lane, panel);
    panel.tools = &tools;
    tools.layOutToolbar ({ 10, 8, 760, 26 });
    tools.layOutSnapRow ({ 10, 44, 760, 30 });
    tools.refresh();
    expectPictures (panel, "toolbar-select");

    ui::LaneTools::applyShapeResult (lane, 12);
    lane.setView (0.25, 0.75);
    expectPictures (panel, "toolbar-shape-zoomed");

    lane.setPencil (true);
    // Set before the toolbar is laid out again, so that the narrower layout, 420 pixels instead of
    // 760, can take it into account.
    tools.showsHistory = false;
    tools.layOutToolbar ({ 10, 8, 420, 26 });
    tools.setMusical (false);
    tools.refresh();
    expectPictures (panel, "toolbar-pencil-narrow-seconds");
}

TEST_F (ToolPictures, TheShapeMenusPictures)
{
    // Items as the menu lays them out; the ticked and the highlighted ones are drawn bright.
    juce::Component column;
    column.setBounds (0, 0, 172, 90);
    ui::ShapeMenuItem rising (shapes::Shape::sCurve, false, false);
    ui::ShapeMenuItem ticked (shapes::Shape::steps, true, true);
    ui::ShapeMenuItem sine (shapes::Shape::sine, false, false);
    for (auto* item : { &rising, &ticked, &sine })
        column.addAndMakeVisible (item);
    rising.setBounds (0, 0, 172, 30);
    ticked.setBounds (0, 30, 172, 30);
    sine.setBounds (0, 60, 172, 30);
    test::expectPicturesAtBothScales (
        "shape-menu-items", 172, 90,
        [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colour (0xff202020));
            column.paintEntireComponent (g, true);
        },
        juce::Colours::black);

    // The picture is the accent, the ticked one the bright accent, exactly.
    const auto theme = fwk::ui::theme::current();
    // Painted again without the grey fill of the picture above, straight onto black, so that only
    // the items' own colours are searched.
    const auto image = test::paintScaled (
        172, 90, 1.0f, [&] (juce::Graphics& g) { column.paintEntireComponent (g, true); }, juce::Colours::black);
    // True if a pixel in rows y0 to y1 - 1 and the first 58 columns comes within 2 channel steps
    // of the colour. A match further right doesn't count.
    auto hasColour = [&] (int y0, int y1, juce::Colour c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 58; ++x)
                if (test::channelStep (image.getPixelAt (x, y), c) <= 2)
                    return true;
        return false;
    };
    EXPECT_TRUE (hasColour (0, 30, theme->accent));
    // Without this check an item that mixes both accents would pass as a plain one.
    EXPECT_FALSE (hasColour (0, 30, theme->accentBright));
    EXPECT_TRUE (hasColour (30, 60, theme->accentBright));
}

// The two grid chips differ in their grid and in being enabled. Both tempo chips are automated and
// only one has its window open, so the picture shows what the open state adds.
TEST_F (ToolPictures, TheChipsInTheirStates)
{
    juce::Component row;
    row.setBounds (0, 0, 200, 28);
    ui::BeatChip beat;
    ui::StartsOnChip grid;
    ui::StartsOnChip gridOff;
    ui::TempoChip tempoChip;
    ui::TempoChip tempoOpen;
    for (auto* c : std::initializer_list<juce::Component*> { &beat, &grid, &gridOff, &tempoChip, &tempoOpen })
        row.addAndMakeVisible (c);
    beat.setBounds (2, 2, 30, 24);
    grid.setBounds (36, 4, 38, 20);
    gridOff.setBounds (78, 4, 38, 20);
    tempoChip.setBounds (120, 4, 26, 20);
    tempoOpen.setBounds (150, 4, 26, 20);
    beat.unit = BeatUnit::dottedEighth;
    grid.setGrid (StartGrid::beat);
    gridOff.setGrid (StartGrid::bar);
    gridOff.setEnabled (false);
    tempoChip.automated = true;
    tempoOpen.windowOpen = true;
    tempoOpen.automated = true;
    test::expectPicturesAtBothScales (
        "chips", 200, 28, [&] (juce::Graphics& g) { row.paintEntireComponent (g, true); }, juce::Colours::black);

    // A disabled chip with a grid keeps its fill and ring but writes in the faint colour.
    const auto theme = fwk::ui::theme::current();
    const auto image = test::paintScaled (
        200, 28, 1.0f, [&] (juce::Graphics& g) { row.paintEntireComponent (g, true); }, juce::Colours::black);
    // The third chip starts at x = 78 and spans y = 4 to 24, so (82, 14) is four pixels inside its
    // left edge at mid-height. The fill is compared as blended over black, the ground it was
    // painted on.
    EXPECT_LE (test::channelStep (image.getPixelAt (82, 14), test::blended (juce::Colours::black, theme->accentFill)),
               2);
}

TEST_F (ToolPictures, TheStampPreviewAndThePencilTrail)
{
    lane.setSnap (2, 0, false, false);
    lane.setStampShape (shapes::Shape::sine, false);
    lane.pointer = { 200.0f, 150.0f };
    expectPictures (lane, "lane-stamp-preview");

    // A stamp being dragged: its dashed box and the bright shape.
    lane.stamping = true;
    // The lane maps 0 to 1 onto 548 pixels starting at x = 36, so the pointer at 0.625 sits at
    // 378.5. With the anchor at 0.125 the dragged stamp covers half of the lane's width.
    lane.moved = true;
    lane.stampAnchorX = 0.125;
    lane.stampAnchorValue = 20.0f;
    lane.pointer = { 36.0f + 548.0f * 0.625f, 60.0f };
    expectPictures (lane, "lane-stamp-drag");
    // Ends the stamp before the pencil takes over, so the two gestures aren't active together in
    // the next picture.
    lane.stamping = false;

    lane.setPencil (true);
    lane.stroking = true;
    // One entry for each of the 548 pixel columns. NaN marks a column the pencil hasn't touched,
    // which is how the gap from 300 to 339 stays open in the data.
    lane.strokeColumns.assign (548, std::numeric_limits<float>::quiet_NaN());
    for (int c = 40; c < 300; ++c)
        lane.strokeColumns[(std::size_t) c] = 64.0f + 40.0f * std::sin ((float) c / 30.0f);
    for (int c = 340; c < 420; ++c) // a second stretch after a gap: joined across it
        lane.strokeColumns[(std::size_t) c] = 100.0f;
    expectPictures (lane, "lane-pencil-trail");

    // The trail is the bright accent.
    const auto image = test::paintScaled (
        600, 300, 1.0f, [this] (juce::Graphics& g) { lane.paintEntireComponent (g, true); }, juce::Colours::black);
    // Column 380 lies in the second stretch, which is flat at 100 from 340 to 419, so the height
    // of the trail is known there. The added half aims at the middle of the column.
    const auto at = juce::Point<float> (36.0f + 380.5f, lane.vToPx (100.0));
    // Rounding down picks the pixel row that holds the line's centre. The wide limit of 40 leaves
    // room for antialiasing when the line falls between two rows.
    EXPECT_LE (test::channelStep (image.getPixelAt ((int) at.x, (int) std::floor (at.y)),
                                  fwk::ui::theme::current()->accentBright),
               40);
}

} // namespace
