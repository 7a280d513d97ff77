/*
 * Exercises the small chips of the panel without opening a real menu: the tests read the items
 * from menu() and hand a chosen id straight to picked(), which updates the chip and calls its
 * onChange. Item ids are the enum value plus one, in the menus and in picked() alike. Tooltips are
 * read after state changes, and the tempo chip is driven with simulated mouse events and compared
 * as pictures.
 */
#include "curve_view/PanelChips.h"
#include "curve_editor/NoteText.h"
#include "ui_kit/FieldFixture.h"
#include "ui_kit/MenuHeader.h"

namespace
{
// The parts of a menu item that the tests compare, with ticked telling whether it is marked as
// current, however the mark is drawn.
struct Item
{
    int id;
    juce::String text;
    bool ticked;
};

/** The choosable items of a menu, headers left out. */
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    // The iterator stands before the first item, so next() has to run before getItem(). Headers
    // come with two different ids, and both are skipped along with separators.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (const auto& item = it.getItem();
            item.itemID != fwk::ui::kMenuHeaderItemId && item.itemID != -1 && ! item.isSeparator)
        {
            // A beat unit's item marks the current unit by its own drawing, not by a tick.
            const auto* note = dynamic_cast<const vlm::ui::NoteMenuItem*> (item.customComponent.get());
            // An item with its own drawing must not carry the menu's tick as well, or the current
            // unit would be marked twice.
            EXPECT_TRUE (note == nullptr || ! item.isTicked);
            items.push_back ({ item.itemID, item.text, note != nullptr ? note->ticked : item.isTicked });
        }
    return items;
}

class PanelChips : public vlm::test::ProductLook
{
protected:
    std::vector<std::pair<int, int>> picks; // (value, slot) as the owner heard them
};

TEST_F (PanelChips, TheBeatMenuListsTheSixUnitsWithTheCurrentOneTicked)
{
    vlm::ui::BeatChip chip;
    chip.unit = vlm::BeatUnit::dottedQuarter;
    const auto items = itemsOf (chip.menu());
    // Fatal, because the loop below indexes six items.
    ASSERT_EQ (items.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        // Ids start at 1 because a JUCE popup menu returns 0 when it is dismissed without a
        // choice.
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, vlm::ui::beatName ((vlm::BeatUnit) i));
        EXPECT_EQ (items[(size_t) i].ticked, i == (int) vlm::BeatUnit::dottedQuarter);
    }
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (chip.menu()), 0);

    // A picture header "Beat" leads; every unit is a note picture 168 x 30.
    const auto menu = chip.menu();
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, -1);
    EXPECT_EQ (it.getItem().text, "Beat");
    while (it.next())
    {
        auto* note = dynamic_cast<vlm::ui::NoteMenuItem*> (it.getItem().customComponent.get());
        ASSERT_NE (note, nullptr);
        EXPECT_EQ ((int) note->unit + 1, it.getItem().itemID);
        int w = 0, h = 0;
        note->getIdealSize (w, h);
        EXPECT_EQ (w, 168);
        EXPECT_EQ (h, 30);
    }
}

TEST_F (PanelChips, APickReportsTheSlotTheChipShowedWhenItsMenuOpened)
{
    vlm::ui::BeatChip chip;
    chip.onChange = [this] (vlm::BeatUnit unit, int slot) { picks.emplace_back ((int) unit, slot); };
    chip.slot = 9; // the owner moved on to another slot while the menu was open
    // Id 5 is unit 4, the eighth. The slot is passed in along with the id, so the report names
    // slot 3 although the chip now shows slot 9.
    chip.picked (5, 3);
    EXPECT_EQ (chip.unit, vlm::BeatUnit::eighth);
    chip.picked (5, 3); // the same unit again still reports
    // Id 0 is a dismissed menu, and 7 and -2 lie outside the six units. None of them may change
    // the chip or reach the owner, so only the first two picks are recorded.
    chip.picked (0, 3);
    chip.picked (7, 3);
    chip.picked (-2, 3);
    EXPECT_EQ (picks, (std::vector<std::pair<int, int>> { { 4, 3 }, { 4, 3 } }));
    EXPECT_EQ (chip.unit, vlm::BeatUnit::eighth);
}

