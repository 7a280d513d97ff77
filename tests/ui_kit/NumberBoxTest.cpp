/*
 * Drives a number box with simulated mouse, wheel and key input and checks which values it asks
 * its owner for. The box reports through onChange, and the fixture plays an owner that notes each
 * value in asked and writes it back to the box. A press can end in two ways: moved far enough it
 * becomes a drag that asks for whole numbers, otherwise its release opens a typing field. Text in
 * that field is handed over by Return, by losing focus or by endEdit (true), and dropped by
 * Escape, by endEdit (false) or when the box is destroyed.
 */
#include "ui_kit/NumberBox.h"
#include "FieldFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using vlm::test::pressKey;
using vlm::test::typeKeys;

namespace
{
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);

/** A box 60 x 28 whose owner accepts every value it is asked for, and remembers each ask. */
class NumberBoxTest : public vlm::test::ProductLook
{
protected:
    NumberBoxTest()
    {
        box.setBounds (0, 0, 60, 28);
        box.value = 120.0;
        // Writing the value back matters to later steps: the next drag, wheel turn or opened field
        // starts from it.
        box.onChange = [this] (double v)
        {
            asked.push_back (v);
            box.value = v;
        };
    }

    /** Opens the field with a click and types the text into it after clearing it. */
    void typeIntoField (const juce::String& text)
    {
        mouse.click (centre);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_NE (box.typingField(), nullptr);
        box.typingField()->setText ({}, false);
        typeKeys (*box.typingField(), text);
    }

    const juce::Point<float> centre { 30.0f, 14.0f };
    vlm::ui::NumberBox box { "Highest tempo shown" };
    // Built from box, so it has to be declared after it.
    vlm::test::Pointer mouse { box };
    std::vector<double> asked;
};
} // namespace

TEST_F (NumberBoxTest, VerticalDragAsksForAWholeStepPerFourPixelsAfterThree)
{
    // The distance is divided by 4, added to the starting value and then rounded: 40 px give 10, 3
    // px give 120.75 and so 121, 6 px give 121.5 and so 122, and 97.4 plus 10 gives 107.4 and so
    // 107.
    const struct
    {
        const char* what;
        double from;
        float dy; // down is positive
        std::vector<double> expected;
    } cases[] = {
        { "up 40", 120.0, -40.0f, { 130.0 } },
        { "down 40", 120.0, 40.0f, { 110.0 } },
        { "up 2 is no drag", 120.0, -2.0f, {} },
        { "up 3 starts the drag and rounds", 120.0, -3.0f, { 121.0 } },
        { "up 6 rounds a half away from zero", 120.0, -6.0f, { 122.0 } },
        { "a shown decimal becomes whole", 97.4, -40.0f, { 107.0 } },
    };
    for (const auto& c : cases)
    {
        box.value = c.from;
        asked.clear();
        mouse.press (centre);
        // The pointer jumps the whole way in one move, so a drag asks once.
        mouse.dragTo (centre.translated (0.0f, c.dy));
        EXPECT_EQ (asked, c.expected) << c.what;
        EXPECT_EQ (box.isDragging(), ! c.expected.empty()) << c.what;
        mouse.release (centre.translated (0.0f, c.dy));
        EXPECT_FALSE (box.isDragging()) << c.what;
        // A drag opens no typing; a press that never became one does.
        EXPECT_EQ (box.isTyping(), c.expected.empty()) << c.what;
        // Closes the field that the 2 px case opened, so the next case starts from a closed box.
        box.endEdit (false);
    }
}

TEST_F (NumberBoxTest, ADragAsksOnlyWhenTheRoundedValueChanges)
{
    mouse.press (centre);
    // The distance counts from the press and the value shown then, not from the last ask: 6 px
    // give 120 + 1.5 = 121.5, whereas counting on from 121 would give 122.5 and so 123.
    for (float dy = -1.0f; dy >= -12.0f; dy -= 1.0f)
        mouse.dragTo (centre.translated (0.0f, dy));
    mouse.release (centre.translated (0.0f, -12.0f));
    // 3 px reach 121 (0.75 rounds up), 6 px 122 (1.5), 10 px 123 (2.5); 4, 5, 7 .. 9, 11 and 12
    // round to a value already shown.
    EXPECT_EQ (asked, (std::vector<double> { 121.0, 122.0, 123.0 }));
}

TEST_F (NumberBoxTest, PopupPressesAndDisabledBoxesNeitherDragNorType)
{
    // Ctrl with the left button is the popup click on macOS; there is no platform switch here, so
    // the box has to ignore it elsewhere too.
    const juce::ModifierKeys popups[] = { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                          juce::ModifierKeys (juce::ModifierKeys::ctrlModifier |
                                                              juce::ModifierKeys::leftButtonModifier) };
    for (const auto& mods : popups)
    {
        mouse.press (centre, mods);
        mouse.dragTo (centre.translated (0.0f, -40.0f), mods);
        mouse.release (centre.translated (0.0f, -40.0f));
    }
    box.setEnabled (false);
    mouse.press (centre);
    mouse.dragTo (centre.translated (0.0f, -40.0f));
    mouse.release (centre.translated (0.0f, -40.0f));
    mouse.click (centre);
    mouse.wheel (centre, 1.0f);
    // asked is not cleared on the way, so this one check covers the popup presses and the disabled
    // box together.
    EXPECT_TRUE (asked.empty());
    EXPECT_FALSE (box.isTyping());
}

