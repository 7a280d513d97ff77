/*
 * Draws the value field and the signature field in a series of visual states and checks the
 * pictures two ways. Every state is compared with a reference image at both scales, and some are
 * also probed at single pixels against theme colours blended by hand. The states are reached
 * through synthetic mouse events and direct calls on the widgets, which are bound to parameters of
 * a recording processor. The steps of a test share one widget, so each state has to be ended
 * before the next is drawn.
 */
#include "FieldFixture.h"
#include "model/ValueTexts.h"
#include "ui_kit/SignatureField.h"
#include "ui_kit/Theme.h"
#include "ui_kit/ValueField.h"

#include <gtest/gtest.h>

#include <array>

using vlm::test::blended;
using vlm::test::expectColourNear;

namespace
{
constexpr int kWidth = 120;
constexpr int kHeight = 40;

/** The widgets drawn as a window would draw them (children included) at scales 1 and 2, each
    compared with its reference. */
class FieldPainting : public vlm::test::ProductLook
{
protected:
    FieldPainting()
    {
        value.setBounds (0, 0, kWidth, kHeight);
        value.bind (&start, false);
        // setValueNotifyingHost() takes a normalised value, so the plain 64 is converted through
        // the parameter's own range first.
        start.setValueNotifyingHost (start.convertTo0to1 (64.0f));
        value.refresh (true);
        signature.setBounds (0, 0, kWidth, kHeight);
        signature.bind (&sig);
    }

    /** A box's top edge row: the 1 px outline centred on the box's edge, over the ground half
        covered by the box's fill. */
    static juce::Colour edge (juce::Colour fill, juce::Colour outline)
    {
        const auto ground = fwk::ui::theme::current()->panelBackground;
        // The order matters: the fill covers half of the row, then the outline goes over that mix.
        // This holds at scale 1, where the box's edge runs through the middle of a pixel row, so
        // the probes that use it read the scale 1 picture.
        return blended (blended (ground, fill, 0.5f), outline);
    }

    static std::array<juce::Image, 2> pictures (const juce::String& name, juce::Component& component)
    {
        const auto ground = fwk::ui::theme::current()->panelBackground;
        std::array<juce::Image, 2> made;
        for (int scale : { 1, 2 })
        {
            const auto s = static_cast<float> (scale);
            // Scale 1 lands in element 0 and scale 2 in element 1, so callers take [0] for probes
            // in unscaled coordinates.
            auto& image = made[static_cast<size_t> (scale - 1)];
            image = vlm::test::paintScaled (
                kWidth, kHeight, s, [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); }, ground);
            vlm::test::expectMatchesReference (image, name + "@" + juce::String (scale) + "x",
                                               vlm::test::paintScaled (
                                                   kWidth, kHeight, s, [] (auto&) {}, ground));
        }
        return made;
    }

    // Declaration order matters: the processor keeps a reference to the log, the parameters belong
    // to the processor, and the widgets are bound to the parameters. Destruction runs in reverse,
    // so the widgets go first.
    vlm::test::EditLog log;
    vlm::test::RecordingProcessor processor { log };
    juce::RangedAudioParameter& start = processor.add ("s1_start");
    juce::RangedAudioParameter& sig = processor.add ("s1_sig");
    juce::RangedAudioParameter& evens = processor.addStepped ("evens", 0.0f, 20.0f, 2.0f);
    vlm::ui::ValueField value { "Start" };
    vlm::ui::SignatureField signature;
    vlm::test::Pointer valueMouse { value };
    vlm::test::Pointer signatureMouse { signature };
};
} // namespace

