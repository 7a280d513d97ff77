#include "TempoPanelFixture.h"
#include "ui_kit/FieldFixture.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"
#include "ui_kit/VlmLookAndFeel.h"

using namespace vlm;

namespace
{
/** The tempo panel painted alone on the card's fill, against pictures kept in the repository,
    and the colour roles of its own parts probed in those pictures. */
class TempoPanelPictures : public test::TempoPanelFixture
{
protected:
    TempoPanelPictures()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        processor->setSlotCount (4);
        processor->setParam (0, Field::on, 1.0f);
        processor->setParam (0, Field::beat, 4.0f); // eighths: the note beside the range is no quarter
        processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.4f, 1.5f }, { 0.7f, 0.75f }, { 1, 1.25f } }));
        processor->setTempoRange (0, { 0.5f, 2.0f });
        panel.setSlot (0, false);
    }

    ~TempoPanelPictures() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Colour ground() const { return fwk::ui::theme::current()->cardFill; }

    void expectPictures (const juce::String& name)
    {
        test::expectPicturesAtBothScales (
            name, ui::TempoPanel::kWidth, ui::TempoPanel::kHeight,
            [this] (juce::Graphics& g) { panel.paintEntireComponent (g, true); }, ground());
    }

    juce::Image picture()
    {
        return test::paintScaled (
            ui::TempoPanel::kWidth, ui::TempoPanel::kHeight, 1.0f,
            [this] (juce::Graphics& g) { panel.paintEntireComponent (g, true); }, ground());
    }

    /** The smallest channel step between the colour and any pixel of the area: text shows its
        colour in full on the pixels its strokes cover. */
    static int nearest (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int best = 255;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = std::min (best, test::channelStep (image.getPixelAt (x, y), colour));
        return best;
    }

    ui::VlmLookAndFeel look;
};

constexpr int kInk = 12; // a text pixel this close to its colour is a full stroke of it
} // namespace

TEST_F (TempoPanelPictures, AMusicalSlotWithADrawnTempoCurve)
{
    panel.editor.select (1, 1);
    expectPictures ("tempo-panel-musical");
}

TEST_F (TempoPanelPictures, ASlotTimedInSecondsGreyedWithItsMessage)
{
    processor->setParam (0, Field::mode, 0.0f);
    panel.refresh();
    expectPictures ("tempo-panel-seconds");
}

TEST_F (TempoPanelPictures, ThePartsPaintInTheirThemeRoles)
{
    const auto theme = fwk::ui::theme::current();
    auto image = picture();
    const auto box = panel.lowBox.getBounds();
    const auto note = panel.getNoteArea();

    test::expectColourNear (image.getPixelAt (box.getRight() - 4, box.getY() + 4), theme->fieldBackground, "box fill");
    test::expectColourNear (image.getPixelAt (box.getX(), box.getCentreY()), theme->controlOutline, "box outline");
    EXPECT_LE (nearest (image, box.reduced (2), theme->text), kInk) << "box value";
    EXPECT_LE (nearest (image, panel.getRangeLabelArea(), theme->label), kInk) << "range caption";
    EXPECT_LE (nearest (image, note.withTrimmedLeft (2).withWidth (10), theme->text), kInk) << "beat note";
    EXPECT_LE (nearest (image, note.withTrimmedLeft (14).withWidth (10), theme->textMuted), kInk) << "equals";
    EXPECT_GT (nearest (image, note.withTrimmedLeft (14).withWidth (10), theme->text), kInk) << "equals";
    EXPECT_LE (nearest (image, panel.getDashArea(), theme->textMuted), kInk) << "dash";

    // Hovered, the outline takes the focus ring; dragging, the fill turns to the card's.
    test::Pointer (panel.lowBox).enter ({ 5.0f, 5.0f });
    image = picture();
    test::expectColourNear (image.getPixelAt (box.getX(), box.getCentreY()),
                            test::blended (theme->fieldBackground.interpolatedWith (ground(), 0.5f), theme->focusRing),
                            "hovered outline");

    // Timed in seconds: the note fades to the faint text, the message shows in the secondary.
    processor->setParam (0, Field::mode, 0.0f);
    panel.refresh();
    image = picture();
    EXPECT_GT (nearest (image, note.withTrimmedLeft (2).withWidth (10), theme->text), kInk) << "faint note";
    EXPECT_LE (nearest (image, note.withTrimmedLeft (2).withWidth (10), theme->textFaint), kInk) << "faint note";
    const auto message =
        panel.editor.getBounds().reduced (24, 0).withSizeKeepingCentre (panel.editor.getWidth() - 48, 20);
    EXPECT_LE (nearest (image, message, theme->textSecondary), kInk) << "message";
}
