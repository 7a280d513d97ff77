/*
 * Checks the message and trigger menus of the field panel by building them from the view, reading
 * their rows and running item actions directly, without showing a menu. rowsOf turns a menu into
 * plain rows to compare, and pick runs the action behind a row's text. The effects are then read
 * from the processor copy: field values, fans, note sets and the name and number of undo steps. A
 * filled menu does not follow later changes, so the tests build a new one whenever they need fresh
 * ticks.
 */
#include "consoles/DeskTable.h"
#include "editor/PanelFixture.h"
#include "model/ValueTexts.h"
#include "ui_kit/MenuHeader.h"

namespace
{
using vlm::Field;
using vlm::test::FieldPanel;

struct Row
{
    juce::String text;
    bool enabled = false;
    bool ticked = false;
    bool separator = false;
    bool header = false;
};

/** The menu's rows as the user sees them (headers, separators and items). */
std::vector<Row> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // A header is either the kit's own item, known by its ID, or a JUCE section header; both
        // count as the same kind of row here.
        rows.push_back ({ item.text, item.isEnabled, item.isTicked, item.isSeparator,
                          item.itemID == fwk::ui::kMenuHeaderItemId || item.isSectionHeader });
    }
    return rows;
}

/** Runs the action of the item with that text, as choosing it does. */
void pick (const juce::PopupMenu& menu, const juce::String& text)
{
    // The first item with the text wins. The googletest macros ASSERT_TRUE and FAIL leave only
    // this function, so it has to return void and the calling test carries on after a failure.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
        {
            ASSERT_TRUE (it.getItem().action != nullptr) << text;
            it.getItem().action();
            return;
        }
    FAIL() << "no item " << text;
}

juce::String dots (const char* text)
{
    // The bytes are a single UTF-8 character, so they need fromUTF8; the plain char constructor of
    // juce::String is meant for ASCII.
    return juce::String (text) + juce::String::fromUTF8 ("\xe2\x80\xa6");
}

class FieldMenus : public FieldPanel
{
protected:
    juce::PopupMenu messageMenu()
    {
        // Filled anew on each call, so the ticks and enabled states are those of the moment.
        juce::PopupMenu menu;
        view->fillMessageMenu (menu);
        return menu;
    }
    juce::PopupMenu triggerMenu()
    {
        juce::PopupMenu menu;
        view->fillTriggerMenu (menu);
        return menu;
    }
    /** Gives the slot a fan of two more CCs on its channel. */
    void giveFan (int slot)
    {
        const auto cc = [] (int n) { return vlm::desks::Target { (uint8_t) vlm::SlotMessage::cc, 1, n, 0 }; };
        // Three targets give a fan size of 2, because the first one is not counted as part of the
        // fan.
        copy->setTargets (slot, { cc (10), cc (11), cc (12) }, false);
        ASSERT_EQ (copy->getFanSize (slot), 2);
    }
};

TEST_F (FieldMenus, TheMessageMenuListsTheKindsWithTheFocusedOneTicked)
{
    set (0, Field::msg, (float) vlm::SlotMessage::pitchBend);
    choose ({ 0 });
    const auto rows = rowsOf (messageMenu());
    std::vector<juce::String> texts;
    for (const auto& r : rows)
        if (! r.separator)
            texts.push_back (r.text);
    EXPECT_EQ (texts, (std::vector<juce::String> { "Send", "CC", "14-bit CC", "Pitch Bend", "NRPN", "14-bit NRPN",
                                                   dots ("Program Change"), dots ("Choose CCs") }));
    EXPECT_TRUE (rows[0].header);
    for (const auto& r : rows)
    {
        if (! r.separator && ! r.header)
        {
            // Checks both directions: Pitch Bend is ticked and no other item is.
            EXPECT_EQ (r.ticked, r.text == "Pitch Bend") << r.text;
        }
    }
    EXPECT_FALSE (rows.back().enabled) << "Choose CCs needs a CC kind";
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (messageMenu()), 0);
}

TEST_F (FieldMenus, ChooseCcsIsLiveForCcKindsAndTickedWithAFan)
{
    giveFan (0);
    choose ({ 0 });
    auto rows = rowsOf (messageMenu());
    EXPECT_TRUE (rows.back().enabled);
    EXPECT_TRUE (rows.back().ticked);

    // The kind changes while the slot stays chosen, so the next menu has to read the new kind and
    // not the one from when the slot was chosen.
    set (0, Field::msg, (float) vlm::SlotMessage::cc14);
    rows = rowsOf (messageMenu());
    EXPECT_TRUE (rows.back().enabled);
}

TEST_F (FieldMenus, FourteenBitCcClearsTheFansOfEveryChosenSlotInOneStep)
{
    for (const auto s : { 1, 2, 3 })
        giveFan (s);
    choose ({ 1, 2, 3 });
    // Counted after the fans are set up, so the difference below belongs to the menu choice alone.
    const auto steps = stepCount();

    pick (messageMenu(), "14-bit CC");

    for (const auto s : { 1, 2, 3 })
    {
        EXPECT_EQ (plain (s, Field::msg), (float) vlm::SlotMessage::cc14) << s;
        EXPECT_EQ (copy->getFanSize (s), 0) << s;
    }
    EXPECT_EQ (stepCount(), steps + 1);
    EXPECT_EQ (copy->getUndoName(), "Message on 3 Slots");

    // A single undo has to bring back both halves of the step, the CC kind and the fans of two, on
    // each of the three slots.
    ASSERT_TRUE (copy->undo().has_value());
    for (const auto s : { 1, 2, 3 })
    {
        EXPECT_EQ (plain (s, Field::msg), (float) vlm::SlotMessage::cc) << s;
        EXPECT_EQ (copy->getFanSize (s), 2) << s;
    }
}

