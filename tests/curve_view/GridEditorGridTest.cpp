/*
 * Paints the editor off screen and checks which points get a value label and where, the box at a
 * dragged point, and the colours of the grid lines. Labels are laid out during painting, so a test
 * sets the slot and the flags, calls picture, and only then reads labels, labelSpots and dragLabel
 * from the editor. The colour tests compare single pixels with theme inks blended over the field
 * background, and the last two tests compare whole pictures at two scales.
 */
#include "EditorFixture.h"
#include "consoles/ConsoleTestSupport.h"
#include "curve_editor/NoteText.h"
#include "model/ValueTexts.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"

using namespace vlm;

namespace
{
/** The editor's grid and point labels, painted at 600 x 300 (a plot of 548 x 224 at (36, 32)). */
class GridEditorGrid : public test::EditorFixture
{
protected:
    GridEditorGrid()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        processor->setSlotCount (4);
        processor->setParam (0, Field::on, 1.0f);
    }

    ~GridEditorGrid() override
    {
        // The editors belong to the base class and outlive look, so the default must stop pointing
        // at it before it is destroyed. The typeface cache is emptied with it, because typefaces
        // are resolved through the look and feel.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Image picture (ui::GridEditor& editor)
    {
        return test::paintScaled (
            600, 300, 1.0f, [&editor] (juce::Graphics& g) { editor.paintEntireComponent (g, true); },
            juce::Colours::black);
    }

    void expectPictures (ui::GridEditor& editor, const juce::String& name)
    {
        test::expectPicturesAtBothScales (
            name, 600, 300, [&editor] (juce::Graphics& g) { editor.paintEntireComponent (g, true); },
            juce::Colours::black);
    }

    // Keeps the order of placement, so comparing the result also checks which points take priority
    // when room is short.
    static std::vector<int> indicesOf (const ui::GridEditor& editor)
    {
        std::vector<int> out;
        for (const auto& l : editor.labels)
            out.push_back (l.index);
        return out;
    }

    /** Every placed label inside the plot's margins, clear of the others and of the other dots. */
    static void expectTidyLabels (const ui::GridEditor& editor, const DrawnClip& clip)
    {
        // With the plot at (36, 32) and 548 x 224 in size, boxes have to stay between x 38 and 590
        // and between y 26 and 262.
        const auto plot = editor.plot();
        for (size_t a = 0; a < editor.labels.size(); ++a)
        {
            const auto& box = editor.labels[a].box;
            EXPECT_EQ (box.getHeight(), 12.0f);
            EXPECT_GE (box.getY(), plot.getY() - 6);
            EXPECT_LE (box.getBottom(), plot.getBottom() + 6);
            EXPECT_GE (box.getX(), plot.getX() + 2);
            EXPECT_LE (box.getRight(), plot.getRight() + 6);
            for (size_t b = 0; b < a; ++b)
                EXPECT_FALSE (box.intersects (editor.labels[b].box)) << a << " and " << b;
            // The label's own dot is skipped because the label sits right beside it; around other
            // dots an 11 px square must stay free.
            for (int i = 0; i < (int) clip.size(); ++i)
                if (i != editor.labels[a].index)
                {
                    const juce::Point<float> dot { editor.xToPx (clip.points[(size_t) i].x),
                                                   editor.vToPx (clip.points[(size_t) i].value) };
                    EXPECT_FALSE (box.intersects (juce::Rectangle<float> (11, 11).withCentre (dot)))
                        << "label of " << editor.labels[a].index << " over dot " << i;
                }
        }
    }

    static DrawnClip fivePoints()
    {
        return pointsAt ({ { 0, 10 }, { 0.25f, 100 }, { 0.5f, 30 }, { 0.75f, 90 }, { 1, 120 } });
    }

    ui::VlmLookAndFeel look;
};

TEST_F (GridEditorGrid, TheLaneLabelsItsEndsAndItsInnerPointsOnlyWhenAsked)
{
    drawnSlot (0, fivePoints());
    lane.setSlot (0);
    picture (lane);
    EXPECT_EQ (indicesOf (lane), (std::vector<int> { 0, 4 }));
    EXPECT_EQ (lane.labels[0].text, lane.valueText (10));
    EXPECT_EQ (lane.labels[1].text, lane.valueText (120));
    // This follows the clip's 5 points, not the 2 labels placed.
    EXPECT_EQ (lane.labelCount, 5);
    // Spots are indexed by point, and 0 stands for a point without a label, such as point 2 here.
    EXPECT_NE (lane.labelSpots[0], 0);
    EXPECT_EQ (lane.labelSpots[2], 0);
    EXPECT_FALSE (lane.dragLabel.has_value());

    lane.everyValue = true;
    picture (lane);
    EXPECT_EQ (indicesOf (lane), (std::vector<int> { 0, 4, 1, 2, 3 }));
    expectTidyLabels (lane, fivePoints());

    lane.everyValue = false;
    // Holding Option labels the inner points just as everyValue does.
    lane.optionHeld = true;
    picture (lane);
    EXPECT_EQ (lane.labels.size(), 5u);
}

TEST_F (GridEditorGrid, TheHoveredPointComesFirstThenTheEndsThenTheSelectedInnerPoints)
{
    drawnSlot (0, fivePoints());
    lane.setSlot (0);
    lane.select (3, 3);
    lane.hover = { ui::GridEditor::HitKind::point, 2 };
    lane.everyValue = true;
    picture (lane);
    // Hovered point 2, then the ends 0 and 4, then the selected point 3, and last the remaining
    // point 1.
    EXPECT_EQ (indicesOf (lane), (std::vector<int> { 2, 0, 4, 3, 1 }));
}

TEST_F (GridEditorGrid, ARepaintKeepsEveryLabelAndANewSlotForgetsTheSpots)
{
    auto clip = DrawnClip {};
    // The points are about 4.6 px apart (548 / 119), and steps of 37 modulo 128 spread neighbours
    // in height: 0, 37, 74, 111, 20. That leaves too little room to label them all.
    for (int i = 0; i < 120; ++i)
    {
        DrawnPoint p;
        p.x = (float) i / 119.0f;
        p.value = (float) ((i * 37) % 128);
        clip.add (p);
    }
    drawnSlot (0, clip);
    lane.setSlot (0);
    lane.everyValue = true;
    picture (lane);
    const auto first = lane.labels;
    ASSERT_GT (first.size(), 5u);
    EXPECT_LT (first.size(), 120u) << "a crowded clip leaves some points unlabelled";
    expectTidyLabels (lane, clip);
    // Nothing changes between these paints, so labels must not jump: same points, same order, same
    // boxes.
    for (int again = 0; again < 2; ++again)
    {
        picture (lane);
        ASSERT_EQ (lane.labels.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i)
        {
            EXPECT_EQ (lane.labels[i].index, first[i].index);
            EXPECT_EQ (lane.labels[i].box, first[i].box);
        }
    }
    drawnSlot (1, fivePoints());
    lane.setSlot (1);
    // Read before the new slot is painted, so it is setSlot that clears the spots; they belong to
    // the old clip's points.
    for (const auto spot : lane.labelSpots)
        EXPECT_EQ (spot, 0);
}

TEST_F (GridEditorGrid, TheDraggedPointGetsABoxAboveOrBelowAndNoPlainLabel)
{
    drawnSlot (0, fivePoints());
    lane.setSlot (0);
    lane.dragClip = lane.displayed(); // a drag shows its working copy
    lane.drag = { ui::GridEditor::HitKind::point, 2 };
    picture (lane);
    ASSERT_TRUE (lane.dragLabel.has_value());
    EXPECT_EQ (lane.dragLabel->index, 2);
    EXPECT_EQ (lane.dragLabel->text, lane.valueText (30));
    const auto dot = lane.vToPx (30);
    EXPECT_EQ (lane.dragLabel->box.getHeight(), 20.0f);
    // The box is 20 px high and starts 31 px above the dot, which leaves a gap of 11 px between
    // them.
    EXPECT_EQ (lane.dragLabel->box.getY(), dot - 31.0f);
    for (const auto& l : lane.labels)
    {
        EXPECT_NE (l.index, 2);
        EXPECT_FALSE (l.box.intersects (lane.dragLabel->box));
    }

    // The end point at 120 sits 12 px under the plot's top: its box goes below it.
    lane.drag = { ui::GridEditor::HitKind::point, 0 };
    // A dragPoint of 0 or more names the dragged point in place of the index in drag, and -1
    // leaves it to drag. Above this dot the box would start 19 px over the plot's top, so it hangs
    // 11 px below the dot instead.
    lane.dragPoint = 4;
    picture (lane);
    ASSERT_TRUE (lane.dragLabel.has_value());
    EXPECT_EQ (lane.dragLabel->index, 4);
    EXPECT_EQ (lane.dragLabel->box.getY(), lane.vToPx (120) + 11.0f);
    EXPECT_LE (lane.dragLabel->box.getRight(), lane.plot().getRight() + 6.0f);

    lane.drag = {};
    lane.dragPoint = -1;
    picture (lane);
    EXPECT_FALSE (lane.dragLabel.has_value());
}

TEST_F (GridEditorGrid, TheTempoLayerLabelsBpmAndItsDraggedPointWithTheBeatNote)
{
    drawnSlot (0, test::clipOf ({ 0, 127 }));
    processor->setTempoRange (0, { 0.5f, 2.0f });
    // Tempo values are factors of the slot's tempo, 120 BPM here: 1.5 is labelled 180 and 0.75 is
    // labelled 90.
    processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.4f, 1.5f }, { 0.7f, 0.75f }, { 1, 1.25f } }));
    tempo.setSlot (0);
    tempo.select (2, 2);
    picture (tempo);
    ASSERT_FALSE (tempo.labels.empty());
    EXPECT_EQ (tempo.labels[0].index, 2) << "the selection is labelled first";
    juce::StringArray texts;
    for (const auto& l : tempo.labels)
        texts.add (l.text);
    EXPECT_TRUE (texts.contains ("90")) << texts.joinIntoString (", ");
    EXPECT_TRUE (texts.contains ("180")) << texts.joinIntoString (", ");

    tempo.dragClip = tempo.displayed();
    tempo.drag = { ui::GridEditor::HitKind::point, 1 };
    picture (tempo);
    ASSERT_TRUE (tempo.dragLabel.has_value());
    // The expected text is built by NoteText itself, so the test doesn't depend on how a beat note
    // is spelled out.
    ui::NoteText note;
    note.unit = BeatUnit::quarter;
    note.hasGlyph = true;
    note.after = " = 180";
    EXPECT_EQ (tempo.dragLabel->text, note.plain());
}

