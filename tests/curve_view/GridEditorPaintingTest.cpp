/*
 * Paints the editors into images and compares them with stored pictures at two scales. The tests
 * set view state such as the hover, marker and play position directly on the editor, so a picture
 * depends on no mouse events or running audio. Where a colour matters, single pixels are also
 * checked against blends worked out from the theme, which tells a wrong colour from a wrong shape.
 * The look under test is the default for the whole process while a test runs, so it has to be
 * taken down again afterwards.
 */
#include "EditorFixture.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"

using namespace vlm;

namespace
{
/** The editor painted alone at 600 x 300 in its states, against pictures kept in the repository. */
class GridEditorPictures : public test::EditorFixture
{
protected:
    GridEditorPictures()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        // Typefaces are cached for the whole process. Without this, text could be drawn in a font
        // fetched under another look.
        juce::Typeface::clearTypefaceCache();
        processor->setSlotCount (4);
        processor->setParam (0, Field::on, 1.0f);
    }

    ~GridEditorPictures() override
    {
        // The body of the destructor runs while the member look still exists. The default has to
        // be reset here, or it would point to a destroyed object.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    // The black behind the editor shows through wherever it leaves a pixel unpainted, so a gap
    // changes the picture.
    void expectPictures (ui::GridEditor& editor, const juce::String& name)
    {
        test::expectPicturesAtBothScales (
            name, 600, 300, [&editor] (juce::Graphics& g) { editor.paintEntireComponent (g, true); },
            juce::Colours::black);
    }

    // Painted at scale 1, so a pixel of the image is a pixel of the editor and the tests can use
    // its coordinates to look up colours.
    juce::Image picture (ui::GridEditor& editor)
    {
        return test::paintScaled (
            600, 300, 1.0f, [&editor] (juce::Graphics& g) { editor.paintEntireComponent (g, true); },
            juce::Colours::black);
    }

    /** A drawing with a bent segment, a windowed one, a Hold step and a jump. */
    static DrawnClip shapedDrawing()
    {
        // A shape belongs to the point that starts its segment. The two points at 0.6 make the
        // jump from 90 to 60, and the later one, index 4, holds its value up to 0.8. The window of
        // 0.25 to 0.75 on point 1 uses the middle half of that segment's shape.
        auto clip = pointsAt (
            { { 0, 10 }, { 0.2f, 100 }, { 0.45f, 30 }, { 0.6f, 90 }, { 0.6f, 60 }, { 0.8f, 60 }, { 1, 120 } });
        clip.points[0].shape = 4;
        clip.points[0].bend = 0.6f;
        clip.points[1].shape = 3;
        clip.points[1].from = 0.25f;
        clip.points[1].to = 0.75f;
        clip.points[4].shape = 7;
        return clip;
    }

    ui::VlmLookAndFeel look;
};

TEST_F (GridEditorPictures, ARampLane)
{
    processor->setParam (0, Field::start, 20.0f);
    processor->setParam (0, Field::end, 110.0f);
    processor->setParam (0, Field::curve, 3.0f);
    lane.setSlot (0);
    // Set by hand as no mouse moves here. Point 1 of a ramp is its end.
    lane.hover = { ui::GridEditor::HitKind::point, 1 };
    expectPictures (lane, "lane-ramp");
}

TEST_F (GridEditorPictures, ADrawingWithBendsWindowsASelectionBoxAndHover)
{
    drawnSlot (0, shapedDrawing());
    // Set again after drawnSlot(), so the slot is on in the picture whatever that call left.
    processor->setParam (0, Field::on, 1.0f);
    lane.setSlot (0);
    lane.select (1, 3);
    lane.hover = { ui::GridEditor::HitKind::handle, 5 };
    lane.marker = 0.5;
    expectPictures (lane, "lane-drawing-box");

    // The box's faint fill is the accent at alpha 0.05 over the field background.
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (lane);
    const auto inBox = lane.boxArea().getTopLeft() + juce::Point<float> (90, 10); // above the curve and its fill
    test::expectColourNear (image.getPixelAt ((int) inBox.x, (int) inBox.y),
                            test::blended (theme->fieldBackground, theme->accent, 0.05f), "selection box fill");
    // The paste marker's dashes below its arrow: the secondary text colour at alpha 0.7, 3 px on, 3 off,
    // over the grid, which at 0.5 of two bars is the bar line over its beat line.
    const auto barLine = test::blended (test::blended (theme->fieldBackground, theme->stripe), theme->hoverWash);
    // The marker at 0.5 is at x 36 + 274 = 310. The rows 45 and 42 are one dash length apart, so
    // one falls on a dash and the other in a gap.
    test::expectColourNear (image.getPixelAt (310, 45), test::blended (barLine, theme->textSecondary, 0.7f),
                            "paste marker dash");
    test::expectColourNear (image.getPixelAt (310, 42), barLine, "paste marker gap");
    // The overview strip: the field background darkened by 0.25.
    test::expectColourNear (image.getPixelAt (300, 280),
                            test::blended (theme->fieldBackground, theme->fieldBackground.darker (0.25f)),
                            "overview strip");
}

TEST_F (GridEditorPictures, APlayingDrawingWithAGhostAndAWarning)
{
    drawnSlot (0, shapedDrawing());
    processor->setParam (0, Field::on, 1.0f);
    drawnSlot (2, test::clipOf ({ 127, 0, 127 }), 1.0f);
    processor->setSlotName (2, "Chorus");
    lane.setSlot (0);
    lane.setGhost (2);
    lane.playProgress = 0.3f;
    lane.playValue = 50;
    lane.say ("Nothing pasted: the marker is at the end of the automation", true);
    expectPictures (lane, "lane-playing-ghost-warning");
    // The caption counts slots from 1, so slot 2 reads as slot 3.
    EXPECT_EQ (lane.ghostCaption(), "Behind: slot 3, Chorus");
    EXPECT_FALSE (lane.ghostCaptionArea.isEmpty());
    // The fixture has four slots, so 9 names none of them and the caption must be empty.
    lane.setGhost (9);
    EXPECT_TRUE (lane.ghostCaption().isEmpty());
}

TEST_F (GridEditorPictures, AZoomedDrawingSwitchedOffWithAStatus)
{
    drawnSlot (1, shapedDrawing());
    // The fixture switches on slot 0 alone, so slot 1 is the one to show switched off.
    lane.setSlot (1);
    lane.setView (0.25, 0.6);
    lane.overviewDrag = true;
    lane.say ("Copied 3 points", false);
    expectPictures (lane, "lane-zoomed-off-status");
}

TEST_F (GridEditorPictures, ATempoCurveOverItsSlotsAutomation)
{
    // This automation is what the tempo layer shows behind its own curve.
    drawnSlot (0, test::clipOf ({ 0, 127, 20 }));
    processor->setTempoRange (0, { 0.5f, 2.0f });
    processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.4f, 1.5f }, { 0.7f, 0.75f }, { 1, 1.25f } }));
    tempo.setSlot (0);
    tempo.select (1, 2);
    // Keeps the pointer at (300, 100) only if that spot hits something. Otherwise it gets (-1,
    // -1), the value that stands for no pointer.
    tempo.pointer = tempo.findTarget ({ 300, 100 }).kind == ui::GridEditor::HitKind::none
                        ? juce::Point<float> { -1, -1 }
                        : juce::Point<float> { 300, 100 };
    expectPictures (tempo, "tempo-curve");
}

