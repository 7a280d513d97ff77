/*
 * Builds editors and views around a test copy without opening them on the desktop, then checks
 * zoom, pixels, host notices and status text. Timer ticks are called by hand, so a test decides
 * exactly when the view looks at its copy. The fixture's in-memory window layer records which
 * editors are registered. The copy is declared before the editor or view that refers to it, so it
 * is destroyed after them.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmEditor.h"
#include "ui_kit/Theme.h"

namespace
{
using vlm::test::makeCopy;

// Counts general change notices only; parameter changes are ignored so they cannot disturb the
// expected totals.
struct HostDisplay : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++changes; }
};

using Editor = vlm::test::EditorTest;
} // namespace

TEST_F (Editor, StartsAtTheCopysZoomAndWritesItBackOnResize)
{
    auto copy = makeCopy();
    copy->setEditorZoom (1.0f);
    {
        VlmEditor editor (*copy);
        EXPECT_EQ (editor.getWidth(), VlmEditor::kBaseWidth);
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.0f);
        // Both sides grow by the same factor: 1650 / 1.5 = 1100 and 906 / 1.5 = 604.
        editor.setSize (1650, 906);
        EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.5f);
    }
    // The first editor is gone, so this size can only come from the zoom kept in the copy.
    VlmEditor again (*copy);
    EXPECT_EQ (again.getWidth(), 1650);
    EXPECT_EQ (again.getHeight(), 906);
}

TEST_F (Editor, TheViewTellsTheHostEveryTenthTickAndWhenItCloses)
{
    auto copy = makeCopy();
    HostDisplay host;
    copy->addListener (&host);
    auto editor = std::make_unique<VlmEditor> (*copy);

    copy->setGivenName ("Pads");
    // Stops one tick short of the flush, to show that the rename waits.
    for (int i = 0; i < VlmView::kTicksPerFlush - 1; ++i)
        editor->view().timerCallback();
    EXPECT_EQ (host.changes, 0);
    editor->view().timerCallback();
    EXPECT_EQ (host.changes, 1);

    copy->setGivenName ("Strings");
    // No tick follows the second rename, so closing the editor must send the notice.
    editor.reset();
    EXPECT_EQ (host.changes, 2);
    // The listener is destroyed before the copy, which would otherwise keep a dangling pointer to
    // it.
    copy->removeListener (&host);
}

TEST_F (Editor, PaintsItsMainView)
{
    auto copy = makeCopy();
    copy->setEditorZoom (1.0f);
    VlmEditor editor (*copy);
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
    ASSERT_EQ (image.getWidth(), VlmEditor::kBaseWidth);
    const auto theme = fwk::ui::theme::current();
    // The list column's title band and the footer's left end are plain panel colour.
    EXPECT_EQ (image.getPixelAt (150, 45).getARGB(), theme->panelBackground.getARGB());
    EXPECT_EQ (image.getPixelAt (2, 590).getARGB(), theme->panelBackground.getARGB());
    // Between the header and the panel the backdrop's gradient shows.
    EXPECT_NE (image.getPixelAt (310, 300).getARGB(), theme->panelBackground.getARGB());
}

TEST_F (Editor, TheHostGetsTheEditorWindowThroughTheProcessor)
{
    // The processor cannot name its views; the plug-in binary installs the window's maker.
    auto copy = makeCopy();
    // The caller owns the returned editor.
    std::unique_ptr<juce::AudioProcessorEditor> window (copy->createEditor());
    ASSERT_NE (window, nullptr);
    auto* editor = dynamic_cast<VlmEditor*> (window.get());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (&editor->ownCopy(), copy.get());
}

TEST_F (Editor, RegistersItsWindowWithThePressPlaceRepairForItsLifetime)
{
    auto copy = makeCopy();
    {
        VlmEditor editor (*copy);
        ASSERT_EQ (windows.live.size(), 1u);
        EXPECT_EQ (windows.live.front().nativeViewOf(), nullptr); // no peer, no native view
        EXPECT_TRUE (windows.stopped.empty());
    }
    EXPECT_TRUE (windows.live.empty());
    EXPECT_EQ (windows.stopped.size(), 1u);
}

TEST_F (Editor, AHostSaveIsSaidInTheLaneOnlyInFullScreenAndNeverOnTheFirstPass)
{
    auto copy = makeCopy();
    const auto hostSaves = [&copy]
    {
        juce::Thread::sleep (200); // a new run of reads
        juce::MemoryBlock state;
        for (int i = 0; i < 8; ++i)
            copy->getStateInformation (state);
    };
    // Saves before any view exists, so the first pass meets a count above zero and must still stay
    // silent.
    hostSaves();
    const auto before = copy->getHostSaves();
    ASSERT_GT (before, 0);

    for (const auto fullScreen : { false, true })
    {
        // A fresh view each round gets its own first pass.
        VlmView view (*copy);
        view.sizer.homeCopy = copy.get();
        view.sizer.isFullScreen = [fullScreen] { return fullScreen; };
        view.timerCallback(); // the first pass only takes the count
        EXPECT_TRUE (view.lane.statusText().isEmpty());
        hostSaves();
        view.timerCallback();
        EXPECT_EQ (view.lane.statusText(), fullScreen ? "The save reached MainStage." : "") << fullScreen;
        EXPECT_FALSE (view.lane.statusIsWarning());
    }
}