TEST_F (GridEditorGrid, PlainLaneLinesAndBeatAndBarColumnsShowInTheirInks)
{
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 1, 0 } })); // 2 bars of 4/4: a quarter is 68.5 px
    lane.setSlot (0);
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (lane);
    const auto bg = theme->fieldBackground;
    const auto row64 = (int) std::round (lane.vToPx (64));
    // The nearest beat lines are at x 241.5 and 310, so only the value line colours the pixel at
    // 300. The curve stays out of the way along the bottom, at value 0.
    test::expectColourNear (image.getPixelAt (300, row64), test::blended (bg, theme->stripe), "value line 64");
    test::expectColourNear (image.getPixelAt (300, row64 + 2), bg, "between value lines");
    test::expectColourNear (image.getPixelAt (300, (int) std::round (lane.vToPx (127))),
                            test::blended (bg, theme->hoverWash), "top edge");
    test::expectColourNear (image.getPixelAt ((int) std::round (lane.xToPx (0.125)), 60),
                            test::blended (bg, theme->stripe), "beat line");
    // The second bar starts on a beat, so both lines fall on this column and the inks blend in
    // painting order, beat first.
    test::expectColourNear (image.getPixelAt ((int) std::round (lane.xToPx (0.5)), 60),
                            test::blended (test::blended (bg, theme->stripe), theme->hoverWash),
                            "bar line over its beat line");
}

