/*
 * Drives the small clickable controls with synthetic mouse events and checks when callbacks fire,
 * what state is left behind, and how measured caption widths set hit areas, chip widths and the
 * toggle box. Events go straight to a control's handlers, so a control needs its bounds before a
 * release position means anything. Controls that fire on release are run as a group through
 * ReleaseFirers, while those that fire on press have tests of their own. Expected widths are
 * measured at run time with the expected font, so no glyph width is written down here.
 */
#include "KitFixture.h"
#include "SyntheticMouse.h"
#include "ui_kit/KitText.h"
#include "ui_kit/LabelMenu.h"
#include "ui_kit/LabelToggle.h"
#include "ui_kit/LockButton.h"
#include "ui_kit/MenuChip.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/PanelButton.h"
#include "ui_kit/SignButton.h"

#include <cmath>

using vlm::test::click;
using vlm::test::press;
using vlm::test::release;

namespace
{
using SmallControls = vlm::test::ProductLook;

const juce::ModifierKeys kRight (juce::ModifierKeys::rightButtonModifier);
// A left press with ctrl held, which the popup test expects MiniButton to treat just like kRight.
const juce::ModifierKeys kCtrlLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

/** Counts the clicks of every control that fires on release, built alike. */
struct ReleaseFirers
{
    // All five get the same 40 by 20 bounds, so one table of release points serves them all.
    ReleaseFirers()
    {
        toggle.onClick = [this] { ++fired[0]; };
        lock.onClick = [this] { ++fired[1]; };
        sign.onClick = [this] { ++fired[2]; };
        mini.onClick = [this] { ++fired[3]; };
        panel.onClick = [this] { ++fired[4]; };
        for (auto* c : all())
            c->setBounds (0, 0, 40, 20);
    }

    // The order must match the slots of `fired` filled in the constructor, because failures print
    // only the index: "control 3" is the mini button.
    std::array<juce::Component*, 5> all() { return { &toggle, &lock, &sign, &mini, &panel }; }

    vlm::ui::LabelToggle toggle { "MAINSTAGE", "on", "off" };
    vlm::ui::LockButton lock { "Output" };
    vlm::ui::SignButton sign { true };
    vlm::ui::MiniButton mini { "SAVE" };
    vlm::ui::PanelButton panel { "DONE", false };
    std::array<int, 5> fired {};
};
} // namespace

// The accepted area is half-open: 40 + 16 = 56 is already out while 55.9 is in, yet -16 itself is
// in. Each axis is judged by itself, not by distance from the corner: (55, 35) lies 15 pixels out
// both ways, about 21 diagonally, and still fires.
TEST_F (SmallControls, AReleaseFiresWithinSixteenPixelsUpperBoundsExcluded)
{
    // The control is 40 by 20: releases count from -16 up to 56 in x and up to 36 in y.
    const struct
    {
        float x, y;
        bool fires;
    } cases[] = {
        { 20.0f, 10.0f, true },  { -16.0f, 10.0f, true }, { -16.1f, 10.0f, false }, { 55.9f, 10.0f, true },
        { 56.0f, 10.0f, false }, { 20.0f, -16.0f, true }, { 20.0f, -17.0f, false }, { 20.0f, 35.0f, true },
        { 20.0f, 36.0f, false }, { 55.0f, 35.0f, true },  { 56.0f, 36.0f, false },
    };
    for (const auto& c : cases)
    {
        // Built anew for each point, so the counters start at zero and the expected count is 1 or
        // 0, not a running total.
        ReleaseFirers controls;
        for (auto* control : controls.all())
        {
            press (*control, { 5.0f, 5.0f }); // where the press happened does not matter
            release (*control, { c.x, c.y });
        }
        for (size_t i = 0; i < controls.fired.size(); ++i)
            EXPECT_EQ (controls.fired[i], c.fires ? 1 : 0) << "control " << i << " at " << c.x << ", " << c.y;
    }
}

