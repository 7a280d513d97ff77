// velmora-host as a host is used: the editor in a window on a display, answering clicks while the
// notes play on the host's audio thread, and closed by the window manager. Runs on a display of
// its own (scripts/with-display.sh --own), since it clicks through the X server.

#include "HostRun.h"
#include "support/TestSupport.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
/** velmora-host running beside the test, its output read as it comes. */
class LiveHost
{
public:
    LiveHost (const juce::StringArray& args, const juce::File& home)
    {
        juce::StringArray command { "env", "HOME=" + home.getFullPathName(),
                                    "XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName(),
                                    VELMORA_HOST_PATH };
        command.addArray (args);
        started = child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
        if (started)
            reader = std::thread ([this] {
                char c = 0;
                // One byte at a time: a larger read would wait for more output than a line.
                while (child.readProcessOutput (&c, 1) == 1)
                {
                    const std::lock_guard<std::mutex> lock (textLock);
                    text << juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);
                }
            });
    }

    ~LiveHost()
    {
        if (child.isRunning())
            child.kill();
        if (reader.joinable())
            reader.join();
    }

    bool isStarted() const { return started; }

    juce::String output() const
    {
        const std::lock_guard<std::mutex> lock (textLock);
        return text;
    }

    /** Waits (a generous while: CI machines are loaded) until the output satisfies `done`. */
    bool waitFor (const std::function<bool (const juce::String&)>& done, int limitMs = 60000) const
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + limitMs;
        while (! done (output()))
        {
            if (juce::Time::getMillisecondCounterHiRes() > deadline)
                return false;
            std::this_thread::yield();
            juce::Thread::sleep (5);
        }
        return true;
    }

    /** Waits for the host to end and gives its exit code (-1 when it does not end in time). */
    int exitCode()
    {
        if (! child.waitForProcessToFinish (60000))
            return -1;
        if (reader.joinable())
            reader.join();
        return (int) child.getExitCode();
    }

private:
    juce::ChildProcess child;
    bool started = false;
    mutable std::mutex textLock;
    juce::String text;
    std::thread reader;
};

/** Where the editor is, as the host last printed it ("editor at: X,Y W x H"). */
std::optional<juce::Rectangle<int>> editorPlace (const juce::String& output)
{
    const auto lines = juce::StringArray::fromLines (output);
    for (int i = lines.size(); --i >= 0;)
        if (lines[i].startsWith ("editor at: "))
        {
            const auto rest = lines[i].fromFirstOccurrenceOf ("editor at: ", false, false);
            const auto xy = rest.upToFirstOccurrenceOf (" ", false, false);
            const auto size = rest.fromFirstOccurrenceOf (" ", false, false);
            return juce::Rectangle<int> (xy.upToFirstOccurrenceOf (",", false, false).getIntValue(),
                                         xy.fromFirstOccurrenceOf (",", false, false).getIntValue(),
                                         size.upToFirstOccurrenceOf (" x ", false, false).getIntValue(),
                                         size.fromFirstOccurrenceOf (" x ", false, false).getIntValue());
        }
    return std::nullopt;
}

/** The X server's side: the host's window, where it is, clicks into it and the close a window
    manager sends. */
class WindowServer
{
public:
    WindowServer() : display (XOpenDisplay (nullptr)) {}
    ~WindowServer()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    bool ready() const { return display != nullptr; }

    /** The host's own window (named after it, and taken in by the window manager), found
        anywhere under the root; 0 while there is none. */
    Window hostWindow() { return find (DefaultRootWindow (display)); }

    /** Where the server has the top left of the window's inside on the screen. */
    std::optional<juce::Point<int>> originOf (Window window)
    {
        int x = 0, y = 0;
        Window child = 0;
        if (window == 0
            || ! XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child))
            return std::nullopt;
        return juce::Point<int> (x, y);
    }

    void click (juce::Point<int> at)
    {
        // The pointer comes from a step away, as a hand's would, so the window sees it enter.
        XTestFakeMotionEvent (display, -1, at.x - 5, at.y - 5, 0);
        XTestFakeMotionEvent (display, -1, at.x, at.y, 0);
        XTestFakeButtonEvent (display, 1, True, 0);
        XTestFakeButtonEvent (display, 1, False, 0);
        XSync (display, False);
    }

    /** What a window manager sends when the user closes the window. */
    void askToClose (Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (display, window, False, NoEventMask, &event);
        XSync (display, False);
    }

