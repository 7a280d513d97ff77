// Full screen on a real X display, driven the way a player drives it: Ctrl+F typed on the
// keyboard (synthesised through the X test extension), a click and Ctrl+Z inside the full-screen
// window, and Ctrl+F again. With VELMORA_WRITE_SCREENSHOT=1 the test keeps what the screen showed
// in docs/screenshots.

#include "editor/OnScreenEditor.h"
#include "editor/VlmEditor.h"
#include "model/VlmLog.h"
#include "ui_kit/Theme.h"

#include "editor/FakeInput.h"

namespace
{

int linesEnding (const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines (vlm::log::recent (1 << 20));
    int n = 0;
    for (const auto& l : lines)
        if (l.endsWith ("  " + text))
            ++n;
    return n;
}

struct Presses : juce::MouseListener
{
    int downs = 0;
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
};

class FullScreenOnScreen : public vlm::test::OnScreenEditor
{
protected:
    /** Types Ctrl and the letter until `done` (a loaded machine may lose a synthesised key while
        the window server is still giving the focus to a new window): at most three times, 5 s each. */
    bool typeUntil (char letter, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // A busy machine may have moved the keyboard focus meanwhile: the view takes it again
            // before each try, so the key goes where a player's would.
            if (auto* peer = editor->view().getPeer(); peer != nullptr && ! peer->isFocused())
                peer->grabFocus();
            editor->view().grabKeyboardFocus();
            vlm::test::pump (200);
            input.typeWithControl (letter);
            // A key that arrives after its retry toggles back what the retry toggled: only a
            // state that still holds a moment later counts.
            if (vlm::test::runUntil (done, 5000))
            {
                vlm::test::pump (300);
                if (done())
                    return true;
            }
        }
        return false;
    }

    vlm::test::FakeInput input;
};
} // namespace

TEST_F (FullScreenOnScreen, CtrlFCoversTheScreenTakesClicksAndKeysAndCtrlFComesBackAtTheZoom)
{
    ASSERT_TRUE (input.ready());
    vlm::test::pump (500);
    editor->view().grabKeyboardFocus();
    vlm::test::pump (200);

    ASSERT_TRUE (typeUntil ('f', [this] { return editor->fullScreenWindow() != nullptr; }));
    vlm::test::pump (800);
    auto* window = editor->fullScreenWindow(); // asked again: the pause may have ended full screen
    ASSERT_NE (window, nullptr);
    auto& host = window->getHost();
    ASSERT_TRUE (host.isShowing());
    EXPECT_EQ (host.getScreenBounds(), juce::Rectangle<int> (0, 0, 1920, 1080));
    EXPECT_EQ (editor->view().getParentComponent(), &host);
    EXPECT_EQ (linesEnding ("Full screen: on, the whole screen"), 1);
    EXPECT_EQ (linesEnding ("Full screen: macOS didn't say which desktop is in view, so it shows on any"), 1);

    // What the screen shows is the view, drawn over the whole display.
    const auto shot = input.screen();
    ASSERT_TRUE (shot.isValid());
    const auto viewPicture = editor->view().createComponentSnapshot (editor->view().getLocalBounds(), true, 1.0f);
    const auto ground = fwk::ui::theme::current()->backdropTop.getARGB();
    int drawn = 0, same = 0; // only the points where the view draws something over its ground count
    for (int y = 5; y < 1080; y += 23)
        for (int x = 5; x < 1920; x += 29)
            if (viewPicture.getPixelAt (x, y).getARGB() != ground)
            {
                ++drawn;
                same += shot.getPixelAt (x, y).getARGB() == viewPicture.getPixelAt (x, y).getARGB() ? 1 : 0;
            }
    EXPECT_GT (drawn, 200);
    EXPECT_GT (same, drawn * 9 / 10);
    if (juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_SCREENSHOT", {}) == "1")
    {
        const auto file = vlm::test::testDataFolder().getParentDirectory().getParentDirectory().getChildFile (
            "docs/screenshots/full-screen.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (shot, out);
    }

    // A click reaches the view.
    Presses presses;
    editor->view().addMouseListener (&presses, true);
    const auto listening = std::shared_ptr<void> (nullptr,
                                                  [&] (void*) { editor->view().removeMouseListener (&presses); });
    ASSERT_TRUE (input.clickUntil (host, host.getLocalBounds().getCentre(), [&] { return presses.downs > 0; }));
    editor->view().grabKeyboardFocus();
    vlm::test::pump (200);
    // Ctrl+Z undoes a step through the view's own keys, in full screen as in the window.
    copy->beginStep ("Start");
    copy->watchValues ({ 0 }, { vlm::Field::start });
    vlm::test::writeField (*copy, 0, vlm::Field::start, 0.5f);
    copy->endStep();
    ASSERT_TRUE (copy->canUndo());
    // (A loaded machine may deliver a retyped key as well, which finds nothing more to undo.)
    ASSERT_TRUE (typeUntil ('z', [&] { return copy->canRedo(); }));
    EXPECT_EQ (copy->getRedoName(), "Start");
    EXPECT_FALSE (copy->canUndo());

    editor->view().grabKeyboardFocus();
    vlm::test::pump (300);
    ASSERT_TRUE (typeUntil ('f', [this] { return editor->fullScreenWindow() == nullptr; }));
    EXPECT_EQ (editor->view().getParentComponent(), editor.get());
    // The window settles at the zoom it left at (a loaded window server may first report a size
    // it had on the way).
    EXPECT_TRUE (vlm::test::runUntil ([&] { return editor->getWidth() == 1100 && editor->getHeight() == 604; }, vlm::test::kPatienceMs))
        << editor->getBounds().toString();
    EXPECT_EQ (linesEnding ("Full screen: off"), 1);
}

TEST_F (FullScreenOnScreen, AKeyMeantForAnotherNativeWindowIsLeftToIt)
{
    editor->setFullScreen (true);
    auto* window = editor->fullScreenWindow();
    ASSERT_NE (window, nullptr);
    auto& host = window->getHost();
    ASSERT_NE (host.getPeer(), nullptr);
    int reported = 0;
    window->onCommandKey = [&] (const juce::KeyPress&) { ++reported; };
    const juce::KeyPress commandS ('s', juce::ModifierKeys::commandModifier, 0);

    int elsewhere = 0;
    windows.keyWindow = &elsewhere; // a dialog of the host holds the key event
    EXPECT_FALSE (host.keyPressed (commandS));
    EXPECT_EQ (reported, 0);

    windows.keyWindow = host.getPeer()->getNativeHandle(); // the key is the host's own
    EXPECT_TRUE (host.keyPressed (commandS));
    windows.keyWindow = nullptr; // no native key event at all
    EXPECT_TRUE (host.keyPressed (commandS));
    EXPECT_EQ (reported, 2);
}
