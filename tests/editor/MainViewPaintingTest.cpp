#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"

namespace
{
using vlm::test::makeCopy;

/** The main view with twelve slots, three of them chosen, painted whole at a display scale. */
class MainViewPictures : public vlm::test::EditorTest
{
protected:
    MainViewPictures()
    {
        copy->setSlotCount (12);
        for (int i = 0; i < 12; i += 2)
            copy->setSlotName (i, "Verse " + juce::String (i / 2 + 1));
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
        view->selectSlot (2);
        view->rows[3]->onClick (3, juce::ModifierKeys::commandModifier);
        view->rows[5]->onClick (5, juce::ModifierKeys::commandModifier);
    }

    juce::Image picture (float scale) const
    {
        return vlm::test::paintScaled (
            VlmView::kWidth, VlmView::kHeight, scale,
            [this] (juce::Graphics& g) { view->paintEntireComponent (g, true); }, juce::Colours::black);
    }

    void expectPictures (const juce::String& name) const
    {
        vlm::test::expectPicturesAtBothScales (
            name, VlmView::kWidth, VlmView::kHeight,
            [this] (juce::Graphics& g) { view->paintEntireComponent (g, true); }, juce::Colours::black);
    }

    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
};
} // namespace

TEST_F (MainViewPictures, ThreeChosenSlotsWithTheSelectionNote)
{
    expectPictures ("main-view-chosen");

    // The faint separators in the palette's own colours: the list column's right edge and the
    // footer's top line.
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (1.0f);
    EXPECT_EQ (image.getPixelAt (300, 300).getARGB(), theme->barBackground.getARGB());
    EXPECT_EQ (image.getPixelAt (600, 556).getARGB(), theme->barBackground.getARGB());
    // Below the footer's controls.
    EXPECT_EQ (image.getPixelAt (600, 600).getARGB(), theme->panelBackground.getARGB());
}

TEST_F (MainViewPictures, ACarryShowsItsGhostAndDropLine)
{
    view->rows[3]->onGrab (3);
    view->rows[3]->onCarry (3, 3.0f * VlmView::kRowHeight + 12.0f);
    view->rows[3]->onCarry (3, 9.0f * VlmView::kRowHeight + 4.0f);
    ASSERT_TRUE (view->list.showDropLine);
    expectPictures ("main-view-carry");
}

TEST_F (MainViewPictures, TheTempoWindowOverTheViewWithADrawnTempoCurve)
{
    // The focused slot counts bars at its own 120 BPM; its tempo rises to 160 in the middle and
    // eases back.
    const auto slot = view->focusedSlot;
    copy->setParam (slot, vlm::Field::mode, 2.0f);
    copy->setParam (slot, vlm::Field::tsrc, 0.0f);
    copy->setParam (slot, vlm::Field::bpm, 120.0f);
    vlm::DrawnClip curve;
    for (const auto& [x, share] : { std::pair { 0.0f, 1.0f }, { 0.5f, 160.0f / 120.0f }, { 1.0f, 0.9f } })
    {
        vlm::DrawnPoint p;
        p.x = x;
        p.value = share;
        curve.add (p);
    }
    copy->setTempo (slot, curve);
    copy->setTempoRange (slot, { 0.75f, 1.5f });
    view->openTempo();
    view->timerCallback();
    ASSERT_TRUE (view->tempoCard->isVisible());
    ASSERT_EQ (view->tempoCard->tempoEditor().getSlot(), slot);
    expectPictures ("main-view-tempo-window");

    // The view around the window is dimmed; the window's ground is the card fill.
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (1.0f);
    const auto area = view->tempoCard->cardArea();
    const auto alike = [&image] (juce::Point<int> at, juce::Colour expected)
    {
        const auto c = image.getPixelAt (at.x, at.y);
        return std::abs (c.getRed() - expected.getRed()) <= 2 && std::abs (c.getGreen() - expected.getGreen()) <= 2 &&
               std::abs (c.getBlue() - expected.getBlue()) <= 2;
    };
    EXPECT_TRUE (alike (area.getTopLeft() + juce::Point<int> (8, 48), theme->cardFill));
    EXPECT_TRUE (alike ({ 600, 600 }, theme->panelBackground.overlaidWith (juce::Colours::black.withAlpha (0.45f))));
    EXPECT_FALSE (alike ({ 600, 600 }, theme->panelBackground));
}
