#include "editor/EditorFixture.h"
#include "editor/LookStack.h"
#include "editor/VlmView.h"
#include "ui_kit/KitText.h"

namespace
{
using vlm::test::makeCopy;
using Looks = vlm::test::EditorTest;

const juce::LookAndFeel* defaultLook()
{
    return &juce::LookAndFeel::getDefaultLookAndFeel();
}
} // namespace

TEST_F (Looks, TheNewestLiveViewsLookIsTheDefault)
{
    auto a = makeCopy();
    auto b = makeCopy();
    const auto* framework = defaultLook();
    {
        auto first = std::make_unique<VlmView> (*a);
        EXPECT_EQ (defaultLook(), &first->looks);
        auto second = std::make_unique<VlmView> (*b);
        EXPECT_EQ (defaultLook(), &second->looks);
        EXPECT_EQ (vlm::looks::depth(), 2u);

        // Closing the one opened second brings back the first one's look.
        second.reset();
        EXPECT_EQ (defaultLook(), &first->looks);
        second = std::make_unique<VlmView> (*b);

        // Closing the first while the second stays keeps the second's.
        first.reset();
        EXPECT_EQ (defaultLook(), &second->looks);
    }
    EXPECT_EQ (vlm::looks::depth(), 0u);
    EXPECT_NE (defaultLook(), nullptr);
    juce::ignoreUnused (framework);
}

TEST_F (Looks, AKitFontResolvesToInterInAFreshProcess)
{
    // Each test runs in a process of its own: nothing has measured a text yet, and the typeface
    // cache is left as it is.
    auto copy = makeCopy();
    VlmView view (*copy);
    for (const auto bold : { false, true })
    {
        const auto font = fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, bold);
        ASSERT_NE (font.getTypefacePtr(), nullptr);
        EXPECT_EQ (font.getTypefacePtr()->getName(), "Inter") << bold;
    }
    EXPECT_EQ (juce::Font (12.0f).getTypefacePtr()->getName(), "Inter");
}
