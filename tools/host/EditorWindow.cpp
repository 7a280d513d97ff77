#include "EditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host
{
namespace
{
class HostWindow final : public juce::DocumentWindow
{
public:
    HostWindow()
        : juce::DocumentWindow ("velmora-host", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
    }
    void closeButtonPressed() override { setVisible (false); }
};

/** What the X server shows of a window's rectangle, children (the plug-in's own window) included. */
juce::Image grab (juce::ComponentPeer& peer, juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    juce::Image image;
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    if (auto* shot = XGetImage (display, window, area.getX(), area.getY(), (unsigned) area.getWidth(),
                                (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        image = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (shot, x, y);
                image.setPixelAt (x, y,
                                  juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff),
                                                (juce::uint8) ((pixel >> 8) & 0xff), (juce::uint8) (pixel & 0xff)));
            }
        XDestroyImage (shot);
    }
    XCloseDisplay (display);
    return image;
}
/** Whether every pixel of a coarse grid over the picture has the colour of its first pixel. */
bool isOneColour (const juce::Image& image)
{
    const auto first = image.getPixelAt (0, 0);
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            if (image.getPixelAt (x, y) != first)
                return false;
    return true;
}
} // namespace

std::unique_ptr<EditorWindow> EditorWindow::open (juce::AudioPluginInstance& plugin, juce::String& error)
{
    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
    {
        error = "the plug-in has no editor to open";
        return nullptr;
    }
    std::unique_ptr<EditorWindow> result (new EditorWindow());
    result->window = std::make_unique<HostWindow>();
    result->window->setContentOwned (editor, true);
    result->window->setTopLeftPosition (40, 40);
    result->window->setVisible (true);
    return result;
}

EditorWindow::~EditorWindow()
{
    // The editor goes with the window's content, before the plug-in.
    window.reset();
}

void EditorWindow::run (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Rectangle<int> EditorWindow::editorSize() const
{
    if (auto* content = window->getContentComponent())
        return content->getLocalBounds();
    return {};
}

bool EditorWindow::saveScreenshot (const juce::File& file, juce::String& error)
{
    auto* content = window->getContentComponent();
    auto* peer = window->getPeer();
    if (content == nullptr || peer == nullptr)
    {
        error = "the editor's window is not on the screen";
        return false;
    }
    const auto area = peer->getComponent().getLocalArea (content, content->getLocalBounds());
    auto image = grab (*peer, area);
    // On a busy machine the window may be on the screen before the editor has painted into it:
    // give the painting a few seconds before keeping a picture of one colour.
    for (int waited = 0; image.isValid() && isOneColour (image) && waited < 5000; waited += 100)
    {
        run (100);
        image = grab (*peer, area);
    }
    if (! image.isValid())
    {
        error = "could not read the screen (is there an X display?)";
        return false;
    }
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        error = "could not write " + file.getFullPathName();
        return false;
    }
    return true;
}

} // namespace host