TEST_F (PanelChips, TheStartGridMenuAndItsPicks)
{
    vlm::ui::StartsOnChip chip;
    chip.setGrid (vlm::StartGrid::half);
    std::vector<juce::String> texts;
    for (const auto& item : itemsOf (chip.menu()))
    {
        texts.push_back (item.text);
        // The half grid has value 3, hence id 4.
        EXPECT_EQ (item.ticked, item.id == 4) << item.text;
    }
    EXPECT_EQ (texts, (std::vector<juce::String> { "Key", "1/8", "Beat", "1/2", "Bar" }));

    chip.onChange = [this] (vlm::StartGrid grid, int slot) { picks.emplace_back ((int) grid, slot); };
    chip.picked (1, 0);
    // There are five grids, so id 6 is one too many and leaves the chip on the key.
    chip.picked (6, 0);
    EXPECT_EQ (chip.grid, vlm::StartGrid::key);
    EXPECT_EQ (picks, (std::vector<std::pair<int, int>> { { 0, 0 } }));
}

TEST_F (PanelChips, TooltipsFollowTheChipsState)
{
    vlm::ui::BeatChip beat;
    beat.unit = vlm::BeatUnit::dottedEighth;
    EXPECT_EQ (beat.getTooltip(), "Beat: a dotted eighth note. Click to choose another.");

    vlm::ui::StartsOnChip grid;
    EXPECT_EQ (grid.getTooltip(), "Starts on the key. Click to start on MainStage's next beat or bar instead.");
    grid.setGrid (vlm::StartGrid::beat);
    EXPECT_EQ (grid.getTooltip(), "Starts on MainStage's next beat while its clock is running, and on the key while "
                                  "it's stopped. Click to choose another.");
    // A value that names no grid reads like the key, the same text as a fresh chip gives.
    grid.setGrid ((vlm::StartGrid) 9);
    EXPECT_EQ (grid.getTooltip(), "Starts on the key. Click to start on MainStage's next beat or bar instead.");

    vlm::ui::TempoChip tempo;
    EXPECT_EQ (tempo.getTooltip(), "Tempo: one tempo throughout. Click to draw a rit or an accel.");
    tempo.automated = true;
    EXPECT_EQ (tempo.getTooltip(), "Tempo: automated. Click to open its curve.");
    // The automated flag is still set here: an open window takes precedence in the tooltip.
    tempo.windowOpen = true;
    EXPECT_EQ (tempo.getTooltip(), "Tempo window: open. Click to close it.");
}

TEST_F (PanelChips, TheTempoChipFiresOnAReleaseNearItWhileEnabled)
{
    vlm::ui::TempoChip chip;
    chip.setBounds (0, 0, 26, 20);
    int clicks = 0;
    chip.onClick = [&clicks] { ++clicks; };
    vlm::test::Pointer mouse (chip);

    // The chip is 26 x 20. A release at (41, 35) is 15 pixels past its right and bottom edges and
    // still clicks; 17 pixels past the right edge or above the top does not.
    const std::pair<juce::Point<float>, int> releases[] {
        { { 13.0f, 10.0f }, 1 }, { { 41.0f, 35.0f }, 1 }, { { 43.0f, 10.0f }, 0 }, { { 13.0f, -17.0f }, 0 }
    };
    for (const auto& [at, expected] : releases)
    {
        clicks = 0;
        mouse.press ({ 13.0f, 10.0f });
        mouse.release (at);
        EXPECT_EQ (clicks, expected) << at.toString();
    }

    // The same press and release that clicked in the first row must now do nothing.
    chip.setEnabled (false);
    clicks = 0;
    mouse.press ({ 13.0f, 10.0f });
    mouse.release ({ 13.0f, 10.0f });
    EXPECT_EQ (clicks, 0);
}

TEST_F (PanelChips, ChipsPaintTheirState)
{
    // A chip that is showing the window draws its accent fill: the picture differs from a plain one.
    vlm::ui::TempoChip chip;
    chip.setBounds (0, 0, 26, 20);
    const auto plain = chip.createComponentSnapshot (chip.getLocalBounds());
    chip.windowOpen = true;
    const auto open = chip.createComponentSnapshot (chip.getLocalBounds());
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 26; ++x)
            differing += plain.getPixelAt (x, y) != open.getPixelAt (x, y) ? 1 : 0;
    // The chip has 520 pixels, and a one-pixel border around it would account for only 88, so more
    // than the border has to change.
    EXPECT_GT (differing, 100);
}
} // namespace