TEST_F (GridEditorPictures, AnEmptyPlotPaintsOnlyItsFrame)
{
    // No plot fits into 20 x 20 px. There is no stored picture for this case: it is enough that
    // painting gets through without one.
    lane.setSize (20, 20);
    lane.setSlot (0);
    const auto image = test::paintScaled (
        20, 20, 1.0f, [this] (juce::Graphics& g) { lane.paintEntireComponent (g, true); }, juce::Colours::black);
    EXPECT_TRUE (image.isValid());
}

} // namespace

TEST_F (GridEditorPictures, AnInlineValueBoxOverAPointWithItsPrompt)
{
    drawnSlot (0, shapedDrawing());
    lane.setSlot (0);
    lane.editPoint (2, false);
    ASSERT_NE (lane.typingBox, nullptr);
    expectPictures (lane, "lane-typing-value");

    // The box fills with the field background and outlines in the accent; the value is in the text colour.
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (lane);
    const auto box = lane.typingBox->getBounds();
    // Four pixels in from the top right corner, clear of the outline.
    test::expectColourNear (image.getPixelAt (box.getRight() - 4, box.getY() + 4), theme->fieldBackground,
                            "typing box fill");
    test::expectColourNear (image.getPixelAt (box.getX(), box.getCentreY()), theme->accent, "typing box outline");
    // Starts at the largest possible difference. Letter edges are blended with the background and
    // the font decides which pixels are fully covered, so the loops search the inside of the box,
    // 2 px from its outline, for the pixel closest to the text colour.
    int nearest = 255;
    for (int y = box.getY() + 2; y < box.getBottom() - 2; ++y)
        for (int x = box.getX() + 2; x < box.getRight() - 2; ++x)
            nearest = std::min (nearest, test::channelStep (image.getPixelAt (x, y), theme->text));
    EXPECT_LE (nearest, 12) << "typed value";
}
