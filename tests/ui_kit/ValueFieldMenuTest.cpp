/*
 * Checks the field in its menu mode, which bind's second argument turns on. The tests read the
 * items from stepMenu() and pass ids straight to menuChosen(), which turns an id into a parameter
 * value and writes it as one whole edit. The last two tests go through a press or a real menu
 * window, whose result arrives later through the message loop, so they let the loop run before
 * checking the shared log.
 */
#include "DesktopWindows.h"
#include "ValueFieldFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using vlm::test::Events;

namespace
{
using vlm::test::openMenuWindow;

class ValueFieldMenu : public vlm::test::ValueFieldFixture
{
protected:
    juce::RangedAudioParameter& evens = processor.addStepped ("evens", 0.0f, 20.0f, 2.0f);
    juce::RangedAudioParameter& fives = processor.addStepped ("fives", 10.0f, 60.0f, 5.0f);
    juce::RangedAudioParameter& channel = processor.add ("s1_ch");
};

// Copies text and tick of the top-level items in menu order, so a position in the result is the
// item id minus 1.
std::vector<std::pair<juce::String, bool>> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<std::pair<juce::String, bool>> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().text, it.getItem().isTicked);
    return items;
}

} // namespace

// Item ids start at 1, and an id stands for start + (id - 1) * step. For fives, id 3 gives 10 + 2
// * 5 = 20, and the tick for 35 sits at index (35 - 10) / 5 = 5. The count is the range over the
// step plus one, since both ends are items: 20 / 2 + 1 = 11 for evens.
TEST_F (ValueFieldMenu, ItemsStepByTheIntervalAndWriteTheirOwnValue)
{
    const struct
    {
        const char* what;
        juce::RangedAudioParameter* parameter;
        float current;
        int items;
        int ticked;    // 0-based
        int chosenId;  // item id chosen
        float written; // plain value that choice writes
    } cases[] = {
        { "whole numbers 0..127", &start, 64.0f, 128, 64, 101, 100.0f },
        { "channels 1..16", &channel, 3.0f, 16, 2, 16, 16.0f },
        // An interval above 1: every item is a legal value of the whole range, not start + i.
        { "evens 0..20", &evens, 6.0f, 11, 3, 11, 20.0f },
        { "evens, first item", &evens, 6.0f, 11, 3, 1, 0.0f },
        { "fives 10..60", &fives, 35.0f, 11, 5, 3, 20.0f },
    };
    for (const auto& c : cases)
    {
        auto& parameter = *c.parameter;
        field.bind (&parameter, true);
        setPlain (parameter, c.current);

        const auto items = itemsOf (field.stepMenu());
        ASSERT_EQ ((int) items.size(), c.items) << c.what;
        const auto& range = parameter.getNormalisableRange();
        // An interval below 1 still gives whole-unit items.
        const float step = std::max (range.interval, 1.0f);
        for (int i = 0; i < c.items; ++i)
        {
            // The label is the parameter's own text for that value, so any formatting it does
            // shows in the menu as well.
            EXPECT_EQ (items[(size_t) i].first,
                       parameter.getText (range.convertTo0to1 (range.start + (float) i * step), 64))
                << c.what << " item " << i;
            EXPECT_EQ (items[(size_t) i].second, i == c.ticked) << c.what << " item " << i;
        }
        EXPECT_EQ (items.back().first, parameter.getText (1.0f, 64)) << c.what << ": the last item is the range's end";

        field.menuChosen (c.chosenId);
        EXPECT_FLOAT_EQ (plain (parameter), c.written) << c.what;
        EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end", "change", "editEnd" })) << c.what;
    }
}

TEST_F (ValueFieldMenu, DismissalsAndIdsOutsideTheItemsWriteNothing)
{
    field.bind (&evens, true);
    setPlain (evens, 6.0f);
    // 0 is what a popup menu returns when dismissed. Evens has ids 1 to 11, so 12 is the first one
    // past the end, and 128 would be valid only for a longer range such as start's.
    for (const int id : { 0, -1, 12, 128 })
        field.menuChosen (id);
    EXPECT_TRUE (log.events.empty());

    // The result is read against the parameter bound when it arrives.
    field.bind (&fives, true);
    setPlain (fives, 10.0f);
    // Id 11 means 60 here; read against the earlier evens binding it would have been 20.
    field.menuChosen (11);
    EXPECT_FLOAT_EQ (plain (fives), 60.0f);
    log.clear();
    field.bind (nullptr, true);
    // An id can arrive after the field was unbound, and it must then be dropped.
    field.menuChosen (1);
    EXPECT_TRUE (log.events.empty());
}

TEST_F (ValueFieldMenu, APressOpensTheMenuAndIgnoresDragAndWheel)
{
    field.bind (&evens, true);
    setPlain (evens, 6.0f);
    EXPECT_EQ (field.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    mouse.wheel (inBox, 1.0f);
    mouse.press (inBox);
    mouse.dragTo (inBox.translated (0.0f, -40.0f));
    mouse.release (inBox.translated (0.0f, -40.0f));
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (field.typing, nullptr);
    // Dismissing also delivers a result, so the log is checked again once the loop has handled it.
    juce::PopupMenu::dismissAllActiveMenus();
    vlm::test::settle();
    EXPECT_TRUE (log.events.empty());
}

TEST_F (ValueFieldMenu, TheShownMenuReturnsItsChoiceAndADeadFieldIsLeftAlone)
{
    // Uses a real window on the desktop and its own field, so that the field can be destroyed
    // while its menu is open.
    juce::Component window;
    window.setBounds (200, 200, 200, 100);
    vlm::test::showInFront (window);

    auto shown = std::make_unique<vlm::ui::ValueField> ("Evens");
    shown->setBounds (20, 20, 120, 40);
    window.addAndMakeVisible (*shown);
    shown->bind (&evens, true);
    shown->onEditEnd = [this] { log.add ("editEnd"); };
    setPlain (evens, 6.0f);

    shown->showMenu();
    // The menu opens asynchronously, so the window is awaited before keys are sent to it.
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    // Nothing is highlighted at first; five steps down is the fifth item, 8.
    auto* menu = openMenuWindow();
    for (int i = 0; i < 5; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (vlm::test::runUntil ([this] { return ! log.events.empty(); }, vlm::test::kPatienceMs));
    // The fifth item has id 5: 0 + 4 * 2 = 8.
    EXPECT_FLOAT_EQ (plain (evens), 8.0f);

    log.clear();
    shown->showMenu();
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    // The field must go before the dismissal, so that the menu's result arrives with no field left
    // to receive it.
    shown.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    vlm::test::runUntil ([] { return openMenuWindow() == nullptr; }, 2000);
    vlm::test::settle();
    EXPECT_TRUE (log.events.empty());
    EXPECT_FLOAT_EQ (plain (evens), 8.0f);
    window.removeFromDesktop();
}
