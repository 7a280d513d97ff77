// JUCE's own X display, which the host's window uses (declared only with the X headers).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "EditorWindow.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host
{
namespace
{
/** A window of the editor may go (its frame closed by the window manager) while the plug-in still
    asks the server about it; the server's error then is no reason to end the host, which Xlib's
    own handler does. JUCE installs a handler like this one, but the plug-in's copy of JUCE may put
    Xlib's back when its editor goes: the host keeps its own in place. */
int ignoreXError (::Display*, XErrorEvent*)
{
    return 0;
}

void keepXErrorsFromEndingTheHost()
{
    XSetErrorHandler (ignoreXError);
}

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
    keepXErrorsFromEndingTheHost();
    return result;
}

EditorWindow::~EditorWindow()
{
    // The editor goes with the window's content, before the plug-in.
    keepXErrorsFromEndingTheHost();
    window.reset();
    keepXErrorsFromEndingTheHost();
}

void EditorWindow::run (int milliseconds)
{
    keepXErrorsFromEndingTheHost();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);

    // JUCE reads its X connection when the connection's socket has data. A round trip made
    // meanwhile (painting waits for the server) can take events off the socket into Xlib's queue,
    // where nothing wakes the loop for them: a close from the window manager could wait there for
    // ever. The host drains that queue after each turn of its loop, as a host's run loop does.
    if (auto* system = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* display = system->getDisplay(); display != nullptr && XPending (display) > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));
}

juce::Rectangle<int> EditorWindow::editorSize() const
{
    if (auto* content = window->getContentComponent())
        return content->getLocalBounds();
    return {};
}

juce::Rectangle<int> EditorWindow::screenBounds() const
{
    if (auto* content = window->getContentComponent(); content != nullptr && content->isShowing())
        return content->getScreenBounds();
    return {};
}

bool EditorWindow::isOpen() const
{
    return window->isVisible();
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
