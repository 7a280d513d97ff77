#include "FieldsPage.h"
#include "KitFixture.h"
#include "support/TestSupport.h"
#include "ui_kit/HintField.h"

#include <gtest/gtest.h>

// The gallery's page of fields is built from the real widgets; shown in a window it draws every
// state, and its empty search field holds the focus with its hint in view. With
// VELMORA_WRITE_SCREENSHOT=1 the test keeps its picture in docs/screenshots.
namespace
{
class FieldsPage : public vlm::test::ProductLook
{
};
} // namespace

TEST_F (FieldsPage, ShowsEveryStateInAWindow)
{
    auto page = vlm::gallery::makeFieldsPage();
    ASSERT_EQ (page->getWidth(), vlm::gallery::kFieldsPageWidth);
    page->setTopLeftPosition (120, 120);
    page->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    page->setVisible (true);

    int widgets = 0;
    for (auto* child : page->getChildren())
    {
        ++widgets;
        EXPECT_FALSE (child->getBounds().isEmpty());
        EXPECT_TRUE (page->getLocalBounds().contains (child->getBounds()));
    }
    EXPECT_EQ (widgets, 9 + 5 + 3);

    // Whenever the window takes the focus, the empty search field has it. Other test processes
    // share the display, so the window is brought to the front until it keeps the focus.
    const auto focusedHint = [&page]() -> fwk::ui::HintField*
    {
        for (auto* child : page->getChildren())
            if (auto* hint = dynamic_cast<fwk::ui::HintField*> (child);
                hint != nullptr && hint->hasKeyboardFocus (false))
                return hint;
        return nullptr;
    };
    for (int attempt = 0; attempt < 20 && focusedHint() == nullptr; ++attempt)
    {
        page->toFront (true);
        vlm::test::runUntil ([&] { return focusedHint() != nullptr; }, 500);
    }
    ASSERT_NE (focusedHint(), nullptr);
    EXPECT_TRUE (focusedHint()->isEmpty());

    const auto picture = page->createComponentSnapshot (page->getLocalBounds());
    if (juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_SCREENSHOT", {}) == "1")
    {
        const auto file = vlm::test::testDataFolder().getParentDirectory().getParentDirectory().getChildFile (
            "docs/screenshots/fields-page.png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    page->removeFromDesktop();
}