TEST_F (NumberBoxTest, TheWheelAsksForOneMoreOrLessThanTheRoundedValue)
{
    // The value is rounded first and stepped afterwards: 97.4 becomes 97 and then 98, 97.5 becomes
    // 98 and then 97. Only the sign of the turn counts, as 0.25 and 1.0 both give one step, and 0
    // gives none.
    const struct
    {
        double from;
        float delta;
        std::vector<double> expected;
    } cases[] = {
        { 120.0, 0.25f, { 121.0 } }, { 120.0, -0.25f, { 119.0 } }, { 97.4, 1.0f, { 98.0 } },
        { 97.5, -1.0f, { 97.0 } },   { 120.0, 0.0f, {} },
    };
    for (const auto& c : cases)
    {
        box.value = c.from;
        asked.clear();
        mouse.wheel (centre, c.delta);
        EXPECT_EQ (asked, c.expected) << c.from << " " << c.delta;
    }

    // Not while typing, and not without an owner.
    asked.clear();
    mouse.click (centre);
    mouse.wheel (centre, 1.0f);
    box.endEdit (false);
    // Calling an empty std::function throws, so the box has to look before it asks.
    box.onChange = nullptr;
    mouse.wheel (centre, 1.0f);
    EXPECT_TRUE (asked.empty());
}

TEST_F (NumberBoxTest, ReturnHandsOverTheLeadingNumberOfTextThatStartsWithOne)
{
    // A comma works as the decimal point, leading blanks are skipped and text after the number is
    // ignored. 700 is passed on as typed, since limits are the owner's business. Hexadecimal and
    // the words inf and nan count as no number, so "0x10" does not become 0.
    const struct
    {
        const char* typed;
        // Empty means that the owner is not asked at all. In the long cases the exponent
        // 4294967296 is 2 to the power 32, which would wrap to 0 in 32 bits and turn the number
        // into 1; 18446744073709551617 is likewise one more than 64 bits can hold.
        std::vector<double> expected;
    } cases[] = {
        { "150", { 150.0 } }, { "12,5", { 12.5 } }, { " 90 BPM ", { 90.0 } }, { ".5", { 0.5 } },
        { "-5", { -5.0 } },   { "0", { 0.0 } },     { "700", { 700.0 } },     { "abc", {} },
        { "", {} },           { "BPM 90", {} },     { "0x10", {} },           { "inf", {} },
        { "nan", {} },        { "-", {} },
        // Beyond a double's reach the box saturates, so the owner's limits take the number.
        { "1e4294967296", { std::numeric_limits<double>::max() } },
        { "-1e4294967296", { std::numeric_limits<double>::lowest() } },
        { "1e-4294967296", { 0.0 } },
        { "18446744073709551617e300", { std::numeric_limits<double>::max() } },
    };
    for (const auto& c : cases)
    {
        box.value = 120.0;
        asked.clear();
        typeIntoField (c.typed);
        pressKey (*box.typingField(), returnKey);
        EXPECT_FALSE (box.isTyping()) << c.typed;
        EXPECT_EQ (asked, c.expected) << c.typed;
    }
}

TEST_F (NumberBoxTest, TheFieldOpensWithTheTrimmedValueAllSelected)
{
    box.value = 97.5;
    mouse.click (centre);
    auto* field = box.typingField();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "97.5");
    // With the whole text selected, the first key typed replaces the old value.
    EXPECT_EQ (field->getHighlightedText(), "97.5");
    EXPECT_EQ (field->getTitle(), "Highest tempo shown");
    // One unit inside the 60 x 28 box on each side, which leaves 58 x 26.
    EXPECT_EQ (field->getBounds(), juce::Rectangle<int> (1, 1, 58, 26));
    EXPECT_EQ (field->getLeftIndent() + field->getBorder().getLeft(), 6);
    EXPECT_TRUE (asked.empty());
}

TEST_F (NumberBoxTest, EscapeCancelsFocusLossCommitsAndClosingEndsAsAsked)
{
    typeIntoField ("99");
    // The field consumes Escape, so a card around the box does not close on it as well.
    EXPECT_TRUE (box.typingField()->keyPressed (escapeKey));
    vlm::test::settle();
    EXPECT_FALSE (box.isTyping());
    EXPECT_TRUE (asked.empty());

    typeIntoField ("98");
    box.typingField()->focusLost (juce::Component::focusChangedByMouseClick);
    vlm::test::settle();
    EXPECT_FALSE (box.isTyping());
    EXPECT_EQ (asked, (std::vector<double> { 98.0 }));

    asked.clear();
    typeIntoField ("97");
    box.endEdit (true);
    typeIntoField ("96");
    box.endEdit (false);
    // The field with 96 was closed by the call before, so 97 stays the last value asked for.
    box.endEdit (true); // nothing open: nothing to hand over
    EXPECT_EQ (asked, (std::vector<double> { 97.0 }));

    // A second beginEdit replaces the open field without handing its text over.
    typeIntoField ("95");
    box.beginEdit();
    EXPECT_EQ (box.typingField()->getText(), "97");
    // The text was not changed and 97 is still asked for a second time: unlike a drag, a commit
    // does not compare with the value shown.
    box.endEdit (true);
    EXPECT_EQ (asked, (std::vector<double> { 97.0, 97.0 }));
}

TEST_F (NumberBoxTest, ABoxGoneWhileTypingHandsNothingOver)
{
    // Declared outside the inner scope, so that it outlives the box and would catch a call made
    // during its destruction.
    std::vector<double> heard;
    {
        vlm::ui::NumberBox doomed ("Lowest tempo shown");
        doomed.setBounds (0, 0, 60, 28);
        doomed.onChange = [&heard] (double v) { heard.push_back (v); };
        doomed.beginEdit();
        ASSERT_NE (doomed.typingField(), nullptr);
        typeKeys (*doomed.typingField(), "5");
    }
    EXPECT_TRUE (heard.empty());
}
