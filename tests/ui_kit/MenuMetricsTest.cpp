/*
 * Pins the sizes, fonts and colours that the menu look-and-feel reports, and checks how kit
 * headers behave as menu items. The MenuMetrics tests put the same questions to two looks: kit,
 * built here at scale 1, and look, which the ProductLook base supplies at 1.2. The MenuHeaders
 * tests need neither; they count framework headers in menus built in memory and then search the
 * source tree's text for code that would add one. No menu is shown here.
 */
#include "KitFixture.h"
#include "support/TestSupport.h"
#include "ui_kit/KitText.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/Theme.h"
#include "ui_kit/TooltipHost.h"

#include <cmath>
#include <regex>

namespace
{
class MenuMetrics : public vlm::test::ProductLook
{
protected:
    fwk::ui::MenuLookAndFeel kit; // scale 1
};

int roundOut (float v)
{
    return static_cast<int> (std::round (v));
}
} // namespace

TEST_F (MenuMetrics, SizesAtScaleOneAndOnePointTwo)
{
    // The second row is the first times 1.2, rounded after scaling: 9 gives 10.8 and so 11, 22
    // gives 26.4 and so 26, 17 gives 20.4 and so 20, 96 gives 115.2 and so 115. A changed base
    // size has to be worked out again for both rows.
    const struct
    {
        fwk::ui::MenuLookAndFeel* look;
        float scale;
        int border, separatorW, separatorH, itemH, headerH, emptyItemW;
    } cases[] = {
        { &kit, 1.0f, 5, 50, 9, 22, 17, 96 },
        { &look, 1.2f, 6, 60, 11, 26, 20, 115 },
    };
    for (const auto& c : cases)
    {
        auto& lf = *c.look;
        EXPECT_EQ (lf.menuScale(), c.scale);
        EXPECT_EQ (lf.getPopupMenuBorderSize(), c.border);

        int w = 0, h = 0;
        // A separator takes its size from the scale alone: neither the text nor the standard
        // height of 30 may show up in the result.
        lf.getIdealPopupMenuItemSize ("ignored", true, 30, w, h);
        EXPECT_EQ (w, c.separatorW);
        EXPECT_EQ (h, c.separatorH);

        // A standard height of 0 leaves the height to the look, while the 31 below is taken as it
        // is, unscaled at 1.2 too. An empty text would need just 59 units at scale 1, so 96 is a
        // minimum width.
        lf.getIdealPopupMenuItemSize ({}, false, 0, w, h);
        EXPECT_EQ (h, c.itemH);
        EXPECT_EQ (w, c.emptyItemW);
        lf.getIdealPopupMenuItemSize ({}, false, 31, w, h);
        EXPECT_EQ (h, 31);

        const juce::String longText ("Send to the Velmora port and the strip");
        lf.getIdealPopupMenuItemSize (longText, false, 0, w, h);
        // The 59 units round the text are multiplied by the scale, but the text width is not,
        // because the font it is measured with is already scaled.
        EXPECT_EQ (w, roundOut (59.0f * c.scale + fwk::ui::text::width (lf.getPopupMenuFont(), longText)));
        EXPECT_GT (w, c.emptyItemW);

        lf.getIdealPopupMenuSectionHeaderSize ("Ports", 0, w, h);
        EXPECT_EQ (h, c.headerH);
        // The header is measured in capitals although it was passed as "Ports"; measuring the text
        // as given would make the width wrong.
        EXPECT_EQ (w, roundOut (43.0f * c.scale + fwk::ui::text::width (lf.headerFont(), "PORTS")));

        const auto item = lf.getPopupMenuFont();
        EXPECT_FLOAT_EQ (item.getHeight(),
                         fwk::ui::text::font ("Segoe UI Variable Text", 10.5f * c.scale, false).getHeight());
        EXPECT_TRUE (lf.headerFont().isBold());
        EXPECT_FLOAT_EQ (lf.headerFont().getHeight(),
                         fwk::ui::text::font ("Segoe UI Variable Text", 8.0f * c.scale, true).getHeight());
    }
}

