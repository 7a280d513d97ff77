/*
 * Lays out eight button samples in a grid of four columns and two rows, then two confirmation
 * panels side by side below them. The base page keeps what add() returns references to, so the
 * constructor only configures widgets and leaves drawing and ownership to GalleryPage.
 */
#include "CardsPage.h"

#include "ui_kit/ConfirmPanel.h"
#include "ui_kit/PanelButton.h"

namespace vlm::gallery
{
namespace
{
constexpr int kRow = 46;
constexpr int kPanelWidth = 600, kPanelHeight = 280;
} // namespace

// The height is the title, two button rows, one panel and 20 spare pixels: 26 + 92 + 280 + 20 =
// 418. Another button row has to be counted here as well.
CardsPage::CardsPage()
    : GalleryPage ("Panel buttons and confirmation card", 1240, kTitleHeight + 2 * kRow + kPanelHeight + 20)
{
    const struct
    {
        const char* text;
        bool primary, warning, active, hovered;
    } buttons[] = {
        { "CANCEL", false, false, true, false }, { "CANCEL", false, false, true, true },
        { "REPLACE", false, true, true, false }, { "REPLACE", false, true, true, true },
        { "DONE", true, false, true, false },    { "DONE", true, false, true, true },
        { "DONE", true, false, false, false },   { "CANCEL", false, false, false, false },
    };
    int y = kTitleHeight;
    name ("plain, warning: rest, hovered", y, kRow);
    name ("primary: rest, hovered, inactive; plain inactive", y + kRow, kRow);
    for (size_t i = 0; i < std::size (buttons); ++i)
    {
        const auto& b = buttons[i];
        // Four samples fill a row. Entry 6, the inactive DONE, lands in column 2 of row 1, so its
        // left edge is 280 + 10 + 2 * 134 = 558.
        const int column = static_cast<int> (i % 4), row = static_cast<int> (i / 4);
        auto& button = add (std::make_unique<vlm::ui::PanelButton> (b.text, b.primary),
                            { kNameWidth + 10 + column * 134, y + row * kRow + 5, 120, 36 });
        button.setWarning (b.warning);
        button.setActive (b.active);
        if (b.hovered)
            hover (button);
    }
    y += 2 * kRow;

    auto& one = add (std::make_unique<vlm::ui::ConfirmPanel>(), { 10, y + 10, kPanelWidth, kPanelHeight });
    one.ask ("Load preset \"Ballad\"?",
             "Loading replaces every slot of this copy. The Output and MIDI Thru choices stay as they are where "
             "their padlocks are closed.",
             "LOAD PRESET", {}, true);
    // Starts 10 pixels right of the first panel, which spans 10 to 610, and ends at 1220 of the
    // page's 1240.
    auto& two =
        add (std::make_unique<vlm::ui::ConfirmPanel>(), { 20 + kPanelWidth, y + 10, kPanelWidth, kPanelHeight });
    two.choose ("Lay out 8 console controls",
                "Each pick can take a slot of its own, or the picks can fan out from the "
                "focused slot.",
                "ONE SLOT EACH", {}, "FAN FROM SLOT 3", {});
}

} // namespace vlm::gallery
