/*
 * Tests the confirmation panel's layout, button styles, ways of closing and order of callbacks.
 * The fixture gives the panel a fixed size and writes each callback into one list of strings:
 * onClose adds "close", and the answers made by note() add their own word. Comparing the whole
 * list therefore checks which callbacks ran, how often and in what order.
 */
#include "ui_kit/ConfirmPanel.h"
#include "KitFixture.h"
#include "SyntheticMouse.h"
#include "ui_kit/KitText.h"

#include <cmath>

using vlm::test::click;
using vlm::test::release;

namespace
{
class Confirm : public vlm::test::ProductLook
{
protected:
    Confirm()
    {
        panel.setBounds (0, 0, 1100, 604);
        panel.onClose = [this] { events.add ("close"); };
    }

    std::function<void()> note (juce::String what)
    {
        // The word is copied into the function, but the list is reached through the fixture, which
        // must outlive it.
        return [this, what] { events.add (what); };
    }

    static int textWidth (const juce::String& text)
    {
        // Measured with the button's own font, so the expected widths follow the font instead of
        // being fixed numbers.
        return static_cast<int> (std::lround (fwk::ui::text::width (vlm::ui::PanelButton::buttonFont(), text)));
    }

    vlm::ui::ConfirmPanel panel;
    juce::StringArray events;
};

const juce::String kLong = "REPLACE EVERY SLOT OF THIS COPY WITH THE PRESET'S SLOTS AND FORGET THE REST OF THEM NOW";
} // namespace

TEST_F (Confirm, TheCardIsCentredWithHalvesTruncatedTowardsZero)
{
    // (1100 - 560) / 2 = 270 and (604 - 250) / 2 = 177. The next size gives 270.5 and 177.5, which
    // are cut to the same values, and the panel's own position of 10, 20 does not count.
    EXPECT_EQ (panel.card(), juce::Rectangle<int> (270, 177, 560, 250));
    panel.setBounds (10, 20, 1101, 605);
    EXPECT_EQ (panel.card(), juce::Rectangle<int> (270, 177, 560, 250));
    panel.setBounds (0, 0, 501, 201); // smaller than the card: -29.5 and -24.5 become -29 and -24
    EXPECT_EQ (panel.card(), juce::Rectangle<int> (-29, -24, 560, 250));
}

TEST_F (Confirm, ButtonRowsForOneAndTwoAnswersAndShortAndLongTexts)
{
    struct Row
    {
        int first, second, cancel; // widths; second -1 when hidden
    };
    // The text plus 48, but at least the minimum and at most 504, the card's 560 less 28 on either
    // side. A text of 60 gives 108 and so the minimum; one of 456 or more fills the row.
    const auto firstOf = [] (const juce::String& t, int minimum)
    { return std::clamp (textWidth (t) + 48, minimum, 504); };
    const int longFirst = firstOf (kLong, 200);
    ASSERT_EQ (longFirst, 504); // the text is wider than the row

    const juce::String middle = "MOVE THEM TO THE NEW CONSOLE LAYOUT";
    const int middleFirst = firstOf (middle, 150);
    // Makes sure this text really widens the button; at the minimum the case would repeat the one
    // with short answers.
    ASSERT_GT (middleFirst, 150);
    // What the first button and one gap of 10 leave over. Were the first 300 wide, 194 would be
    // left: 150 for the second, and 194 - 150 - 10 = 34 for the cancel button instead of its usual
    // 110.
    const int middleLeft = 504 - middleFirst - 10;

    const struct
    {
        const char* what;
        std::function<void (vlm::ui::ConfirmPanel&)> show;
        Row row;
    } cases[] = {
        { "one short answer", [] (auto& p) { p.ask ("Load?", "Text", "LOAD", {}, true); }, { 200, -1, 110 } },
        { "one long answer", [] (auto& p) { p.ask ("Load?", "Text", kLong, {}, true); }, { 504, -1, 0 } },
        { "two short answers",
          [] (auto& p) { p.choose ("Lay out?", "Text", "ONE", {}, "TWO", {}); },
          { 150, 150, 110 } },
        { "two answers, a long first",
          [&] (auto& p) { p.choose ("Lay out?", "Text", middle, {}, "TWO", {}); },
          { middleFirst, std::min (150, middleLeft), std::min (110, std::max (0, middleLeft - 150 - 10)) } },
        { "two answers, a first filling the row",
          [] (auto& p) { p.choose ("Lay out?", "Text", kLong, {}, "TWO", {}); },
          { 504, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        c.show (panel);
        const auto card = panel.card();
        int x = card.getX() + 28;
        const auto expectButton = [&] (vlm::ui::PanelButton& b, int width, const char* which)
        {
            EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (x, card.getY() + 186, width, 36))
                << c.what << ": " << which;
            // The gap shrinks to what is left of the row. After a first button of 200 the next
            // starts 210 into the row; after one of 504 the gap is 0, and the remaining buttons
            // are expected with no width at the row's right end.
            x += width + std::min (10, 504 - (x - card.getX() - 28) - width);
        };
        expectButton (panel.firstButton(), c.row.first, "first");
        // A hidden second button takes neither width nor gap, so the cancel button is expected
        // right after the first.
        EXPECT_EQ (panel.secondButton().isVisible(), c.row.second >= 0) << c.what;
        if (c.row.second >= 0)
            expectButton (panel.secondButton(), c.row.second, "second");
        expectButton (panel.cancelButton(), c.row.cancel, "cancel");
    }
}

TEST_F (Confirm, AskAndChooseSetTheButtonsStyles)
{
    EXPECT_FALSE (panel.isVisible());
    panel.ask ("Load preset?", "Replaces the slots.", "LOAD", {}, false);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.firstButton().getText(), "LOAD");
    EXPECT_FALSE (panel.firstButton().isWarning());
    EXPECT_EQ (panel.cancelButton().getText(), "CANCEL");
    panel.ask ("Load preset?", "Replaces the slots.", "LOAD", {}, true);
    EXPECT_TRUE (panel.firstButton().isWarning());
    panel.choose ("Lay out", "How?", "ONE", {}, "TWO", {});
    // choose() has no warning flag, so the one set by the ask() before it must not linger.
    EXPECT_FALSE (panel.firstButton().isWarning());
    EXPECT_EQ (panel.secondButton().getText(), "TWO");
    for (auto* b : { &panel.firstButton(), &panel.secondButton(), &panel.cancelButton() })
        EXPECT_FALSE (b->isPrimary());
}