TEST_F (MenuMetrics, ColoursOfTheChain)
{
    const auto theme = fwk::ui::theme::current();
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), theme->textSecondary);
    EXPECT_EQ (look.findColour (juce::PopupMenu::headerTextColourId), theme->textFaint);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId), theme->accentBright);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), theme->menuHighlight);
    EXPECT_EQ (look.findColour (juce::Slider::rotarySliderFillColourId), theme->accent);
    EXPECT_EQ (look.findColour (juce::Slider::rotarySliderOutlineColourId), theme->knobTrack);
    EXPECT_EQ (kit.getMenuWindowFlags(), juce::LookAndFeel_V4().getMenuWindowFlags());

    const fwk::ui::TooltipHost tips (nullptr, 700);
    EXPECT_EQ (tips.findColour (juce::TooltipWindow::backgroundColourId), theme->tooltipBackground);
    EXPECT_EQ (tips.findColour (juce::TooltipWindow::textColourId), theme->text);
    EXPECT_EQ (tips.findColour (juce::TooltipWindow::outlineColourId), theme->controlOutline);
}

TEST_F (MenuMetrics, HeadersAreCustomItemsThatCannotBeChosen)
{
    juce::PopupMenu menu;
    fwk::ui::addMenuHeader (menu, "Ports");
    menu.addItem (1, "One");
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    const auto& header = it.getItem();
    EXPECT_FALSE (header.isEnabled);
    EXPECT_FALSE (header.isSectionHeader);
    ASSERT_NE (header.customComponent, nullptr);
    EXPECT_FALSE (header.customComponent->isTriggeredAutomatically());

    int w = 0, h = 0;
    juce::Component window;
    window.setLookAndFeel (&look);
    // The custom component has no look of its own, so it has to sit inside a component that
    // carries the 1.2 look before it is asked for its size: 17 becomes 20.
    window.addAndMakeVisible (*header.customComponent);
    header.customComponent->getIdealSize (w, h);
    EXPECT_EQ (h, 20);
    // The parent does not own the header, which the menu item keeps alive by reference count, so
    // it is taken out again before the look is detached.
    window.removeChildComponent (header.customComponent.get());
    window.setLookAndFeel (nullptr);
}

TEST (MenuHeaders, FrameworkHeadersAreFoundInAMenuAndItsSubMenus)
{
    juce::PopupMenu inner;
    inner.addItem (10, "Inner");
    juce::PopupMenu menu;
    fwk::ui::addMenuHeader (menu, "Kit header");
    menu.addItem (1, "One");
    menu.addSubMenu ("More", inner);
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (menu), 0);

    // addSubMenu took a copy of inner, so this header does not reach the first menu; withNested
    // has to be built afterwards to contain it.
    inner.addSectionHeader ("Framework header");
    juce::PopupMenu withNested;
    withNested.addSubMenu ("More", inner);
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (withNested), 1);
    withNested.addSectionHeader ("Another");
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (withNested), 2);
}

TEST (MenuHeaders, NoProductSourceAddsAFrameworkSectionHeader)
{
    // The framework's header is 39 px high at the product's scale and its text sits 6 px right of
    // the items' text; only the kit's addMenuHeader gives the 20 px header. Every menu of the
    // product is built in src/, so none of it may ask the framework for one.
    const auto root = vlm::test::testDataFolder().getParentDirectory().getParentDirectory();
    const auto sources = root.getChildFile ("src");
    // A wrong root would leave the scan with nothing to find and the test would pass, so a known
    // file is required first.
    ASSERT_TRUE (sources.getChildFile ("ui_kit").getChildFile ("MenuHeader.cpp").existsAsFile())
        << sources.getFullPathName();
    // Matches a call or an assignment, with or without spaces, but not the comparison
    // "isSectionHeader ==", whose second equals sign the last class refuses.
    const std::regex frameworkHeader (R"(addSectionHeader\s*\(|isSectionHeader\s*=[^=])");
    int scanned = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h;*.mm", juce::File::findFiles))
    {
        ++scanned;
        juce::StringArray lines;
        lines.addLines (entry.getFile().loadFileAsString());
        for (int i = 0; i < lines.size(); ++i)
            if (std::regex_search (lines[i].toStdString(), frameworkHeader))
                ADD_FAILURE() << entry.getFile().getRelativePathFrom (root) << ":" << (i + 1)
                              << " adds a framework section header; use fwk::ui::addMenuHeader";
    }
    EXPECT_GT (scanned, 50);
}