TEST_F (SmallControls, APressAloneFiresNothingAndDisabledButtonsStayQuiet)
{
    ReleaseFirers controls;
    for (auto* control : controls.all())
        press (*control, { 5.0f, 5.0f });
    EXPECT_EQ (controls.fired, (std::array<int, 5> {}));

    // The presses above were never released, so this round also checks that a release arriving
    // after a control was disabled doesn't complete the earlier press.
    controls.sign.enabled = false;
    controls.mini.enabled = false;
    // Toggle mode is needed for the check of `on` below; a plain button would leave it false
    // anyway.
    controls.mini.toggle = true;
    controls.panel.setActive (false);
    // The casts give the braced list one element type; three different pointer types would not
    // deduce.
    for (auto* control :
         { (juce::Component*) &controls.sign, (juce::Component*) &controls.mini, (juce::Component*) &controls.panel })
        click (*control, { 5.0f, 5.0f });
    EXPECT_EQ (controls.fired, (std::array<int, 5> {}));
    EXPECT_FALSE (controls.mini.on); // a disabled toggle flips nothing
}

TEST_F (SmallControls, AToggleMiniButtonFlipsBeforeItsCallbackRuns)
{
    vlm::ui::MiniButton mini ("SNAP");
    mini.setBounds (0, 0, 40, 20);
    mini.toggle = true;
    std::vector<bool> seen;
    // Records `on` as the callback sees it. Flipping after the callback would give { false, true }
    // instead of { true, false }.
    mini.onClick = [&] { seen.push_back (mini.on); };
    click (mini, { 5.0f, 5.0f });
    click (mini, { 5.0f, 5.0f });
    EXPECT_EQ (seen, (std::vector<bool> { true, false }));

    // A plain button never changes `on` by itself.
    mini.toggle = false;
    // Two flips have brought `on` back to false, so the third entry is false because nothing
    // changed it.
    click (mini, { 5.0f, 5.0f });
    EXPECT_EQ (seen, (std::vector<bool> { true, false, false }));
}

TEST_F (SmallControls, APopupClickGoesOnlyToOnPopupClickWhenItIsSet)
{
    vlm::ui::MiniButton mini ("LIBRARY");
    mini.setBounds (0, 0, 40, 20);
    int clicks = 0, popups = 0;
    mini.onClick = [&] { ++clicks; };
    mini.onPopupClick = [&] { ++popups; };
    click (mini, { 5.0f, 5.0f }, kRight);
    click (mini, { 5.0f, 5.0f }, kCtrlLeft);
    // Two clicks are two presses and two releases, so a count of 2 shows that the popup callback
    // runs once per click, not on both events.
    EXPECT_EQ (popups, 2);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (mini.isPressed());

    // A disabled button goes on as for an ordinary press, which a disabled button ignores.
    mini.enabled = false;
    click (mini, { 5.0f, 5.0f }, kRight);
    EXPECT_EQ (popups, 2);
    EXPECT_EQ (clicks, 0);

    // Without onPopupClick a right click is an ordinary click.
    mini.enabled = true;
    mini.onPopupClick = nullptr;
    click (mini, { 5.0f, 5.0f }, kRight);
    EXPECT_EQ (clicks, 1);
}

TEST_F (SmallControls, AMiniButtonFiringOnPressIgnoresItsReleaseAndPressesWhileItsMenuIsOpen)
{
    vlm::ui::MiniButton mini ("MENU");
    mini.setBounds (0, 0, 40, 20);
    mini.firesOnPress = true;
    int clicks = 0;
    mini.onClick = [&] { ++clicks; };
    press (mini, { 5.0f, 5.0f });
    // The callback has already run inside the press, and the button doesn't stay pressed, so the
    // release below finds nothing to complete.
    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (mini.isPressed());
    release (mini, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);

    // The flag is set by hand to stand for an open menu. It is cleared again before `enabled` is,
    // so that each of the two reasons to ignore a press is tested alone.
    mini.menuOpen = true;
    press (mini, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
    mini.menuOpen = false;
    mini.enabled = false;
    press (mini, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
}

TEST_F (SmallControls, APressedMiniButtonIsLitUntilReleaseOrExit)
{
    vlm::ui::MiniButton mini ("SAVE");
    mini.setBounds (0, 0, 40, 20);
    press (mini, { 5.0f, 5.0f });
    EXPECT_TRUE (mini.isPressed());
    mini.mouseExit (vlm::test::mouseAt (mini, { 60.0f, 5.0f }));
    EXPECT_FALSE (mini.isPressed());
    press (mini, { 5.0f, 5.0f });
    // 80 is beyond the limit of 56, so this release is too far out to count as a click, but it
    // must still end the pressed state.
    release (mini, { 80.0f, 5.0f });
    EXPECT_FALSE (mini.isPressed());
}

TEST_F (SmallControls, ALabelMenuTakesOnlyItsCaptionAndCaretAndFiresOnPress)
{
    juce::Component below;
    below.setBounds (0, 0, 200, 20);
    // A JUCE component starts out invisible, and getComponentAt finds nothing in an invisible one.
    below.setVisible (true);
    vlm::ui::LabelMenu label;
    label.caption = "Trigger";
    label.setBounds (0, 0, 200, 20);
    below.addAndMakeVisible (label);
    int clicks = 0;
    label.onClick = [&] { ++clicks; };

    // The caption is set as "Trigger" but measured in capitals, so the width must be taken from
    // the upper-case text.
    const float wc =
        fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.2f, "Semibold"), "TRIGGER");
    EXPECT_FLOAT_EQ (label.captionWidth(), wc);
    // The hit area is the caption plus 14 pixels, rounded up. A caption of 50.2 gives 64.2 and so
    // an edge of 65: x = 64 is inside, x = 65 is not, although the label's bounds reach 200.
    const int edge = static_cast<int> (std::ceil (wc + 14.0f));
    EXPECT_TRUE (label.hitTest (0, 10));
    EXPECT_TRUE (label.hitTest (edge - 1, 10));
    EXPECT_FALSE (label.hitTest (edge, 10));
    // What lies beyond the caret goes to the component below.
    EXPECT_EQ (below.getComponentAt (edge + 5, 10), &below);
    EXPECT_EQ (below.getComponentAt (2, 10), &label);

    press (label, { 2.0f, 10.0f }, kRight); // any button
    EXPECT_EQ (clicks, 1);
    label.menuOpen = true;
    press (label, { 2.0f, 10.0f });
    EXPECT_EQ (clicks, 1);
}

