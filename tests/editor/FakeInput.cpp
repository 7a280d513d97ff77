/*
 * Sends key, motion and button events to the X server through the XTest extension, and reads back
 * window positions and screen pixels. The methods share one connection, opened in the constructor
 * and closed in the destructor; the input and screen methods use it without a check, so ready()
 * has to be true before they are called. clickUntil joins the parts: it waits for the window's
 * position to settle, moves, clicks, and polls the caller's condition.
 */
#include "editor/FakeInput.h"

#include "support/TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vlm::test
{
namespace
{
Display* x (void* d)
{
    return static_cast<Display*> (d);
}
} // namespace

FakeInput::FakeInput()
    : display (XOpenDisplay (nullptr))
{
}

FakeInput::~FakeInput()
{
    if (display != nullptr)
        XCloseDisplay (x (display));
}

void FakeInput::typeWithControl (char letter, bool shift)
{
    auto* d = x (display);
    const auto control = XKeysymToKeycode (d, XK_Control_L);
    const auto shiftKey = XKeysymToKeycode (d, XK_Shift_L);
    const auto code = XKeysymToKeycode (d, (KeySym) letter); // lower-case Latin letters are their own key symbols
    // The modifiers go down before the letter and come up after it, so the letter's press and
    // release both arrive with them held.
    XTestFakeKeyEvent (d, control, True, 0);
    if (shift)
        XTestFakeKeyEvent (d, shiftKey, True, 0);
    XTestFakeKeyEvent (d, code, True, 0);
    XTestFakeKeyEvent (d, code, False, 0);
    if (shift)
        XTestFakeKeyEvent (d, shiftKey, False, 0);
    XTestFakeKeyEvent (d, control, False, 0);
    XFlush (d);
}

void FakeInput::moveTo (juce::Point<int> at)
{
    auto* d = x (display);
    XTestFakeMotionEvent (d, -1, at.x, at.y, 0);
    // XSync waits until the server has handled the motion, whereas the XFlush in click only sends
    // the queued events.
    XSync (d, False);
}

void FakeInput::click (juce::Point<int> at)
{
    auto* d = x (display);
    XTestFakeMotionEvent (d, -1, at.x, at.y, 0);
    XTestFakeButtonEvent (d, 1, True, 0);
    XTestFakeButtonEvent (d, 1, False, 0);
    XFlush (d);
}

std::optional<juce::Point<int>> FakeInput::originOf (const juce::ComponentPeer& peer)
{
    auto* d = x (display);
    const auto window = (Window) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle());
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The window's own point (0, 0), translated to the root window, is the top left of its inside
    // on the screen.
    if (window == 0 || ! XTranslateCoordinates (d, window, DefaultRootWindow (d), 0, 0, &rootX, &rootY, &child))
        return std::nullopt;
    return juce::Point<int> (rootX, rootY);
}

bool FakeInput::clickUntil (juce::Component& target, juce::Point<int> local, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // The window manager may still be moving a new window into its frame, and the editor
        // learns where the window went only when the server says so: aim once they agree.
        auto* peer = target.getPeer();
        if (peer == nullptr)
            return false;
        // A timeout here is not a failure: the attempt goes on with the position known by then. An
        // empty originOf never equals a point, so it keeps the wait going.
        runUntil ([&] { return originOf (*peer) == peer->localToGlobal (juce::Point<int>()); }, 10000);
        const auto at = target.localPointToGlobal (local);
        // The pointer arrives from a step away, as a hand's would, so the window hears it come
        // even when it already rested on the point.
        moveTo (at + juce::Point<int> (-3, -3));
        moveTo (at);
        pump (200);
        click (at);
        if (runUntil (done, 3000))
            return true;
        if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
            return runUntil (done, 10000);
    }
    return false;
}

juce::Image FakeInput::screen()
{
    auto* d = x (display);
    const auto root = DefaultRootWindow (d);
    XWindowAttributes attributes;
    XGetWindowAttributes (d, root, &attributes);
    juce::Image image;
    if (auto* shot =
            XGetImage (d, root, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap))
    {
        image = juce::Image (juce::Image::RGB, attributes.width, attributes.height, false);
        for (int y = 0; y < attributes.height; ++y)
            for (int px = 0; px < attributes.width; ++px)
            {
                const auto p = XGetPixel (shot, px, y);
                // Each cast keeps the low 8 bits, so a pixel of 0x336699 gives red 0x33, green
                // 0x66 and blue 0x99.
                image.setPixelAt (px, y,
                                  juce::Colour ((juce::uint8) (p >> 16), (juce::uint8) (p >> 8), (juce::uint8) p));
            }
        XDestroyImage (shot);
    }
    // Still a null image when XGetImage gave nothing.
    return image;
}

} // namespace vlm::test