TEST_F (FieldPainting, ValueFieldInItsStates)
{
    const auto theme = fwk::ui::theme::current();
    const auto ground = theme->panelBackground;

    auto idle = pictures ("value-field-idle", value)[0];
    // The box's top edge covers row 15 and its fill the rows below.
    expectColourNear (idle.getPixelAt (60, 15), edge (theme->fieldBackground, theme->controlOutline), "idle outline");
    // Row 35 lies wholly inside the box, so the fill counts in full, not by half as on the edge
    // row.
    expectColourNear (idle.getPixelAt (110, 35), blended (ground, theme->fieldBackground), "idle fill");

    valueMouse.enter ({ 60.0f, 27.0f });
    auto hovered = pictures ("value-field-hovered", value)[0];
    expectColourNear (hovered.getPixelAt (60, 15), edge (theme->fieldBackground, theme->focusRing), "hovered outline");
    // Ends the hover, so that the focus ring expected while dragging cannot be left over from it.
    valueMouse.exit();

    valueMouse.press ({ 60.0f, 27.0f });
    valueMouse.dragTo ({ 60.0f, 23.0f });
    auto dragging = pictures ("value-field-dragging", value)[0];
    expectColourNear (dragging.getPixelAt (110, 35), blended (ground, theme->cardFill), "dragging fill");
    expectColourNear (dragging.getPixelAt (60, 15), edge (theme->cardFill, theme->focusRing), "dragging outline");
    valueMouse.release ({ 60.0f, 23.0f });

    value.suffix = " s";
    value.textInset = 20.0f;
    value.refresh (false);
    pictures ("value-field-suffix-inset", value);
    value.suffix = {};
    value.textInset = 0.0f;

    // The edit is opened by a direct call and closed again after the picture, before the fixed
    // text takes its place.
    value.beginEdit();
    pictures ("value-field-typing", value);
    value.endEdit (false, false);

    value.setFixedText ("Fader 1 of the main mix");
    pictures ("value-field-fixed", value);
    // The handler can be empty, since nothing here clicks the field; only the look with a handler
    // set is pictured.
    value.setFixedClick ([] {});
    pictures ("value-field-fixed-click", value);
    value.setFixedText ({});

    // The range 0 to 20 in steps of 2 gives this parameter 11 values.
    value.bind (&evens, true);
    pictures ("value-field-menu", value);

    // Unbinding comes last because the earlier states are drawn with a parameter bound.
    value.bind (nullptr, false);
    pictures ("value-field-unbound", value);
}

TEST_F (FieldPainting, SignatureFieldInItsStates)
{
    const auto theme = fwk::ui::theme::current();
    const auto ground = theme->panelBackground;
    // The signature parameter holds an index into the list of signatures, so 7/8 is looked up as
    // an index and then normalised.
    sig.setValueNotifyingHost (sig.convertTo0to1 ((float) vlm::signatureIndexOf (7, 8)));
    signature.refresh();

    auto idle = pictures ("signature-field-idle", signature)[0];
    // The probes at x = 26 and x = 94 mirror each other about the middle of the 120-pixel width,
    // one over each box.
    expectColourNear (idle.getPixelAt (26, 15), edge (theme->fieldBackground, theme->controlOutline),
                      "numerator outline");
    expectColourNear (idle.getPixelAt (94, 15), edge (theme->fieldBackground, theme->controlOutline),
                      "denominator outline");

    // The position picks the box: only the numerator under the pointer gets the focus ring, and
    // the denominator keeps its idle outline.
    signatureMouse.move ({ 26.0f, 27.0f });
    auto hovered = pictures ("signature-field-hovered", signature)[0];
    expectColourNear (hovered.getPixelAt (26, 15), edge (theme->fieldBackground, theme->focusRing),
                      "hovered numerator");
    expectColourNear (hovered.getPixelAt (94, 15), edge (theme->fieldBackground, theme->controlOutline), "denominator");
    signatureMouse.exit();

    // Four pixels up from the denominator is a drag that has not yet moved it.
    signatureMouse.press ({ 94.0f, 27.0f });
    signatureMouse.dragTo ({ 94.0f, 23.0f });
    auto dragging = pictures ("signature-field-dragging", signature)[0];
    // The drag fill belongs to the pressed box alone, so the numerator must still show the idle
    // fill.
    expectColourNear (dragging.getPixelAt (115, 36), blended (ground, theme->cardFill), "dragged box");
    expectColourNear (dragging.getPixelAt (47, 36), blended (ground, theme->fieldBackground), "other box");
    signatureMouse.release ({ 94.0f, 23.0f });
    // The release is flagged as dragged, being 4 pixels from the press, yet it is expected to open
    // typing in the denominator as a click would.
    EXPECT_EQ (signature.typingPart(), vlm::ui::SignatureField::denominator);
    // Closes the editor that the release opened, so that the numerator's typing picture does not
    // start from it.
    signature.endEdit (false, vlm::ui::SignatureField::none, false);

    signature.beginEdit (vlm::ui::SignatureField::numerator);
    pictures ("signature-field-typing", signature);
    signature.endEdit (false, vlm::ui::SignatureField::none, false);

    signature.bind (nullptr);
    pictures ("signature-field-unbound", signature);
}