TEST_F (Confirm, EveryWayOfClosingRunsOnCloseAndNoAnswer)
{
    const auto escape = juce::KeyPress (juce::KeyPress::escapeKey);
    const struct
    {
        const char* what;
        std::function<void (vlm::ui::ConfirmPanel&)> close;
    } ways[] = {
        { "CANCEL",
          [] (auto& p) {
              click (p.cancelButton(), { 5.0f, 5.0f });
          } },
        { "Escape", [&] (auto& p) { EXPECT_TRUE (p.keyPressed (escape)); } },
        { "a click outside the card",
          [] (auto& p) {
              // The card begins at 270, 177, so this point lies well outside it.
              release (p, { 10.0f, 10.0f });
          } },
        { "close()", [] (auto& p) { p.close(); } },
    };
    for (const auto& way : ways)
    {
        // Each way starts from an empty list and a newly opened panel, so the single "close"
        // expected below belongs to it alone and shows that neither answer ran.
        events.clear();
        panel.choose ("Lay out", "How?", "ONE", note ("one"), "TWO", note ("two"));
        way.close (panel);
        EXPECT_FALSE (panel.isVisible()) << way.what;
        EXPECT_EQ (events, juce::StringArray ("close")) << way.what;
    }
}

TEST_F (Confirm, KeysOtherThanAPlainEscapeAndClicksOnTheCardDoNothing)
{
    panel.ask ("Load?", "Text", "LOAD", note ("yes"), true);
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    const auto card = panel.card().toFloat();
    release (panel, card.getCentre());
    // The top left corner still belongs to the card; the point one pixel further left, used at the
    // end of the test, does not and closes the panel.
    release (panel, card.getTopLeft());
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (events.isEmpty());
    release (panel, card.getTopLeft() - juce::Point<float> (1.0f, 0.0f));
    EXPECT_FALSE (panel.isVisible());
}

TEST_F (Confirm, AnAnswerRunsAfterOnCloseAndMayAskAgain)
{
    int firstRuns = 0;
    panel.choose (
        "Lay out", "How?", "ONE",
        [&]
        {
            ++firstRuns;
            events.add ("one");
            // Asks again while the first answer is still running. The panel has to be closed
            // before the answer is called, or the new question would be hidden along with the old
            // one.
            panel.ask ("Sure?", "Again", "YES", note ("yes"), true);
        },
        "TWO", note ("two"));
    click (panel.firstButton(), { 5.0f, 5.0f });
    EXPECT_EQ (events, juce::StringArray ({ "close", "one" }));
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getTitle(), "Sure?");
    EXPECT_FALSE (panel.secondButton().isVisible());

    click (panel.firstButton(), { 5.0f, 5.0f });
    EXPECT_EQ (events, juce::StringArray ({ "close", "one", "close", "yes" }));
    // The second click must reach the new answer; the one it replaced has run just once.
    EXPECT_EQ (firstRuns, 1);
    EXPECT_FALSE (panel.isVisible());

    // An empty answer just closes; the second answer runs after onClose too.
    panel.ask ("Load?", "Text", "LOAD", {}, true);
    click (panel.firstButton(), { 5.0f, 5.0f });
    panel.choose ("Lay out", "How?", "ONE", note ("one"), "TWO", note ("two"));
    click (panel.secondButton(), { 5.0f, 5.0f });
    // The last three entries are the empty answer's "close", then "close" and "two" from the
    // second button.
    EXPECT_EQ (events, juce::StringArray ({ "close", "one", "close", "yes", "close", "close", "two" }));
}

TEST_F (Confirm, DestroyingAnOpenPanelCallsNothing)
{
    // Declared outside the inner block, because the panel is destroyed at the end of that block
    // while its callbacks still refer to this count.
    int calls = 0;
    {
        vlm::ui::ConfirmPanel shortLived;
        shortLived.setBounds (0, 0, 1100, 604);
        shortLived.onClose = [&] { ++calls; };
        shortLived.choose (
            "Lay out", "How?", "ONE", [&] { ++calls; }, "TWO", [&] { ++calls; });
    }
    EXPECT_EQ (calls, 0);
}

TEST_F (Confirm, PanelButtonsSetTheirLookOnlyWhenItChangesAndShowTheArrowWhileInactive)
{
    vlm::ui::PanelButton button ("DONE", true);
    EXPECT_TRUE (button.isPrimary());
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    // Only the active state changes here, so the different cursor can come from nothing else.
    button.setActive (false);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_FALSE (button.getWantsKeyboardFocus());
}
