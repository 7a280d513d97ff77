/*
 * Builds six rows of small controls, deriving each sample's state from its index in the row. One
 * helper places the cells and moves down a row, while a callback per row creates and configures
 * the widget. The label menus also leave their bounds in a list that paint() reads later to draw
 * the words at those places.
 */
#include "ControlsPage.h"

#include "ui_kit/LabelMenu.h"
#include "ui_kit/LabelToggle.h"
#include "ui_kit/LockButton.h"
#include "ui_kit/MenuChip.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/SignButton.h"

namespace vlm::gallery
{
namespace
{
constexpr int kRow = 34;

// A triangle 7 wide and 9 high that points right, its tip at half height (4.5).
juce::Path playIcon()
{
    juce::Path p;
    p.startNewSubPath (0.0f, 0.0f);
    p.lineTo (7.0f, 4.5f);
    p.lineTo (0.0f, 9.0f);
    p.closeSubPath();
    return p;
}
} // namespace

ControlsPage::ControlsPage()
    : GalleryPage ("Small controls", 1100, kTitleHeight + 6 * kRow + 6)
{
    int y = kTitleHeight;
    // Names the row, calls make once per sample with its index and bounds, then moves y on. Cells
    // step by width + 14 and sit centred in the row: a label menu 18 high starts (34 - 18) / 2 = 8
    // pixels below y.
    const auto across = [&] (const juce::String& what, int count, int width, int height, auto&& make)
    {
        name (what, y, kRow);
        for (int i = 0; i < count; ++i)
            make (i, juce::Rectangle<int> (kNameWidth + i * (width + 14), y + (kRow - height) / 2, width, height));
        y += kRow;
    };

    across ("label menu: rest, hovered", 2, 140, 18,
            [&] (int i, auto r)
            {
                auto& m = add (std::make_unique<vlm::ui::LabelMenu>(), r);
                m.caption = i == 0 ? "Trigger" : "Message";
                // Stored in index order, because paint() picks the word by position: entry 0 is
                // "Trigger", the other "Message".
                captions.push_back (r.toFloat());
                if (i == 1)
                    hover (m);
            });
    across ("label toggle: off, on, hovered", 4, 96, 16,
            [&] (int i, auto r)
            {
                auto& t = add (std::make_unique<vlm::ui::LabelToggle> ("MAINSTAGE", "", ""), r);
                // The low bit gives on or off and the upper half is hovered, so indices 0 to 3 run
                // off, on, off hovered, on hovered.
                t.on = i % 2 == 1;
                if (i >= 2)
                    hover (t);
            });
    across ("lock: unlocked, locked, hovered", 4, 22, 22,
            [&] (int i, auto r)
            {
                auto& l = add (std::make_unique<vlm::ui::LockButton> ("Output"), r);
                l.locked = i % 2 == 1;
                if (i >= 2)
                    hover (l);
            });
    across ("menu chip: rest, hovered, open, centred, narrow, inset", 6, 96, 26,
            [&] (int i, auto r)
            {
                // Only this chip narrows, to give its longer text less room. The step between
                // cells stays 96 + 14, so the next chip keeps its place.
                if (i == 4)
                    r = r.withWidth (70);
                auto& c = add (std::make_unique<vlm::ui::MenuChip>(), r);
                c.text = i == 4 ? "Yamaha CL/QL series" : "Velmora port";
                c.menuOpen = i == 2;
                c.centred = i == 3;
                c.inset = i == 5 ? 3 : 0;
                if (i == 1)
                    hover (c);
            });
    across ("mini: rest, hovered, on, pressed, off, off on, icon", 7, 64, 22,
            [&] (int i, auto r)
            {
                auto& m = add (std::make_unique<vlm::ui::MiniButton> ("LIBRARY"), r);
                // Index 5 is in both conditions, which gives the "off on" sample: on, yet not
                // enabled.
                m.on = i == 2 || i == 5;
                m.enabled = i != 4 && i != 5;
                if (i == 6)
                    m.icon = playIcon();
                if (i == 1)
                    hover (m);
                if (i == 3)
                    holdDown (m);
            });
    across ("sign: plus, minus, hovered, disabled", 4, 24, 22,
            [&] (int i, auto r)
            {
                // Indices 0 and 2 pass true, 1 and 3 pass false. The last one is also the disabled
                // sample.
                auto& s = add (std::make_unique<vlm::ui::SignButton> (i != 1 && i != 3), r);
                s.enabled = i != 3;
                if (i == 2)
                    hover (s);
            });
}

void ControlsPage::paint (juce::Graphics& g)
{
    // The base fills the background, so it has to run before the captions are drawn.
    GalleryPage::paint (g);
    for (size_t i = 0; i < captions.size(); ++i)
        vlm::ui::drawLabel (g, i == 0 ? "Trigger" : "Message", captions[i], juce::Justification::centredLeft);
}

} // namespace vlm::gallery