private:
    /** Whether the window manager has taken the window in (framed and placed it): it then sets
        WM_STATE. */
    bool isManaged (Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const auto state = XInternAtom (display, "WM_STATE", False);
        const bool has = XGetWindowProperty (display, window, state, 0, 2, False, state, &type, &format, &count, &left, &data)
                             == Success
                         && count > 0;
        if (data != nullptr)
            XFree (data);
        return has;
    }

    /** A window's title (WM_NAME, whatever its encoding: the host's is plain ASCII). */
    juce::String nameOf (Window window)
    {
        XTextProperty property {};
        if (XGetWMName (display, window, &property) == 0 || property.value == nullptr)
            return {};
        const auto name = juce::String::fromUTF8 ((const char*) property.value, (int) property.nitems);
        XFree (property.value);
        return name;
    }

    Window find (Window under)
    {
        // Managed: the plug-in's own pop-ups (a tooltip, say) are windows of the same process that
        // the window manager never takes in.
        if (nameOf (under) == "velmora-host" && isManaged (under))
            return under;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree (display, under, &root, &parent, &children, &count) != 0)
        {
            for (unsigned i = 0; i < count && found == 0; ++i)
                found = find (children[i]);
            if (children != nullptr)
                XFree (children);
        }
        return found;
    }

    Display* display;
};

/** Slot 1's power dot in the editor at its full size (1100 x 604): the list's first row. */
constexpr int kDotX = 18, kDotY = 88, kFullWidth = 1100;

/** Clicks slot 1's power dot once the window server and the host agree where the editor is, until
    the host reports the plug-in's change (three tries: a loaded server may lose a click). */
bool clickThePowerDot (LiveHost& host, WindowServer& screen)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        std::optional<juce::Point<int>> aim;
        const bool agreed = host.waitFor ([&] (const juce::String& output) {
            const auto place = editorPlace (output);
            const auto origin = screen.originOf (screen.hostWindow());
            if (! place.has_value() || ! origin.has_value() || place->getPosition() != *origin || place->getWidth() <= 0)
                return false;
            const auto scale = (double) place->getWidth() / kFullWidth;
            aim = *origin + juce::Point<int> (juce::roundToInt (kDotX * scale), juce::roundToInt (kDotY * scale));
            return true;
        });
        if (! agreed)
            return false;
        screen.click (*aim);
        if (host.waitFor ([] (const juce::String& output) { return output.contains ("changed: "); }, 5000))
            return true;
    }
    return false;
}
/** Closes the host's window as the window manager does when the user closes it, until the host
    says so (three tries: a window the manager is still framing may miss the first). */
bool closeTheWindow (LiveHost& host, WindowServer& screen)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        screen.askToClose (screen.hostWindow());
        if (host.waitFor ([] (const juce::String& output) { return output.contains ("window closed"); }, 10000))
            return true;
    }
    return false;
}
} // namespace

TEST (HostWindow, TheEditorAnswersAClickWhileANotePlaysAndTheWindowCloses)
{
    WindowServer screen;
    ASSERT_TRUE (screen.ready()) << "needs an X display";
    const vlm::test::TempFolder home;
    // Slot 1 starts on note 36 and ramps its CC down the strip (output 1); the note outlasts the test.
    LiveHost host ({ juce::File (VELMORA_VST3_PATH).getFullPathName(), "--set", "output=1", "--editor", "--note", "36,0,3600" },
                   home.path());
    ASSERT_TRUE (host.isStarted());

    ASSERT_TRUE (host.waitFor ([] (const juce::String& o) { return o.contains ("editor at: "); })) << host.output();
    EXPECT_FALSE (host.output().contains ("changed: ")) << "nothing was changed yet\n" << host.output();

    ASSERT_TRUE (clickThePowerDot (host, screen)) << "the editor did not answer the click\n" << host.output();
    EXPECT_FALSE (host.output().contains ("editor closed")) << host.output();

    ASSERT_TRUE (closeTheWindow (host, screen)) << host.output();
    EXPECT_EQ (host.exitCode(), 0) << host.output();
    const auto output = host.output();
    EXPECT_TRUE (output.contains ("window closed")) << output;
    EXPECT_TRUE (output.contains ("editor closed")) << output;
    EXPECT_TRUE (output.contains ("sent down the strip: ")) << output;
    EXPECT_FALSE (output.contains ("sent down the strip: 0 messages")) << "the note played while the editor answered\n"
                                                                        << output;
}

TEST (HostWindow, WithNothingToPlayTheEditorStaysOpenUntilTheWindowIsClosed)
{
    WindowServer screen;
    ASSERT_TRUE (screen.ready()) << "needs an X display";
    const vlm::test::TempFolder home;
    LiveHost host ({ juce::File (VELMORA_VST3_PATH).getFullPathName(), "--editor" }, home.path());
    ASSERT_TRUE (host.isStarted());

    ASSERT_TRUE (host.waitFor ([] (const juce::String& o) { return o.contains ("editor at: "); })) << host.output();
    // Still open and answering: the click is taken in and reported.
    ASSERT_TRUE (clickThePowerDot (host, screen)) << host.output();
    EXPECT_FALSE (host.output().contains ("editor closed")) << host.output();

    ASSERT_TRUE (closeTheWindow (host, screen)) << host.output();
    EXPECT_EQ (host.exitCode(), 0) << host.output();
    EXPECT_TRUE (host.output().contains ("editor closed")) << host.output();
}