TEST_F (FieldMenus, ChoosingNrpnRebindsTheCcFieldAtOnce)
{
    choose ({ 4 });
    pick (messageMenu(), "NRPN");
    EXPECT_EQ (plain (4, Field::msg), (float) vlm::SlotMessage::nrpn);
    // Slots are counted from 0 in code and from 1 in the texts, so index 4 is named Slot 5.
    EXPECT_EQ (copy->getUndoName(), "Message on Slot 5");
}

TEST_F (FieldMenus, AProgramChangeSlotLeavesItForAChosenKind)
{
    copy->writeProgramChange (2, { 5, -1, -1 }, 1);
    choose ({ 2 });
    auto rows = rowsOf (messageMenu());
    const auto program =
        std::find_if (rows.begin(), rows.end(), [] (const Row& r) { return r.text == dots ("Program Change"); });
    ASSERT_NE (program, rows.end());
    // The slot's kind is ticked on the Program Change row, although it was set with
    // writeProgramChange and not through the message field.
    EXPECT_TRUE (program->ticked);

    pick (messageMenu(), "CC");
    EXPECT_FALSE (copy->holdsProgram (2, Field::cc));
    EXPECT_EQ (plain (2, Field::msg), (float) vlm::SlotMessage::cc);
}

TEST_F (FieldMenus, AnActionOfAMenuWhoseViewWentDoesNothing)
{
    choose ({ 0 });
    // The menu is held by value and outlives the view, so its actions can still run after the
    // reset. The NRPN action must then leave the slot at CC.
    const auto menu = messageMenu();
    view.reset();
    pick (menu, "NRPN");
    EXPECT_EQ (plain (0, Field::msg), (float) vlm::SlotMessage::cc);
}

TEST_F (FieldMenus, TheTriggerMenuOffersOneNoteAndChooseNotes)
{
    vlm::NoteSet chord;
    for (const auto n : { 24, 28, 31 })
        chord.add (n);
    copy->setTriggerNotes (0, chord);
    choose ({ 0 });
    auto rows = rowsOf (triggerMenu());
    ASSERT_EQ (rows.size(), 2u);
    // One note offered for the chord 24, 28, 31 is 24, its lowest. The row is unticked while the
    // slot holds three notes and ticked once it holds just that one.
    EXPECT_EQ (rows[0].text, "One note, " + vlm::noteName (24));
    EXPECT_FALSE (rows[0].ticked);
    EXPECT_EQ (rows[1].text, dots ("Choose Notes"));
    EXPECT_TRUE (rows[1].ticked);

    pick (triggerMenu(), rows[0].text);
    EXPECT_EQ (copy->getTriggerNotes (0), vlm::NoteSet::of (24));
    EXPECT_EQ (copy->getUndoName(), "Trigger Notes on Slot 1");
    rows = rowsOf (triggerMenu());
    EXPECT_TRUE (rows[0].ticked);
    EXPECT_FALSE (rows[1].ticked);

    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (copy->getTriggerNotes (0), chord);
}

TEST_F (FieldMenus, OneNoteEachFindsItsSlotsAgainAfterTheListChanged)
{
    vlm::NoteSet chord;
    for (const auto n : { 40, 43 })
        chord.add (n);
    copy->setTriggerNotes (3, chord);
    copy->setTriggerNotes (5, chord);
    choose ({ 3, 5 });
    // Built while the slots are still at indexes 3 and 5. An action that kept those numbers would
    // write to the wrong slots after the removal below, so it has to find the slots themselves
    // again.
    const auto menu = triggerMenu();
    EXPECT_EQ (rowsOf (menu)[0].text, "One note each");

    copy->removeSlots ({ 0 }); // slots 4 and 6 are now at 2 and 4
    pick (menu, "One note each");
    // Both chords of 40 and 43 come down to 40, each at its slot's new index.
    EXPECT_EQ (copy->getTriggerNotes (2), vlm::NoteSet::of (40));
    EXPECT_EQ (copy->getTriggerNotes (4), vlm::NoteSet::of (40));
    EXPECT_EQ (copy->getUndoName(), "Trigger Notes on 2 Slots");
}
} // namespace

namespace
{
TEST_F (FieldMenus, WithAConsoleChosenTheMenuOpensWithItsControlItem)
{
    copy->setDesk (3);
    copy->followConcertDesk();
    // Confirms that the copy took over the console before the rows are compared with entry 3 of
    // the table.
    ASSERT_EQ (copy->getDeskIndex(), 3);
    const auto& desk = vlm::desks::kDesks[3];
    choose ({ 0 });

    const auto rows = rowsOf (messageMenu());
    ASSERT_GE (rows.size(), 4u);
    EXPECT_TRUE (rows[0].header);
    EXPECT_EQ (rows[0].text, juce::String::fromUTF8 (desk.maker) + " " + juce::String::fromUTF8 (desk.model));
    EXPECT_EQ (rows[1].text, dots ((juce::String::fromUTF8 (desk.model) + " control").toRawUTF8()));
    // Compared with the copy's own state, so the check holds whether or not the slot has a control
    // picked.
    EXPECT_EQ (rows[1].ticked, copy->getDeskPick (0).has_value());
    EXPECT_TRUE (rows[2].separator);
    // The usual menu follows unchanged after the console's header, its control item and a
    // separator.
    EXPECT_EQ (rows[3].text, "Send");
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (messageMenu()), 0);

    copy->setDesk (vlm::desks::kNumDesks); // the concert is process-wide: no console again
    copy->followConcertDesk();
}
} // namespace