TEST_F (GridEditorGrid, SecondsLinesShowMajorAndMinorInks)
{
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 1, 0 } }));
    processor->setParam (0, Field::mode, 0.0f);
    processor->setParam (0, Field::len, 10.0f);
    lane.setSlot (0);
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (lane);
    const auto bg = theme->fieldBackground;
    // Over 10 s, x 0.2 is 2 s and x 0.05 is 0.5 s, while x 0.07 is 0.7 s and falls between two
    // lines.
    test::expectColourNear (image.getPixelAt ((int) std::round (lane.xToPx (0.2)), 60),
                            test::blended (bg, theme->hoverWash), "2 s");
    test::expectColourNear (image.getPixelAt ((int) std::round (lane.xToPx (0.05)), 60),
                            test::blended (bg, theme->stripe, 0.6f), "0.5 s");
    test::expectColourNear (image.getPixelAt ((int) std::round (lane.xToPx (0.07)), 60), bg, "between lines");
}

TEST_F (GridEditorGrid, GridPictures)
{
    // One lane goes through these pictures in turn, each starting from the state the last one
    // left, so their order matters: everyValue and the hover stay on.
    drawnSlot (0, pointsAt ({ { 0, 20 }, { 0.3f, 90 }, { 0.55f, 40 }, { 0.8f, 110 }, { 1, 60 } }), 4.0f);
    lane.setSlot (0);
    lane.everyValue = true;
    lane.hover = { ui::GridEditor::HitKind::point, 2 };
    expectPictures (lane, "grid-bars-labels");

    processor->setParam (0, Field::mode, 1.0f);
    processor->setParam (0, Field::len, 6.0f);
    processor->setParam (0, Field::sig, (float) signatureIndexOf (6, 8));
    processor->setParam (0, Field::beat, 3.0f);
    // The parameters went straight to the processor, so the editor has to read them again before
    // it is painted.
    lane.refresh();
    lane.setSnap (4, 3, false, false); // sixteenths between the dotted-quarter beats
    lane.dragClip = lane.displayed();
    lane.drag = { ui::GridEditor::HitKind::point, 3 };
    expectPictures (lane, "grid-beats-snap-drag");

    lane.drag = {};
    processor->setParam (0, Field::mode, 0.0f);
    processor->setParam (0, Field::len, 10.0f);
    lane.refresh();
    expectPictures (lane, "grid-seconds");

    processor->setTempoRange (0, { 0.8f, 3.2f });
    processor->setParam (0, Field::mode, 2.0f);
    processor->setParam (0, Field::bpm, 125.0f);
    // At 125 BPM the factors 1, 2 and 3 are 125, 250 and 375 BPM, inside the range set above,
    // which spans 100 to 400 BPM.
    processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.5f, 2.0f }, { 1, 3.0f } }));
    tempo.setSlot (0);
    expectPictures (tempo, "grid-tempo");
}

TEST_F (GridEditorGrid, ConsoleTickPictures)
{
    const auto& sq = desks::test::deskById ("ah-sq");
    const auto pick = desks::test::pickByName (sq, "Inputs", 3, "Fader");
    // The pick was looked up on this desk, so the desk is chosen before the pick is applied to the
    // slot.
    processor->setDesk (desks::deskIndexOf ("ah-sq"));
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 0.4f, 107 }, { 1, 127 } }));
    processor->pickDeskControl (0, pick);
    lane.setSlot (0);
    expectPictures (lane, "grid-console-ticks");
    processor->setDesk (-1);
}

} // namespace
