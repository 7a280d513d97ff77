#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vlm::platform
{

/** A rectangle in top-left screen coordinates (y grows downwards from the top of the first
    screen), in whole points: the frame of a window as the window code passes it around. */
struct ScreenFrame
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator== (const ScreenFrame&) const = default;
};

/** One on-screen window as the window server lists it, front to back. */
struct WindowEntry
{
    int layer = 0;
    int32_t ownerPid = 0;
    double x = 0, y = 0, width = 0, height = 0; // top-left screen coordinates
    int32_t number = 0;
    double alpha = 1.0;
};

/** What the full-screen watch asks of the window server and the process: the on-screen window
    list, the menu-bar and Dock levels, which process runs the plug-in and which is in front. Every
    answer is read fresh. Message thread. */
class WindowServer
{
public:
    virtual ~WindowServer() = default;

    /** The on-screen windows from the front, or nothing when the server gives no list. */
    virtual std::optional<std::vector<WindowEntry>> onScreenWindows() = 0;
    /** The window levels of the main menu bar and of the Dock. */
    virtual int mainMenuLevel() = 0;
    virtual int dockLevel() = 0;
    /** True inside the host's plug-in view-service helper process. */
    virtual bool inAuHelper() = 0;
    /** True when the helper is the active application. */
    virtual bool helperIsActive() = 0;
    /** The process id of the application in front, 0 when unknown or none. */
    virtual int32_t frontmostAppId() = 0;
    /** This process's id. */
    virtual int32_t thisAppId() = 0;
    /** True while a file dialog of this process is visible. */
    virtual bool fileDialogShowing() = 0;
    /** The window level of a native view's window; 0 without a window. */
    virtual long windowLevel (void* nativeView) = 0;
};

/** Linux: no window list, never the helper, the front application unknown, this process's id. */
class SystemWindowServer : public WindowServer
{
public:
    std::optional<std::vector<WindowEntry>> onScreenWindows() override { return std::nullopt; }
    int mainMenuLevel() override { return 24; }
    int dockLevel() override { return 20; }
    bool inAuHelper() override { return false; }
    bool helperIsActive() override { return false; }
    int32_t frontmostAppId() override { return 0; }
    int32_t thisAppId() override;
    bool fileDialogShowing() override { return false; }
    long windowLevel (void*) override { return 0; }
};

/** A window server whose answers tests set; it counts the list reads so rate limits can be seen. */
class InMemoryWindowServer : public WindowServer
{
public:
    std::optional<std::vector<WindowEntry>> windows = std::vector<WindowEntry> {};
    int menuLevel = 24, dock = 20;
    bool helper = false, helperActive = false;
    int32_t front = 0, self = 4242;
    bool fileDialog = false;
    long level = 0;
    int listReads = 0;

    std::optional<std::vector<WindowEntry>> onScreenWindows() override
    {
        ++listReads;
        return windows;
    }
    int mainMenuLevel() override { return menuLevel; }
    int dockLevel() override { return dock; }
    bool inAuHelper() override { return helper; }
    bool helperIsActive() override { return helperActive; }
    int32_t frontmostAppId() override { return front; }
    int32_t thisAppId() override { return self; }
    bool fileDialogShowing() override { return fileDialog; }
    long windowLevel (void*) override { return level; }
};

/** The server in force: the system one unless a test set another. */
WindowServer& windowServer();

/** Replaces the server for the whole process; nullptr restores the system one. The caller keeps
    the object alive while it is set. Message thread. */
void setWindowServer (WindowServer* server);

} // namespace vlm::platform

namespace vlm::ui
{
/** The window code's entry points to the server in force (see WindowServer). */
bool inAuHelper();
bool helperIsActive();
int32_t frontmostAppId();
int32_t thisAppId();
bool fileDialogShowing();
long windowLevel (void* nativeView);
} // namespace vlm::ui
