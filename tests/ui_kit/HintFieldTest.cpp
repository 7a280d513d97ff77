#include "ui_kit/HintField.h"
#include "DesktopWindows.h"
#include "KitFixture.h"
#include "support/TestSupport.h"
#include "ui_kit/ValueFieldLook.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour focusedHint (0xfff472b6u);   // pink: the field's own hint colour
const juce::Colour unfocusedHint (0xff22c55eu); // green: the editor's empty-text colour

/** How many pixels of the picture are within a few levels of the colour. */
int pixelsOf (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += vlm::test::channelStep (image.getPixelAt (x, y), colour) <= 8 ? 1 : 0;
    return count;
}

/** A search field in a real window, as the browser's panel holds it, and a second control to
    take the focus away. */
class HintFieldInWindow : public vlm::test::ProductLook
{
protected:
    HintFieldInWindow()
    {
        field.setTextToShowWhenEmpty ("Search presets", unfocusedHint);
        field.hintColour = focusedHint;
        field.setFont (juce::Font (18.0f));
        field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
        field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        field.setBounds (10, 10, 220, 32);
        other.setBounds (10, 60, 100, 24);
        other.setWantsKeyboardFocus (true);
        window.addAndMakeVisible (field);
        window.addAndMakeVisible (other);
        window.setBounds (150, 150, 260, 100);
        vlm::test::showInFront (window);
        vlm::test::pump (200);
    }

    ~HintFieldInWindow() override { window.removeFromDesktop(); }

    juce::Image picture() { return field.createComponentSnapshot (field.getLocalBounds()); }

    /** A picture taken while `holder` has the keyboard focus. Other test processes share the
        display and may take the focus away at any time, so it is taken back until it holds. */
    juce::Image pictureWhileFocused (juce::Component& holder)
    {
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            window.toFront (true);
            holder.grabKeyboardFocus();
            if (vlm::test::runUntil ([&holder] { return holder.hasKeyboardFocus (false); }, 500))
                return picture(); // no message runs in between: the focus is the one painted
        }
        ADD_FAILURE() << "the window never kept the focus";
        return picture();
    }

    juce::Component window;
    fwk::ui::HintField field;
    juce::Component other;
};
} // namespace

TEST_F (HintFieldInWindow, AFocusedEmptyFieldKeepsItsHintUntilTheFirstCharacter)
{
    auto image = pictureWhileFocused (other);
    EXPECT_GT (pixelsOf (image, unfocusedHint), 20) << "the editor's own hint while unfocused";
    EXPECT_EQ (pixelsOf (image, focusedHint), 0);

    image = pictureWhileFocused (field);
    EXPECT_GT (pixelsOf (image, focusedHint), 20) << "the hint stays while focused and empty";
    EXPECT_EQ (pixelsOf (image, unfocusedHint), 0);

    field.keyPressed (juce::KeyPress ('x', {}, 'x'));
    EXPECT_EQ (pixelsOf (pictureWhileFocused (field), focusedHint), 0) << "one character hides it";

    field.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_TRUE (field.isEmpty());
    EXPECT_GT (pixelsOf (pictureWhileFocused (field), focusedHint), 20) << "deleting it shows it again";
}

TEST_F (HintFieldInWindow, TheDefaultColourLeavesTheFocusedHintInvisibleAndANarrowAreaCutsIt)
{
    field.hintColour = {};
    auto image = pictureWhileFocused (field);
    EXPECT_EQ (pixelsOf (image, focusedHint), 0);
    EXPECT_EQ (pixelsOf (image, unfocusedHint), 0);

    // Narrower than the hint: the hint is cut, never drawn past the field's text area.
    field.hintColour = focusedHint;
    field.setBounds (10, 10, 60, 32);
    image = pictureWhileFocused (field);
    EXPECT_GT (pixelsOf (image, focusedHint), 0);
    for (int y = 0; y < image.getHeight(); ++y)
        EXPECT_NE (image.getPixelAt (image.getWidth() - 1, y), focusedHint);
}

TEST_F (HintFieldInWindow, TheSharedLookOutlinesTheFieldThatHasTheFocus)
{
    const juce::Colour outline (0xff2255ccu), focused (0xffeecc22u);
    juce::SharedResourcePointer<fwk::ui::ValueFieldLookAndFeel> shared;
    field.setLookAndFeel (&shared.get());
    field.setColour (juce::TextEditor::outlineColourId, outline);
    field.setColour (juce::TextEditor::focusedOutlineColourId, focused);

    EXPECT_EQ (pictureWhileFocused (other).getPixelAt (100, 0), outline);
    EXPECT_EQ (pictureWhileFocused (field).getPixelAt (100, 0), focused);
    field.setReadOnly (true); // a read-only field shows no focus
    EXPECT_EQ (pictureWhileFocused (field).getPixelAt (100, 0), outline);
    field.setLookAndFeel (nullptr);
}
