#include "editor/VlmEditor.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vlm::test::makeCopy;

struct HostDisplay : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++changes; }
};

class Editor : public ::testing::Test
{
protected:
    vlm::test::ScopedUserFolders folders;
};
} // namespace

TEST_F (Editor, StartsAtTheCopysZoomAndWritesItBackOnResize)
{
    auto copy = makeCopy();
    {
        VlmEditor editor (*copy);
        EXPECT_EQ (editor.getWidth(), VlmEditor::kBaseWidth);
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.0f);
        editor.setSize (VlmEditor::kBaseWidth * 3 / 2, VlmEditor::kBaseHeight * 3 / 2);
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.5f);
    }
    VlmEditor again (*copy);
    EXPECT_EQ (again.getWidth(), VlmEditor::kBaseWidth * 3 / 2);
}

TEST_F (Editor, TheViewTellsTheHostEveryTenthTickAndWhenItCloses)
{
    auto copy = makeCopy();
    HostDisplay host;
    copy->addListener (&host);
    auto editor = std::make_unique<VlmEditor> (*copy);

    copy->setGivenName ("Pads");
    for (int i = 0; i < VlmView::kTicksPerFlush - 1; ++i)
        editor->view().tick();
    EXPECT_EQ (host.changes, 0);
    editor->view().tick();
    EXPECT_EQ (host.changes, 1);

    copy->setGivenName ("Strings");
    editor.reset();
    EXPECT_EQ (host.changes, 2);
    copy->removeListener (&host);
}

TEST_F (Editor, SwitchesBackToItsOwnCopyWhenTheShownCopyCloses)
{
    auto own = makeCopy();
    auto other = makeCopy();
    auto editor = std::make_unique<VlmEditor> (*own);
    editor->view().show (*other);
    ASSERT_EQ (&editor->view().shownCopy(), other.get());

    other.reset();
    EXPECT_EQ (&editor->view().shownCopy(), own.get());

    // A closing editor withdraws from the registry first: closing a copy afterwards is safe.
    editor.reset();
    own.reset();
}

TEST_F (Editor, PaintsItsMainView)
{
    auto copy = makeCopy();
    VlmEditor editor (*copy);
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
    ASSERT_EQ (image.getWidth(), VlmEditor::kBaseWidth);
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xff16181du);
}

TEST_F (Editor, TheHostGetsTheEditorWindowThroughTheProcessor)
{
    // The processor cannot name its views; the plug-in binary installs the window's maker.
    auto copy = makeCopy();
    std::unique_ptr<juce::AudioProcessorEditor> window (copy->createEditor());
    ASSERT_NE (window, nullptr);
    auto* editor = dynamic_cast<VlmEditor*> (window.get());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (&editor->ownCopy(), copy.get());
}