TEST_F (SmallControls, AMenuChipFiresOnPressUnlessItsMenuIsOpenAndMeasuresItsText)
{
    vlm::ui::MenuChip chip;
    chip.text = "Yamaha CL/QL";
    chip.setBounds (0, 0, 120, 24);
    int clicks = 0;
    chip.onClick = [&] { ++clicks; };
    press (chip, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
    release (chip, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
    chip.menuOpen = true;
    press (chip, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);

    const float w =
        fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold"), chip.text);
    // Text plus 14 is rounded to the nearest pixel, not up as for the label menu, and then 22 is
    // added: a text width of 70.3 gives 84 + 22 = 106. Empty text leaves just the fixed 36.
    EXPECT_EQ (chip.naturalWidth(), static_cast<int> (std::lround (w + 14.0f)) + 22);
    chip.text.clear();
    EXPECT_EQ (chip.naturalWidth(), 14 + 22);
}

TEST_F (SmallControls, TooltipsNameTheStateAndTheSetting)
{
    vlm::ui::LockButton lock ("MIDI Thru");
    EXPECT_EQ (lock.getTooltip(), "MIDI Thru unlocked: loading a preset changes it.");
    // Setting the field is enough: the tooltip follows the current state without any further call.
    lock.locked = true;
    EXPECT_EQ (lock.getTooltip(), "MIDI Thru locked: loading a preset doesn't change it.");

    vlm::ui::LabelToggle toggle ("MAINSTAGE", "Follows MainStage.", "Own tempo.");
    EXPECT_EQ (toggle.getTooltip(), "Own tempo.");
    toggle.on = true;
    EXPECT_EQ (toggle.getTooltip(), "Follows MainStage.");

    // The owner flips a label toggle's value; a click leaves `on` alone.
    toggle.setBounds (0, 0, 90, 16);
    int clicks = 0;
    toggle.onClick = [&] { ++clicks; };
    click (toggle, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (toggle.on);
}

TEST_F (SmallControls, TheToggleBoxSitsFourPixelsLeftOfItsCaption)
{
    vlm::ui::LabelToggle toggle ("MAINSTAGE", {}, {});
    toggle.setBounds (0, 0, 90, 16);
    // For a caption 60 wide, t is 61 and the box ends at 90 - 61 - 4 = 25. Its 9 pixels are
    // centred in the height of 16, hence a top of 3.5.
    const float t =
        fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 10.0f, "Bold"), "MAINSTAGE") + 1.0f;
    const auto box = toggle.box();
    EXPECT_FLOAT_EQ (box.getRight(), 90.0f - t - 4.0f);
    EXPECT_FLOAT_EQ (box.getY(), 3.5f);
    EXPECT_FLOAT_EQ (box.getWidth(), 9.0f);
}
