/*
 * Paints the whole main view with the console picker or the note picker open over it, and checks
 * the result both as named pictures and as single pixels. Each test prepares a slot, opens a
 * picker, runs one timer pass by hand and compares the pictures, then paints again at scale 1 to
 * read pixels at places the picker itself reports. The expected colours come from the current
 * theme or the picker's own constants, so those pixel checks follow a palette change while the
 * pictures do not.
 */
#include "PanelFixture.h"

#include "consoles/Desks.h"
#include "support/ScopedMiddleC.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"

namespace
{
using vlm::desks::Pick;

/** The main view with a picker open over it, painted whole. */
class PickerPictures : public vlm::test::FieldPanel
{
protected:
    // At scale 1.0 one image pixel is one unit of the view, so rectangles from the picker serve as
    // pixel positions without conversion.
    juce::Image picture() const
    {
        return vlm::test::paintScaled (
            VlmView::kWidth, VlmView::kHeight, 1.0f,
            [this] (juce::Graphics& g) { view->paintEntireComponent (g, true); }, juce::Colours::black);
    }

    void expectPictures (const juce::String& name) const
    {
        vlm::test::expectPicturesAtBothScales (
            name, VlmView::kWidth, VlmView::kHeight,
            [this] (juce::Graphics& g) { view->paintEntireComponent (g, true); }, juce::Colours::black);
    }

    // Names note 60 C3 for the whole test; the typed ranges and the key numbers below agree only
    // under this naming.
    vlm::test::ScopedMiddleC middleC { 3 };
};

TEST_F (PickerPictures, TheConsolePickerOnThreeInputsSendingToAnAux)
{
    copy->setDesk (vlm::desks::deskIndexOf ("ah-sq"));
    copy->followConcertDesk();
    choose ({ 0 });
    // The second value of each pick is the number the picker reports back as picked, here 1, 2 and
    // 3.
    view->applyPicks ({ 0 }, { { 0, 1, 4, 3, -1, -1 }, { 0, 2, 4, 3, -1, -1 }, { 0, 3, 4, 3, -1, -1 } }, false);
    view->confirm.firstButton().onClick(); // one slot sends to all three
    view->openDeskPicker();
    auto& picker = view->deskPicker;
    ASSERT_TRUE (picker.isVisible());
    // The pixel checks need cell 1 picked and cell 12 not, so the test stops here if the picks
    // differ.
    ASSERT_EQ (picker.getPicked(), (std::vector<int> { 1, 2, 3 }));
    view->timerCallback();

    expectPictures ("console-picker");

    const auto theme = fwk::ui::theme::current();
    const auto image = picture();
    const auto card = picker.getCard();
    EXPECT_EQ (image.getPixelAt (card.getX() + 4, card.getY() + 50).getARGB(), theme->cardFill.getARGB());
    // The rules, the first picked cell's fill and an unpicked cell's fill, by the palette.
    vlm::test::expectColourNear (image.getPixelAt (card.getX() + 100, card.getY() + 56),
                                 vlm::test::blended (theme->cardFill, theme->outline), "top rule");
    const auto picked = picker.numberCell (1);
    vlm::test::expectColourNear (image.getPixelAt (picked.getX() + 3, picked.getY() + 3),
                                 vlm::test::blended (theme->cardFill, theme->accentFill), "picked cell");
    const auto plain = picker.numberCell (12);
    vlm::test::expectColourNear (image.getPixelAt (plain.getX() + 3, plain.getY() + 3),
                                 vlm::test::blended (theme->cardFill, theme->fieldBackground), "plain cell");
}

TEST_F (PickerPictures, TheTriggerNotePickerWithSeveralRanges)
{
    set (0, vlm::Field::note, 48.0f);
    choose ({ 0 });
    view->openNotePicker();
    auto& picker = view->notePicker;
    // With note 60 as C3 this gives 48 to 52, the single note 55, and 60 to 72.
    picker.search ("C2 to E2, G2, C3 to C4");
    view->timerCallback();

    expectPictures ("note-picker");

    const auto theme = fwk::ui::theme::current();
    const auto image = picture();
    const auto atKey = [&] (int note)
    {
        const auto key = picker.keyBounds (note);
        // Four pixels above the lower edge a white key is clear of the shorter black keys.
        return image.getPixelAt ((int) key.getCentreX(), (int) key.getBottom() - 4).getARGB();
    };
    EXPECT_EQ (atKey (48), theme->accentBright.getARGB());
    EXPECT_EQ (atKey (50), theme->accentBright.getARGB());
    // Note 53 lies between the first range, ending at 52, and the single note 55, so it keeps the
    // plain white.
    EXPECT_EQ (atKey (53), juce::Colour (vlm::ui::NotePicker::kWhiteKey).getARGB());
    const auto strip = picker.stripArea();
    EXPECT_EQ (image.getPixelAt (strip.getX() + 4, strip.getY() + 1).getARGB(),
               juce::Colour (vlm::ui::NotePicker::kBlackKey).getARGB());
    // The single note G2 counts as a bar of its own beside the two ranges.
    EXPECT_EQ (picker.barsShown().size(), 3u);
}

} // namespace
