// velmora-gallery: every widget of the kit in its states, in one window. With --screenshot FILE it
// writes a PNG of the whole gallery and exits (run it under a display, e.g. scripts/with-display.sh).

#include "GalleryContent.h"
#include "WidgetPages.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <iostream>

namespace
{
// Holds the content in a scrolling viewport. The window owns the viewport and the viewport owns
// the content, so destroying the window frees both.
class GalleryWindow : public juce::DocumentWindow
{
public:
    explicit GalleryWindow (std::unique_ptr<juce::Component> content)
        : juce::DocumentWindow ("Velmora widget gallery", juce::Colours::black, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        auto viewport = std::make_unique<juce::Viewport>();
        // Read before release() gives the content away and leaves the pointer null.
        const int w = content->getWidth(), h = content->getHeight();
        viewport->setViewedComponent (content.release(), true);
        // The extra width keeps the vertical scroll bar from covering the content. Height stops at
        // 900, and taller content scrolls.
        viewport->setSize (w + viewport->getScrollBarThickness(), std::min (h, 900));
        setContentOwned (viewport.release(), true);
        setResizable (true, false);
        setVisible (true);
    }

    // Makes runDispatchLoop() in main return; the window itself is destroyed at the end of its
    // scope there.
    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};

int saveScreenshot (juce::Component& content, const juce::File& file)
{
    // Taken from the content rather than the window, so the picture includes what the viewport has
    // scrolled out of sight.
    const auto image = content.createComponentSnapshot (content.getLocalBounds(), true, 1.0f);
    // A FileOutputStream opens an existing file at its end, so an old picture has to go first or
    // the new one would be appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
    {
        std::cerr << "velmora-gallery: cannot write " << file.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "wrote " << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    vlm::ui::VlmLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);

    juce::String screenshot;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        // A trailing --screenshot without a file name falls through to the usage text and exit
        // status 2.
        if (arg == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else
        {
            std::cerr << "usage: velmora-gallery [--screenshot FILE]\n";
            return 2;
        }
    }

    int status = 0;
    {
        auto content = std::make_unique<vlm::gallery::GalleryContent> (vlm::gallery::widgetPages());
        // Stays valid after the move, because the window's viewport keeps the same object alive.
        auto& shown = *content;
        GalleryWindow window (std::move (content));
        // An absolute path is used as it is; a relative one starts at the working directory.
        if (screenshot.isNotEmpty())
            status = saveScreenshot (shown, juce::File::getCurrentWorkingDirectory().getChildFile (screenshot));
        else
            juce::MessageManager::getInstance()->runDispatchLoop();
    }
    // Runs after the scope above has destroyed the window and its widgets, and before `look` goes,
    // so the default never points at a destroyed object.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return status;
}
