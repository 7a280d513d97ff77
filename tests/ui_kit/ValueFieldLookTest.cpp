#include "ui_kit/ValueFieldLook.h"
#include "KitFixture.h"

#include <gtest/gtest.h>

namespace
{
class ValueFieldLookShared : public vlm::test::ProductLook
{
protected:
    juce::SharedResourcePointer<fwk::ui::ValueFieldLookAndFeel> shared;
};

/** A default look that notes the menu windows handed to it. */
struct NotingLook : juce::LookAndFeel_V4
{
    void preparePopupMenuWindow (juce::Component&) override { ++prepared; }
    int prepared = 0;
};
} // namespace

TEST_F (ValueFieldLookShared, EveryHolderSharesOneLook)
{
    juce::SharedResourcePointer<fwk::ui::ValueFieldLookAndFeel> another;
    EXPECT_EQ (&shared.get(), &another.get());
    EXPECT_EQ (shared.getReferenceCount(), 2);
}

TEST_F (ValueFieldLookShared, MenusFollowTheDefaultLook)
{
    // The product's look is the default here: its menu scale is 1.2.
    EXPECT_FLOAT_EQ (shared->menuScale(), 1.2f);

    NotingLook noting;
    juce::LookAndFeel::setDefaultLookAndFeel (&noting);
    EXPECT_FLOAT_EQ (shared->menuScale(), 1.0f); // not a menu look
    juce::Component window;
    shared->preparePopupMenuWindow (window);
    EXPECT_EQ (noting.prepared, 1);

    // Made the default itself, it neither asks nor hands on to itself.
    juce::LookAndFeel::setDefaultLookAndFeel (&shared.get());
    EXPECT_FLOAT_EQ (shared->menuScale(), 1.0f);
    shared->preparePopupMenuWindow (window);
    EXPECT_EQ (noting.prepared, 1);
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
}

TEST_F (ValueFieldLookShared, EditorsGetARoundedBackgroundAndAnOutline)
{
    const juce::Colour ground (0xff000000u), fill (0xffcc2222u), outline (0xff2255ccu), focused (0xffeecc22u);
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::backgroundColourId, fill);
    editor.setColour (juce::TextEditor::outlineColourId, outline);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, focused);
    juce::Image image (juce::Image::ARGB, 40, 20, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (ground);
        shared->fillTextEditorBackground (g, 40, 20, editor);
    }
    // The corners are rounded by 3: the corner pixel keeps almost all of the ground.
    EXPECT_LE (vlm::test::channelStep (image.getPixelAt (0, 0), ground), 16);
    EXPECT_EQ (image.getPixelAt (20, 10), fill);
    EXPECT_EQ (image.getPixelAt (0, 10), fill);
    {
        juce::Graphics g (image);
        shared->drawTextEditorOutline (g, 40, 20, editor);
    }
    // Unfocused: the outline colour on the 1 px edge, the inside untouched.
    EXPECT_EQ (image.getPixelAt (20, 0), outline);
    EXPECT_EQ (image.getPixelAt (0, 10), outline);
    EXPECT_EQ (image.getPixelAt (20, 1), fill);
}
